// How the file list looks and answers beyond drops and deletes: no row looks
// selected unless it is, the context menu opens below its row, rows just
// added come into view, a cut name shows its path, and a folder walk ends
// when the window closes; and the run's dialogs as the toolkit shows them.

#include "fakedialogs.h"
#include "testsupport.h"
#include "ui/rundialogs.h"
#include "ui/winmain.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <memory>

using norvale::ui::WinMain;
using namespace Qt::StringLiterals;

class TestListView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(QDir(m_files.path()).mkdir(u"many"_s));
        for (int i = 0; i < 400; ++i)
            QVERIFY(norvale::test::writeFile(
                m_files.filePath(QStringLiteral("many/%1.puz").arg(i, 3, 10, QChar(u'0'))), "x"));
        const QString longName = QString(60, u'n') + u".puz"_s;
        QVERIFY(norvale::test::writeFile(m_files.filePath(longName), "x"));
        m_longName = m_files.filePath(longName);
    }

    void init()
    {
        m_window = std::make_unique<WinMain>();
        m_dialogs = std::make_unique<norvale::test::FakeDialogs>();
        m_window->setDialogs(m_dialogs.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_dialogs.reset();
    }

    // The list that gets the focus does not make a row current without
    // selecting it: nothing draws a row as chosen while Delete would say
    // "Please select item(s) first".
    void noRowLooksSelectedUnlessItIs()
    {
        WinMain &w = *m_window;
        w.ReadFolderItem(QFileInfo(m_files.filePath(u"many"_s)));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.ListBox1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.ListBox1->hasFocus());
        QVERIFY(w.ListBox1->selectedItems().isEmpty());
        QVERIFY(!w.ListBox1->currentIndex().isValid());
        // The arrow key still starts at the top, and selects what it reaches.
        QTest::keyClick(w.ListBox1, Qt::Key_Down);
        QVERIFY(w.ListBox1->currentIndex().isValid());
        QCOMPARE(w.ListBox1->selectedItems().size(), 1);
        QVERIFY(w.ListBox1->currentItem()->isSelected());
    }

    // The context menu of a row opens just below it (above it where the
    // screen has no room below), inside the screen: for a right-click at
    // the pointer's column, for the Menu key and Shift+F10 by the current
    // row when it is selected, at the row's start.
    void contextMenuOpensBelowItsRow_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("nearScreenBottom");
        for (const bool low : {false, true}) {
            const char *where = low ? ", near the screen's bottom" : "";
            QTest::addRow("right-click%s", where) << u"click"_s << low;
            QTest::addRow("Menu key%s", where) << u"Menu"_s << low;
            QTest::addRow("Shift+F10%s", where) << u"Shift+F10"_s << low;
        }
    }

    void contextMenuOpensBelowItsRow()
    {
        QFETCH(QString, input);
        QFETCH(bool, nearScreenBottom);
        WinMain &w = *m_window;
        QTreeWidget *list = w.ListBox1;
        w.ReadFolderItem(QFileInfo(m_files.filePath(u"many"_s)));
        list->scrollToTop();
        // Two rows selected, the lower one current: the keys open its menu.
        list->topLevelItem(2)->setSelected(true);
        list->topLevelItem(4)->setSelected(true);
        list->setCurrentItem(list->topLevelItem(4), 0, QItemSelectionModel::NoUpdate);
        const QRect screen = w.screen()->availableGeometry();
        const QRect shown = list->visualItemRect(list->topLevelItem(4));
        if (nearScreenBottom) {
            const int rowBottom = list->viewport()->mapTo(&w, shown.bottomLeft()).y();
            w.move(w.x(), screen.bottom() - rowBottom - w.geometry().y() + w.y() - 4);
            QTRY_VERIFY(list->viewport()->mapToGlobal(shown.bottomLeft()).y() >
                        screen.bottom() - 20);
        }
        const QRect row(list->viewport()->mapToGlobal(shown.topLeft()), shown.size());
        const QPoint click(shown.left() + 30, shown.center().y());

        if (input == u"click") {
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, click);
        } else {
            const QKeySequence key(input, QKeySequence::PortableText);
            QTest::keySequence(list, key);
        }
        QMenu *menu = w.ContextualMenu1;
        QTRY_VERIFY(menu->isVisible());
        const QRect at = menu->geometry();
        menu->close();
        if (input == u"click")
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, click);

        QVERIFY2(screen.contains(at), qPrintable(u"menu at %1,%2"_s.arg(at.x()).arg(at.y())));
        if (nearScreenBottom)
            QCOMPARE(at.bottom(), row.top() - 1);
        else
            QCOMPARE(at.top(), row.bottom() + 1);
        QCOMPARE(at.left(),
                 input == u"click" ? list->viewport()->mapToGlobal(click).x() : row.left());
        // The selection is what the menu's commands work on.
        QCOMPARE(list->selectedItems().size(), 2);
    }

    void addedRowsComeIntoView()
    {
        WinMain &w = *m_window;
        w.ReadFolderItem(QFileInfo(m_files.filePath(u"many"_s)));
        QScrollBar *bar = w.ListBox1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        w.ListBox1->scrollToTop();
        w.ReadFolderItem(QFileInfo(m_longName));
        QCOMPARE(bar->value(), bar->maximum());
    }

    // A name wider than the list shows the whole path as a tooltip; a short
    // one shows none.
    void cutNameShowsItsPath()
    {
        WinMain &w = *m_window;
        w.ReadFolderItem(QFileInfo(m_files.filePath(u"many/000.puz"_s)));
        w.ReadFolderItem(QFileInfo(m_longName));
        const auto tipAt = [&](int row) {
            QToolTip::hideText();
            const QRect rect = w.ListBox1->visualItemRect(w.ListBox1->topLevelItem(row));
            QHelpEvent help(QEvent::ToolTip, rect.center(),
                            w.ListBox1->viewport()->mapToGlobal(rect.center()));
            QApplication::sendEvent(w.ListBox1->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(0), QString());
        QCOMPARE(tipAt(1), QDir::toNativeSeparators(m_longName));
    }

    // Closing the window while a folder is walked ends the walk at once.
    void closingEndsAFolderWalk()
    {
        WinMain &w = *m_window;
        QTimer::singleShot(0, &w, [&] { w.close(); });
        w.ReadFolderItem(QFileInfo(m_files.filePath(u"many"_s)));
        QVERIFY(!w.isVisible());
        QVERIFY(w.ListBox1->topLevelItemCount() < 400);
        // Nothing more is added to a closing window.
        const int rows = w.ListBox1->topLevelItemCount();
        w.ReadFolderItem(QFileInfo(m_longName));
        QCOMPARE(w.ListBox1->topLevelItemCount(), rows);
    }

    // The toolkit's message boxes say Norvale, with the icon that fits: a
    // note for the fixed texts, a warning for a failure. Whatever the text,
    // the box fits the screen: a long path wraps.
    void messageBoxes_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("icon");
        QTest::newRow("note") << QString() << int(QMessageBox::Information);
        QTest::newRow("failure") << u"cannot write x.txt: disk full"_s << int(QMessageBox::Warning);
        QTest::newRow("failure, long path")
            << u"stopped: cannot write /media/"_s + u"a-folder-with-a-long-name/"_s.repeated(12) +
                   u"daily"_s.repeated(60) + u".puz.txt: Read-only file system; 2 of 5 converted"_s
            << int(QMessageBox::Warning);
    }

    void messageBoxes()
    {
        QFETCH(QString, detail);
        QFETCH(int, icon);
        QString title;
        int shownIcon = -1;
        QRect shownAt;
        QRect screen;
        QTimer::singleShot(0, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                shownIcon = int(box->icon());
                shownAt = box->frameGeometry();
                screen = box->screen()->availableGeometry();
                box->accept();
            }
        });
        norvale::ui::QtRunDialogs().message(m_window.get(), u"No Files in List"_s, detail);
        QCOMPARE(title, u"Norvale"_s);
        QCOMPARE(shownIcon, icon);
        QVERIFY2(
            shownAt.width() <= screen.width(),
            qPrintable(u"%1 wide on a screen %2 wide"_s.arg(shownAt.width()).arg(screen.width())));
    }

    // The page setup of a printer that writes a PDF (the print dialog's
    // "Print to File", or a system without printers) says nothing on stderr.
    void pageSetupOfAPdf()
    {
        QTest::failOnWarning(QRegularExpression(u"QPageSetupDialog"_s));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                shown = true;
                dialog->close();
            }
        });
        norvale::ui::QtRunDialogs().pageSetup(m_window.get(), printer);
        QVERIFY(shown);
    }

    // The print dialog offers the PDF file chosen last, which the printer
    // settings keep from run to run.
    void printDialogOffersTheLastPdf()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString last = m_files.filePath(u"last week.pdf"_s);
        printer.setOutputFileName(last);
        printer.setDocName(u"Another title"_s);
        QString offered;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                if (auto *file = dialog->findChild<QLineEdit *>(u"filename"_s))
                    offered = file->text();
                dialog->close();
            }
        });
        QVERIFY(!norvale::ui::QtRunDialogs().print(printer));
        QCOMPARE(offered, QDir::toNativeSeparators(last));
    }

private:
    QTemporaryDir m_files;
    QString m_longName;
    std::unique_ptr<WinMain> m_window;
    std::unique_ptr<norvale::test::FakeDialogs> m_dialogs;
};

QTEST_MAIN(TestListView)
#include "tst_ui_listview.moc"
