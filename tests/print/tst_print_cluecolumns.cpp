#include "puzzlepagesupport.h"

using namespace norvale;
using namespace norvale::test;

namespace {

// The clues of the record in the order the page lists them, with their
// labels.
QList<QPair<QString, QString>> expectedClues(const Puzzle &p)
{
    QList<QPair<QString, QString>> out;
    for (qsizetype i = 0; i < p.clue_a.size(); ++i)
        out.append({p.acrossLabel(i), paragraph(p.clue_a.at(i))});
    for (qsizetype i = 0; i < p.clue_d.size(); ++i)
        out.append({p.downLabel(i), paragraph(p.clue_d.at(i))});
    for (const auto &section : p.extraSections) {
        for (qsizetype i = 0; i < section.texts.size(); ++i)
            out.append({section.labels.value(i), paragraph(section.texts.at(i))});
    }
    return out;
}

// Every heading is followed in its column by a clue: none ends a column.
void verifyHeadingsKeptWithClues(const DrawnClues &drawn)
{
    for (const auto &heading : drawn.headings) {
        const qsizetype at = drawn.ops.indexOf(heading);
        QVERIFY(at >= 0 && at + 1 < drawn.ops.size());
        const auto &next = drawn.ops.at(at + 1);
        QCOMPARE(next.page, heading.page);
        QCOMPARE(next.at.x() >= heading.at.x(), true);
        QVERIFY2(next.at.y() > heading.at.y(), qPrintable(heading.text));
    }
}

Puzzle longCluesPuzzle(int count)
{
    QStringList clues;
    for (int i = 0; i < count; ++i)
        clues.append(
            QStringLiteral("A clue of some length that takes a line or two, number %1").arg(i + 1));
    return blankPuzzle(15, 15, clues, clues);
}

} // namespace

// The clue list on the puzzle page: wrapping by width, the search for the
// largest size, the columns beside and under the grid, and the pages of a
// puzzle whose clues are too many for one.
class TestClueColumns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // On every paper: each clue whole and in order under its label, its
    // lines filled as far as the column allows (no line could have taken
    // the next line's first word) and within the column, its continuation
    // lines under its text; no heading ends a column.
    void cluesFillTheirColumns_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PageSetup>("page");
        for (const QString &file : publishedFixtures()) {
            QTest::addRow("%s, Letter", qPrintable(file)) << file << letterPage();
            QTest::addRow("%s, A4", qPrintable(file)) << file << a4Page(18);
            QTest::addRow("%s, Legal", qPrintable(file)) << file << legalPage();
        }
    }

    void cluesFillTheirColumns()
    {
        QFETCH(QString, file);
        QFETCH(PageSetup, page);
        const Puzzle puzzle = fixture(file);
        const Printed printed = printPage(puzzle, page);
        QCOMPARE(printed.result.pages, 1);
        const DrawnClues drawn = drawnClues(printed, puzzle);

        const auto expected = expectedClues(puzzle);
        QCOMPARE(drawn.clues.size(), expected.size());
        const double size = printed.result.clueSize;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const DrawnClue &clue = drawn.clues.at(i);
            QCOMPARE(clue.label.text, expected.at(i).first);
            QList<bool> insideWord;
            QCOMPARE(clue.textLike(expected.at(i).second, &insideWord), expected.at(i).second);
            QCOMPARE(clue.label.size, size);
            const QRect column = columnBox(printed, clue.label.at);
            QVERIFY(!column.isNull());
            const int right = column.left() + column.width();
            for (qsizetype k = 0; k < clue.lines.size(); ++k) {
                const auto &line = clue.lines.at(k);
                QCOMPARE(line.size, size);
                QVERIFY(!line.bold);
                QVERIFY2(line.bounds().right() <= right + 0.01, qPrintable(line.text));
                QCOMPARE(line.at.y(), int(std::ceil(clue.label.at.y() + double(k) * size)));
                if (k > 0)
                    QCOMPARE(line.at.x(), clue.lines.at(1).at.x());
                if (k + 1 < clue.lines.size()) {
                    // The next line's first word, or the rest of a word too
                    // wide for a line of its own, would not have fitted.
                    const QString &nextLine = clue.lines.at(k + 1).text;
                    const QString more =
                        insideWord.at(k) ? nextLine.left(1) : u' ' + nextLine.section(u' ', 0, 0);
                    if (insideWord.at(k))
                        QVERIFY2(!line.text.contains(u' '), qPrintable(line.text));
                    const double room = right - line.at.x();
                    QVERIFY2(RecordingSurface::textWidth(line.text + more, size) > room,
                             qPrintable(line.text + u" | "_qs + nextLine));
                }
            }
        }
        verifyHeadingsKeptWithClues(drawn);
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
            const Printed printed = printPage(puzzle, paperPage(560 + 20 * step, 740 + 40 * step));
            QVERIFY2(printed.result.clueSize >= previous,
                     qPrintable(QStringLiteral("step %1: %2 after %3")
                                    .arg(step)
                                    .arg(printed.result.clueSize)
                                    .arg(previous)));
            QVERIFY(printed.points(printed.result.clueSize) <= kMaxClueSize);
            previous = printed.result.clueSize;
        }
    }

    // A grid narrower than the page leaves room at its side: clues are set
    // there, beside the grid, never over it. On Letter the 15 x 15 grid
    // leaves a column that runs the height of the page; the 22 x 22 grid on
    // A4 is wider than three columns, so the clues come larger in two zones:
    // the strip beside the grid, as high as the grid, and the page's width
    // under it (above it, with the grid at the bottom), the upper zone read
    // first.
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
            PrintOptions options;
            options.gridAtBottom = gridAtBottom;
            const Printed printed = printPage(puzzle, page, options);
            QCOMPARE(printed.result.pages, 1);
            const QRect grid = gridBounds(printed.surface, 0);
            bool beside = false;
            for (const auto &op : drawnClues(printed, puzzle).ops) {
                QVERIFY(!op.bounds().intersects(grid));
                beside = beside || (op.at.y() > grid.top() && op.at.y() < grid.bottom() &&
                                    op.bounds().right() < grid.left());
            }
            QVERIFY(beside);
            QVERIFY(printed.points(printed.result.cellSize) >= 14.4);

            // The columns beside the grid end where it ends; the others run
            // under or above it, across the page, read after or before.
            const QList<QRect> &boxes = printed.result.columnBoxes;
            const QRect safe = layout::safeArea(printed.page);
            const auto isBeside = [&grid](const QRect &box) {
                return box.top() < grid.bottom() && box.bottom() > grid.top();
            };
            int fullHeight = 0;
            int across = 0;
            int right = 0;
            for (qsizetype k = 0; k < boxes.size(); ++k) {
                const QRect &box = boxes.at(k);
                QVERIFY(within(safe, box) && !box.intersects(grid));
                if (!isBeside(box)) {
                    ++across;
                    right = std::max(right, box.left() + box.width());
                    QVERIFY(gridAtBottom ? box.bottom() < grid.top() : box.top() > grid.bottom());
                    continue;
                }
                QVERIFY(box.right() < grid.left());
                fullHeight += box.height() > grid.height() ? 1 : 0;
                if (twoZones)
                    QVERIFY(box.top() >= grid.top() && box.bottom() <= grid.bottom());
            }
            QCOMPARE(fullHeight > 0, !twoZones);
            if (twoZones) {
                QVERIFY(across > 0);
                QVERIFY(right >= safe.left() + safe.width() - across);
                // The strip is read after the zone above it, before the one
                // under it.
                QVERIFY(isBeside(boxes.at(gridAtBottom ? boxes.size() - 1 : 0)));
            }
        }
    }

    // The clues come as large as kMaxClueSize when there is room, and
    // smaller in steps of a quarter point as they grow.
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
        const Puzzle puzzle = longCluesPuzzle(clues);
        const Printed printed = printPage(puzzle);
        QCOMPARE(printed.result.pages, 1);
        const double points = printed.points(printed.result.clueSize);
        QVERIFY2(points <= largest && points >= smallest, qPrintable(QString::number(points)));
        QCOMPARE(std::fmod(points, 0.25), 0.0);
        // A quarter point larger would not have fitted: the columns end
        // near the foot of the page.
        double lowest = 0;
        for (const auto &op : drawnClues(printed, puzzle).ops)
            lowest = std::max(lowest, op.bounds().bottom());
        if (points < kMaxClueSize)
            QVERIFY(lowest > 0.85 * printed.page.height);
    }

    // With a smallest clue size the clues cannot reach on one page, the grid
    // has the first page to itself and the clues follow at that size or
    // larger, every heading with its first clue.
    void smallestSizeTakesMorePages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<PageSetup>("page");
        QTest::newRow("22 x 22 at 12") << u"nyt_jul0719.puz"_qs << 12.0 << letterPage();
        QTest::newRow("21 x 21 at 10.25") << u"wsj110624.puz"_qs << 10.25 << letterPage();
        QTest::newRow("15 x 15 at 16") << u"nyt_weekday_with_notes.puz"_qs << 16.0 << a4Page();
        QTest::newRow("15 x 15 at 24") << u"washpost.puz"_qs << 24.0 << legalPage();
    }

    void smallestSizeTakesMorePages()
    {
        QFETCH(QString, file);
        QFETCH(double, smallest);
        QFETCH(PageSetup, page);
        const Puzzle puzzle = fixture(file);
        PrintOptions options;
        options.minClueSize = smallest;
        const Printed printed = printPage(puzzle, page, options);
        QVERIFY(printed.result.pages >= 2);
        QCOMPARE(printed.surface.pageCount(), printed.result.pages);
        QVERIFY(printed.points(printed.result.clueSize) >= smallest);
        QVERIFY(printed.points(printed.result.clueSize) <= std::max(smallest, kMaxClueSize));

        const DrawnClues drawn = drawnClues(printed, puzzle);
        QVERIFY(!gridBounds(printed.surface, 0).isNull());
        for (const auto &op : drawn.ops) {
            QVERIFY(op.page >= 1);
            QCOMPARE(op.size, printed.result.clueSize);
        }
        const auto expected = expectedClues(puzzle);
        QCOMPARE(drawn.clues.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(drawn.clues.at(i).textLike(expected.at(i).second), expected.at(i).second);
        verifyHeadingsKeptWithClues(drawn);
        // Every page names its puzzle in its foot.
        int names = 0;
        for (const auto &op : textOps(printed.surface))
            names += op.text == puzzle.CurrentFileName ? 1 : 0;
        QCOMPARE(names, printed.result.pages);
    }

    // A smallest size above the usual largest one keeps a puzzle whose
    // clues can be read at it on one page, set at that size.
    void smallestSizeOnOnePage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("smallest");
        QTest::newRow("3 x 3 at 14") << u"unicode.puz"_qs << 14.0;
        QTest::newRow("3 x 3 at 24") << u"unicode.puz"_qs << 24.0;
    }

    void smallestSizeOnOnePage()
    {
        QFETCH(QString, file);
        QFETCH(double, smallest);
        PrintOptions options;
        options.minClueSize = smallest;
        const Printed printed = printPage(fixture(file), letterPage(), options);
        QCOMPARE(printed.result.pages, 1);
        QCOMPARE(printed.points(printed.result.clueSize), smallest);
    }

    // Notes head the clue list under their heading, one paragraph each;
    // linked clues show the file's label; further clue lists follow the
    // down clues under their titles.
    void notesLabelsAndSections()
    {
        Puzzle puzzle = blankPuzzle(15, 15, shortClues(4), shortClues(3));
        puzzle.notes = u"First paragraph of the notes.\n\nSecond one."_qs;
        puzzle.label_a = QStringList{QString(), u"13/18"_qs, QString(), QString()};
        puzzle.clue_d[1] = u"See 2"_qs;
        puzzle.extraSections.append(
            {u"Odd ones out"_qs, {u"A"_qs, u"B"_qs}, {u"First"_qs, u"Second"_qs}});
        const Printed printed = printPage(puzzle);
        const DrawnClues drawn = drawnClues(printed, puzzle);
        QCOMPARE(drawn.texts,
                 (QStringList{u"First paragraph of the notes."_qs, u"Second one."_qs}));
        QStringList headings;
        for (const auto &op : drawn.headings)
            headings.append(op.text);
        QCOMPARE(headings, (QStringList{u"Notes"_qs, u"Across Clues"_qs, u"Down Clues"_qs,
                                        u"Odd ones out"_qs}));
        QStringList labels;
        for (const auto &clue : drawn.clues)
            labels.append(clue.label.text);
        QCOMPARE(labels, (QStringList{u"1"_qs, u"13/18"_qs, u"3"_qs, u"4"_qs, u"1"_qs, u"2"_qs,
                                      u"3"_qs, u"A"_qs, u"B"_qs}));
        // Labels are right-aligned in the number column, texts after it.
        const auto &wide = drawn.clues.at(1);
        const auto &narrow = drawn.clues.at(0);
        QCOMPARE(narrow.label.bounds().right(), wide.label.bounds().right());
        QCOMPARE(narrow.lines.constFirst().at.x(), wide.lines.constFirst().at.x());
        QVERIFY(narrow.lines.constFirst().at.x() > wide.label.bounds().right());
    }

    // A title cut to fit its two lines heads the clue list whole.
    void cutTitleHeadsTheClues()
    {
        Puzzle puzzle = blankPuzzle(15, 15, shortClues(3), shortClues(3));
        puzzle.puz_title = QStringList(60, u"Word"_qs).join(u' ');
        const Printed printed = printPage(puzzle);
        const DrawnClues drawn = drawnClues(printed, puzzle);
        QCOMPARE(drawn.texts.join(u' '), puzzle.puz_title + u", Setter"_qs);
    }
};

QTEST_APPLESS_MAIN(TestClueColumns)
#include "tst_print_cluecolumns.moc"
