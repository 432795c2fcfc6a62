// File > Print Preview... shows the pages Go prints; and the run report on
// the status line names what a run left out.
#include "fakedialogs.h"
#include "puzzle/anyreader.h"
#include "testsupport.h"
#include "ui/conversionoptionsdialog.h"
#include "ui/shell/menubar.h"
#include "ui/windowrun.h"
#include "ui/winmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <memory>

using norvale::PrintOptions;
using norvale::ui::ConversionOptionsDialog;
using norvale::ui::PrintOptionsDialog;
using norvale::ui::RunReportDialog;
using norvale::ui::WinMain;
using namespace Qt::StringLiterals;

namespace {

int pdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    const QString text = QString::fromLatin1(norvale::test::readFile(path));
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (int i = 1; i <= 8; ++i) {
            norvale::puzwriter::PuzzleSource source = norvale::test::tinySource();
            source.title = QStringLiteral("Tiny %1").arg(i);
            QVERIFY(norvale::test::writeFile(file(QStringLiteral("p%1.puz").arg(i)),
                                             norvale::puzwriter::write(source)));
        }
        QVERIFY(norvale::test::writeFile(file(u"junk.txt"_s), "not a puzzle\n"));
        m_window = std::make_unique<WinMain>();
        m_dialogs = std::make_unique<norvale::test::FakeDialogs>();
        m_dialogs->folder = m_dir->path();
        m_dialogs->pdf = file(u"run.pdf"_s);
        m_window->setDialogs(m_dialogs.get());
    }
    void cleanup()
    {
        m_window.reset();
        m_dialogs.reset();
        m_dir.reset();
    }

    // The entry is there to be chosen when the list has something and a
    // printing pass is ticked.
    void previewEnabled_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty list") << false << u"1"_s << false;
        QTest::newRow("puzzles") << true << u"1"_s << true;
        QTest::newRow("solutions") << true << u"3"_s << true;
        QTest::newRow("conversion only") << true << u"45"_s << false;
    }

    void previewEnabled()
    {
        QFETCH(bool, rows);
        QFETCH(QString, ticked);
        QFETCH(bool, enabled);
        if (rows)
            m_window->ReadFolderItem(QFileInfo(file(u"p1.puz"_s)));
        tick(ticked);
        m_window->Event_EnableMenuItems();
        QCOMPARE(norvale::MenuBar1().FilePrintPreview()->isEnabled(), enabled);
    }

    // The preview holds exactly the pages Go prints into a PDF, and printing
    // from it prints them again.
    void previewShowsThePrintedPages_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::newRow("puzzles") << u"1"_s;
        QTest::newRow("puzzles, grid at bottom") << u"12"_s;
        QTest::newRow("solutions") << u"3"_s;
        QTest::newRow("both, and conversion") << u"134"_s;
    }

    void previewShowsThePrintedPages()
    {
        QFETCH(QString, ticked);
        WinMain &w = *m_window;
        tick(ticked);
        for (const QString &name : {u"p1.puz"_s, u"junk.txt"_s, u"p2.puz"_s, u"p3.puz"_s,
                                    u"p4.puz"_s, u"p5.puz"_s, u"p6.puz"_s, u"p7.puz"_s})
            w.ReadFolderItem(QFileInfo(file(name)));

        int previewPages = -1;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = w.findChild<QPrintPreviewDialog *>(u"PrintPreview"_s);
            if (!dialog)
                return;
            if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
                previewPages = view->pageCount();
            dialog->reject();
        });
        w._FilePrintPreview_Action();
        QVERIFY(!w.running());
        // No file was written by the preview, however the boxes are ticked.
        QCOMPARE(QDir(m_dir->path()).entryList({u"*.txt.txt"_s, u"*.puz.txt"_s}), QStringList{});

        QPrinter again(QPrinter::HighResolution);
        again.setOutputFormat(QPrinter::PdfFormat);
        again.setOutputFileName(file(u"again.pdf"_s));
        w.run().printPages(again, w.rows(), w.options());

        w.cmdSend->click();
        const int printed = pdfPages(file(u"run.pdf"_s));
        QVERIFY(printed > 0);
        QCOMPARE(previewPages, printed);
        QCOMPARE(pdfPages(file(u"again.pdf"_s)), printed);
    }

    // File > Print Options...: what the dialog shows when it is confirmed
    // goes into the next run's options; a cancelled dialog changes nothing.
    void printOptions_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printOptions()
    {
        QFETCH(bool, confirm);
        WinMain &w = *m_window;
        QCOMPARE(w.options().print.minClueSize, 6.0);
        QCOMPARE(w.options().print.greySquares, 100);
        w.printOptions = {.minClueSize = 8, .greySquares = 90}; // an earlier choice

        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<PrintOptionsDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->minClueSize->value() == 8 && dialog->greySquares->value() == 90;
            dialog->minClueSize->stepBy(9);   // in steps of 0.5
            dialog->greySquares->setValue(5); // lighter than the lightest
            confirm ? dialog->accept() : dialog->reject();
        });
        m_window->Event_EnableMenuItems();
        QVERIFY(norvale::MenuBar1().FilePrintOptions()->isEnabled());
        w._FilePrintOptions_Action();
        QVERIFY(shown);
        const PrintOptions expected = confirm ? PrintOptions{.minClueSize = 12.5, .greySquares = 20}
                                              : PrintOptions{.minClueSize = 8, .greySquares = 90};
        QCOMPARE(w.options().print.minClueSize, expected.minClueSize);
        QCOMPARE(w.options().print.greySquares, expected.greySquares);
    }

    // File > Conversion Options..., from the keyboard: Space ticks and
    // unticks the box with the focus, Tab goes to the next, Return confirms
    // and Escape cancels. OK waits for at least one format. The conversion
    // box names what is chosen; Go's folder chooser is titled so too.
    void conversionOptions()
    {
        WinMain &w = *m_window;
        QCOMPARE(w.options().formats, norvale::OutputFormats{});
        QCOMPARE(w.CheckBox4->text(), u"Convert to CrossBow Format"_s);
        // A key as the keyboard gives it: to the control with the focus.
        const auto press = [](QDialog &d, Qt::Key key) {
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key);
        };
        const auto keys = [&](std::function<void(ConversionOptionsDialog &)> use) {
            bool shown = false;
            QTimer::singleShot(0, this, [&] {
                auto *dialog =
                    qobject_cast<ConversionOptionsDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shown = true;
                use(*dialog);
            });
            w.Event_EnableMenuItems();
            QVERIFY(norvale::MenuBar1().FileConversionOptions()->isEnabled());
            w._FileConversionOptions_Action();
            QVERIFY(shown);
        };
        bool startedRight = false;
        bool okWaited = false;
        keys([&](ConversionOptionsDialog &d) {
            startedRight = d.focusWidget() == d.crossBow && d.crossBow->isChecked();
            press(d, Qt::Key_Space);
            okWaited = !d.ok->isEnabled();
            press(d, Qt::Key_Tab);
            press(d, Qt::Key_Space);
            press(d, Qt::Key_Tab);
            press(d, Qt::Key_Space);
            press(d, Qt::Key_Return);
            // Whatever the keys did, the dialog ends here.
            if (d.isVisible())
                d.reject();
        });
        QVERIFY(startedRight);
        QVERIFY(okWaited);
        QCOMPARE(w.options().formats, (norvale::OutputFormats{false, true, true}));
        QCOMPARE(w.CheckBox4->text(), u"Convert to .puz and .ipuz"_s);
        bool shownAsSet = false;
        keys([&](ConversionOptionsDialog &d) {
            shownAsSet = !d.crossBow->isChecked() && d.puz->isChecked() && d.ipuz->isChecked();
            press(d, Qt::Key_Space);
            press(d, Qt::Key_Escape);
            if (d.isVisible())
                d.reject();
        });
        QVERIFY(shownAsSet);
        QCOMPARE(w.options().formats, (norvale::OutputFormats{false, true, true}));

        tick(u"4"_s);
        w.ReadFolderItem(QFileInfo(file(u"p1.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(m_dialogs->folderTexts.value(1), u"Convert to .puz and .ipuz"_s);
        // Into the puzzles' own folder: the .ipuz file is written, p1.puz
        // itself is not replaced.
        QVERIFY(norvale::readPuzzleFile(file(u"p1.ipuz"_s)).ok());
        QVERIFY(w.run().report().join(u'\n').contains(
            u"p1.puz would replace the puzzle it is converted from"_s));
    }

    // During a run the entry is disabled, and the command opens nothing.
    void printOptionsDuringRun()
    {
        WinMain &w = *m_window;
        tick(u"4"_s);
        w.ReadFolderItem(QFileInfo(file(u"p1.puz"_s)));
        bool checked = false;
        bool opened = false;
        connect(w.ProgressBar1, &QProgressBar::valueChanged, this, [&] {
            if (checked)
                return;
            checked = true;
            w.Event_EnableMenuItems();
            QVERIFY(!norvale::MenuBar1().FilePrintOptions()->isEnabled());
            QTimer::singleShot(0, this, [&] {
                if (auto *dialog =
                        qobject_cast<PrintOptionsDialog *>(QApplication::activeModalWidget())) {
                    opened = true;
                    dialog->reject();
                }
            });
            w._FilePrintOptions_Action();
        });
        w.cmdSend->click();
        QVERIFY(checked);
        QVERIFY(!opened);
        w.Event_EnableMenuItems();
        QVERIFY(norvale::MenuBar1().FilePrintOptions()->isEnabled());
    }

    // After a run that left something out, the status line says how many
    // problems there were and opens the report, which holds every line in
    // the command line's words and copies them; the next run starts with an
    // empty report.
    void runReport()
    {
        WinMain &w = *m_window;
        // Shown, as in use: the menu bar that holds the shortcuts is the
        // window's.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        norvale::puzwriter::PuzzleSource absent = norvale::test::tinySource();
        absent.noSolution = true;
        QVERIFY(norvale::test::writeFile(file(u"absent.puz"_s), norvale::puzwriter::write(absent)));
        tick(u"345"_s);
        for (const QString &name : {u"p1.puz"_s, u"junk.txt"_s, u"absent.puz"_s, u"missing.puz"_s})
            w.ReadFolderItem(QFileInfo(file(name)));
        w.Event_EnableMenuItems();
        QVERIFY(!norvale::MenuBar1().FileLastRunReport()->isEnabled());
        w.cmdSend->click();
        QCOMPARE(w.LabStatus->text(), u"done, with 4 problems"_s);
        const QString path = QDir::toNativeSeparators(m_dir->path()) + QDir::separator();
        const QStringList expected{
            path + u"junk.txt: not a readable puzzle: no ACROSS&DOWN signature"_s,
            path + u"missing.puz: not a readable puzzle: the file does not exist"_s,
            path + u"absent.puz: the file has no solution; its solution sheet shows no letters"_s,
            path + u"absent.puz: the file has no solution; no solution file written"_s,
        };
        QCOMPARE(w.run().report(), expected);
        QVERIFY(QFileInfo::exists(file(u"absent.puz.txt"_s)));
        QVERIFY(!QFileInfo::exists(file(u"absent.puz.sol.txt"_s)));

        // A click on the status line opens the report; Copy copies it.
        QTest::mouseClick(w.LabStatus, Qt::LeftButton);
        RunReportDialog *dialog = w.reportDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->lines()->toPlainText().split(u'\n'), expected);
        QCOMPARE(dialog->summary()->text(), u"Done, with 4 problems."_s);
        dialog->copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text().split(u'\n'), expected);
        // "Close Window" (Ctrl+W) closes it, as it closes the other windows.
        dialog->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
        QTest::keySequence(dialog, QKeySequence(Qt::CTRL | Qt::Key_W));
        QVERIFY(!dialog->isVisible());
        w.Event_EnableMenuItems();
        QVERIFY(norvale::MenuBar1().FileLastRunReport()->isEnabled());

        w.ListBox1->clear();
        w.ReadFolderItem(QFileInfo(file(u"p2.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(w.LabStatus->text(), u"done"_s);
        QVERIFY(w.run().report().isEmpty());
    }

    // However long, the report keeps every line.
    void longRunReport()
    {
        WinMain &w = *m_window;
        tick(u"4"_s);
        for (int i = 0; i < 60; ++i)
            w.ReadFolderItem(
                QFileInfo(file(QStringLiteral("gone%1.puz").arg(i, 2, 10, QChar(u'0')))));
        w.cmdSend->click();
        QCOMPARE(w.LabStatus->text(), u"done, with 60 problems"_s);
        w._FileLastRunReport_Action();
        const QStringList lines = w.reportDialog()->lines()->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 60);
        QVERIFY(lines.at(59).contains(u"gone59.puz: not a readable puzzle"_s));
        w.reportDialog()->close();
    }

    // The preview, and a PDF printed from it, are named for the list as it
    // is now, not for the last run's.
    void previewNamedForTheList()
    {
        WinMain &w = *m_window;
        tick(u"1"_s);
        w.ReadFolderItem(QFileInfo(file(u"p1.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(w.ps->docName(), u"Tiny 1"_s);
        w.ListBox1->clear();
        w.ReadFolderItem(QFileInfo(file(u"p2.puz"_s)));
        w.ReadFolderItem(QFileInfo(file(u"p3.puz"_s)));
        QString title;
        QTimer::singleShot(0, this, [&] {
            if (auto *dialog = w.findChild<QPrintPreviewDialog *>(u"PrintPreview"_s)) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        });
        w._FilePrintPreview_Action();
        QCOMPARE(w.ps->docName(), u"Norvale: 2 puzzles"_s);
        QVERIFY2(title.contains(u"Norvale: 2 puzzles"_s), qPrintable(title));
        // Printing from the preview goes through a print job of its own: a
        // PDF there is written whole under its name.
        QVERIFY(norvale::test::writeFile(file(u"preview.pdf"_s), "an earlier PDF"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file(u"preview.pdf"_s));
        QCOMPARE(w.run().printPages(printer, w.rows(), w.options()), 2);
        QCOMPARE(pdfPages(file(u"preview.pdf"_s)), 2);
        QCOMPARE(printer.outputFileName(), file(u"preview.pdf"_s));
        QCOMPARE(QDir(m_dir->path()).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }

    void tick(const QString &boxes)
    {
        QCheckBox *all[] = {m_window->CheckBox1, m_window->CheckBox2, m_window->CheckBox3,
                            m_window->CheckBox4, m_window->CheckBox5};
        for (int n = 1; n <= 5; ++n)
            all[n - 1]->setChecked(boxes.contains(QChar(u'0' + n)));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WinMain> m_window;
    std::unique_ptr<norvale::test::FakeDialogs> m_dialogs;
};

QTEST_MAIN(TestPreview)
#include "tst_ui_preview.moc"
