#include "print/layoutsearch.h"
#include "puzzlepagesupport.h"

using namespace norvale;
using namespace norvale::layout;
using namespace norvale::test;

namespace {

// Every character half its size wide, the ascent 0.8 and the descent 0.2 of
// the size: simple exact metrics, without a surface.
TextMeasure halfEmMeasure()
{
    TextMeasure measure;
    measure.regular = [](QStringView piece) { return 0.5 * kMeasureSize * characterCount(piece); };
    measure.bold = measure.regular;
    measure.ascent = 0.8 * kMeasureSize;
    measure.descent = 0.2 * kMeasureSize;
    return measure;
}

// A page's frame: the safe area, with room for a title line above the body
// and for the foot below it.
PageFrame frameOf(const PageSetup &page)
{
    const QRect area = safeArea(page);
    const double e = unitFactor(page);
    return {area, page.height, area.top() + whole(17 * e),
            area.top() + area.height() - whole(12 * e)};
}

// What the search is given for a puzzle on a page.
struct Search {
    Search(const Puzzle &puzzle, const PageSetup &page, bool gridAtBottom = false)
        : setter(halfEmMeasure(), clueEntries(puzzle, QString())),
          frame(frameOf(page)), geometry{puzzle.width, puzzle.height, gridAtBottom,
                                         unitFactor(page)},
          cells(cellRange(frame, geometry))
    {
    }

    std::optional<OnePage> onePage(double smallestPoints) const
    {
        return fitOnePage(setter, frame, geometry, smallestPoints * geometry.e, cells);
    }
    double points(double units) const { return units / geometry.e; }

    ClueSetter setter;
    PageFrame frame;
    Geometry geometry;
    CellRange cells;
};

Puzzle longCluesPuzzle(int count)
{
    QStringList clues;
    for (int i = 0; i < count; ++i)
        clues.append(
            QStringLiteral("A clue of some length that takes a line or two, number %1").arg(i + 1));
    return blankPuzzle(15, 15, clues, clues);
}

} // namespace

// The layout search, on its own: the largest clue size, the columns'
// arrangement and the grid's cell for one page, and the pages of clues.
class TestLayoutSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The clues come as large as kMaxClueSize when there is room, and
    // smaller in steps of a quarter point as they grow; a quarter point
    // larger would not have fitted, and at the size found they pack.
    void largestSizeThatFits_data()
    {
        QTest::addColumn<int>("clues");
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("smallest");
        QTest::newRow("a few") << 10 << 11.0 << 11.0;
        QTest::newRow("many") << 40 << 10.75 << 8.0;
        QTest::newRow("very many") << 100 << 8.0 << 6.0;
    }

    void largestSizeThatFits()
    {
        QFETCH(int, clues);
        QFETCH(double, largest);
        QFETCH(double, smallest);
        const Search search(longCluesPuzzle(clues), letterPage());
        const std::optional<OnePage> one = search.onePage(6);
        QVERIFY(one);
        const double points = search.points(one->size);
        QVERIFY2(points <= largest && points >= smallest, qPrintable(QString::number(points)));
        QCOMPARE(std::fmod(points, 0.25), 0.0);
        if (points < kMaxClueSize)
            QVERIFY(!search.onePage(points + 0.25));
        SetCache sets(search.setter, one->size, false);
        const QList<Column> columns =
            arrangeColumns(search.frame, search.geometry, one->arrangement, one->size, nullptr);
        QCOMPARE(columns.size(), one->arrangement.count());
        const auto packing = pack(sets, listedColumns(columns), search.frame.bodyHeight(), false);
        QVERIFY(packing);
        QCOMPARE(packing->lastPage, 0);
        // Every entry but the gaps placed once, whole.
        const QList<Entry> &entries = search.setter.entries();
        QList<qsizetype> placed;
        for (const Piece &piece : packing->pieces) {
            QCOMPARE(piece.firstLine, 0);
            if (entries.at(piece.entry).kind != Entry::Kind::Gap)
                placed.append(piece.entry);
        }
        QList<qsizetype> expected;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (entries.at(i).kind != Entry::Kind::Gap)
                expected.append(i);
        }
        QCOMPARE(placed, expected);
    }

    // More paper never makes the clues smaller.
    void sizeGrowsWithThePage_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : publishedFixtures().mid(0, 4))
            QTest::newRow(qPrintable(file)) << file;
    }

    void sizeGrowsWithThePage()
    {
        QFETCH(QString, file);
        const Puzzle puzzle = fixture(file);
        double previous = 0;
        for (int step = 0; step <= 6; ++step) {
            const Search search(puzzle, paperPage(560 + 20 * step, 740 + 40 * step));
            const std::optional<OnePage> one = search.onePage(6);
            QVERIFY(one);
            QVERIFY2(
                one->size >= previous,
                qPrintable(
                    QStringLiteral("step %1: %2 after %3").arg(step).arg(one->size).arg(previous)));
            QVERIFY(search.points(one->size) <= kMaxClueSize);
            previous = one->size;
        }
    }

    // A grid narrower than the page leaves room at its side: clue columns
    // go there, beside the grid, never over it. On Letter the 15 x 15 grid
    // leaves columns that run the height of the body; the 22 x 22 grid on
    // A4 is wider than three columns, so the clues come larger in two
    // zones: the strip beside the grid, as high as the grid, and the page's
    // width under it (above it, with the grid at the bottom), the upper zone
    // read first. The grid's cells are at least a fifth of an inch, and the
    // grid takes at most half the page's height.
    void columnsBesideTheGrid_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PageSetup>("page");
        QTest::addColumn<bool>("twoZones");
        QTest::newRow("15 x 15, Letter")
            << u"nyt_weekday_with_notes.puz"_qs << letterPage() << false;
        QTest::newRow("22 x 22, A4") << u"nyt_jul0719.puz"_qs << a4Page(18) << true;
    }

    void columnsBesideTheGrid()
    {
        QFETCH(QString, file);
        QFETCH(PageSetup, page);
        QFETCH(bool, twoZones);
        const Puzzle puzzle = fixture(file);
        for (bool gridAtBottom : {false, true}) {
            const Search search(puzzle, page, gridAtBottom);
            const std::optional<OnePage> one = search.onePage(6);
            QVERIFY(one);
            QRect grid;
            const QList<Column> boxes =
                arrangeColumns(search.frame, search.geometry, one->arrangement, one->size, &grid);
            QVERIFY(search.points(one->arrangement.cell) >= 14.4);
            QVERIFY(grid.height() <= page.height / 2);
            QCOMPARE(grid.top(),
                     gridAtBottom ? search.frame.bodyBottom - grid.height() : search.frame.bodyTop);
            const QRect body(search.frame.area.left(), search.frame.bodyTop,
                             search.frame.area.width(), search.frame.bodyHeight());
            QVERIFY(body.contains(grid));
            const auto isBeside = [&grid](const QRect &box) {
                return box.top() < grid.bottom() && box.bottom() > grid.top();
            };
            int fullHeight = 0;
            int across = 0;
            int right = 0;
            for (const Column &column : boxes) {
                const QRect box(column.x, column.top, column.width, column.height);
                QVERIFY(body.contains(box) && !box.intersects(grid));
                if (!isBeside(box)) {
                    ++across;
                    right = std::max(right, box.left() + box.width());
                    QVERIFY(gridAtBottom ? box.bottom() < grid.top() : box.top() > grid.bottom());
                    continue;
                }
                QVERIFY(box.right() < grid.left());
                fullHeight += box.height() == search.frame.bodyHeight() ? 1 : 0;
                if (twoZones)
                    QVERIFY(box.top() >= grid.top() && box.bottom() <= grid.bottom());
            }
            QCOMPARE(fullHeight > 0, !twoZones);
            if (twoZones) {
                QVERIFY(across > 0);
                QVERIFY(right >= body.left() + body.width() - across);
                // The strip is read after the zone above it, before the one
                // under it.
                const Column &first = gridAtBottom ? boxes.constLast() : boxes.constFirst();
                QVERIFY(isBeside(QRect(first.x, first.top, first.width, first.height)));
            }
        }
    }

    // A smallest size above the usual largest one keeps a puzzle whose clues
    // can be read at it on one page, set at that size. Where they cannot,
    // no one-page layout is found and the pages of clues take the largest
    // size from the smallest up to max(kMaxClueSize, the smallest) with the
    // fewest pages: a quarter point larger needs more pages whatever the
    // columns. Their columns stay in the body, and the clues pack into them
    // on the pages counted.
    void smallestSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<PageSetup>("page");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("3 x 3 at 14") << u"unicode.puz"_qs << 14.0 << letterPage() << true;
        QTest::newRow("3 x 3 at 24") << u"unicode.puz"_qs << 24.0 << letterPage() << true;
        QTest::newRow("22 x 22 at 12") << u"nyt_jul0719.puz"_qs << 12.0 << letterPage() << false;
        QTest::newRow("21 x 21 at 10.25") << u"wsj110624.puz"_qs << 10.25 << letterPage() << false;
        QTest::newRow("15 x 15 at 16")
            << u"nyt_weekday_with_notes.puz"_qs << 16.0 << a4Page() << false;
        QTest::newRow("15 x 15 at 24") << u"washpost.puz"_qs << 24.0 << legalPage() << false;
    }

    void smallestSize()
    {
        QFETCH(QString, file);
        QFETCH(double, smallest);
        QFETCH(PageSetup, page);
        QFETCH(bool, onePage);
        const Search search(fixture(file), page);
        const std::optional<OnePage> one = search.onePage(smallest);
        QCOMPARE(bool(one), onePage);
        if (one) {
            QCOMPARE(search.points(one->size), smallest);
            return;
        }
        const double e = search.geometry.e;
        const CluePages pages = fitCluePages(search.setter, search.frame, e, smallest * e);
        QVERIFY(search.points(pages.size) >= smallest);
        QVERIFY(search.points(pages.size) <= std::max(smallest, kMaxClueSize));
        QVERIFY(pages.pages >= 1);
        SetCache sets(search.setter, pages.size, false);
        const auto packing = pack(sets, pages.source(), search.frame.bodyHeight(), true);
        QVERIFY(packing);
        QCOMPARE(packing->lastPage, pages.pages);
        for (int k = 0; k < pages.columns; ++k) {
            const Column column = *pages.source()(k);
            QCOMPARE(column.top, search.frame.bodyTop);
            QCOMPARE(column.height, search.frame.bodyHeight());
            QVERIFY(column.x + column.width <=
                    search.frame.area.left() + search.frame.area.width());
        }
        const double larger = pages.size + kStepPoints * e;
        if (search.points(larger) <= std::max(smallest, kMaxClueSize)) {
            SetCache more(search.setter, larger, false);
            for (int n = 1; n <= kMaxColumns; ++n) {
                CluePages other = pages;
                other.size = larger;
                other.columns = n;
                other.gap = columnGap(larger, e);
                other.width = columnWidth(search.frame.area.width(), n, other.gap, larger);
                if (other.width == 0)
                    break;
                const auto morePacking =
                    pack(more, other.source(), search.frame.bodyHeight(), true);
                QVERIFY(!morePacking || morePacking->lastPage > pages.pages);
            }
        }
    }

    // The packing: a heading goes to the next column together with the
    // entry after it, a gap never begins a column, and an entry no column
    // holds fails the packing unless it may be split between columns.
    void packing()
    {
        QList<Entry> entries{
            {Entry::Kind::Heading, {}, u"Across"_qs}, {Entry::Kind::Clue, u"1"_qs, u"One"_qs},
            {Entry::Kind::Clue, u"2"_qs, u"Two"_qs},  {Entry::Kind::Gap, {}, {}},
            {Entry::Kind::Heading, {}, u"Down"_qs},   {Entry::Kind::Clue, u"3"_qs, u"Three"_qs}};
        const ClueSetter setter(halfEmMeasure(), entries);
        // At size 10 in columns 200 wide a line is 10 high, a heading 12.5
        // and a gap 6: the first column holds the across part (32.5), not
        // the gap nor the down heading with its clue.
        SetCache sets(setter, 10, false);
        const QList<Column> columns{{0, 0, 200, 35, 0}, {210, 0, 200, 35, 0}};
        const auto packing = pack(sets, listedColumns(columns), 35, false);
        QVERIFY(packing);
        QList<QPair<qsizetype, int>> placed;
        for (const Piece &piece : packing->pieces)
            placed.append({piece.entry, piece.column});
        QCOMPARE(placed, (QList<QPair<qsizetype, int>>{{0, 0}, {1, 0}, {2, 0}, {4, 1}, {5, 1}}));
        QCOMPARE(packing->pieces.at(3).y, 0.0);

        // A clue of many lines in columns 3 lines high.
        entries = {{Entry::Kind::Clue, u"1"_qs, QStringList(12, u"word"_qs).join(u' ')}};
        const ClueSetter tall(halfEmMeasure(), entries);
        SetCache tallSets(tall, 10, false);
        const QList<Column> narrow{
            {0, 0, 60, 30, 0}, {70, 0, 60, 30, 0}, {140, 0, 60, 30, 0}, {210, 0, 60, 30, 0}};
        QVERIFY(!pack(tallSets, listedColumns(narrow), 30, false));
        const auto split = pack(tallSets, listedColumns(narrow), 30, true);
        QVERIFY(split);
        int lines = 0;
        for (const Piece &piece : split->pieces) {
            QCOMPARE(piece.firstLine, lines);
            QVERIFY(piece.lineCount <= 3);
            lines += piece.lineCount;
        }
        QCOMPARE(lines, tallSets.at(60).lineCounts.at(0));
    }
};

QTEST_APPLESS_MAIN(TestLayoutSearch)
#include "tst_print_layoutsearch.moc"
