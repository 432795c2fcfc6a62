// "Go" from the main window: whole runs with stand-in dialogs, into a PDF
// file and a temporary folder: the passes, the dialogs and what is kept
// from run to run. Runs that are cancelled or stopped are in
// tst_ui_runstop.cpp.

#include "print/paintersurface.h"
#include "runfixture.h"

#include <QPrinter>

using namespace norvale::test;

class TestRun : public RunFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { prepare(); }
    void cleanup() { release(); }

    void wholeRun_data()
    {
        // Boxes ticked (of 1 to 5), the list's files in the input folder
        // ("missing.puz" does not exist), then what the run showed and made.
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<int>("progressMaximum");
        QTest::addColumn<int>("progressReached");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<int>("pages"); // -1: no print job
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("summary"); // the status line at the end

        const QStringList five = names(QStringLiteral("p%1.puz"), 1, 5);
        QTest::newRow("5 files, puzzles and conversion")
            << u"14"_s << five << QStringList{u"folder"_s, u"pagesetup"_s, u"print"_s} << 10 << 10
            << statuses(QStringLiteral("Printing Puzzle "), five) +
                   statuses(QStringLiteral("Converting "), five)
            << 5 << names(QStringLiteral("p%1.puz.txt"), 1, 5) << u"done"_s;
        QTest::newRow("conversion with solutions, no printing")
            << u"45"_s << QStringList{u"p1.puz"_s, u"p2.puz"_s} << QStringList{u"folder"_s} << 2
            << 2 << statuses(QStringLiteral("Converting "), {u"p1.puz"_s, u"p2.puz"_s}) << -1
            << QStringList{u"p1.puz.sol.txt"_s, u"p1.puz.txt"_s, u"p2.puz.sol.txt"_s,
                           u"p2.puz.txt"_s}
            << u"done"_s;
        QTest::newRow("puzzles and solutions")
            << u"13"_s << QStringList{u"p1.puz"_s, u"p2.puz"_s, u"p3.puz"_s}
            << QStringList{u"pagesetup"_s, u"print"_s} << 6 << 6
            << statuses(QStringLiteral("Printing Puzzle "),
                        {u"p1.puz"_s, u"p2.puz"_s, u"p3.puz"_s}) +
                   statuses(QStringLiteral("Printing Solution "),
                            {u"p1.puz"_s, u"p2.puz"_s, u"p3.puz"_s})
            << 4 << QStringList{} << u"done"_s;
        QTest::newRow("seven solutions make two sheets")
            << u"3"_s << names(QStringLiteral("p%1.puz"), 1, 7)
            << QStringList{u"pagesetup"_s, u"print"_s} << 7 << 7
            << statuses(QStringLiteral("Printing Solution "),
                        names(QStringLiteral("p%1.puz"), 1, 7))
            << 2 << QStringList{} << u"done"_s;
        // Unreadable entries are passed over; only the solution pass counts them.
        QTest::newRow("puzzles skip unreadable entries")
            << u"1"_s << QStringList{u"p1.puz"_s, u"junk.txt"_s, u"missing.puz"_s, u"p2.puz"_s}
            << QStringList{u"pagesetup"_s, u"print"_s} << 4 << 2
            << statuses(QStringLiteral("Printing Puzzle "), {u"p1.puz"_s, u"p2.puz"_s}) << 2
            << QStringList{} << u"done, with 2 problems"_s;
        QTest::newRow("solutions count unreadable entries")
            << u"3"_s << QStringList{u"p1.puz"_s, u"junk.txt"_s, u"missing.puz"_s, u"p2.puz"_s}
            << QStringList{u"pagesetup"_s, u"print"_s} << 4 << 4
            << statuses(QStringLiteral("Printing Solution "), {u"p1.puz"_s, u"p2.puz"_s}) << 1
            << QStringList{} << u"done, with 2 problems"_s;
        QTest::newRow("conversion skips unreadable entries")
            << u"4"_s << QStringList{u"junk.txt"_s, u"p1.puz"_s} << QStringList{u"folder"_s} << 2
            << 1 << statuses(QStringLiteral("Converting "), {u"p1.puz"_s}) << -1
            << QStringList{u"p1.puz.txt"_s} << u"done, with 1 problem"_s;
    }

    void wholeRun()
    {
        QFETCH(QString, ticked);
        QFETCH(QStringList, files);
        QFETCH(QStringList, dialogs);
        QFETCH(int, progressMaximum);
        QFETCH(int, progressReached);
        QFETCH(QStringList, status);
        QFETCH(int, pages);
        QFETCH(QStringList, written);
        QFETCH(QString, summary);

        WinMain &w = *m_window;
        tick(ticked);
        for (const QString &file : files)
            w.ReadFolderItem(QFileInfo(in(file)));
        int maximum = -1;
        int reached = 0;
        connect(w.ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            if (value > reached) {
                reached = value;
                maximum = w.ProgressBar1->maximum();
            }
        });

        w.cmdSend->click();

        QCOMPARE(m_dialogs->calls, dialogs);
        QCOMPARE(maximum, progressMaximum);
        QCOMPARE(reached, progressReached);
        const QStringList shown =
            QStringList{u"idle"_s, u"Waiting for user input..."_s} + status + QStringList{summary};
        QCOMPARE(m_status->shown, shown);
        if (pages < 0) {
            QVERIFY(!QFileInfo::exists(pdf()));
            QVERIFY(!w.ps);
        } else {
            QCOMPARE(pdfPages(pdf()), pages);
            QCOMPARE(m_dialogs->resolutionAtPageSetup, norvale::kPrintResolution);
        }
        if (dialogs.contains(u"folder"))
            QCOMPARE(m_dialogs->folderTexts,
                     (QStringList{u"Select the Destination Folder"_s,
                                  u"Convert to CrossBow Format"_s, u"Select"_s, u""_s}));
        QCOMPARE(QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
        expectIdle(int(files.size()), summary);
    }

    // The printer settings and the folder are offered again by the next run.
    void settingsKeptBetweenRuns()
    {
        WinMain &w = *m_window;
        tick(QStringLiteral("14"));
        w.ReadFolderItem(QFileInfo(in(QStringLiteral("p1.puz"))));
        w.cmdSend->click();
        QPrinter *printer = w.ps.get();
        QVERIFY(printer);
        m_dialogs->calls.clear();
        w.cmdSend->click();
        QCOMPARE(m_dialogs->calls, (QStringList{u"folder"_s, u"pagesetup"_s, u"print"_s}));
        QCOMPARE(m_dialogs->folderTexts.at(3), out());
        QCOMPARE(w.ps.get(), printer);
        QCOMPARE(w.destination, out());
    }

    void cancelDialog_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("folder") << u"folder"_s << QStringList{u"folder"_s};
        QTest::newRow("page setup") << u"pagesetup"_s << QStringList{u"folder"_s, u"pagesetup"_s};
        QTest::newRow("print") << u"print"_s
                               << QStringList{u"folder"_s, u"pagesetup"_s, u"print"_s};
    }

    void cancelDialog()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, dialogs);

        WinMain &w = *m_window;
        tick(QStringLiteral("134"));
        for (const QString &file : names(QStringLiteral("p%1.puz"), 1, 3))
            w.ReadFolderItem(QFileInfo(in(file)));
        m_dialogs->cancel = cancel;
        w.cmdSend->click();

        QCOMPARE(m_dialogs->calls, dialogs);
        // No run took place: the status line reads as it did.
        QCOMPARE(m_status->shown,
                 (QStringList{u"idle"_s, u"Waiting for user input..."_s, u"idle"_s}));
        QVERIFY(QDir(out()).isEmpty());
        QCOMPARE(pdfPages(pdf()), 0);
        QCOMPARE(w.destination.isEmpty(), cancel == u"folder");
        QVERIFY(w.record.CurrentFileName.isEmpty());
        expectIdle(3, u"idle"_s);
    }

    // A list in which nothing is a readable puzzle starts no print job: no
    // empty page, and an earlier PDF of that name is left as it was.
    void nothingReadablePrintsNothing()
    {
        WinMain &w = *m_window;
        QVERIFY(writeFile(pdf(), "an earlier PDF"));
        tick(u"13"_s);
        w.ReadFolderItem(QFileInfo(in(u"junk.txt"_s)));
        w.ReadFolderItem(QFileInfo(in(u"missing.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(m_dialogs->calls, (QStringList{u"pagesetup"_s, u"print"_s}));
        QCOMPARE(readFile(pdf()), QByteArray("an earlier PDF"));
        QCOMPARE(m_status->shown, (QStringList{u"idle"_s, u"Waiting for user input..."_s,
                                               u"done, with 3 problems"_s}));
        expectIdle(2, u"done, with 3 problems"_s);
    }

    // The PDF printed from the window is named for its puzzle.
    void pdfNamedForItsPuzzle()
    {
        WinMain &w = *m_window;
        tick(u"1"_s);
        w.ReadFolderItem(QFileInfo(in(u"junk.txt"_s)));
        w.ReadFolderItem(QFileInfo(in(u"p3.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(pdfPages(pdf()), 1);
        QCOMPARE(w.ps->docName(), u"Tiny 3"_s);
        QVERIFY(w.ps->creator().startsWith(u"Norvale "_s));
    }

    void emptyList()
    {
        WinMain &w = *m_window;
        w.cmdSend->click();
        QCOMPARE(m_dialogs->calls, QStringList{u"message"_s});
        QCOMPARE(m_dialogs->messages.at(0).text, QStringLiteral("No Files in List"));
        QCOMPARE(w.LabStatus->text(), QStringLiteral("idle"));
        QCOMPARE(w.cmdSend->text(), QStringLiteral("Go"));
        QCOMPARE(w.ProgressBar1->maximum(), 100);
    }
};

QTEST_MAIN(TestRun)
#include "tst_ui_run.moc"
