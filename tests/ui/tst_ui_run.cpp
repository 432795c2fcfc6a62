// "Go" from the main window: whole runs with stand-in dialogs, into a PDF
// file and a temporary folder.

#include "fakedialogs.h"
#include "print/paintersurface.h"
#include "testsupport.h"
#include "ui/shell/menubar.h"
#include "ui/windowrun.h"
#include "ui/winmain.h"

#include <QAction>
#include <QMimeData>
#include <QUrl>

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>

using norvale::ui::WinMain;
using namespace Qt::StringLiterals;

namespace {

// Records the status line each time it is painted with a new text, so a
// text that was set but never shown goes unseen.
class StatusWatch : public QObject {
public:
    explicit StatusWatch(QLabel *label) : m_label(label) { label->installEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint &&
            (shown.isEmpty() || shown.constLast() != m_label->text()))
            shown.append(m_label->text());
        return false;
    }

private:
    QLabel *m_label;
};

int pdfPages(const QString &path)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    const QString text = QString::fromLatin1(norvale::test::readFile(path));
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

QStringList statuses(const QString &prefix, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out.append(prefix + name + QStringLiteral("..."));
    return out;
}

QStringList names(const QString &pattern, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(pattern.arg(i));
    return out;
}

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

class TestRun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("in")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
        for (int i = 1; i <= 7; ++i) {
            norvale::puzwriter::PuzzleSource source = norvale::test::tinySource();
            source.title = QStringLiteral("Tiny %1").arg(i);
            QVERIFY(norvale::test::writeFile(in(QStringLiteral("p%1.puz").arg(i)),
                                             norvale::puzwriter::write(source)));
        }
        QVERIFY(norvale::test::writeFile(in(QStringLiteral("junk.txt")), "not a puzzle\n"));

        m_window = std::make_unique<WinMain>();
        m_dialogs = std::make_unique<norvale::test::FakeDialogs>();
        m_dialogs->folder = out();
        m_dialogs->pdf = pdf();
        m_window->setDialogs(m_dialogs.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_status = std::make_unique<StatusWatch>(m_window->LabStatus);
    }
    void cleanup()
    {
        m_status.reset();
        m_window.reset();
        m_dialogs.reset();
        m_dir.reset();
    }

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
        QVERIFY(norvale::test::writeFile(pdf(), "an earlier PDF"));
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
        QCOMPARE(norvale::test::readFile(pdf()), QByteArray("an earlier PDF"));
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

    // A list in which nothing is a readable puzzle starts no print job: no
    // empty page, and an earlier PDF of that name is left as it was.
    void nothingReadablePrintsNothing()
    {
        WinMain &w = *m_window;
        QVERIFY(norvale::test::writeFile(pdf(), "an earlier PDF"));
        tick(u"13"_s);
        w.ReadFolderItem(QFileInfo(in(u"junk.txt"_s)));
        w.ReadFolderItem(QFileInfo(in(u"missing.puz"_s)));
        w.cmdSend->click();
        QCOMPARE(m_dialogs->calls, (QStringList{u"pagesetup"_s, u"print"_s}));
        QCOMPARE(norvale::test::readFile(pdf()), QByteArray("an earlier PDF"));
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

private:
    QString in(const QString &name) const { return m_dir->filePath(QStringLiteral("in/") + name); }
    QString out() const { return m_dir->filePath(QStringLiteral("out")); }
    QString pdf() const { return m_dir->filePath(QStringLiteral("run.pdf")); }

    void tick(const QString &boxes)
    {
        QCheckBox *all[] = {m_window->CheckBox1, m_window->CheckBox2, m_window->CheckBox3,
                            m_window->CheckBox4, m_window->CheckBox5};
        for (int n = 1; n <= 5; ++n)
            all[n - 1]->setChecked(boxes.contains(QChar(u'0' + n)));
    }

    // The window after a run: idle, nothing lost, the status line as given.
    void expectIdle(int rows, const QString &status)
    {
        WinMain &w = *m_window;
        QVERIFY(!w.running());
        QCOMPARE(w.cmdSend->text(), QStringLiteral("Go"));
        QCOMPARE(w.LabStatus->text(), status);
        QCOMPARE(w.ProgressBar1->value(), 0);
        QCOMPARE(w.ProgressBar1->maximum(), 1);
        QVERIFY(w.ListBox1->isEnabled());
        QVERIFY(w.GroupBox1->isEnabled());
        QCOMPARE(w.ListBox1->topLevelItemCount(), rows);
        QCOMPARE(w.ListBox1->headerItem()->text(0), norvale::fileCountHeading(rows));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WinMain> m_window;
    std::unique_ptr<norvale::test::FakeDialogs> m_dialogs;
    std::unique_ptr<StatusWatch> m_status;
};

QTEST_MAIN(TestRun)
#include "tst_ui_run.moc"
