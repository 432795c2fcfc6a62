#include "print/cluelist.h"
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

} // namespace

// The clue list as the puzzle page draws it: wrapped by width in its
// columns, clear of the grid, and on pages of its own when a puzzle's clues
// are too many for one. The search for the size and the columns has tests
// of its own (tst_print_layoutsearch).
class TestClueColumns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // On every paper: each clue whole and in order under its label, its
    // lines filled as far as the column allows (no line could have taken
    // the next line's first word) and within the column, its continuation
    // lines under its text; nothing over the grid; no heading ends a
    // column.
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
        const QRect grid = gridBounds(printed.surface, 0);
        for (const auto &op : drawn.ops)
            QVERIFY2(!op.bounds().intersects(grid), qPrintable(op.text));
        verifyHeadingsKeptWithClues(drawn);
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

    // A list's title of any length heads its clues like a title: on two
    // lines at most, the second cut with "…" where it would go on. Every
    // line of every page stays in its column, above the foot: on one page,
    // on pages of clues, and for the fuzzed files whose titles ran past it.
    void longListTitleIsCut_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<bool>("cut");
        QTest::newRow("one page") << QString() << 6.0 << true;
        QTest::newRow("clue pages") << QString() << 24.0 << true;
        // The fuzzed titles were long for their control characters, which
        // the reader now leaves out: their lines must still stay inside.
        QTest::newRow("fuzzed, 1")
            << u"fuzz/ipuz-long-list-title-past-the-foot"_qs << 24.0 << false;
        QTest::newRow("fuzzed, 2")
            << u"fuzz/ipuz-long-list-title-past-the-foot-2"_qs << 24.0 << false;
    }

    void longListTitleIsCut()
    {
        QFETCH(QString, file);
        QFETCH(double, smallest);
        QFETCH(bool, cut);
        Puzzle puzzle;
        if (file.isEmpty()) {
            puzzle = blankPuzzle(15, 15, shortClues(20), shortClues(20));
            puzzle.extraSections.append({QStringList(300, u"Title,"_qs).join(u' '),
                                         {u"A"_qs, u"B"_qs},
                                         {u"First"_qs, u"Second"_qs}});
        } else {
            puzzle = fixture(file);
        }
        PrintOptions options;
        options.minClueSize = smallest;
        const Printed printed = printPage(puzzle, letterPage(), options);
        // The list with the longest title (the fuzzed files keep their lists
        // in the order they give them).
        const auto longest = std::max_element(
            puzzle.extraSections.cbegin(), puzzle.extraSections.cend(),
            [](const auto &a, const auto &b) { return a.title.size() < b.title.size(); });
        const QString title = layout::oneParagraph(longest->title);
        const QStringList fixedHeadings{u"Notes"_qs, u"Across Clues"_qs, u"Down Clues"_qs};
        QStringList lines;
        for (const auto &op : drawnClues(printed, puzzle).ops) {
            QRect column;
            for (const QRect &box : printed.result.columnBoxes) {
                if (op.at.x() >= box.left() && op.at.x() < box.left() + box.width())
                    column = box;
            }
            QVERIFY(!column.isNull());
            QVERIFY2(op.bounds().top() >= column.top() &&
                         op.bounds().bottom() <= column.top() + column.height(),
                     qPrintable(op.text));
            if (op.bold && op.text.size() > 6 && !fixedHeadings.contains(op.text))
                lines.append(op.text);
        }
        if (!cut)
            return;
        QCOMPARE(lines.size(), 2);
        QVERIFY(title.startsWith(lines.at(0)));
        QVERIFY(lines.at(1).endsWith(u'\u2026'));
        QVERIFY(!lines.at(1).endsWith(u",\u2026"_qs));
        QVERIFY(title.contains(lines.at(1).chopped(1)));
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
