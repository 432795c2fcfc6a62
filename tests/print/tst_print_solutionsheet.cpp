#include "print/layout.h"
#include "printtestsupport.h"

#include <QTest>

using namespace norvale;
using namespace norvale::test;
using Kind = RecordingSurface::Kind;

namespace {

RecordingSurface printSlot(const Puzzle &puzzle, int slot, int resolution = 72, int width = 1000)
{
    RecordingSurface surface(width, 1000);
    PrintSolutions(surface, puzzle, PageSetup{width, 1000, resolution}, slot);
    return surface;
}

// Every operation as text, to compare whole drawings.
QStringList describe(const RecordingSurface &surface)
{
    QStringList out;
    for (const auto &op : surface.ops()) {
        out.append(QStringLiteral("%1 %2 %3,%4 %5,%6,%7,%8 %9,%10,%11,%12 %13 %14")
                       .arg(int(op.kind))
                       .arg(op.text)
                       .arg(op.at.x())
                       .arg(op.at.y())
                       .arg(op.line.x1())
                       .arg(op.line.y1())
                       .arg(op.line.x2())
                       .arg(op.line.y2())
                       .arg(op.rect.x())
                       .arg(op.rect.y())
                       .arg(op.rect.width())
                       .arg(op.rect.height())
                       .arg(op.size)
                       .arg(op.bold));
    }
    return out;
}

} // namespace

class TestSolutionSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sizes_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<double>("letterSize");
        QTest::addColumn<double>("titleSize");

        QTest::newRow("72 dpi, 15 wide, title 80") << 72 << 15 << 80 << 11.0 << 10.0;
        QTest::newRow("72 dpi, 16 wide, title 81") << 72 << 16 << 81 << 8.0 << 8.0;
        QTest::newRow("72 dpi, 21 wide, title 96") << 72 << 21 << 96 << 8.0 << 8.0;
        QTest::newRow("72 dpi, 22 wide, title 97") << 72 << 22 << 97 << 6.0 << 6.0;
        QTest::newRow("144 dpi, 15 wide, title 80") << 144 << 15 << 80 << 22.0 << 20.0;
        QTest::newRow("144 dpi, 16 wide, title 81") << 144 << 16 << 81 << 16.0 << 16.0;
        QTest::newRow("144 dpi, 21 wide, title 96") << 144 << 21 << 96 << 16.0 << 16.0;
        QTest::newRow("144 dpi, 22 wide, title 97") << 144 << 22 << 97 << 12.0 << 12.0;
    }

    void sizes()
    {
        QFETCH(int, resolution);
        QFETCH(int, columns);
        QFETCH(int, titleLength);
        QFETCH(double, letterSize);
        QFETCH(double, titleSize);

        Puzzle puzzle = blankPuzzle(columns, 3);
        puzzle.puz_title = QString(titleLength, u'T'); // the author is not printed
        // On a page 2000 wide every one of these titles fits its slot.
        const auto texts = textOps(printSlot(puzzle, 1, resolution, 2000));
        QCOMPARE(texts.constFirst().text, puzzle.puz_title);
        QCOMPARE(texts.constFirst().size, titleSize);
        QVERIFY(texts.constFirst().bold);
        QCOMPARE(texts.size(), 1 + 3 * columns);
        for (qsizetype i = 1; i < texts.size(); ++i) {
            QCOMPARE(texts.at(i).text, QStringLiteral("A"));
            QCOMPARE(texts.at(i).size, letterSize);
            QVERIFY(texts.at(i).bold);
        }
    }

    // A 14 x 15 grid on 1000 x 1000: the slots share the page within 5 %
    // margins (450 x 300 each); the title's line (10 high) is the slot's
    // first, the grid has 95 % of the 290 below it (cells of 18, the grid
    // 252 x 270), centred across the slot and a fifth of the spare height
    // down.
    void slots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QPoint>("gridCorner");

        QTest::newRow("1") << 1 << QPoint(50, 50) << QPoint(149, 64);
        QTest::newRow("2") << 2 << QPoint(500, 50) << QPoint(599, 64);
        QTest::newRow("3") << 3 << QPoint(50, 350) << QPoint(149, 364);
        QTest::newRow("4") << 4 << QPoint(500, 350) << QPoint(599, 364);
        QTest::newRow("5") << 5 << QPoint(50, 650) << QPoint(149, 664);
        QTest::newRow("6") << 6 << QPoint(500, 650) << QPoint(599, 664);
        QTest::newRow("0") << 0 << QPoint(500, 650) << QPoint(599, 664);
        QTest::newRow("7, not a slot") << 7 << QPoint(50, 50) << QPoint(149, 64);
        QTest::newRow("-1, not a slot") << -1 << QPoint(50, 50) << QPoint(149, 64);
    }

    void slots()
    {
        QFETCH(int, slot);
        QFETCH(QPoint, origin);
        QFETCH(QPoint, gridCorner);

        Puzzle puzzle = blankPuzzle(14, 15);
        puzzle.puz_title = QStringLiteral("Fourteen by fifteen"); // 19 characters: 95 wide at 10
        const RecordingSurface sheet = printSlot(puzzle, slot);
        const auto title = textOps(sheet).constFirst();
        // Centred over the slot, its ascent (8) below the slot's top.
        QCOMPARE(title.at, QPoint(origin.x() + 177, origin.y() + 8));

        const auto lines = sheet.ops(Kind::Line);
        QCOMPARE(lines.size(), 16 + 15);
        const int x = gridCorner.x();
        const int y = gridCorner.y();
        QCOMPARE(lines.constFirst().line, QLine(x, y, x + 252, y));
        QCOMPARE(lines.at(15).line, QLine(x, y + 270, x + 252, y + 270));
        QCOMPARE(lines.constLast().line, QLine(x + 252, y, x + 252, y + 270));
        // First letter: a quarter of the letter size in, its baseline one
        // letter size below the cell's top.
        QCOMPARE(textOps(sheet).at(1).at, QPoint(x + 2, y + 11));
    }

    void slotZeroIsSlotSix()
    {
        const Puzzle puzzle = tinyPuzzle();
        QCOMPARE(describe(printSlot(puzzle, 0)), describe(printSlot(puzzle, 6)));
    }

    // Black squares are filled; letters are the grid's Windows-1252 bytes.
    void cells()
    {
        Puzzle puzzle = tinyPuzzle();
        puzzle.gridBytes[1] = char(0xC9); // É
        puzzle.gridBytes[5] = ':';        // a black square as some editors write it
        const RecordingSurface sheet = printSlot(puzzle, 1);
        // u = 91, the grid at x = 138, y = 63.
        const auto fills = sheet.ops(Kind::Fill);
        QCOMPARE(fills.size(), 3);
        QCOMPARE(fills.at(0).rect, QRect(320, 63, 91, 91));
        QCOMPARE(fills.at(1).rect, QRect(320, 154, 91, 91));
        QCOMPARE(fills.at(2).rect, QRect(138, 245, 91, 91));
        const auto texts = textOps(sheet);
        QStringList letters;
        for (qsizetype i = 1; i < texts.size(); ++i)
            letters.append(QStringLiteral("%1@%2,%3")
                               .arg(texts.at(i).text)
                               .arg(texts.at(i).at.x())
                               .arg(texts.at(i).at.y()));
        QCOMPARE(letters, QStringList({QStringLiteral("A@140,74"), QString::fromUtf16(u"É@231,74"),
                                       QStringLiteral("C@140,165"), QStringLiteral("D@231,165"),
                                       QStringLiteral("F@231,256"), QStringLiteral("G@322,256")}));
    }

    // The cell fits the slot both ways: u = whole(min(g / R, 0.95 sw / C)),
    // with g = 275 and sw = 450 on 1000 x 1000.
    void cellSize_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cell");
        QTest::newRow("15 x 15") << 15 << 15 << 18;
        QTest::newRow("15 x 16") << 15 << 16 << 17;
        QTest::newRow("16 x 15") << 16 << 15 << 18;
        QTest::newRow("21 x 15") << 21 << 15 << 18;
        QTest::newRow("25 x 9") << 25 << 9 << 17;
    }

    void cellSize()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, cell);
        const auto lines = printSlot(blankPuzzle(columns, rows), 1).ops(Kind::Line);
        const QLine top = lines.constFirst().line;
        QCOMPARE(top.dx(), columns * cell);
        QCOMPARE(lines.at(rows).line.y1() - top.y1(), rows * cell);
        QCOMPARE(top.x1(), whole(50 + (450 - columns * cell) / 2.0));
    }

    // A title wider than its slot is set smaller, half a point at a time
    // down to 6 points, then cut with "…" to the slot's width. At 144 units
    // per inch a title of up to 80 characters starts at 20 (10 units a
    // character here); on 1000 x 1000 the slots keep half an inch (72) from
    // the edge and are 428 wide.
    void titleFitsTheSlot_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("shown");
        QTest::newRow("fits") << 42 << 20.0 << 42;
        QTest::newRow("one smaller") << 43 << 19.0 << 43;
        QTest::newRow("smaller") << 60 << 14.0 << 60;
        QTest::newRow("smallest") << 71 << 12.0 << 71;
        QTest::newRow("cut") << 72 << 12.0 << 70;
    }

    void titleFitsTheSlot()
    {
        QFETCH(int, length);
        QFETCH(double, size);
        QFETCH(int, shown);
        Puzzle puzzle = blankPuzzle(15, 15);
        puzzle.puz_title = QString(length, u'T');
        for (int slot : {1, 2}) {
            const auto title = textOps(printSlot(puzzle, slot, 144)).constFirst();
            QCOMPARE(title.size, size);
            const QString expected =
                shown == length ? puzzle.puz_title : puzzle.puz_title.left(shown) + u"\u2026"_qs;
            QCOMPARE(title.text, expected);
            const double width = 0.5 * size * double(title.text.size());
            const int slotLeft = slot == 1 ? 72 : 500;
            QVERIFY(title.at.x() >= slotLeft && title.at.x() + width <= slotLeft + 428);
        }
    }

    // A grid much wider than tall stays within its slot.
    void wideGridStaysInItsSlot()
    {
        const RecordingSurface sheet = printSlot(blankPuzzle(30, 10), 1);
        const auto lines = sheet.ops(Kind::Line);
        QCOMPARE(lines.constFirst().line, QLine(65, 90, 65 + 30 * 14, 90));
        for (const auto &op : lines) {
            QVERIFY(op.line.x1() >= 50 && op.line.x2() <= 500);
            QVERIFY(op.line.y1() >= 50 && op.line.y2() <= 350);
        }
    }

    // A rebus answer of two to eight characters takes one line or two of at
    // most four characters, whichever allows the larger type, at the largest
    // size that fills no more than 80 % of the cell, never above the letter
    // size nor below 3 points; a longer one shows seven characters and "…".
    // A 15 x 15 grid has cells of 18 here: 14.4 of room.
    void rebusAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("size");
        QTest::newRow("two") << u"ST"_qs << QStringList{u"ST"_qs} << 11.0;
        QTest::newRow("four") << u"STAR"_qs << QStringList{u"STAR"_qs} << 7.2;
        QTest::newRow("five") << u"EEART"_qs << QStringList{u"EEA"_qs, u"RT"_qs} << 7.2;
        QTest::newRow("eight") << u"ABCDEFGH"_qs << QStringList{u"ABCD"_qs, u"EFGH"_qs} << 7.2;
        QTest::newRow("ten") << u"ABCDEFGHIJ"_qs << QStringList{u"ABCD"_qs, u"EFG\u2026"_qs} << 7.2;
        QTest::newRow("one") << u"\u00c9"_qs << QStringList{u"\u00c9"_qs} << 11.0;
    }

    void rebusAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        QFETCH(double, size);

        Puzzle puzzle = blankPuzzle(15, 15);
        puzzle.rebusCells = QStringList(15 * 15);
        puzzle.rebusCells[0] = answer;
        const RecordingSurface sheet = printSlot(puzzle, 1);
        const QRect grid(whole(50 + (450 - 15 * 18) / 2.0), 60 + (290 - 270) / 5, 18, 18);
        QStringList drawn;
        QRectF ink;
        for (const auto &op : textOps(sheet)) {
            if (!grid.contains(op.at))
                continue;
            drawn.append(op.text);
            QCOMPARE(op.size, size);
            ink |= op.bounds();
        }
        QCOMPARE(drawn, lines);
        QVERIFY(grid.contains(ink.toAlignedRect()));
        if (lines.size() > 1 || lines.constFirst().size() > 1)
            QVERIFY(ink.width() <= 0.8 * 18 + 0.01 && ink.height() <= 0.8 * 18 + 0.01);
        // The next square is a plain letter again, at the letter size.
        const auto texts = textOps(sheet);
        QCOMPARE(texts.at(1 + lines.size()).text, u"A"_qs);
        QCOMPARE(texts.at(1 + lines.size()).size, 11.0);
    }

    // Circled squares get their circle before their letter; a circle mark
    // on a black square is ignored.
    void circledSquares()
    {
        Puzzle puzzle = tinyPuzzle();
        puzzle.circleCells = QList<bool>(9);
        puzzle.circleCells[0] = true; // A
        puzzle.circleCells[2] = true; // a black square
        const auto ops = printSlot(puzzle, 1).ops();
        QList<RecordingSurface::Op> ovals;
        qsizetype firstOval = -1;
        qsizetype letterA = -1;
        for (qsizetype i = 0; i < ops.size(); ++i) {
            if (ops.at(i).kind == Kind::Oval) {
                ovals.append(ops.at(i));
                firstOval = firstOval < 0 ? i : firstOval;
            }
            if (ops.at(i).text == u"A"_qs)
                letterA = i;
        }
        QCOMPARE(ovals.size(), 1);
        QCOMPARE(ovals.at(0).rect, QRect(143, 68, 81, 81));
        QVERIFY(firstOval < letterA);
    }

    // Without the solution letters the sheet shows the grid and its black
    // squares, no letter, and on a white field in the middle of the grid
    // why: a locked solution that no key opens, or none in the file.
    void unknownSolution_data()
    {
        QTest::addColumn<quint16>("state");
        QTest::addColumn<QString>("notice");
        QTest::newRow("locked") << Puzzle::kSolutionLocked << u"Solution locked"_qs;
        QTest::newRow("absent") << Puzzle::kSolutionAbsent << u"No solution"_qs;
    }

    void unknownSolution()
    {
        QFETCH(quint16, state);
        QFETCH(QString, notice);
        Puzzle puzzle = tinyPuzzle();
        puzzle.solutionKnown = false;
        puzzle.solutionState = state;
        const RecordingSurface sheet = printSlot(puzzle, 1);
        const auto texts = textOps(sheet);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0).text, u"Tiny"_qs);
        QCOMPARE(texts.at(1).text, notice);
        QCOMPARE(texts.at(1).color, QColor(Qt::black));
        // Centred on the grid: 273 units square from (138, 63).
        const QRectF bounds = texts.at(1).bounds();
        QVERIFY(qAbs(bounds.center().x() - (138 + 273 / 2.0)) <= 1);
        QVERIFY(qAbs(bounds.center().y() - (63 + 273 / 2.0)) <= 1);
        QList<QRect> black;
        QList<QRect> white;
        for (const auto &fill : sheet.ops(Kind::Fill))
            (fill.color == QColor(Qt::white) ? white : black).append(fill.rect);
        QCOMPARE(black, (QList<QRect>{QRect(320, 63, 91, 91), QRect(138, 245, 91, 91)}));
        QCOMPARE(white.size(), 1);
        QVERIFY(QRectF(white.at(0)).contains(bounds.adjusted(0.01, 0.01, -0.01, -0.01)));
        QCOMPARE(sheet.ops(Kind::Line).size(), 8);
    }

    void puzzleWithoutCellsPrintsItsTitle()
    {
        const RecordingSurface sheet = printSlot(blankPuzzle(0, 0), 2);
        QCOMPARE(sheet.ops().size(), 1);
        QCOMPARE(sheet.ops().constFirst().text, QStringLiteral("Blank"));
    }
};

QTEST_APPLESS_MAIN(TestSolutionSheet)
#include "tst_print_solutionsheet.moc"
