// The file's own words, numbers and labels: one small file in tests/data per
// shape, each read into the record described here (numbers printed, clues
// and labels, words' squares, extra lists, the diagramless look, the
// CrossBow file) or refused with its reason.
#include "convert/convert.h"
#include "puzzle/anyreader.h"
#include "recordtext.h"
#include "testsupport.h"

#include <QTest>

using namespace norvale;
using namespace norvale::test;

namespace {

const QString kTinySpans = u"A 0+2 3+3 7+2; D 0+2 1+3 5+2"_qs;

} // namespace

class TestFileWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("refusal"); // empty: the file reads
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");
        QTest::addColumn<QString>("spans");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<bool>("diagramless");
        QTest::addColumn<QByteArray>("crossBow"); // empty: no CrossBow form

        const auto refused = [](const char *name, const char *fixture, const QString &reason) {
            QTest::newRow(name) << QString::fromLatin1(fixture) << reason << QString()
                                << QStringList() << QStringList() << QString() << QString() << false
                                << QByteArray();
        };
        const auto row = [](const char *name, const char *fixture) -> QTestData & {
            return QTest::newRow(name) << QString::fromLatin1(fixture) << QString();
        };
        const auto tiny = [&row](const char *name, const char *fixture, bool diagramless = false,
                                 const QString &extras = QString(),
                                 const QByteArray &title = "Tiny") {
            row(name, fixture) << kTinyNumbers << kTinyAcross << kTinyDown << kTinySpans << extras
                               << diagramless << tinyClues(title);
        };

        // The header counts five clue texts, stored big-endian; the notes
        // follow them. Read with the walk's six words, the notes would be
        // the last clue.
        refused(".puz strings one short", "short-strings.puz",
                u"the file holds 5 clue texts for 6 words"_qs);
        // Six, stored big-endian as one writer does.
        tiny(".puz count byte-swapped", "count-swapped.puz", false, {}, "Count swapped");
        // 0x1234: plausible in neither order, so it tells nothing.
        tiny(".puz count wrong, texts sound", "count-wrong.puz", false, {}, "Count wrong");

        // Labels that are no numbers, each clue placed by its cells; the
        // other copy gives labels alone and counts its cells from 0.
        const QStringList labelledAcross{u"1[1-5] Top and bottom rows"_qs, u"3[B-2] Middle row"_qs,
                                         u"5 See 1"_qs};
        const QStringList labelledDown{u"1[A-1] Left"_qs, u"2 Centre"_qs, u"4[C-2] Right"_qs};
        const QByteArray labelledCrossBow =
            tinyCrossBow("Labels", {"1 Top and bottom rows", "3 Middle row", "5 See 1"},
                         {"1 Left", "2 Centre", "4 Right"});
        for (const char *fixture : {"labels.ipuz", "labels-from-zero.ipuz"}) {
            row(fixture, fixture) << kTinyNumbers << labelledAcross << labelledDown << kTinySpans
                                  << QString() << false << labelledCrossBow;
        }
        // Without cells: a label that names a word by number goes there;
        // one that does not, and a clue with neither number nor label, take
        // the next word of their direction that has no clue.
        row("ipuz labels without cells", "labels-no-cells.ipuz")
            << kTinyNumbers
            << QStringList{u"1[F-7] Top row"_qs, u"3 Middle row"_qs, u"5 Bottom row"_qs}
            << QStringList{u"1[1-Down] Left"_qs, u"2[2 Down] Centre"_qs, u"4 Right"_qs}
            << kTinySpans << QString() << false << tinyClues("Labels");
        // Cells that are lines of white squares counted from 0 and from 1:
        // counted from 0, the clue's number is the one printed where they
        // start.
        row("ipuz cells that fit from 0 and from 1", "cells-from-zero.ipuz")
            << kTinyNumbers << QStringList{u"1 Top row"_qs, u"3 Middle row"_qs, u"5 See 4"_qs}
            << QStringList{u"1 Left"_qs, u"2 Centre"_qs, u"4[4/5] Right, then bottom row"_qs}
            << kTinySpans << QString() << false
            << tinyCrossBow("Tiny", {"1 Top row", "3 Middle row", "5 See 4"},
                            {"1 Left", "2 Centre", "4 Right, then bottom row"});

        // An Across clue whose cells are one square, a whole line across by
        // itself, is that one-square word, not the Down word starting there.
        row("ipuz one-square word", "one-square-word.ipuz")
            << u"1 0 # / 0 # 2 / 3 0 0"_qs
            << QStringList{u"1 Top row"_qs, u"2 Lone square"_qs, u"3 Bottom row"_qs}
            << QStringList{u"1 Left"_qs, u"2 Right"_qs} << u"A 0+2 5+1 6+3; D 0+3 5+2"_qs
            << QString() << false
            << crlf({"One square", "", "Grid", "WWB", "WBW", "WWW", "", "Across", "1 Top row",
                     "2 Lone square", "3 Bottom row", "", "Down", "1 Left", "2 Right"});

        // The file's numbers are printed, also where the walk would give
        // others; CrossBow, which numbers the grid itself, keeps the walk's.
        row("jpz numbered by hand", "hand-numbered.jpz")
            << u"1 3 # / 2 0 5 / # 4 0"_qs
            << QStringList{u"1 Top row"_qs, u"2 Middle row"_qs, u"4 Bottom row"_qs}
            << QStringList{u"1 Left"_qs, u"3 Centre"_qs, u"5 Right"_qs} << kTinySpans << QString()
            << false << tinyClues();
        // A square whose number the file leaves out, and one that is no
        // number: their words are printed under the clue's label, or none.
        row("jpz numbers left out", "numbered-by-cells.jpz")
            << u"1 0 # / 2 0 3 / # 0 0"_qs
            << QStringList{u"1 Top row"_qs, u"2 Middle row"_qs, u"0[4x] Bottom row"_qs}
            << QStringList{u"1 Left"_qs, u"0[] Centre"_qs, u"3 Right"_qs} << kTinySpans << QString()
            << false << tinyClues();
        // A bar the file's words cross: the walk would start a word after
        // it (x=3, y=4), the file neither numbers nor clues one there.
        row("jpz barred, words across a bar", "barred-own-numbers.jpz")
            << kBarredNumbers << kBarredAcross << kBarredDown
            << u"A 0+4 4+2 6+2 8+4 12+4; D 0+4 1+4 3+4 6+3"_qs << QString() << false
            << QByteArray();
        // The same bar in an ipuz file that numbers its squares but gives no
        // cells: the walk's word there has no number, and is no word.
        row("ipuz barred, unnumbered word", "barred-unnumbered.ipuz")
            << kBarredNumbers << kBarredAcross << kBarredDown
            << u"A 0+4 4+2 6+2 8+4 12+2; D 0+4 1+4 3+4 6+3"_qs
            << u"Shaded: [6] Where the shading is"_qs << false << QByteArray();

        // Blocks from the solution, numbers from the puzzle grid.
        row("ipuz diagramless, numbered", "diagramless-numbered.ipuz")
            << u"4 5 # / 6 0 7 / # 8 0"_qs
            << QStringList{u"4 Top row"_qs, u"6 Middle row"_qs, u"8 Bottom row"_qs}
            << QStringList{u"4 Left"_qs, u"5 Centre"_qs, u"7 Right"_qs} << kTinySpans << QString()
            << true << tinyClues();
        tiny("jpz diagramless", "diagramless.jpz", true);

        tiny("jpz one list, clues typed", "typed-clues.jpz");
        tiny("jpz third list", "three-lists.jpz", false,
             u"Theme entries: [A] First letter; [] Unlabelled"_qs);
        tiny("ipuz extra lists in file order", "extra-lists-order.ipuz", false,
             u"Zebra: [Z] Listed first | Apple: [1] Listed last"_qs);
    }

    void reads()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, refusal);
        QFETCH(QString, numbers);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        QFETCH(QString, spans);
        QFETCH(QString, extras);
        QFETCH(bool, diagramless);
        QFETCH(QByteArray, crossBow);
        const ReadResult r = readPuzzleFile(test::dataDir() + u'/' + fixture);
        if (!refusal.isEmpty()) {
            QVERIFY(!r.ok());
            QCOMPARE(r.error, refusal);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.error));
        const Puzzle &p = *r.puzzle;
        QCOMPARE(test::numbers(p), numbers);
        QCOMPARE(clues(p, Direction::Across), across);
        QCOMPARE(clues(p, Direction::Down), down);
        QCOMPARE(test::spans(p), spans);
        QCOMPARE(test::extras(p), extras);
        QCOMPARE(p.isDiagramless(), diagramless);
        QCOMPARE(noCrossBowForm(p).isEmpty(), !crossBow.isEmpty());
        if (!crossBow.isEmpty())
            QCOMPARE(crossBowText(p), crossBow);
    }
};

QTEST_GUILESS_MAIN(TestFileWords)
#include "tst_filewords.moc"
