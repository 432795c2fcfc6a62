// The shapes of ipuz and jpz files other tools write, each a small file in
// tests/data: linked clues, jpz without the applet or the lists' titles,
// ipuz kinds as text, alternative answers, diagramless grids, extra clue
// lists, unclued words, bars, shaded and omitted squares (the files that number and
// place their words themselves are tst_filewords'). Each reads into the record described here and
// converts to the files described here.
#include "convert/convert.h"
#include "puzzle/anyreader.h"
#include "puzzle/gridparts.h"
#include "puzzle/reader.h"
#include "recordtext.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace norvale;
using namespace norvale::test;

namespace {

const QByteArray kTinyCrossBow = tinyClues();
QByteArray tinySolution(const QByteArray &title)
{
    return crlf({title + ", Solution", "", "A  B  -  ", "C  D  E  ", "-  F  G  "});
}

} // namespace

class TestFileShapes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("shades");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<bool>("diagramless");
        QTest::addColumn<QByteArray>("crossBow"); // empty: no CrossBow file
        QTest::addColumn<QByteArray>("solution");

        const auto tiny = [](const char *name, const char *fixture) {
            QTest::newRow(name) << QString::fromLatin1(fixture) << kTinyNumbers << kTinyAcross
                                << kTinyDown << QString() << QString() << QString() << false
                                << kTinyCrossBow << tinySolution("Tiny");
        };
        tiny("jpz without applet", "appletless.jpz");
        tiny("jpz lists without titles, other wrapper", "untitled-lists.jpz");
        tiny("ipuz kind as a text", "kind-text.ipuz");
        tiny("ipuz alternative answers", "alternatives.ipuz");

        QTest::newRow("linked jpz")
            << u"linked.jpz"_qs << kTinyNumbers
            << QStringList{u"1[1/5] Top and bottom rows"_qs, u"3 Middle row"_qs, u"5 See 1"_qs}
            << QStringList{u"1 Left"_qs, u"2[2-4] Centre and right"_qs, u"4 Right"_qs} << QString()
            << QString() << QString() << false
            << tinyCrossBow("Linked", {"1 Top and bottom rows", "3 Middle row", "5 See 1"},
                            {"1 Left", "2 Centre and right", "4 Right"})
            << tinySolution("Linked");
        // A label across to down, "numbers" and "continued".
        QTest::newRow("linked ipuz")
            << u"linked.ipuz"_qs << kTinyNumbers
            << QStringList{u"1[1/5] Top row, then bottom"_qs,
                           u"3[3/4 Down] Middle row, then right"_qs, u"5 See 1"_qs}
            << QStringList{u"1[1/2] Left, then centre"_qs, u"2 See 1"_qs, u"4 See 3"_qs}
            << QString() << QString() << QString() << false
            << tinyCrossBow("Linked",
                            {"1 Top row, then bottom", "3 Middle row, then right", "5 See 1"},
                            {"1 Left, then centre", "2 See 1", "4 See 3"})
            << tinySolution("Linked");
        QTest::newRow("ipuz diagramless")
            << u"diagramless.ipuz"_qs << kTinyNumbers << kTinyAcross << kTinyDown << QString()
            << QString() << QString() << true << kTinyCrossBow << tinySolution("Tiny");
        QTest::newRow("ipuz extra list")
            << u"extra-list.ipuz"_qs << kTinyNumbers << kTinyAcross << kTinyDown << QString()
            << QString() << u"Odd ones: [1] The first odd one; [] Unnumbered; [A] Labelled"_qs
            << false << kTinyCrossBow << tinySolution("Tiny");
        QTest::newRow("ipuz unclued word")
            << u"unclued.ipuz"_qs << kTinyNumbers
            << QStringList{u"1 Top row"_qs, u"3 Middle row"_qs, u"5 "_qs} << kTinyDown << QString()
            << QString() << QString() << false
            << tinyCrossBow("Tiny", {"1 Top row", "3 Middle row", "5 "},
                            {"1 Left", "2 Centre", "4 Right"})
            << tinySolution("Tiny");

        // A 4 x 4 grid without black squares: a bar under x=3, y=1 and one
        // right of x=2, y=2 split its second row and third column. The jpz
        // file also bars the grid's outer edge, which ends no word.
        const QByteArray barredSolution = crlf({"Barred, Solution", "", "S  T  A  R  ",
                                                "H  O  P  E  ", "E  N  D  S  ", "D  O  T  S  "});
        for (const char *fixture : {"barred.ipuz", "barred.jpz"}) {
            QTest::newRow(fixture)
                << QString::fromLatin1(fixture) << kBarredNumbers << kBarredAcross << kBarredDown
                << u"3,1:B 2,2:R 3,2:TL"_qs << QString() << QString() << false << QByteArray()
                << barredSolution;
        }

        // Shades on black squares and white ones are none; a colour the
        // file names is the default grey.
        const QByteArray shadedCrossBow = tinyClues("Shaded");
        QTest::newRow("shaded ipuz")
            << u"shaded.ipuz"_qs << kTinyNumbers << kTinyAcross << kTinyDown << QString()
            << u"1,1:FFD700 2,2:C0FFC0 3,3:C0C0C0"_qs << QString() << false << shadedCrossBow
            << tinySolution("Shaded");
        QTest::newRow("shaded jpz")
            << u"shaded.jpz"_qs << kTinyNumbers << kTinyAcross << kTinyDown << QString()
            << u"1,1:FFD700 2,2:C0FFC0 3,3:C0C0C0"_qs << QString() << false << shadedCrossBow
            << tinySolution("Shaded");

        // A square that is no part of the puzzle (ipuz null, jpz void) is
        // omitted; the words and the files without omitted squares take it
        // for a black one.
        for (const char *fixture : {"omitted.ipuz", "omitted.jpz"}) {
            QTest::newRow(fixture)
                << QString::fromLatin1(fixture) << u"1 2 _ / 3 0 4 / # 5 0"_qs << kTinyAcross
                << kTinyDown << QString() << QString() << QString() << false << tinyClues("Omitted")
                << tinySolution("Omitted");
        }
    }

    void reads()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, numbers);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        QFETCH(QString, bars);
        QFETCH(QString, shades);
        QFETCH(QString, extras);
        QFETCH(bool, diagramless);
        QFETCH(QByteArray, crossBow);
        QFETCH(QByteArray, solution);
        const ReadResult r = readPuzzleFile(test::dataDir() + u'/' + fixture);
        QVERIFY2(r.ok(), qPrintable(r.error));
        const Puzzle &p = *r.puzzle;
        QCOMPARE(test::numbers(p), numbers);
        QCOMPARE(clues(p, Direction::Across), across);
        QCOMPARE(clues(p, Direction::Down), down);
        QCOMPARE(test::bars(p), bars);
        QCOMPARE(test::shades(p), shades);
        QCOMPARE(test::extras(p), extras);
        QCOMPARE(p.isDiagramless(), diagramless);

        QTemporaryDir dir;
        QVERIFY(!MakeCrossBowPuzzle(p, dir.path(), true));
        QCOMPARE(QFile::exists(dir.filePath(fixture + u".txt"_qs)), !crossBow.isEmpty());
        if (!crossBow.isEmpty())
            QCOMPARE(test::readFile(dir.filePath(fixture + u".txt"_qs)), crossBow);
        QCOMPARE(test::readFile(dir.filePath(fixture + u".sol.txt"_qs)), solution);
    }

    // Each word's squares (a bar ends a word as a black square does) and the
    // further words of each linked clue: what says which squares a clue
    // covers.
    void wordsAndLinks()
    {
        using S = Puzzle::Span;
        using W = Puzzle::WordId;
        const ReadResult linked = readPuzzleFile(test::dataDir() + u"/linked.ipuz"_qs);
        QVERIFY2(linked.ok(), qPrintable(linked.error));
        QCOMPARE(linked.puzzle->span_a, (QList<S>{{0, 2}, {3, 3}, {7, 2}}));
        QCOMPARE(linked.puzzle->span_d, (QList<S>{{0, 2}, {1, 3}, {5, 2}}));
        QCOMPARE(linked.puzzle->links_a, (QList<QList<W>>{{{false, 2}}, {{true, 2}}, {}}));
        QCOMPARE(linked.puzzle->links_d, (QList<QList<W>>{{{true, 1}}, {}, {}}));

        const ReadResult barred = readPuzzleFile(test::dataDir() + u"/barred.ipuz"_qs);
        QVERIFY2(barred.ok(), qPrintable(barred.error));
        QCOMPARE(barred.puzzle->span_a, (QList<S>{{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}}));
        QCOMPARE(barred.puzzle->span_d, (QList<S>{{0, 4}, {1, 4}, {3, 4}, {6, 3}}));
        QVERIFY(barred.puzzle->links_a.isEmpty() && barred.puzzle->links_d.isEmpty());
    }

    // The labels of linked clues: the words they name, or not a label.
    void labels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("words"); // "13 18D": number, then its direction if given
        QTest::newRow("number") << u" 13 "_qs << u"13"_qs;
        QTest::newRow("slash") << u"13/18"_qs << u"13 18"_qs;
        QTest::newRow("hyphen, no range") << u"1-3"_qs << u"1 3"_qs;
        QTest::newRow("en dash") << u"2\u20133"_qs << u"2 3"_qs;
        QTest::newRow("and") << u"5 and 12"_qs << u"5 12"_qs;
        QTest::newRow("commas") << u"5, 12, 20"_qs << u"5 12 20"_qs;
        QTest::newRow("directions") << u"13 Across/18 Down"_qs << u"13A 18D"_qs;
        QTest::newRow("last direction") << u"2-3 Down"_qs << u"2 3D"_qs;
        QTest::newRow("letters") << u"13a, 18d."_qs << u"13A 18D"_qs;
        QTest::newRow("text") << u"See 5"_qs << QString();
        QTest::newRow("empty part") << u"13/"_qs << QString();
        QTest::newRow("zero") << u"0"_qs << QString();
        QTest::newRow("other direction") << u"4 Diagonal"_qs << QString();
    }

    void labels()
    {
        QFETCH(QString, label);
        QFETCH(QString, words);
        const auto named = labelWords(label);
        QStringList shown;
        for (const GridParts::WordRef &w : named.value_or(QList<GridParts::WordRef>())) {
            QString word = QString::number(w.number);
            if (w.direction)
                word += *w.direction == Direction::Across ? u'A' : u'D';
            shown.append(word);
        }
        QCOMPARE(shown.join(u' '), words);
        QCOMPARE(named.has_value(), !words.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileShapes)
#include "tst_fileshapes.moc"
