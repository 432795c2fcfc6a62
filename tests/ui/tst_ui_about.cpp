// The About box: its design, the rendered credits, one box, closing it,
// the Edit menu's select-all, the version and the badge.

#include "helpaboutsupport.h"

#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace norvale;
using namespace norvale::test;
using namespace norvale::ui;
using namespace Qt::StringLiterals;

class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { closeSideWindows(); }

    void aboutBox_data()
    {
        QTest::addColumn<bool>("credits");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("copyrightTop");
        QTest::addColumn<int>("badgeTop");

        QTest::newRow("with credits") << true << 366 << 280 << 324;
        QTest::newRow("without credits") << false << 218 << 132 << 176;
    }
    void aboutBox()
    {
        QFETCH(bool, credits);
        QFETCH(int, height);
        QFETCH(int, copyrightTop);
        QFETCH(int, badgeTop);

        AboutWindow &about = aboutWindow();
        // Set up the other way first: every Show arranges the box afresh.
        about.Show(!credits);
        about.Show(credits);
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString());
        // The design is the content area's; the box takes the bar and the
        // Close button's strip in too.
        QCOMPARE(about.content()->size(), QSize(284, height));
        verifyMenuBarAbove(about);
        QCOMPARE(about.minimumSize(), about.maximumSize());
        const QRect strip = about.CloseButton->parentWidget()->geometry();
        QCOMPARE(strip.top(), about.content()->geometry().bottom() + 1);
        QCOMPARE(about.size(), QSize(284, about.menuBar()->height() + height + strip.height()));
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));

        QCOMPARE(about.AppIconCanvas->geometry(), QRect(110, 8, 64, 64));
        QCOMPARE(about.StatAppName->geometry(), QRect(20, 86, 244, 16));
        QCOMPARE(about.StatAppName->text(), u"Norvale"_s);
        QVERIFY(about.StatAppName->font().bold());
        QCOMPARE(about.StatAppVersion->geometry(), QRect(20, 112, 244, 12));
        QCOMPARE(about.StatAppVersion->text(), u"Version "_s + AboutWindow::VersionString());
        QCOMPARE(about.StatAppCopyright->geometry(), QRect(20, copyrightTop, 244, 32));
        QCOMPARE(about.StatAppCopyright->text(), AboutWindow::copyrightNotice());
        QCOMPARE(about.BadgeCanvas->geometry(), QRect(34, badgeTop, 216, 30));
        QCOMPARE(about.EditAppCredits->isVisible(), credits);
        if (credits)
            QCOMPARE(about.EditAppCredits->geometry(), QRect(0, 132, 284, 140));
        QCOMPARE(about.AppIconCanvas->focusPolicy(), Qt::NoFocus);
        QCOMPARE(about.BadgeCanvas->focusPolicy(), Qt::NoFocus);
    }

    void credits()
    {
        AboutWindow &about = aboutWindow();
        about.Show(true);
        QTextEdit *field = about.EditAppCredits;
        const QString text = field->toPlainText();
        QVERIFY(!text.contains(u'<'));
        QVERIFY(!text.contains(u'>'));

        const QList<StyledRun> runs = styledRuns(*field->document());
        QVERIFY(runs.size() >= 4);
        QVERIFY(runs.at(0).bold);
        QCOMPARE(runs.at(1).size, 12.0);
        QVERIFY(runs.at(1).text.startsWith(u"    "_s));
        const StyledRun &disclaimer = runs.last();
        QCOMPARE(disclaimer.size, 10.0);
        QVERIFY(!disclaimer.bold);
        QCOMPARE(disclaimer.text, disclaimer.text.toUpper());
        QVERIFY(disclaimer.text.contains(u"WARRANTY"_s));

        // Showing the box again keeps one box and puts the credits back at
        // the top with nothing selected.
        scrollAndSelect(field);
        QVERIFY(field->verticalScrollBar()->value() > 0);
        aboutWindow().Show(true);
        QCOMPARE(&aboutWindow(), &about);
        QCOMPARE(countWindows<AboutWindow>(), 1);
        verifyFromTop(field);
        QCOMPARE(styledRuns(*field->document()), runs);
    }

    // A click into the credits puts the cursor into one style run; the
    // next Show renders every run in its own style again, whatever the
    // cursor's style was.
    void creditsReshownAfterClick_data()
    {
        QTest::addColumn<QString>("clickedOn");

        QTest::newRow("the 10-point disclaimer") << u"WARRANTY"_s;
        QTest::newRow("a bold heading") << u"Disclaimer"_s;
        QTest::newRow("the author's name") << u"developers"_s;
    }
    void creditsReshownAfterClick()
    {
        QFETCH(QString, clickedOn);

        AboutWindow &about = aboutWindow();
        about.Show(true);
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTextEdit *field = about.EditAppCredits;
        const QList<StyledRun> runs = styledRuns(*field->document());
        const auto formats = fragments(*field->document());
        QCOMPARE(runs.first().size, 12.0);
        QVERIFY(runs.first().bold);

        QTextCursor word = field->document()->find(clickedOn);
        QVERIFY(!word.isNull());
        word.setPosition(word.selectionStart() + 2);
        const QPoint at = field->cursorRect(word).center();
        QVERIFY(field->viewport()->rect().contains(at));
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(field->textCursor().position(), word.position());

        about.Show(true);
        QCOMPARE(styledRuns(*field->document()), runs);
        QCOMPARE(fragments(*field->document()), formats);
        verifyFromTop(field);
    }

    void closeAbout()
    {
        QPointer<AboutWindow> about = &aboutWindow();
        about->Show(true);
        about->_FileCloseWindow_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QCOMPARE(countWindows<AboutWindow>(), 0);
        aboutWindow().Show(true);
        QCOMPARE(countWindows<AboutWindow>(), 1);
    }

    // Escape closes the box, and so do its Close button, the default one,
    // and Return.
    void closeWithKeysAndButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"Escape"_s;
        QTest::newRow("Return") << u"Return"_s;
        QTest::newRow("Close button") << u"button"_s;
    }
    void closeWithKeysAndButton()
    {
        QFETCH(QString, how);
        QPointer<AboutWindow> about = &aboutWindow();
        about->Show(true);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QPushButton *close = about->CloseButton;
        QCOMPARE(close->text(), u"Close"_s);
        QVERIFY(close->isDefault());
        QVERIFY(close->isVisible());
        QVERIFY(close->focusPolicy() & Qt::TabFocus);
        if (how == u"button")
            QTest::mouseClick(close, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(),
                            how == u"Escape" ? Qt::Key_Escape : Qt::Key_Return);
        // Closing the box destroys it.
        QTRY_VERIFY([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return about.isNull();
        }());
    }

    // The box registers its own menu commands: with it in front, the menu
    // bar's select-all and "Close Window" reach it, whoever opened it, and
    // its registrations go with it.
    void boxMenuCommands()
    {
        QPointer<AboutWindow> about = &aboutWindow();
        about->Show(true);
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTextEdit *field = about->EditAppCredits;
        field->setFocus();
        QTRY_COMPARE(MiscUtilities::CurrentEditField.data(), field);

        QVERIFY(MenuBar1().Dispatch(u"EditSelectAll"_s));
        QCOMPARE(field->textCursor().selectionStart(), 0);
        QCOMPARE(field->textCursor().selectionEnd(), field->document()->characterCount() - 1);

        QVERIFY(MenuBar1().Dispatch(u"FileCloseWindow"_s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QVERIFY(!MenuBar1().Dispatch(u"FileCloseWindow"_s));
    }

    // The About box shows the version the command line gives.
    void versionString()
    {
        QProcess version;
        version.start(qEnvironmentVariable("NORVALE_BINARY"), {u"--version"_s});
        QVERIFY(version.waitForFinished());
        const QString said = QString::fromUtf8(version.readAllStandardOutput()).trimmed();
        aboutWindow().Show(true);
        QCOMPARE(u"norvale "_s + aboutWindow().StatAppVersion->text().section(u' ', 1), said);
    }

    // The select-all entry with the About box in front selects the credits
    // while they have the focus, and nothing otherwise.
    void selectAllCredits()
    {
        AboutWindow &about = aboutWindow();
        about.Show(true);
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTextEdit *field = about.EditAppCredits;

        // The credits are the first control that takes the focus.
        field->setFocus();
        QTRY_COMPARE(MiscUtilities::CurrentEditField.data(), field);
        about._EditSelectAll_Action();
        const QTextCursor selected = field->textCursor();
        QCOMPARE(selected.selectionStart(), 0);
        QCOMPARE(selected.selectionEnd(), field->document()->characterCount() - 1);

        field->clearFocus();
        QTRY_VERIFY(MiscUtilities::CurrentEditField.isNull());
        field->setTextCursor(QTextCursor(field->document()));
        about._EditSelectAll_Action();
        QVERIFY(!field->textCursor().hasSelection());
    }

    // A list, when one is set, goes before the text field.
    void selectAllList()
    {
        QListWidget list;
        list.setSelectionMode(QAbstractItemView::SingleSelection);
        QTextEdit field;
        field.setPlainText(u"text"_s);
        MiscUtilities::CurrentEditField = &field;

        MiscUtilities::CurrentListBox = &list;
        MiscUtilities::SelectAll();
        QVERIFY(list.selectionModel()->selectedRows().isEmpty());
        QVERIFY(!field.textCursor().hasSelection());

        list.addItems({u"a"_s, u"b"_s, u"c"_s});
        MiscUtilities::SelectAll();
        QCOMPARE(list.selectionModel()->selectedRows().size(), 3);
        QVERIFY(!field.textCursor().hasSelection());

        MiscUtilities::CurrentListBox = nullptr;
        MiscUtilities::SelectAll();
        QCOMPARE(field.textCursor().selectedText(), u"text"_s);
    }

    void badgeOpensVendorPage()
    {
        AboutWindow &about = aboutWindow();
        about.Show(true);
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QList<QUrl> opened;
        about.setUrlOpener([&](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QTest::mouseClick(about.BadgeCanvas, Qt::LeftButton, {}, QPoint(100, 15));
        QCOMPARE(opened, QList<QUrl>{QUrl(u"https://www.qt.io/"_s)});
        QVERIFY(about.isVisible());
    }

    // The pictures are found by number and their masks cut the corners away.
    void pictures()
    {
        QCOMPARE(Picture(168).size(), QSize(216, 30));
        QCOMPARE(Picture(169).size(), QSize(216, 30));
        QCOMPARE(Picture(170).size(), Picture(171).size());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Picture(167));

        for (const auto &[picture, mask] : {std::pair{168, 169}, std::pair{171, 170}}) {
            const QImage masked = maskedPicture(picture, mask);
            QCOMPARE(qAlpha(masked.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(masked.pixel(masked.width() / 2, masked.height() / 2)), 255);
        }
        QVERIFY(!applicationIcon().isNull());
    }
};

QTEST_MAIN(TestAbout)
#include "tst_ui_about.moc"
