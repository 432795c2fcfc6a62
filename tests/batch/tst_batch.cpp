#include "batch/batch.h"
#include "batch/runbatch.h"
#include "puzzle/anyreader.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace norvale;

namespace {

// Records what the layouts draw, reduced to what a run decides: the page
// breaks and the titles drawn on each page.
class PageLog : public Surface {
public:
    void TextFont(const QString &) override {}
    void TextSize(double size) override { m_size = size; }
    double TextSize() const override { return m_size; }
    void Bold(bool bold) override { m_bold = bold; }
    void ForeColor(const QColor &) override {}
    double StringWidth(const QString &text) override { return double(text.size()); }
    double Ascent() override { return 0.8 * m_size; }
    double Descent() override { return 0.2 * m_size; }
    double LineSpacing() override { return m_size; }
    void DrawString(const QString &text, int, int) override
    {
        if (m_bold && text.startsWith(u'P'))
            log += text.section(u',', 0, 0) + u' ';
    }
    void DrawLine(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void DrawOval(int, int, int, int) override {}
    bool NextPage() override
    {
        log += u"| "_qs;
        return true;
    }
    int Width() const override { return 1000; }
    int Height() const override { return 1000; }
    std::unique_ptr<Surface> measuringSurface() const override
    {
        return std::make_unique<PageLog>();
    }

    QString log;

private:
    double m_size = 10;
    bool m_bold = false;
};

class Observer : public BatchObserver {
public:
    void status(const QString &text) override { statuses.append(text); }
    void progress(int value, int max) override
    {
        lastValue = value;
        maximum = max;
    }
    void skipped(int position, const FileRow &, const QString &) override
    {
        skips.append(position);
    }
    void problem(int, const FileRow &, const QString &what) override { problems.append(what); }
    void notice(int, const FileRow &, const QString &what) override { notices.append(what); }
    void yield() override
    {
        if (++yields == cancelAtYield)
            cancelNow = true;
    }
    bool cancelled() override { return cancelNow; }

    QStringList statuses;
    QStringList problems;
    QStringList notices;
    QList<int> skips;
    int lastValue = -1;
    int maximum = -1;
    int yields = 0;
    int cancelAtYield = -1;
    bool cancelNow = false;
};

} // namespace

class TestBatch : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Entries named by "P1 P2 x P4": P-names are puzzles titled so, x is a
    // file that is not a puzzle.
    QList<FileRow> makeList(const QString &names)
    {
        QList<FileRow> rows;
        int n = 0;
        for (const QString &name : names.split(u' ')) {
            const QString file = QStringLiteral("%1-%2.puz").arg(++n).arg(name);
            QByteArray bytes = "not a puzzle";
            if (name.startsWith(u'P')) {
                puzwriter::PuzzleSource s = test::tinySource();
                s.title = name;
                bytes = puzwriter::write(s);
            }
            test::writeFile(m_dir.filePath(file), bytes);
            rows.append({file, file, m_dir.path() + u'/'});
        }
        return rows;
    }

    // A run of the rows with these options that converts into folder.
    static BatchResult convertInto(const QList<FileRow> &rows, const BatchOptions &options,
                                   Observer &observer, const QString &folder)
    {
        Puzzle record;
        BatchRun run(rows, options, record, observer);
        run.setDestination(folder);
        return run.run();
    }

private Q_SLOTS:
    // Page breaks: after every puzzle page but the last one (unless
    // solutions follow), after every sixth solution slot but at the end.
    void pageBreaks_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("puzzles");
        QTest::addColumn<bool>("solutions");
        QTest::addColumn<QString>("pages");
        QTest::newRow("7 solutions")
            << u"P1 P2 P3 P4 P5 P6 P7"_qs << false << true << u"P1 P2 P3 P4 P5 P6 | P7 "_qs;
        QTest::newRow("exactly 6")
            << u"P1 P2 P3 P4 P5 P6"_qs << false << true << u"P1 P2 P3 P4 P5 P6 "_qs;
        QTest::newRow("sixth unreadable")
            << u"P1 P2 P3 P4 P5 x P7"_qs << false << true << u"P1 P2 P3 P4 P5 | P7 "_qs;
        QTest::newRow("3 puzzles with solutions")
            << u"P1 P2 P3"_qs << true << true << u"P1 | P2 | P3 | P1 P2 P3 "_qs;
        QTest::newRow("puzzles only") << u"P1 P2"_qs << true << false << u"P1 | P2 "_qs;
        // No empty page at the end when the last entries cannot be read.
        QTest::newRow("last unreadable") << u"P1 P2 x"_qs << true << false << u"P1 | P2 "_qs;
        QTest::newRow("no readable solution") << u"P1 x"_qs << true << true << u"P1 | P1 "_qs;
    }

    void pageBreaks()
    {
        QFETCH(QString, list);
        QFETCH(bool, puzzles);
        QFETCH(bool, solutions);
        QFETCH(QString, pages);
        const QList<FileRow> rows = makeList(list);
        BatchOptions options;
        options.printPuzzles = puzzles;
        options.printSolutions = solutions;
        Puzzle record;
        Observer observer;
        PageLog surface;
        BatchRun run(rows, options, record, observer);
        run.setPrintTarget(&surface, {1000, 1000, 72});
        const BatchResult result = run.run();
        QVERIFY(!result.failure);
        QCOMPARE(surface.log, pages);
    }

    // Progress: the list's length once per ticked pass; unreadable entries
    // count only in the solution pass.
    void progressAndStatus()
    {
        const QList<FileRow> rows = makeList(u"P1 x P3 P4 P5"_qs);
        BatchOptions options;
        options.printSolutions = true;
        options.convert = true;
        options.print.gridAtBottom = options.generateSolutions = true;
        QCOMPARE(BatchRun::progressTotal(options, 5), 10);
        Puzzle record;
        Observer observer;
        PageLog surface;
        BatchRun run(rows, options, record, observer);
        run.setPrintTarget(&surface, {1000, 1000, 72});
        QTemporaryDir out;
        run.setDestination(out.path());
        const BatchResult result = run.run();
        QCOMPARE(result.progressMaximum, 10);
        QCOMPARE(result.progressValue, 9);
        QCOMPARE(observer.lastValue, 9);
        QCOMPARE(observer.skips, (QList<int>{2, 2}));
        QCOMPARE(observer.statuses.first(), u"Printing Solution 1-P1.puz..."_qs);
        QCOMPARE(observer.statuses.last(), u"Converting 5-P5.puz..."_qs);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 8);
        QCOMPARE(record.CurrentFileName, u"5-P5.puz"_qs);
    }

    // A cancel ends the pass before its next entry and runs no later pass.
    void cancel()
    {
        const QList<FileRow> rows = makeList(u"P1 P2 P3"_qs);
        BatchOptions options;
        options.printPuzzles = options.convert = true;
        Puzzle record;
        Observer observer;
        observer.cancelAtYield = 2;
        PageLog surface;
        QTemporaryDir out;
        BatchRun run(rows, options, record, observer);
        run.setPrintTarget(&surface, {1000, 1000, 72});
        run.setDestination(out.path());
        const BatchResult result = run.run();
        QVERIFY(result.cancelled);
        QCOMPARE(surface.log, u"P1 "_qs); // no empty page after a cancel
        QCOMPARE(observer.yields, 2);
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // An output that cannot be written stops the run and says which file.
    void writeFailureStops()
    {
        const QList<FileRow> rows = makeList(u"P1 P2"_qs);
        BatchOptions options;
        options.convert = true;
        Puzzle record;
        Observer observer;
        BatchRun run(rows, options, record, observer);
        run.setDestination(m_dir.filePath(u"no/such/folder"_qs));
        const BatchResult result = run.run();
        QVERIFY(result.failure);
        QVERIFY2(result.failure->contains(u"1-P1.puz.txt"_qs), qPrintable(*result.failure));
        QCOMPARE(observer.statuses.size(), 1);
    }

    // The conversion pass commits its outputs in groups. A cancel, or a file
    // that cannot be written, ends the pass with the files complete so far
    // under their names, in list order, and no temporary file left.
    void conversionEndsWithCommittedFiles_data()
    {
        QTest::addColumn<int>("cancelAtYield");
        QTest::addColumn<QString>("inTheWay"); // a folder where an output goes
        QTest::addColumn<QStringList>("files");
        QTest::newRow("cancel before the third entry")
            << 3 << QString()
            << QStringList{u"1-P1.puz.sol.txt"_qs, u"1-P1.puz.txt"_qs, u"2-P2.puz.sol.txt"_qs,
                           u"2-P2.puz.txt"_qs};
        QTest::newRow("second entry's solution cannot be written")
            << -1 << u"2-P2.puz.sol.txt"_qs
            << QStringList{u"1-P1.puz.sol.txt"_qs, u"1-P1.puz.txt"_qs, u"2-P2.puz.sol.txt"_qs,
                           u"2-P2.puz.txt"_qs};
        QTest::newRow("first file cannot be written")
            << -1 << u"1-P1.puz.txt"_qs << QStringList{u"1-P1.puz.txt"_qs};
    }

    void conversionEndsWithCommittedFiles()
    {
        QFETCH(int, cancelAtYield);
        QFETCH(QString, inTheWay);
        QFETCH(QStringList, files);
        const QList<FileRow> rows = makeList(u"P1 P2 P3"_qs);
        BatchOptions options;
        options.convert = options.generateSolutions = true;
        Puzzle record;
        Observer observer;
        observer.cancelAtYield = cancelAtYield;
        QTemporaryDir out;
        if (!inTheWay.isEmpty())
            QVERIFY(QDir(out.path()).mkdir(inTheWay));
        BatchRun run(rows, options, record, observer);
        run.setDestination(out.path());
        const BatchResult result = run.run();
        QCOMPARE(result.cancelled, cancelAtYield > 0);
        QCOMPARE(bool(result.failure), !inTheWay.isEmpty());
        if (result.failure)
            QVERIFY2(result.failure->contains(inTheWay), qPrintable(*result.failure));
        QCOMPARE(QDir(out.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 files);
        for (const QString &name : files) {
            if (name != inTheWay)
                QVERIFY(!test::readFile(out.filePath(name)).isEmpty());
        }
    }

    // A barred grid has no CrossBow form: the conversion pass says so, writes
    // its solution file and goes on with the next entry.
    void barredGridConversion()
    {
        QList<FileRow> rows = makeList(u"P1"_qs);
        QVERIFY(QFile::copy(test::dataDir() + u"/barred.ipuz"_qs, m_dir.filePath(u"b.ipuz"_qs)));
        rows.prepend({u"b.ipuz"_qs, u"b.ipuz"_qs, m_dir.path() + u'/'});
        BatchOptions options;
        options.convert = options.generateSolutions = true;
        Puzzle record;
        Observer observer;
        QTemporaryDir out;
        const BatchResult result = convertInto(rows, options, observer, out.path());
        QVERIFY(!result.failure);
        QCOMPARE(observer.problems,
                 QStringList{u"a barred grid has no CrossBow form; no CrossBow file written"_qs});
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"1-P1.puz.sol.txt"_qs, u"1-P1.puz.txt"_qs, u"b.ipuz.sol.txt"_qs}));
        QCOMPARE(result.converted, 2);

        // Without solution files nothing of the barred grid is written, and
        // it is not counted among the puzzles whose files are kept.
        options.generateSolutions = false;
        QTemporaryDir bare;
        const QList<FileRow> barredOnly = rows.mid(0, 1);
        BatchRun second(barredOnly, options, record, observer);
        second.setDestination(bare.path());
        QCOMPARE(second.run().converted, 0);
        QVERIFY(QDir(bare.path()).isEmpty());
    }

    // The formats chosen, each under the input's base name; the solution
    // file whatever the formats; each file's losses as notices, a format
    // without a form of the puzzle as a problem.
    void convertsToEachFormat()
    {
        QList<FileRow> rows = makeList(u"P1"_qs);
        for (const QString &name : {u"barred.ipuz"_qs, u"shaded.jpz"_qs}) {
            QVERIFY(QFile::copy(test::dataDir() + u'/' + name, m_dir.filePath(name)));
            rows.append({name, name, m_dir.path() + u'/'});
        }
        BatchOptions options;
        options.convert = options.generateSolutions = true;
        options.formats = {false, true, true};
        Observer observer;
        QTemporaryDir out;
        const BatchResult result = convertInto(rows, options, observer, out.path());
        QVERIFY(!result.failure);
        QCOMPARE(result.converted, 3);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"1-P1.ipuz"_qs, u"1-P1.puz"_qs, u"1-P1.puz.sol.txt"_qs,
                              u"barred.ipuz"_qs, u"barred.ipuz.sol.txt"_qs, u"shaded.ipuz"_qs,
                              u"shaded.jpz.sol.txt"_qs, u"shaded.puz"_qs}));
        QCOMPARE(observer.problems,
                 QStringList{u"a barred grid has no .puz form; no .puz file written"_qs});
        QCOMPARE(observer.notices,
                 QStringList{u"shaded.puz: the .puz form has no shading (3 squares)"_qs});
        const ReadResult back = readPuzzleFile(out.filePath(u"1-P1.puz"_qs));
        QVERIFY(back.ok());
        QCOMPARE(back.puzzle->puz_title, u"P1"_qs);
    }

    // No output takes the place of a puzzle of the list: converting into
    // the puzzles' own folder writes nothing over them, says why, and goes
    // on; other files of those names are replaced.
    void neverReplacesAnInput()
    {
        QTemporaryDir folder;
        const auto add = [&](const QString &name, const QByteArray &bytes) {
            test::writeFile(folder.filePath(name), bytes);
            return FileRow{name, name, folder.path() + u'/'};
        };
        const QByteArray tiny = puzwriter::write(test::tinySource());
        const QByteArray jpz = test::readFile(test::dataDir() + u"/plain.jpz"_qs);
        const QList<FileRow> rows = {add(u"a.puz"_qs, tiny), add(u"b.jpz"_qs, jpz),
                                     add(u"b.puz"_qs, tiny), add(u"c.jpz"_qs, jpz)};
        test::writeFile(folder.filePath(u"c.puz"_qs), "an older file");
        BatchOptions options;
        options.convert = true;
        options.formats = {false, true, false};
        Observer observer;
        const BatchResult result = convertInto(rows, options, observer, folder.path());
        QVERIFY(!result.failure);
        QCOMPARE(
            observer.problems,
            (QStringList{
                u"a.puz would replace the puzzle it is converted from; choose another folder"_qs,
                u"b.puz would replace a puzzle of the list; choose another folder"_qs,
                u"b.puz would replace the puzzle it is converted from; choose another folder"_qs}));
        QCOMPARE(test::readFile(folder.filePath(u"a.puz"_qs)), tiny);
        QCOMPARE(test::readFile(folder.filePath(u"b.puz"_qs)), tiny);
        QVERIFY(readPuzzleFile(folder.filePath(u"c.puz"_qs)).ok());
        QCOMPARE(result.converted, 1);
    }

    // One run, however it ends: the job is opened only for a list with a
    // readable puzzle and named for it; it is finished when the passes ran
    // to their end, and abandoned otherwise, which leaves an earlier PDF of
    // that name as it was. Converted files stay.
    void runEndsItsJob_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("cancelAtYield"); // -1: never
        QTest::addColumn<bool>("outputBlocked");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("converted");
        // Yields: the survey's three, then one a position of each pass.
        QTest::newRow("finished") << u"P1 x P3"_qs << -1 << false << int(RunOutcome::End::Finished)
                                  << true << QStringList{u"1-P1.puz.txt"_qs, u"3-P3.puz.txt"_qs};
        QTest::newRow("nothing readable")
            << u"x x"_qs << -1 << false << int(RunOutcome::End::NothingToPrint) << false
            << QStringList{};
        QTest::newRow("cancelled while surveying")
            << u"P1 P2 P3"_qs << 2 << false << int(RunOutcome::End::Cancelled) << false
            << QStringList{};
        QTest::newRow("cancelled while converting")
            << u"P1 P2 P3"_qs << 8 << false << int(RunOutcome::End::Cancelled) << true
            << QStringList{u"1-P1.puz.txt"_qs};
        QTest::newRow("an output fails")
            << u"P1 P2 P3"_qs << -1 << true << int(RunOutcome::End::Failed) << true
            << QStringList{u"1-P1.puz.txt"_qs};
    }

    void runEndsItsJob()
    {
        QFETCH(QString, list);
        QFETCH(int, cancelAtYield);
        QFETCH(bool, outputBlocked);
        QFETCH(int, end);
        QFETCH(bool, opened);
        QFETCH(QStringList, converted);
        const QList<FileRow> rows = makeList(list);
        QTemporaryDir out;
        const QString pdf = out.filePath(u"run.pdf"_qs);
        QVERIFY(test::writeFile(pdf, "an earlier PDF"));
        if (outputBlocked)
            QVERIFY(QDir(out.path()).mkdir(u"2-P2.puz.txt"_qs));
        BatchOptions options;
        options.printPuzzles = options.convert = true;
        Observer observer;
        observer.cancelAtYield = cancelAtYield;
        Puzzle record;
        QString title;
        const RunOutcome outcome = runBatch(
            rows, options, out.path(), record, observer,
            [&](const PrintJobName &name, QString *message) {
                title = name.title;
                PrintJob::Problem problem;
                return PrintJob::open(PrintRequest{pdf, {}, u"A4"_qs}, name, &problem, message);
            });
        QCOMPARE(int(outcome.end), end);
        QCOMPARE(!title.isEmpty(), opened);
        if (opened)
            QCOMPARE(title, list.count(u'P') == 1
                                ? list
                                : u"Norvale: %1 puzzles"_qs.arg(list.count(u'P')));
        const bool finished = outcome.end == RunOutcome::End::Finished;
        QCOMPARE(test::readFile(pdf).startsWith("%PDF"), finished);
        if (!finished)
            QCOMPARE(test::readFile(pdf), QByteArray("an earlier PDF"));
        QCOMPARE(outcome.printed, finished ? int(list.count(u'P')) : 0);
        // After a failure too: what got its name, not what was handed over.
        QCOMPARE(outcome.converted, int(converted.size()));
        QStringList files = QStringList{u"run.pdf"_qs} + converted;
        files.sort();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        if (outcome.end == RunOutcome::End::Failed) {
            // Why it stopped, then what it kept; the third entry was never tried.
            const QString stopped = stoppedMessage(outcome);
            QVERIFY2(stopped.startsWith(u"stopped: cannot write 2-P2.puz.txt in "_qs +
                                        QDir::toNativeSeparators(out.path()) +
                                        u": is a directory"_qs) &&
                         stopped.endsWith(u"; nothing was printed; 1 of 3 converted"_qs),
                     qPrintable(stopped));
        }
        if (outcome.end == RunOutcome::End::Cancelled) {
            QCOMPARE(
                cancelledMessage(outcome),
                converted.isEmpty()
                    ? u"cancelled: nothing was printed; nothing was converted"_qs
                    : u"cancelled: nothing was printed; the files of the 1 puzzle converted are kept"_qs);
        }
    }

    void parsePuzzleKeepsRecordOnFailure()
    {
        const QList<FileRow> rows = makeList(u"P1 x"_qs);
        Puzzle record;
        QCOMPARE(ParsePuzzle(rows, 1, record), u"1-P1.puz"_qs);
        const Puzzle before = record;
        QString reason;
        QCOMPARE(ParsePuzzle(rows, 2, record, &reason), QString());
        QVERIFY(reason.contains(u"signature"_qs));
        QCOMPARE(record, before);
        QCOMPARE(ParsePuzzle(rows, 3, record), QString());
    }
};

QTEST_MAIN(TestBatch)
#include "tst_batch.moc"
