// "Go" from the main window, runs that do not reach their end: cancelled by
// the button or by closing the window, with the list locked meanwhile, and
// stopped by a file that cannot be written.

#include "runfixture.h"
#include "ui/shell/menubar.h"
#include "ui/windowrun.h"

#include <QAction>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <csignal>
#include <optional>

#include <sys/resource.h>

using namespace norvale::test;

namespace {

extern "C" void ignoreSignal(int)
{
}

// While it lasts, no file of the process can grow past the limit: writes
// beyond it fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, ignoreSignal);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestRunStop : public RunFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() { prepare(); }
    void cleanup() { release(); }

    void cancelDuringPuzzlePass_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::newRow("Cancel") << u"cancel"_s;
        // The run is still winding down: the second press cancels again.
        QTest::newRow("Cancel, then Cancel again at once") << u"cancel cancel"_s;
        QTest::newRow("window closed, the user agrees") << u"close"_s;
        QTest::newRow("window closed, the user does not") << u"close-no"_s;
    }

    // Cancelling a run during the puzzle pass abandons its print job: the
    // PDF it was writing is not made, an earlier one of that name is left
    // as it was, and nothing more is read or converted. Closing the window
    // during a run asks first, and closes it once the run has returned.
    void cancelDuringPuzzlePass()
    {
        QFETCH(QString, presses);

        WinMain &w = *m_window;
        QVERIFY(writeFile(pdf(), "an earlier PDF"));
        tick(u"14"_s);
        for (const QString &file : names(QStringLiteral("p%1.puz"), 1, 4))
            w.ReadFolderItem(QFileInfo(in(file)));
        m_dialogs->answer = presses != u"close-no";
        bool pressed = false;
        connect(w.ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            if (value != 1 || pressed)
                return;
            pressed = true;
            QCOMPARE(w.cmdSend->text(), u"Cancel"_s);
            // Handled at the run's next yield, as a user's presses would be.
            for (const QString &press : presses.split(u' ')) {
                if (press.startsWith(u"close"))
                    QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
                else
                    QMetaObject::invokeMethod(w.cmdSend, &QPushButton::click, Qt::QueuedConnection);
            }
        });

        w.cmdSend->click();
        QTest::qWait(50); // the window closes after the run has returned

        QVERIFY(pressed);
        QStringList calls{u"folder"_s, u"pagesetup"_s, u"print"_s};
        if (presses.startsWith(u"close"))
            calls.append(u"question"_s);
        QCOMPARE(m_dialogs->calls, calls);
        QVERIFY(!w.running());
        QCOMPARE(w.isVisible(), presses != u"close");
        if (presses == u"close-no") {
            // The run went on to its end.
            QCOMPARE(pdfPages(pdf()), 4);
            QCOMPARE(QDir(out()).entryList(QDir::Files).size(), 4);
            return;
        }
        QCOMPARE(readFile(pdf()), QByteArray("an earlier PDF"));
        QCOMPARE(QDir(m_dir->path()).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(QDir(out()).isEmpty());
        if (presses != u"close") {
            QCOMPARE(m_status->shown,
                     (QStringList{u"idle"_s, u"Waiting for user input..."_s,
                                  u"Printing Puzzle p1.puz..."_s,
                                  u"cancelled: nothing was printed; nothing was converted"_s}));
            expectIdle(4, u"cancelled: nothing was printed; nothing was converted"_s);
            QCOMPARE(w.run().report().constLast(), m_status->shown.constLast());
        }
    }

    // While a run is under way, nothing comes into the list: Add File... is
    // disabled and does nothing, and drops are refused.
    void listLockedDuringARun()
    {
        WinMain &w = *m_window;
        tick(u"4"_s);
        w.ReadFolderItem(QFileInfo(in(u"p1.puz"_s)));
        w.ReadFolderItem(QFileInfo(in(u"p2.puz"_s)));
        m_dialogs->item = in(u"p3.puz"_s);
        bool checked = false;
        connect(w.ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
            if (value != 1 || checked)
                return;
            checked = true;
            norvale::MenuBar1().EnableMenuItems();
            QVERIFY(!norvale::MenuBar1().FileNewAttachment()->isEnabled());
            QVERIFY(!norvale::MenuBar1().FilePrintOptions()->isEnabled());
            QVERIFY(!w.ListBox1->isEnabled());
            QVERIFY(!w.GroupBox1->isEnabled());
            w.NewAttachment();
            QMimeData drop;
            drop.setUrls({QUrl::fromLocalFile(in(u"p4.puz"_s))});
            w.Event_DropObject(&drop);
        });
        w.cmdSend->click();
        QVERIFY(checked);
        QCOMPARE(w.ListBox1->topLevelItemCount(), 2);
        QVERIFY(!m_dialogs->calls.contains(u"item"_s));
        norvale::MenuBar1().EnableMenuItems();
        QVERIFY(norvale::MenuBar1().FileNewAttachment()->isEnabled());
    }

    // A run that cannot write stops there and says so: a warning box, the
    // status line and the report name the failure and what the run kept,
    // and the report lists the problems met before it after that line.
    void failure_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("detail"); // a part of the failure
        QTest::addColumn<QString>("kept");   // how the stop line ends
        QTest::addColumn<QStringList>("written");
        // Where the print dialog sends the PDF, in the temporary folder.
        QTest::addColumn<QString>("pdfPath");
        // The largest file the run can write, as on a disk that fills up
        // (0: no limit).
        QTest::addColumn<int>("diskSpace");

        // p2's output name is taken by a folder.
        QTest::newRow("output cannot be written")
            << u"4"_s << u"p2.puz.txt"_s << u"; 1 of 4 converted"_s << QStringList{u"p1.puz.txt"_s}
            << u"nowhere/out.pdf"_s << 0;
        QTest::newRow("PDF cannot be written")
            << u"1"_s << u"nowhere"_s << u"; nothing was printed"_s << QStringList{}
            << u"nowhere/out.pdf"_s << 0;
        // The PDF engine does not report failed writes; the file is checked.
        QTest::newRow("PDF on a full disk") << u"13"_s << u"run.pdf"_s << u"; nothing was printed"_s
                                            << QStringList{} << u"run.pdf"_s << 4096;
    }

    void failure()
    {
        QFETCH(QString, ticked);
        QFETCH(QString, detail);
        QFETCH(QString, kept);
        QFETCH(QStringList, written);
        QFETCH(QString, pdfPath);
        QFETCH(int, diskSpace);

        WinMain &w = *m_window;
        tick(ticked);
        w.ReadFolderItem(QFileInfo(in(u"junk.txt"_s)));
        for (const QString &file : names(QStringLiteral("p%1.puz"), 1, 3))
            w.ReadFolderItem(QFileInfo(in(file)));
        QVERIFY(QDir(out()).mkdir(QStringLiteral("p2.puz.txt")));
        m_dialogs->pdf = m_dir->filePath(pdfPath);

        // The box comes when the window is idle and says why already.
        QString statusAtBox;
        bool runningAtBox = true;
        m_dialogs->onMessage = [&] {
            statusAtBox = w.LabStatus->text();
            runningAtBox = w.running();
        };
        {
            std::optional<FileSizeLimit> disk;
            if (diskSpace > 0)
                disk.emplace(rlim_t(diskSpace));
            w.cmdSend->click();
        }

        const QString stopped = m_status->shown.constLast();
        QVERIFY2(stopped.startsWith(u"stopped: "_s) && stopped.contains(detail) &&
                     stopped.endsWith(kept),
                 qPrintable(stopped));
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.at(0).text, u"The run stopped before its end."_s);
        QCOMPARE(m_dialogs->messages.at(0).detail, stopped);
        QCOMPARE(statusAtBox, stopped);
        QVERIFY(!runningAtBox);
        const QStringList report = w.run().report();
        QCOMPARE(report.size(), 2);
        QCOMPARE(report.at(0), stopped);
        QVERIFY2(report.at(1).contains(u"junk.txt: not a readable puzzle"_s),
                 qPrintable(report.at(1)));
        QCOMPARE(QDir(out()).entryList(QDir::Files | QDir::Hidden, QDir::Name), written);
        QVERIFY(!QFileInfo::exists(m_dialogs->pdf)); // no broken PDF is left
        QCOMPARE(QDir(m_dir->path()).entryList({u"*.part"_s}, QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(!w.running());
        expectIdle(4, stopped);
        // The report opens with the stop, whole, under it.
        w._FileLastRunReport_Action();
        QVERIFY(w.reportDialog());
        QVERIFY(w.reportDialog()->lines()->toPlainText().startsWith(stopped + u'\n'));
        w.reportDialog()->close();
    }
};

QTEST_MAIN(TestRunStop)
#include "tst_ui_runstop.moc"
