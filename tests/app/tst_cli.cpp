// The batch command run as a program: conversions, exit statuses and their
// messages, write failures, locked solutions.

#include "convert/convert.h"
#include "puzzle/anyreader.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace norvale;

namespace {

using Outcome = test::ProcessOutcome;

Outcome runNorvale(const QStringList &args)
{
    return test::runProgram(test::norvaleBinary(), args);
}

QString samplesDir()
{
    return test::dataDir() + u"/../../samples"_qs;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The published files and the samples, walked as a drop: every readable
    // puzzle gives its two files, the one that is not a puzzle is named on
    // stderr with its reason, and the run goes on.
    void convertsFolderAndFiles()
    {
        QTemporaryDir out;
        const QString dest = out.filePath(u"new/folder"_qs);
        const Outcome o = runNorvale({u"--convert-to"_qs, dest, u"--generate-solutions"_qs,
                                      test::dataDir(), samplesDir() + u"/rat-race.puz"_qs});
        QCOMPARE(o.status, 1);
        QVERIFY2(o.err.contains(u"ONE_bad.puz: not a readable puzzle: no ACROSS&DOWN signature"_qs),
                 qPrintable(o.err));
        // Of the .puz files only ONE_bad.puz, short-strings.puz and
        // truncated.puz (fewer clue texts than words) are refused; the other
        // refusals are the folder's notes, the other formats' refused files
        // and fuzzing seeds.
        QStringList refusedPuz;
        for (const QString &line : o.err.split(u'\n')) {
            if (line.contains(u".puz: not a readable puzzle"_qs))
                refusedPuz.append(line.section(u": "_qs, 1, 1).section(u'/', -1));
        }
        QCOMPARE(refusedPuz,
                 (QStringList{u"ONE_bad.puz"_qs, u"short-strings.puz"_qs, u"truncated.puz"_qs}));
        for (const QString &name :
             {u"nyt_jul0719.puz"_qs, u"washpost.puz"_qs, u"unicode.puz"_qs, u"rat-race.puz"_qs}) {
            const QString dir = name == u"rat-race.puz" ? samplesDir() : test::dataDir();
            const ReadResult r = readPuzzleFile(dir + u'/' + name);
            QVERIFY(r.ok());
            QCOMPARE(test::readFile(dest + u'/' + name + u".txt"_qs), crossBowText(*r.puzzle));
            QCOMPARE(test::readFile(dest + u'/' + name + u".sol.txt"_qs), solutionText(*r.puzzle));
        }
        QVERIFY(!QFile::exists(dest + u"/ONE_bad.puz.txt"_qs));
        // Progress goes to stderr as plain lines when stderr is not a terminal.
        QVERIFY(o.err.contains(u"Converting wsj110624.puz..."_qs));
    }

    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString sample = samplesDir() + u"/bass-notes.puz"_qs;
        QTest::newRow("all readable, quiet")
            << QStringList{u"-q"_qs, u"--convert-to"_qs, u"@OUT"_qs, sample} << 0 << QString();
        QTest::newRow("unknown option") << QStringList{u"--frobnicate"_qs} << 2 << u"frobnicate"_qs;
        QTest::newRow("solutions alone")
            << QStringList{u"--generate-solutions"_qs, u"--convert-to"_qs} << 2 << u"convert-to"_qs;
        QTest::newRow("empty list")
            << QStringList{u"--convert-to"_qs, u"@OUT"_qs} << 2 << u"No Files in List"_qs;
        QTest::newRow("destination not creatable")
            << QStringList{u"--convert-to"_qs, u"/proc/norvale-out"_qs, sample} << 3
            << u"cannot create"_qs;
        QTest::newRow("missing file")
            << QStringList{u"--convert-to"_qs, u"@OUT"_qs, u"/no/such.puz"_qs} << 1
            << u"/no/such.puz: not a readable puzzle: the file does not exist"_qs;
        QTest::newRow("version") << QStringList{u"--version"_qs} << 0 << QString();
        QTest::newRow("clue size too small")
            << QStringList{u"--print-puzzles"_qs, u"--min-clue-size"_qs, u"3.5"_qs, sample} << 2
            << u"--min-clue-size takes a number from 4 to 24, not \"3.5\""_qs;
        QTest::newRow("clue size not a number")
            << QStringList{u"--print-puzzles"_qs, u"--min-clue-size"_qs, u"big"_qs, sample} << 2
            << u"--min-clue-size takes a number"_qs;
        QTest::newRow("clue size without puzzles")
            << QStringList{u"--print-solutions"_qs, u"--min-clue-size"_qs, u"8"_qs, sample} << 2
            << u"--min-clue-size needs --print-puzzles"_qs;
        QTest::newRow("grey too light")
            << QStringList{u"--print-solutions"_qs, u"--grey-squares"_qs, u"10"_qs, sample} << 2
            << u"--grey-squares takes a whole number from 20 to 100"_qs;
        QTest::newRow("grey squares not whole")
            << QStringList{u"--print-puzzles"_qs, u"--grey-squares"_qs, u"55.7"_qs, sample} << 2
            << u"--grey-squares takes a whole number from 20 to 100, not \"55.7\""_qs;
        QTest::newRow("format without conversion")
            << QStringList{u"--print-puzzles"_qs, u"--format"_qs, u"puz"_qs, sample} << 2
            << u"--format needs --convert-to"_qs;
        QTest::newRow("unknown format")
            << QStringList{u"--convert-to"_qs, u"@OUT"_qs, u"--format"_qs, u"puz,pdf"_qs, sample}
            << 2 << u"--format: \"pdf\" is not a format: crossbow, puz or ipuz"_qs;
        QTest::newRow("grey without printing")
            << QStringList{u"--convert-to"_qs, u"@OUT"_qs, u"--grey-squares"_qs, u"50"_qs, sample}
            << 2 << u"--grey-squares needs --print-puzzles or --print-solutions"_qs;
    }

    void exitStatuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir out;
        args.replaceInStrings(u"@OUT"_qs, out.path());
        const Outcome o = runNorvale(args);
        QCOMPARE(o.status, status);
        QVERIFY2(o.err.contains(message), qPrintable(o.err));
        if (args.contains(u"-q"_qs))
            QCOMPARE(o.err, QString());
    }

    // --format writes the formats named, under the input's base name; a
    // puzzle converted into its own folder is not replaced (status 1).
    void formats()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(u"daily.puz"_qs);
        QVERIFY(QFile::copy(samplesDir() + u"/rat-race.puz"_qs, input));
        const QByteArray before = test::readFile(input);
        const Outcome own = runNorvale(
            {u"-q"_qs, u"--convert-to"_qs, dir.path(), u"--format"_qs, u"puz,ipuz"_qs, input});
        QCOMPARE(own.status, 1);
        QVERIFY2(own.err.contains(u"daily.puz: daily.puz would replace the puzzle it is converted "
                                  "from; choose another folder"_qs),
                 qPrintable(own.err));
        QCOMPARE(test::readFile(input), before);
        QVERIFY(readPuzzleFile(dir.filePath(u"daily.ipuz"_qs)).ok());

        QTemporaryDir out;
        const Outcome o = runNorvale(
            {u"-q"_qs, u"--convert-to"_qs, out.path(), u"--format"_qs, u"puz"_qs, input});
        QCOMPARE(o.status, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{u"daily.puz"_qs});
        const ReadResult back = readPuzzleFile(out.filePath(u"daily.puz"_qs));
        QVERIFY(back.ok());
        QCOMPARE(crossBowText(*back.puzzle), crossBowText(*readPuzzleFile(input).puzzle));
    }

    // Files that cannot be written end the run with status 3, naming the
    // file and saying that the run stopped there, before the later files;
    // nothing half-written is left.
    void writeFailure()
    {
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkpath(u"bass-notes.puz.txt"_qs)); // a folder in the way
        const Outcome o = runNorvale({u"--convert-to"_qs, out.path(), samplesDir()});
        QCOMPARE(o.status, 3);
        QVERIFY2(o.err.contains(u"norvale: stopped: cannot write bass-notes.puz.txt in "_qs +
                                QDir::toNativeSeparators(out.path()) + u": is a directory"_qs) &&
                     o.err.trimmed().endsWith(u"; 0 of 4 converted"_qs),
                 qPrintable(o.err));
        const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList());
    }

    // A locked solution that no key opens, or a file without one: the passes
    // that need the letters say what they did without them and why, the run
    // ends with status 1, and the CrossBow file is still written.
    void lockedSolution_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("messages");
        const QString noFile = u"the solution is locked; no solution file written"_qs;
        const QString noLetters = u"the solution is locked; its solution sheet shows no letters"_qs;
        QTest::newRow("convert") << QStringList{u"--convert-to"_qs, u"@OUT"_qs,
                                                u"--generate-solutions"_qs}
                                 << QStringList{noFile};
        QTest::newRow("print solutions")
            << QStringList{u"--print-solutions"_qs, u"--pdf"_qs, u"@OUT/s.pdf"_qs}
            << QStringList{noLetters};
        QTest::newRow("no solution in the file")
            << QStringList{u"--convert-to"_qs,      u"@OUT"_qs,  u"--generate-solutions"_qs,
                           u"--print-solutions"_qs, u"--pdf"_qs, u"@OUT/s.pdf"_qs}
            << QStringList{u"the file has no solution; its solution sheet shows no letters"_qs,
                           u"the file has no solution; no solution file written"_qs};
        QTest::newRow("both") << QStringList{u"-q"_qs,
                                             u"--convert-to"_qs,
                                             u"@OUT"_qs,
                                             u"--generate-solutions"_qs,
                                             u"--print-solutions"_qs,
                                             u"--pdf"_qs,
                                             u"@OUT/s.pdf"_qs}
                              << QStringList{noLetters, noFile};
    }

    void lockedSolution()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, messages);
        QTemporaryDir out;
        const QString puz = out.filePath(u"Locked.puz"_qs);
        puzwriter::PuzzleSource source = test::tinySource();
        const bool absent = QTest::currentDataTag() == QByteArrayView("no solution in the file");
        source.lockKey = absent ? 0 : 1234;
        source.noSolution = absent;
        QByteArray bytes = puzwriter::write(source);
        if (!absent)
            qToLittleEndian<quint16>(0, bytes.data() + 0x1E); // a checksum no key gives
        QVERIFY(test::writeFile(puz, bytes));
        QVERIFY(!readPuzzleFile(puz).puzzle->solutionKnown);

        args.replaceInStrings(u"@OUT"_qs, out.path());
        const Outcome o = runNorvale(args << puz);
        QCOMPARE(o.status, 1);
        for (const QString &message : std::as_const(messages))
            QVERIFY2(o.err.contains(u"norvale: "_qs + puz + u": "_qs + message), qPrintable(o.err));
        QCOMPARE(
            o.err.count(absent ? u"the file has no solution"_qs : u"the solution is locked"_qs),
            messages.size());
        if (args.contains(u"--convert-to"_qs)) {
            QVERIFY(QFile::exists(puz + u".txt"_qs));
            QVERIFY(!QFile::exists(puz + u".sol.txt"_qs));
        }
        if (args.contains(u"--pdf"_qs))
            QVERIFY(QFileInfo(out.filePath(u"s.pdf"_qs)).size() > 0);
    }

    // The published locked file opens with its key: a complete success, and
    // the solution file holds the real letters.
    void unlockedSolution()
    {
        QTemporaryDir out;
        const Outcome o =
            runNorvale({u"-q"_qs, u"--convert-to"_qs, out.path(), u"--generate-solutions"_qs,
                        test::dataDir() + u"/nyt_weekday_with_notes.puz"_qs});
        QCOMPARE(o.status, 0);
        // Quiet, but what the CrossBow file leaves out is told, as notices are.
        QCOMPARE(o.err, u"norvale: "_qs + test::dataDir() +
                            u"/nyt_weekday_with_notes.puz: nyt_weekday_with_notes.puz.txt: the "
                            "CrossBow form has no notes\n"_qs);
        const QByteArray solution =
            test::readFile(out.filePath(u"nyt_weekday_with_notes.puz.sol.txt"_qs));
        QVERIFY(solution.contains("\r\n\r\nP  A  S  O  D  O  B  L  E  -  -  G  R  U  B  \r\n"));
    }

    void help()
    {
        const Outcome o = runNorvale({u"--help"_qs});
        QCOMPARE(o.status, 0);
        QVERIFY(o.out.contains(u"--convert-to <dir>"_qs));
        QVERIFY(o.out.contains(u"--generate-solutions"_qs));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
