// The help window: its design, the rendered help text, that it names
// every feature, its links, and that there is one.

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

class TestHelp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { closeSideWindows(); }

    void helpWindow()
    {
        WinHelp &help = winHelp();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.windowTitle(), u"Help"_s);
        // The sizes are the content area's, below the menu bar.
        QWidget *content = help.centralWidget();
        verifyMenuBarAbove(help);
        QCOMPARE(content->size(), QSize(400, 400));
        QCOMPARE(help.maximumSize(), QSize(32000, 32000));
        help.resize(1, 1);
        QTRY_COMPARE(content->size(), QSize(64, 64));
        help.resize(help.size() + QSize(336, 336));
        QTRY_COMPARE(content->size(), QSize(400, 400));
        const Qt::WindowFlags flags = help.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        QTextEdit *field = help.EditField1;
        QCOMPARE(field->geometry(), QRect(-2, -2, 402, 402));
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(field->font().pointSize(), 12);
        QVERIFY(field->tabChangesFocus());

        // The field keeps filling the window below the bar.
        help.resize(help.size() + QSize(200, -100));
        QTRY_COMPARE(field->geometry(), QRect(-2, -2, 602, 302));
        verifyMenuBarAbove(help);
        QVERIFY(!field->horizontalScrollBar()->isVisible());
    }

    void renderedHelp()
    {
        const QTextEdit *field = winHelp().EditField1;
        const QTextDocument &doc = *field->document();
        QCOMPARE(doc.blockCount(), WinHelp::helpText().count(u'\r') + 1);
        const QString text = doc.toPlainText();
        QVERIFY(!text.contains(u'<'));
        QVERIFY(!text.contains(u"font"_s));
        QVERIFY(!text.contains(u"&gt;"_s));
        QVERIFY(text.contains(u"File > Add File..."_s));
        QVERIFY(text.startsWith(u"Norvale - Help\n\nNorvale batch prints"_s));

        // The title is bold and larger; everything after it is 12-point
        // text, line 3 included, which comes right after its "</font>". A
        // bold run is a heading: a line of its own.
        const QList<StyledRun> runs = styledRuns(doc);
        QCOMPARE(runs.first(), (StyledRun{1, u"Norvale - Help"_s, true, false, 14}));
        QCOMPARE(runs.at(1), (StyledRun{3, u"Norvale"_s, false, true, 12}));
        const QStringList lines = text.split(u'\n');
        int headings = 0;
        for (const StyledRun &run : runs.mid(1)) {
            QCOMPARE(run.size, 12.0);
            if (run.bold) {
                QCOMPARE(run.text, lines.at(run.line - 1));
                ++headings;
            }
        }
        QVERIFY(headings > 3);
        verifyFromTop(winHelp().EditField1);
    }

    // The help names every entry of the File menu and every option of the
    // command line that people use (the thumbnail is the file manager's).
    void helpDescribesEveryFeature()
    {
        const QString text = winHelp().EditField1->toPlainText();
        QStringList missing;
        for (const QAction *entry : MenuBar1().menu(u"FileMenu")->actions()) {
            const QString name = QString(entry->text()).remove(u'&');
            if (!entry->isSeparator() && name != u"Close Window" && name != u"Quit" &&
                !text.contains(name))
                missing.append(name);
        }
        QProcess help;
        help.start(qEnvironmentVariable("NORVALE_BINARY"), {u"--help"_s});
        QVERIFY(help.waitForFinished());
        static const QRegularExpression option(u"--([a-z-]+)"_s);
        for (auto it = option.globalMatch(QString::fromUtf8(help.readAllStandardOutput()));
             it.hasNext();) {
            const QString name = it.next().captured(0);
            if (name != u"--thumbnail" && name != u"--version" && !text.contains(name))
                missing.append(name);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    }

    // Its web addresses are links in the palette's link colour, which
    // follow the palette when the desktop's theme changes.
    void helpLinks()
    {
        QTextEdit *field = winHelp().EditField1;
        auto linkColours = [field] {
            QList<QColor> colours;
            QTextCursor cursor(field->document());
            for (const QString &address :
                 {u"https://www.litsoft.com/"_s, u"http://www.crossbow.org/"_s}) {
                cursor = field->document()->find(address);
                cursor.setPosition(cursor.selectionStart() + 1);
                const QTextCharFormat format = cursor.charFormat();
                if (format.anchorHref() != address)
                    return QList<QColor>();
                colours.append(format.foreground().color());
            }
            return colours;
        };
        const QColor link = field->palette().color(QPalette::Link);
        QCOMPARE(linkColours(), (QList<QColor>{link, link}));
        QPalette dark = field->palette();
        dark.setColor(QPalette::Link, QColor(120, 170, 255));
        field->setPalette(dark);
        QCOMPARE(linkColours(), (QList<QColor>{QColor(120, 170, 255), QColor(120, 170, 255)}));
    }

    // "Close Window" (Ctrl+W) and Escape close the help window.
    void helpCloses_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    }
    void helpCloses()
    {
        QFETCH(QKeySequence, key);
        QPointer<WinHelp> help = &winHelp();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keySequence(help, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(help.isNull());
    }

    // Help again brings the same window forward without rendering again;
    // after closing, the next Help makes a fresh one.
    void oneHelpWindow()
    {
        QPointer<WinHelp> first = &winHelp();
        scrollAndSelect(first->EditField1);
        QCOMPARE(&winHelp(), first.data());
        QCOMPARE(countWindows<WinHelp>(), 1);
        QVERIFY(first->EditField1->textCursor().hasSelection());

        closeAndDelete(first);
        QVERIFY(first.isNull());
        QCOMPARE(countWindows<WinHelp>(), 0);
        verifyFromTop(winHelp().EditField1);
        QCOMPARE(countWindows<WinHelp>(), 1);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_ui_help.moc"
