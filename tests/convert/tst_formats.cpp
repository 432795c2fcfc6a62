#include "convert/convert.h"
#include "convert/formats.h"
#include "fuzz/writer_checks.h"
#include "puzzle/anyreader.h"
#include "testsupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QtEndian>

using namespace norvale;

namespace {

// The .puz checksum routine, written here on its own so that the writer's
// sums are checked against something other than themselves.
quint16 cksum(QByteArrayView data, quint16 c = 0)
{
    for (const char ch : data) {
        c = (c & 1) ? quint16((c >> 1) | 0x8000) : quint16(c >> 1);
        c = quint16(c + static_cast<unsigned char>(ch));
    }
    return c;
}

quint16 at16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// One extra section as a .puz file stores it.
QByteArray sectionBytes(const QByteArray &name, const QByteArray &data)
{
    QByteArray out = name;
    char numbers[4];
    qToLittleEndian<quint16>(quint16(data.size()), numbers);
    qToLittleEndian<quint16>(cksum(data), numbers + 2);
    return out + QByteArray(numbers, 4) + data + '\0';
}

// Checks every checksum of a .puz file: the header's, the file's, the four
// masked ones and each section's. An empty text when all hold.
QString checksumFault(const QByteArray &file)
{
    if (file.size() < 0x34)
        return u"no header"_qs;
    const int cells = quint8(file.at(0x2C)) * quint8(file.at(0x2D));
    const int clues = at16(file, 0x2E);
    const QByteArray solution = file.mid(0x34, cells);
    const QByteArray fill = file.mid(0x34 + cells, cells);
    qsizetype at = 0x34 + 2 * cells;
    QByteArrayList strings;
    for (int k = 0; k < 3 + clues + 1; ++k) {
        const qsizetype zero = file.indexOf('\0', at);
        if (zero < 0)
            return QStringLiteral("string %1 is not ended").arg(k);
        strings.append(file.mid(at, zero - at));
        at = zero + 1;
    }
    // The strings' part: clues without their zero bytes, the other texts
    // with theirs where they are not empty.
    const auto textPart = [&](quint16 c) {
        for (int k = 0; k < strings.size(); ++k) {
            if (k >= 3 && k < 3 + clues)
                c = cksum(strings.at(k), c);
            else if (!strings.at(k).isEmpty())
                c = cksum(strings.at(k) + '\0', c);
        }
        return c;
    };
    const quint16 part = textPart(0);
    const quint16 cib = cksum(file.mid(0x2C, 8));
    const quint16 overall = textPart(cksum(fill, cksum(solution, cib)));
    if (at16(file, 0x0E) != cib)
        return u"header checksum"_qs;
    if (at16(file, 0x00) != overall)
        return u"file checksum"_qs;
    const quint16 sums[4] = {cib, cksum(solution), cksum(fill), part};
    for (int k = 0; k < 4; ++k) {
        if (quint8(file.at(0x10 + k)) != quint8("ICHE"[k] ^ (sums[k] & 0xFF)) ||
            quint8(file.at(0x14 + k)) != quint8("ATED"[k] ^ (sums[k] >> 8)))
            return QStringLiteral("masked checksum %1").arg(k);
    }
    while (at < file.size()) {
        if (file.size() - at < 8)
            return u"a section's header is cut"_qs;
        const int length = at16(file, at + 4);
        const QByteArray data = file.mid(at + 8, length);
        if (data.size() != length || file.size() <= at + 8 + length ||
            file.at(at + 8 + length) != '\0')
            return u"a section is cut or not ended"_qs;
        if (at16(file, at + 6) != cksum(data))
            return QStringLiteral("section %1").arg(QString::fromLatin1(file.mid(at, 4)));
        at += 8 + length + 1;
    }
    return {};
}

Puzzle tiny()
{
    return *readPuzzle(puzwriter::write(test::tinySource()), u"Sunday.puz"_qs).puzzle;
}

// The strings of the tiny puzzle after its header texts, in file order.
const QByteArray kTinyClues = "Top row\0Left\0Centre\0Middle row\0Right\0Bottom row\0"_qba;

using Change = std::function<void(Puzzle &)>;

// Every test file and published fixture Norvale reads.
QStringList puzzleFiles()
{
    QStringList files;
    for (const QString &dir : {test::dataDir(), test::sharedFixturesDir()}) {
        for (const QFileInfo &f :
             QDir(dir).entryInfoList({u"*.puz"_qs, u"*.ipuz"_qs, u"*.jpz"_qs}, QDir::Files))
            files.append(f.absoluteFilePath());
    }
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(OutputFormat)

class TestFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Small records and the .puz files they give, byte for byte after the
    // header's checksums (which checksumFault checks on its own): version,
    // type and state, grids, strings, sections.
    void puzBytes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("scrambled");
        QTest::addColumn<QByteArray>("body");
        const QByteArray grids = "AB.CDE.FG--.---.--";
        const QByteArray plain = grids + "Tiny\0Norvale\0Public domain\0"_qba + kTinyClues + '\0';
        QTest::newRow("plain") << Change([](Puzzle &) {}) << "1.3"_qba << 1 << 0 << 0 << plain;
        QTest::newRow("notes") << Change([](Puzzle &p) { p.notes = u"A theme"_qs; }) << "1.3"_qba
                               << 1 << 0 << 0 << plain.chopped(1) + "A theme\0"_qba;
        QTest::newRow("circles") << Change([](Puzzle &p) {
            p.circleCells = {true, false, false, false, true, false, false, false, false};
        }) << "1.3"_qba << 1 << 0 << 0
                                 << plain + sectionBytes("GEXT", "\x80\0\0\0\x80\0\0\0\0"_qba);
        QTest::newRow("rebus") << Change([](Puzzle &p) {
            p.rebusCells = QStringList(9);
            p.rebusCells[4] = u"DOG"_qs;
            p.rebusCells[8] = u"DOG"_qs;
            p.rebusCells[0] = u"ACE"_qs;
        }) << "1.3"_qba << 1 << 0
                               << 0
                               << plain + sectionBytes("GRBS", "\1\0\0\0\2\0\0\0\2"_qba) +
                                      sectionBytes("RTBL", " 0:ACE; 1:DOG;");
        QTest::newRow("diagramless")
            << Change([](Puzzle &p) { p.puzzleType = Puzzle::kDiagramless; }) << "1.3"_qba << 0x0401
            << 0 << 0 << plain;
        QTest::newRow("still locked") << Change([](Puzzle &p) {
            p.solutionState = Puzzle::kSolutionLocked;
            p.solutionKnown = false;
            p.scrambledChecksum = 0x1234;
            p.gridBytes = "QW.ERT:YU";
        }) << "1.3"_qba << 1 << 4 << 0x1234
                                      << "QW.ERT.YU--.---.--"_qba + plain.mid(18);
        QTest::newRow("no solution") << Change([](Puzzle &p) {
            p.solutionState = Puzzle::kSolutionAbsent;
            p.solutionKnown = false;
        }) << "1.3"_qba << 1 << 2 << 0
                                     << plain;
        QTest::newRow("linked clue") << Change([](Puzzle &p) {
            p.clue_a[0] = u"Top row, then the centre"_qs;
            p.label_a = {u"1/2"_qs, QString(), QString()};
            p.label_d = {QString(), QString(), QString()};
            p.links_a = {{{true, 1}}, {}, {}};
            p.links_d = {{}, {}, {}};
            p.clue_d[1] = u"See 1"_qs;
        }) << "1.3"_qba << 1 << 0 << 0
                                     << grids + "Tiny\0Norvale\0Public domain\0"
                                                "Top row, then the centre\0Left\0See 1\0"
                                                "Middle row\0Right\0Bottom row\0\0"_qba;
        QTest::newRow("Windows-1252 marks") << Change([](Puzzle &p) {
            p.puz_title = u"Caf\u00e9 \u201cquoted\u201d \u2014 and\u2026"_qs;
        }) << "1.3"_qba << 1 << 0 << 0
                                            << grids +
                                                   "Caf\xe9 \"quoted\" -- and...\0Norvale\0"
                                                   "Public domain\0"_qba +
                                                   kTinyClues + '\0';
        QTest::newRow("UTF-8") << Change([](Puzzle &p) {
            p.puz_title = u"\u0141\u00f3d\u017a \u201cquoted\u201d"_qs;
        }) << "2.0"_qba << 1 << 0
                               << 0
                               << grids +
                                      "\xc5\x81\xc3\xb3"
                                      "d\xc5\xba \xe2\x80\x9cquoted\xe2\x80\x9d\0"
                                      "Norvale\0Public domain\0"_qba +
                                      kTinyClues + '\0';
        QTest::newRow("empty title and clue") << Change([](Puzzle &p) {
            p.puz_title.clear();
            p.clue_a[1].clear();
        }) << "1.3"_qba << 1 << 0 << 0
                                              << grids +
                                                     "\0Norvale\0Public domain\0Top row\0"
                                                     "Left\0Centre\0\0Right\0Bottom row\0\0"_qba;
        QTest::newRow("clue over 500 bytes")
            << Change([](Puzzle &p) { p.clue_d[2] = QString(600, u'x'); }) << "1.3"_qba << 1 << 0
            << 0
            << grids +
                   "Tiny\0Norvale\0Public domain\0Top row\0"
                   "Left\0Centre\0Middle row\0"_qba +
                   QByteArray(497, 'x') + "...\0Bottom row\0\0"_qba;
    }
    void puzBytes()
    {
        QFETCH(Change, change);
        QFETCH(QByteArray, version);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(int, scrambled);
        QFETCH(QByteArray, body);
        Puzzle p = tiny();
        change(p);
        const QByteArray file = convertedBytes(p, OutputFormat::Puz);
        QCOMPARE(file.mid(2, 12), "ACROSS&DOWN\0"_qba);
        QCOMPARE(file.mid(0x18, 4), version + '\0');
        QCOMPARE(file.mid(0x1C, 2), "\0\0"_qba);
        QCOMPARE(at16(file, 0x1E), quint16(scrambled));
        QCOMPARE(file.mid(0x20, 12), QByteArray(12, '\0'));
        QCOMPARE(file.mid(0x2C, 2), "\3\3"_qba);
        QCOMPARE(at16(file, 0x2E), quint16(6));
        QCOMPARE(at16(file, 0x30), quint16(type));
        QCOMPARE(at16(file, 0x32), quint16(state));
        QCOMPARE(file.mid(0x34), body);
        QCOMPARE(checksumFault(file), QString());
    }

    // The ipuz file of a small puzzle with every kind of square and a
    // linked clue, as a JSON reader sees it.
    void ipuzContent()
    {
        Puzzle p = tiny();
        p.circleCells = {true, false, false, false, false, false, false, false, false};
        p.shadeCells = QList<quint32>(9, 0);
        p.shadeCells[4] = 0xFFC0C0C0;
        p.rebusCells = QStringList(9);
        p.rebusCells[8] = u"GO"_qs;
        p.clue_a[0] = u"Top & <b>"_qs;
        p.label_a = {u"1/2"_qs, QString(), QString()};
        p.links_a = {{{true, 1}}, {}, {}};
        p.links_d = {{}, {}, {}};
        p.clue_d[1] = u"See 1"_qs;
        p.extraSections = {{u"Theme"_qs, {u"a"_qs, QString()}, {u"One"_qs, u"Two"_qs}}};
        const QJsonObject o =
            QJsonDocument::fromJson(convertedBytes(p, OutputFormat::Ipuz)).object();
        QCOMPARE(o.value(u"version").toString(), u"http://ipuz.org/v2"_qs);
        QCOMPARE(o.value(u"kind").toArray(), QJsonArray{u"http://ipuz.org/crossword#1"_qs});
        QCOMPARE(o.value(u"dimensions").toObject(),
                 (QJsonObject{{u"width"_qs, 3}, {u"height"_qs, 3}}));
        const QJsonArray puzzle = o.value(u"puzzle").toArray();
        QCOMPARE(puzzle.at(0).toArray().at(0).toObject(),
                 (QJsonObject{{u"cell"_qs, 1},
                              {u"style"_qs, QJsonObject{{u"shapebg"_qs, u"circle"_qs}}}}));
        QCOMPARE(puzzle.at(0).toArray().at(2).toString(), u"#"_qs);
        QCOMPARE(puzzle.at(1).toArray().at(1).toObject().value(u"style").toObject(),
                 (QJsonObject{{u"color"_qs, u"C0C0C0"_qs}}));
        QCOMPARE(puzzle.at(1).toArray().at(2).toInt(), 4);
        QCOMPARE(o.value(u"solution").toArray().at(2).toArray(),
                 (QJsonArray{u"#"_qs, u"F"_qs, u"GO"_qs}));
        const QJsonObject clues = o.value(u"clues").toObject();
        QCOMPARE(clues.keys(), (QStringList{u"Across"_qs, u"Clues:Theme"_qs, u"Down"_qs}));
        const QJsonObject linked = clues.value(u"Across").toArray().at(0).toObject();
        QCOMPARE(linked.value(u"clue").toString(), u"Top &amp; &lt;b>"_qs);
        QCOMPARE(linked.value(u"label").toString(), u"1/2"_qs);
        QCOMPARE(linked.value(u"cells").toArray(),
                 (QJsonArray{QJsonArray{1, 1}, QJsonArray{2, 1}, QJsonArray{2, 1}, QJsonArray{2, 2},
                             QJsonArray{2, 3}}));
        QCOMPARE(clues.value(u"Down").toArray().at(1).toObject(),
                 (QJsonObject{{u"number"_qs, 2}, {u"clue"_qs, u"See 1"_qs}}));
        QCOMPARE(clues.value(u"Clues:Theme").toArray(),
                 (QJsonArray{QJsonObject{{u"label"_qs, u"a"_qs}, {u"clue"_qs, u"One"_qs}},
                             QJsonObject{{u"clue"_qs, u"Two"_qs}}}));
        QCOMPARE(o.value(u"title").toString(), u"Tiny"_qs);

        // A word the standard numbering does not give is placed by its
        // squares; the numbers are the printed ones.
        Puzzle own = tiny();
        own.span_a[2] = {7, 1};
        own.numgridCells[4] = 9;
        const QJsonObject placed =
            QJsonDocument::fromJson(convertedBytes(own, OutputFormat::Ipuz)).object();
        QCOMPARE(placed.value(u"puzzle").toArray().at(1).toArray().at(1).toInt(), 9);
        QCOMPARE(placed.value(u"clues").toObject().value(u"Across").toArray().at(2).toObject(),
                 (QJsonObject{{u"number"_qs, 5},
                              {u"clue"_qs, u"Bottom row"_qs},
                              {u"cells"_qs, QJsonArray{QJsonArray{2, 3}}}}));

        // No key opened it: no solution; a diagramless puzzle is of its kind.
        p.solutionKnown = false;
        p.solutionState = Puzzle::kSolutionLocked;
        p.puzzleType = Puzzle::kDiagramless;
        const QJsonObject hidden =
            QJsonDocument::fromJson(convertedBytes(p, OutputFormat::Ipuz)).object();
        QVERIFY(!hidden.contains(u"solution"));
        QCOMPARE(hidden.value(u"kind").toArray(),
                 QJsonArray{u"http://ipuz.org/crossword/diagramless#1"_qs});
    }

    // Every test file and fixture converts to .puz and .ipuz (a barred grid
    // has no .puz form); Norvale reads each file back into the same record,
    // and so the same CrossBow bytes, save for what the report names.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<OutputFormat>("format");
        for (const QString &path : puzzleFiles()) {
            if (!readPuzzleFile(path).ok())
                continue;
            const QString name = QFileInfo(path).fileName();
            QTest::newRow(qPrintable(name + u" .puz"_qs)) << path << OutputFormat::Puz;
            QTest::newRow(qPrintable(name + u" .ipuz"_qs)) << path << OutputFormat::Ipuz;
        }
    }
    void roundTrips()
    {
        QFETCH(QString, path);
        QFETCH(OutputFormat, format);
        const Puzzle source = *readPuzzleFile(path).puzzle;
        if (const QString why = noFormIn(source, format); !why.isEmpty()) {
            QVERIFY(source.isBarred() && format == OutputFormat::Puz);
            return;
        }
        const QByteArray bytes = convertedBytes(source, format);
        if (format == OutputFormat::Puz)
            QCOMPARE(checksumFault(bytes), QString());
        const ReadResult back = readAnyPuzzle(bytes, source.CurrentFileName);
        QVERIFY2(back.ok(), qPrintable(back.error));
        const FormatLosses losses = conversionLosses(source, format);
        QCOMPARE(fuzz::roundTripDifference(source, *back.puzzle, format, losses), QString());
        if (!losses.textsAltered && wordLosses(matchWords(source, false)).isEmpty())
            QCOMPARE(crossBowText(*back.puzzle), crossBowText(source));
    }

    // What each format names as lost or changed, in the report's words.
    void lossLines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("shaded .puz")
            << u"shaded.ipuz"_qs << OutputFormat::Puz
            << QStringList{u"shaded.puz: the .puz form has no shading (3 squares)"_qs};
        QTest::newRow("shaded .ipuz") << u"shaded.ipuz"_qs << OutputFormat::Ipuz << QStringList();
        QTest::newRow("extra list .puz")
            << u"extra-list.ipuz"_qs << OutputFormat::Puz
            << QStringList{
                   u"extra-list.puz: the .puz form has no clue list \"Odd ones\" (3 clues)"_qs};
        QTest::newRow("extra list CrossBow")
            << u"extra-list.ipuz"_qs << OutputFormat::CrossBow
            << QStringList{
                   u"extra-list.ipuz.txt: the CrossBow form has no clue list \"Odd ones\" (3 clues)"_qs};
        QTest::newRow("rebus and circles CrossBow")
            << u"nyt_rebus_with_notes_and_shape.puz"_qs << OutputFormat::CrossBow
            << QStringList{u"nyt_rebus_with_notes_and_shape.puz.txt: the CrossBow form has no "
                           "circles (5 squares) or notes"_qs};
        QTest::newRow("rebus and circles .puz")
            << u"nyt_rebus_with_notes_and_shape.puz"_qs << OutputFormat::Puz << QStringList();
        QTest::newRow("omitted .puz")
            << u"omitted.jpz"_qs << OutputFormat::Puz
            << QStringList{u"omitted.puz: 1 omitted square written as black"_qs};
        QTest::newRow("omitted CrossBow")
            << u"omitted.ipuz"_qs << OutputFormat::CrossBow
            << QStringList{u"omitted.ipuz.txt: 1 omitted square written as black"_qs};
        // A fuzzed file whose linked clue "1-5" has words that meet end to
        // end: its cells read back as other words.
        QTest::newRow("joined words .ipuz")
            << u"fuzz/ipuz-linked-words-end-to-end"_qs << OutputFormat::Ipuz
            << QStringList{u"ipuz-linked-words-end-to-end.ipuz: linked clues whose words meet end "
                           "to end (\"1-5\"), whose squares readers split into other words"_qs};
        QTest::newRow("omitted .ipuz") << u"omitted.jpz"_qs << OutputFormat::Ipuz << QStringList();
        QTest::newRow("UTF-8 .puz")
            << u"unicode.puz"_qs << OutputFormat::Puz
            << QStringList{u"unicode.puz: written as version 2.0 (UTF-8) for the letters \u2694, "
                           "U+FE0F, \U0001F486, \U0001F3FB, U+200D, \u2642, \u2600, \u03C6, "
                           "\u91CF, \u2126, 1 more; older apps show them wrongly"_qs};
    }
    void lossLines()
    {
        QFETCH(QString, file);
        QFETCH(OutputFormat, format);
        QFETCH(QStringList, lines);
        const ReadResult r = readPuzzleFile(test::dataDir() + u'/' + file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(
            conversionLosses(*r.puzzle, format).lines(outputFileName(*r.puzzle, format), format),
            lines);
    }

    // Records the readers give in ways the files rarely do: a rebus answer
    // Across Lite cannot take, texts outside Latin-1, an unlocked puzzle.
    void changedLines_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("rebus") << Change([](Puzzle &p) {
            p.rebusCells = QStringList(9);
            p.rebusCells[4] = u"HEARTS\u2665"_qs;
            p.rebusCells[8] = u"A;B"_qs;
        }) << OutputFormat::Puz
                               << QStringList{
                                      u"Sunday.puz: the .puz form has no rebus answers \"A;B\" (1 "
                                      "square; the first letter is written)"_qs,
                                      u"Sunday.puz: written as version 2.0 (UTF-8) for the letters "
                                      "\u2665; older apps show them wrongly"_qs,
                                      u"Sunday.puz: rebus answers \"HEARTS\u2665\" (1 square) "
                                      "cannot be typed in Across Lite, which takes 1 to 8 of A-Z, "
                                      "0-9 and @#$%&+?"_qs};
        QTest::newRow("letters outside Latin-1")
            << Change([](Puzzle &p) { p.clue_a[0] = u"Sz\u0151l\u0151 and \u0142"_qs; })
            << OutputFormat::Puz
            << QStringList{u"Sunday.puz: written as version 2.0 "
                           "(UTF-8) for the letters \u0151, \u0142; "
                           "older apps show them wrongly"_qs};
        QTest::newRow("unlocked .ipuz")
            << Change([](Puzzle &p) {
                   p.solutionState = Puzzle::kSolutionLocked;
                   p.unlockKey = 7562;
               })
            << OutputFormat::Ipuz
            << QStringList{u"Sunday.ipuz: written unlocked (its key was "
                           "7562)"_qs};
        QTest::newRow("still locked .ipuz") << Change([](Puzzle &p) {
            p.solutionState = Puzzle::kSolutionLocked;
            p.solutionKnown = false;
        }) << OutputFormat::Ipuz
                                            << QStringList{u"Sunday.ipuz: the .ipuz form has no "
                                                           "locked solution (no key opens it)"_qs};
    }
    void changedLines()
    {
        QFETCH(Change, change);
        QFETCH(OutputFormat, format);
        QFETCH(QStringList, lines);
        Puzzle p = tiny();
        change(p);
        QCOMPARE(conversionLosses(p, format).lines(outputFileName(p, format), format), lines);
    }

    // A barred grid has no .puz form and no CrossBow form; it has an .ipuz
    // one.
    void barredGrid()
    {
        const ReadResult r = readPuzzleFile(test::dataDir() + u"/barred.ipuz"_qs);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(noFormIn(*r.puzzle, OutputFormat::Puz),
                 u"a barred grid has no .puz form; no .puz file written"_qs);
        QVERIFY(!noFormIn(*r.puzzle, OutputFormat::CrossBow).isEmpty());
        QCOMPARE(noFormIn(*r.puzzle, OutputFormat::Ipuz), QString());
    }

    void namesAndCaptions()
    {
        Puzzle p;
        p.CurrentFileName = u"daily.jpz"_qs;
        QCOMPARE(outputFileName(p, OutputFormat::Puz), u"daily.puz"_qs);
        QCOMPARE(outputFileName(p, OutputFormat::Ipuz), u"daily.ipuz"_qs);
        QCOMPARE(outputFileName(p, OutputFormat::CrossBow), u"daily.jpz.txt"_qs);
        p.CurrentFileName = u"Sunday"_qs;
        QCOMPARE(outputFileName(p, OutputFormat::Puz), u"Sunday.puz"_qs);

        QString error;
        const std::optional<OutputFormats> both = parseOutputFormats(u"puz, .IPUZ"_qs, &error);
        QVERIFY(both && both->puz && both->ipuz && !both->crossBow);
        QCOMPARE(conversionCaption(*both), u"Convert to .puz and .ipuz"_qs);
        QCOMPARE(conversionCaption(OutputFormats{}), u"Convert to CrossBow Format"_qs);
        QCOMPARE(conversionCaption(OutputFormats{true, true, true}),
                 u"Convert to CrossBow, .puz and .ipuz"_qs);
        QVERIFY(!parseOutputFormats(u"puz,pdf"_qs, &error));
        QCOMPARE(error, u"\"pdf\" is not a format: crossbow, puz or ipuz"_qs);
        QVERIFY(!parseOutputFormats(u"puz,"_qs, &error));
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
