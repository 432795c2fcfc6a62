#include "puzzlepagesupport.h"

using namespace norvale;
using namespace norvale::test;

// The puzzle page's frame, title, foot and grid.
class TestPuzzlePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Nothing comes nearer the paper's edge than half an inch, whatever
    // margins the printable area has, on one page or several.
    void nothingNearTheEdge_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PageSetup>("page");
        QTest::addColumn<double>("smallest");
        const QList<QPair<const char *, PageSetup>> papers{
            {"Letter", letterPage()}, {"Letter, margins 10", letterPage(10)},
            {"A4", a4Page()},         {"A4, margins 50", a4Page(50)},
            {"Legal", legalPage()},   {"Legal, margins 18", legalPage(18)}};
        for (const auto &paper : papers) {
            for (const QString &file :
                 {u"nyt_jul0719.puz"_qs, u"nyt_rebus_with_notes_and_shape.puz"_qs}) {
                QTest::addRow("%s, %s", qPrintable(file), paper.first)
                    << file << paper.second << 6.0;
                QTest::addRow("%s, %s, two pages", qPrintable(file), paper.first)
                    << file << paper.second << 14.0;
            }
        }
    }

    void nothingNearTheEdge()
    {
        QFETCH(QString, file);
        QFETCH(PageSetup, page);
        QFETCH(double, smallest);
        PrintOptions options;
        options.minClueSize = smallest;
        const Printed printed = printPage(fixture(file), page, options);
        const QRectF safe = QRectF(page.paper).adjusted(72, 72, -72, -72);
        for (const auto &op : printed.surface.ops()) {
            if (op.kind == Kind::PageBreak)
                continue;
            QVERIFY2(within(safe, op.bounds()), qPrintable(QStringLiteral("%1 at %2,%3 on page %4")
                                                               .arg(op.text)
                                                               .arg(op.bounds().x())
                                                               .arg(op.bounds().y())
                                                               .arg(op.page)));
        }
    }

    // The foot: the copyright in small type on the left, the file name on
    // the right, on one line at the bottom of the page.
    void footCarriesCopyrightAndName()
    {
        Puzzle puzzle = tinyPuzzle();
        puzzle.copyright = u"\u00a9 2024 Norvale Syndicate"_qs;
        const Printed printed = printPage(puzzle);
        const auto copyright = textOp(printed.surface, puzzle.copyright);
        const auto name = textOp(printed.surface, u"tiny.puz"_qs);
        QCOMPARE(copyright.kind, Kind::Text);
        QCOMPARE(printed.points(copyright.size), 7.0);
        QCOMPARE(copyright.at.y(), name.at.y());
        const QRect safe = layout::safeArea(printed.page);
        QCOMPARE(copyright.at.x(), safe.left());
        QVERIFY(qAbs(name.bounds().right() - (safe.left() + safe.width())) <= 1);
        for (const auto &op : printed.surface.ops())
            QVERIFY(op.bounds().bottom() <= name.bounds().bottom() + 0.01);
    }

    // The title in bold: on one line at its size; on two when one will not
    // hold it; smaller when two will not, down to 8 points; then the title
    // (never the author) is cut at a word's end. A missing title or author
    // leaves no stray comma. Here a character is half its size wide; the
    // title's size goes by its length (12, 10 or 8 points).
    void title_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::addColumn<double>("paperWidth");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("points");

        const auto words = [](int n) { return QStringList(n, u"Word"_qs).join(u' '); };
        QTest::newRow("one line") << u"Sunday Special"_qs << u"A. Setter"_qs << 612.0
                                  << QStringList{u"Sunday Special, A. Setter"_qs} << 12.0;
        QTest::newRow("no author") << u"Sunday Special"_qs << QString() << 612.0
                                   << QStringList{u"Sunday Special"_qs} << 12.0;
        QTest::newRow("no title") << QString() << u"A. Setter"_qs << 612.0
                                  << QStringList{u"A. Setter"_qs} << 12.0;
        QTest::newRow("neither") << QString() << QString() << 612.0 << QStringList() << 0.0;
        // 141 characters at 8 points are 564 wide, more than the 540 of
        // Letter: the title and the author on lines of their own.
        QTest::newRow("title and author on lines of their own")
            << words(22) << u"Constructor Name / Editor Name"_qs << 612.0
            << QStringList{words(22) + u',', u"Constructor Name / Editor Name"_qs} << 8.0;
        // 92 characters start at 10 points: three lines of 228 there, two at
        // 9.5 points.
        QTest::newRow("two lines, smaller")
            << words(17) << u"Setter"_qs << 300.0
            << QStringList{words(9), words(8) + u", Setter"_qs} << 9.5;
        QTest::newRow("cut, the author whole")
            << words(60) << u"Constructor Name / Editor Name"_qs << 612.0 << QStringList() << 8.0;
    }

    void title()
    {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(double, paperWidth);
        QFETCH(QStringList, lines);
        QFETCH(double, points);
        Puzzle puzzle = blankPuzzle(15, 15);
        puzzle.puz_title = title;
        puzzle.author = author;
        const Printed printed = printPage(puzzle, paperPage(paperWidth, 792));
        QList<RecordingSurface::Op> titleOps;
        for (const auto &op : textOps(printed.surface)) {
            if (op.bold && printed.points(op.size) >= 8 && op.size != printed.result.clueSize)
                titleOps.append(op);
        }
        QStringList drawn;
        for (const auto &op : titleOps)
            drawn.append(op.text);
        if (!lines.isEmpty() || points == 0)
            QCOMPARE(drawn, lines);
        const QRect safe = layout::safeArea(printed.page);
        for (const auto &op : titleOps) {
            QCOMPARE(printed.points(op.size), points);
            QVERIFY(op.bounds().left() >= safe.left() && op.bounds().right() <= safe.right() + 1);
            // Centred.
            QVERIFY(qAbs(op.bounds().center().x() - (safe.left() + safe.width() / 2.0)) <= 1);
        }
        if (lines.isEmpty() && points > 0) {
            QCOMPARE(drawn.size(), 2);
            QVERIFY(drawn.at(1).endsWith(u"Word\u2026, "_qs + author));
        }
    }

    // The grid's numbers are a third of the cell and at least 4 points
    // high, in the cell's top left corner; a circled square's number sits
    // on a white ground drawn after its circle.
    void gridNumbers_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PageSetup>("page");
        QTest::newRow("22 x 22, Letter") << u"nyt_jul0719.puz"_qs << letterPage();
        QTest::newRow("15 x 15, Letter")
            << u"nyt_rebus_with_notes_and_shape.puz"_qs << letterPage();
        QTest::newRow("3 x 3, A4") << u"unicode.puz"_qs << a4Page();
    }

    void gridNumbers()
    {
        QFETCH(QString, file);
        QFETCH(PageSetup, page);
        const Puzzle puzzle = fixture(file);
        const Printed printed = printPage(puzzle, page);
        const int cell = printed.result.cellSize;
        const QRect grid = gridBounds(printed.surface, 0);
        QCOMPARE(grid.width(), puzzle.width * cell);
        const double expected = std::max(4 * 2.0, cell / 3.0);
        const auto ops = printed.surface.ops();
        int numbers = 0;
        for (qsizetype i = 0; i < ops.size(); ++i) {
            const auto &op = ops.at(i);
            if (op.kind != Kind::Text || !grid.contains(op.at))
                continue;
            ++numbers;
            QCOMPARE(op.size, expected);
            const int c = (op.at.x() - grid.left()) / cell + 1;
            const int r = (op.at.y() - grid.top()) / cell + 1;
            QCOMPARE(op.text, QString::number(puzzle.numgrid(c, r)));
            QVERIFY(op.bounds().right() < grid.left() + c * cell);
            if (puzzle.circled(c, r)) {
                QCOMPARE(ops.at(i - 1).kind, Kind::Fill);
                QCOMPARE(ops.at(i - 1).color, QColor(Qt::white));
                QVERIFY(ops.at(i - 1).rect.contains(op.bounds().toRect().adjusted(1, 1, -1, -1)));
            }
        }
        int expectedNumbers = 0;
        for (const qint32 n : puzzle.numgridCells)
            expectedNumbers += n > 0 ? 1 : 0;
        QCOMPARE(numbers, expectedNumbers);
    }

    // A diagramless page shows the frame of cells and the circles, nothing
    // else in the grid.
    void diagramlessKeepsItsCircles()
    {
        Puzzle puzzle = tinyPuzzle();
        puzzle.puzzleType = Puzzle::kDiagramless;
        puzzle.circleCells = QList<bool>(9);
        puzzle.circleCells[1] = true; // (2, 1)
        puzzle.circleCells[2] = true; // (3, 1), a black square
        const Printed printed = printPage(puzzle);
        const QRect grid = gridBounds(printed.surface, 0);
        QCOMPARE(printed.surface.ops(Kind::Line).size(), 8);
        QVERIFY(printed.surface.ops(Kind::Fill).isEmpty());
        QCOMPARE(printed.surface.ops(Kind::Oval).size(), 1);
        for (const auto &op : textOps(printed.surface))
            QVERIFY(!grid.contains(op.at));
    }

    // Black squares in the grey the user chose; shaded squares in a light
    // grey under the lines; bars three times as thick as a line on the
    // edges they mark, each edge once.
    void squaresBarsAndShades()
    {
        Puzzle puzzle = tinyPuzzle();
        puzzle.shadeCells = QList<quint32>(9);
        puzzle.shadeCells[0] = qRgb(0xFF, 0xFF, 0x00); // (1, 1), yellow
        puzzle.shadeCells[4] = qRgb(0x20, 0x20, 0x80); // (2, 2), dark blue
        puzzle.barCells = QList<quint8>(9);
        puzzle.barCells[3] = Puzzle::kBarRight; // (1, 2) | (2, 2)
        puzzle.barCells[4] = Puzzle::kBarLeft | Puzzle::kBarBottom;
        puzzle.barCells[7] = Puzzle::kBarTop; // (2, 3), the same edge again
        PrintOptions options;
        options.greySquares = 40;
        const Printed printed = printPage(puzzle, letterPage(), options);
        const int cell = printed.result.cellSize;
        const QRect grid = gridBounds(printed.surface, 0);
        const auto ops = printed.surface.ops();
        QList<RecordingSurface::Op> squares, shades, bars;
        qsizetype firstLine = -1;
        for (qsizetype i = 0; i < ops.size(); ++i) {
            const auto &op = ops.at(i);
            if (op.kind == Kind::Line && firstLine < 0)
                firstLine = i;
            if (op.kind != Kind::Fill)
                continue;
            if (op.rect.size() == QSize(cell, cell) && firstLine < 0)
                (op.color == QColor::fromRgbF(0.6f, 0.6f, 0.6f) ? squares : shades).append(op);
            else if (firstLine >= 0)
                bars.append(op);
        }
        QCOMPARE(squares.size(), 2);
        QCOMPARE(shades.size(), 2);
        for (const auto &shade : shades) {
            QVERIFY(shade.color.lightness() >= 178 && shade.color.lightness() <= 230);
            QCOMPARE(shade.color.saturation(), 0);
        }
        QVERIFY(shades.at(1).color.lightness() < shades.at(0).color.lightness());
        QCOMPARE(bars.size(), 2);
        const QRect vertical(grid.left() + cell - 1, grid.top() + cell - 1, 3, cell + 3);
        const QRect horizontal(grid.left() + cell - 1, grid.top() + 2 * cell - 1, cell + 3, 3);
        QCOMPARE(bars.at(0).rect, vertical);
        QCOMPARE(bars.at(1).rect, horizontal);
    }

    // Whatever grey black squares print in, they stay plainly darker than
    // every shaded square (by a tenth of black at least), and the shading
    // still shows: on the puzzle page and on the solution sheet. At 20 %
    // the blocks would otherwise be as light as the shading.
    void blocksDarkerThanShading_data()
    {
        QTest::addColumn<int>("grey");
        for (const int grey : {20, 30, 55, 100})
            QTest::addRow("%d %%", grey) << grey;
    }

    void blocksDarkerThanShading()
    {
        QFETCH(int, grey);
        Puzzle puzzle = tinyPuzzle();
        puzzle.shadeCells = QList<quint32>(9);
        puzzle.shadeCells[0] = qRgb(0xFF, 0xFF, 0xC0); // (1, 1), pale yellow
        puzzle.shadeCells[4] = qRgb(0x20, 0x20, 0x80); // (2, 2), dark blue
        puzzle.shadeCells[8] = qRgb(0x00, 0x00, 0x00); // (3, 3), black
        PrintOptions options;
        options.greySquares = grey;
        const Printed printed = printPage(puzzle, letterPage(), options);
        RecordingSurface sheet(printed.page.width, printed.page.height);
        PrintSolutions(sheet, puzzle, printed.page, 1, options);
        const QList<const RecordingSurface *> surfaces{&printed.surface, &sheet};
        for (const RecordingSurface *surface : surfaces) {
            const QRect grid = gridBounds(*surface, 0);
            const int cell = grid.width() / puzzle.width;
            double lightestBlock = 0;
            double darkestShade = 1;
            int blocks = 0;
            int shades = 0;
            for (const auto &op : surface->ops(Kind::Fill)) {
                if (op.rect.size() != QSize(cell, cell) || !grid.contains(op.rect.center()))
                    continue;
                const int c = (op.rect.left() - grid.left()) / cell + 1;
                const int r = (op.rect.top() - grid.top()) / cell + 1;
                QCOMPARE(op.color.saturation(), 0);
                if (puzzle.isBlack(c, r)) {
                    ++blocks;
                    lightestBlock = std::max(lightestBlock, double(op.color.lightnessF()));
                } else {
                    ++shades;
                    darkestShade = std::min(darkestShade, double(op.color.lightnessF()));
                    QVERIFY2(op.color.lightnessF() <= 0.921f, qPrintable(op.color.name()));
                }
            }
            QCOMPARE(blocks, 2);
            QCOMPARE(shades, 3);
            QVERIFY2(
                darkestShade - lightestBlock >= 0.099,
                qPrintable(
                    QStringLiteral("blocks %1, shading %2").arg(lightestBlock).arg(darkestShade)));
            QVERIFY(qAbs(lightestBlock - (1.0 - grey / 100.0)) < 0.002);
        }
    }

    // An omitted square is no square: not filled, and without the lines it
    // shares with nothing but the outside or other omitted squares; the
    // edges that follow each other in a line are one line. The tiny grid
    // (blocks at x=3, y=1 and x=1, y=3), 30 units a cell from (10, 20).
    void omittedSquares_data()
    {
        QTest::addColumn<QList<int>>("omitted");
        QTest::addColumn<bool>("diagram");
        QTest::addColumn<QList<QLine>>("lines");
        QTest::addColumn<QList<QRect>>("fills");
        const QList<QLine> corner{{10, 20, 70, 20},    {10, 50, 100, 50},  {10, 80, 100, 80},
                                  {10, 110, 100, 110}, {10, 20, 10, 110},  {40, 20, 40, 110},
                                  {70, 20, 70, 110},   {100, 50, 100, 110}};
        QTest::newRow("corner") << QList<int>{2} << true << corner
                                << QList<QRect>{{10, 80, 30, 30}};
        QTest::newRow("corner, diagramless") << QList<int>{2} << false << corner << QList<QRect>();
        // x=2, y=1 made an omitted square too: the top line in two pieces.
        QTest::newRow("two in the top row")
            << QList<int>{1, 2} << true
            << QList<QLine>{{10, 20, 40, 20},    {10, 50, 100, 50},  {10, 80, 100, 80},
                            {10, 110, 100, 110}, {10, 20, 10, 110},  {40, 20, 40, 110},
                            {70, 50, 70, 110},   {100, 50, 100, 110}}
            << QList<QRect>{{10, 80, 30, 30}};
        QTest::newRow("one inside the top row")
            << QList<int>{1} << true
            << QList<QLine>{{10, 20, 40, 20},  {70, 20, 100, 20},   {10, 50, 100, 50},
                            {10, 80, 100, 80}, {10, 110, 100, 110}, {10, 20, 10, 110},
                            {40, 20, 40, 110}, {70, 20, 70, 110},   {100, 20, 100, 110}}
            << QList<QRect>{{70, 20, 30, 30}, {10, 80, 30, 30}};
    }
    void omittedSquares()
    {
        QFETCH(QList<int>, omitted);
        QFETCH(bool, diagram);
        QFETCH(QList<QLine>, lines);
        QFETCH(QList<QRect>, fills);
        Puzzle puzzle = tinyPuzzle();
        puzzle.omittedCells = QList<bool>(9);
        for (const int i : omitted) {
            puzzle.gridBytes[i] = '.';
            puzzle.omittedCells[i] = true;
        }
        RecordingSurface surface(1000, 1000);
        layout::GridLook look;
        look.diagram = diagram;
        layout::drawGrid(surface, puzzle, 10, 20, 30, look);
        QList<QLine> drawn;
        for (const auto &op : surface.ops(Kind::Line))
            drawn.append(op.line);
        QCOMPARE(drawn, lines);
        QList<QRect> filled;
        for (const auto &op : surface.ops(Kind::Fill))
            filled.append(op.rect);
        QCOMPARE(filled, fills);
    }

    void puzzleWithoutCells()
    {
        const Puzzle puzzle = blankPuzzle(0, 0);
        const Printed printed = printPage(puzzle);
        QVERIFY(printed.surface.ops(Kind::Line).isEmpty());
        QVERIFY(printed.surface.ops(Kind::Fill).isEmpty());
        QCOMPARE(textOp(printed.surface, u"Blank, Setter"_qs).kind, Kind::Text);
        QCOMPARE(drawnClues(printed, puzzle).clues.size(), 2);
    }
};

QTEST_APPLESS_MAIN(TestPuzzlePage)
#include "tst_print_puzzlepage.moc"
