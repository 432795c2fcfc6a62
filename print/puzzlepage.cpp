// The puzzle page: the title, the grid with its numbers, the clues in
// their columns and the foot (copyright and file name), drawn where the
// layout search puts them, on one page or on the grid's page and the pages
// of clues after it.
#include "cluepages.h"
#include "layout.h"
#include "layoutsearch.h"
#include "layoutsupport.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace norvale {

using layout::kStepPoints;

namespace {

// The foot of every page (copyright, file name).
constexpr double kFootPoints = 7;
constexpr double kFootSmallestPoints = 5;
// A title is set smaller down to this size before it is cut.
constexpr double kTitleSmallestPoints = 8;

// The page parts every page has: the area, and the foot (copyright on the
// left, the file name on the right) at its bottom.
struct Foot {
    QString name; // the file's, its beginning left out when it is too long
    QString copyright;
    double copyrightSize = 0;
    double size = 0;
    int baseline = 0;
    int top = 0;
};

Foot fitFoot(Surface &surface, const Puzzle &puzzle, const QRect &area, double e)
{
    Foot foot;
    foot.size = kFootPoints * e;
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    surface.TextSize(foot.size);
    foot.baseline = whole(area.top() + area.height() - layout::footDescent(surface));
    foot.top = whole(foot.baseline - surface.Ascent());
    foot.name = puzzle.CurrentFileName;
    for (qsizetype cut = 1;
         surface.StringWidth(foot.name) > area.width() && cut < puzzle.CurrentFileName.size();
         ++cut)
        foot.name = QChar(0x2026) + puzzle.CurrentFileName.mid(cut);
    const double name = surface.StringWidth(foot.name);
    // The copyright keeps clear of the file name; a long one is set smaller,
    // then cut.
    const double room = area.width() - name - 2 * foot.size;
    const QString copyright = layout::oneParagraph(puzzle.copyright).trimmed();
    if (!copyright.isEmpty() && room > foot.size) {
        const layout::FittedTitle fitted =
            layout::fitTitle(surface, copyright, foot.size, kFootSmallestPoints * e,
                             kStepPoints * e, room, layout::TitleCut::AnyCharacter);
        foot.copyright = fitted.text;
        foot.copyrightSize = fitted.size;
    }
    return foot;
}

void drawFoot(Surface &surface, const QRect &area, const Foot &foot)
{
    surface.ForeColor(Qt::black);
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    if (!foot.copyright.isEmpty()) {
        surface.TextSize(foot.copyrightSize);
        surface.DrawString(foot.copyright, area.left(), foot.baseline);
    }
    surface.TextSize(foot.size);
    surface.DrawString(foot.name,
                       whole(area.left() + area.width() - surface.StringWidth(foot.name)),
                       foot.baseline);
}

// The grid's numbers, about a third of a cell and at least 4 points high,
// in the cell's top left corner; on a circled square on a white ground, so
// that the circle does not run through them. In cells too small for that
// (a giant grid) the numbers are as large as keeps the widest in its cell.
void drawNumbers(Surface &surface, const Puzzle &puzzle, const QRect &grid, int cell, double e)
{
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    double size = std::max(4 * e, cell / 3.0);
    surface.TextSize(size);
    qint32 largest = 0;
    for (const qint32 n : puzzle.numgridCells)
        largest = std::max(largest, n);
    const int inset = std::max(1, whole(0.08 * cell));
    const double widest = surface.StringWidth(QString::number(largest));
    const double room = cell - 2 * inset;
    if (widest > room) {
        size = std::floor(size * room / widest);
        // Numbers smaller than a point and a half could not be read: a grid
        // with cells that small shows none.
        if (size < 1.5 * e)
            return;
        surface.TextSize(size);
    }
    const double ascent = surface.Ascent();
    const double descent = surface.Descent();
    for (int r = 1; r <= puzzle.height; ++r) {
        for (int c = 1; c <= puzzle.width; ++c) {
            const qint32 n = puzzle.numgrid(c, r);
            if (n <= 0)
                continue;
            const QString text = QString::number(n);
            const int x = grid.left() + (c - 1) * cell + inset;
            const int baseline = int(std::ceil(grid.top() + (r - 1) * cell + inset / 2.0 + ascent));
            if (puzzle.circled(c, r)) {
                surface.ForeColor(Qt::white);
                surface.FillRect(x - 1, whole(baseline - ascent),
                                 whole(surface.StringWidth(text)) + 2, whole(ascent + descent));
                surface.ForeColor(Qt::black);
            }
            surface.DrawString(text, x, baseline);
        }
    }
}

void drawPuzzleGrid(Surface &surface, const Puzzle &puzzle, const QRect &grid, int cell,
                    const PrintOptions &options, double e)
{
    // A diagramless puzzle's page shows the frame of cells and the circles
    // its notes may refer to: finding the black squares is the puzzle.
    const bool diagram = !puzzle.isDiagramless();
    layout::drawGrid(surface, puzzle, grid.left(), grid.top(), cell,
                     {diagram, options.greySquares, e});
    if (diagram)
        drawNumbers(surface, puzzle, grid, cell, e);
}

// The columns' rectangles, for the caller to see where the clues went.
QList<QRect> columnBoxes(const QList<layout::Column> &columns)
{
    QList<QRect> boxes;
    for (const layout::Column &column : columns)
        boxes.append(QRect(column.x, column.top, column.width, column.height));
    return boxes;
}

} // namespace

PrintedPuzzle PrintPuzzle(Surface &surface, const Puzzle &puzzle, const PageSetup &page,
                          const PrintOptions &options)
{
    using namespace layout;
    const double e = unitFactor(page);
    const int C = puzzle.width;
    const int R = puzzle.height;
    const bool hasGrid = C > 0 && R > 0;
    const QRect area = safeArea(page);
    std::unique_ptr<Surface> measuring = surface.measuringSurface();
    measuring->TextFont(fontFamily());

    // The title on top, in bold, on one or two lines.
    const QString title = titleText(puzzle.puz_title, puzzle.author);
    const double titleSize = byRange(characterCount(title), 80, 96, 12, 10, 8) * e;
    const TitleBlock titleBlock = fitTitleBlock(
        *measuring, puzzle.puz_title, puzzle.author, titleSize,
        std::min(titleSize, kTitleSmallestPoints * e), kStepPoints * e * 2, area.width());
    measuring->TextSize(titleBlock.size);
    const double titleSpacing = measuring->LineSpacing();
    const double titleAscent = topAscent(*measuring);
    const Foot foot = fitFoot(*measuring, puzzle, area, e);

    PageFrame frame;
    frame.area = area;
    frame.pageHeight = page.height;
    frame.bodyTop =
        titleBlock.lines.isEmpty()
            ? area.top()
            : whole(area.top() + (double(titleBlock.lines.size()) + 0.4) * titleSpacing);
    frame.bodyBottom = whole(foot.top - 4 * e);

    const QList<Entry> entries = clueEntries(puzzle, titleBlock.cut ? title : QString());
    const ClueSetter setter(surfaceMeasure(surface), entries);
    const Geometry geometry{C, R, options.gridAtBottom, e};
    const double smallest = std::max(1.0, options.minClueSize) * e;
    const CellRange cells = cellRange(frame, geometry);

    PrintedPuzzle printed;
    const auto drawTitle = [&] {
        surface.ForeColor(Qt::black);
        surface.TextFont(fontFamily());
        surface.Bold(true);
        surface.TextSize(titleBlock.size);
        for (qsizetype k = 0; k < titleBlock.lines.size(); ++k) {
            const QString &line = titleBlock.lines.at(k);
            surface.DrawString(line,
                               whole(area.left() + (area.width() - surface.StringWidth(line)) / 2),
                               int(std::ceil(area.top() + titleAscent + double(k) * titleSpacing)));
        }
    };

    if (const std::optional<OnePage> one = fitOnePage(setter, frame, geometry, smallest, cells)) {
        SetCache sets(setter, one->size, true);
        QRect grid;
        const QList<Column> columns =
            arrangeColumns(frame, geometry, one->arrangement, one->size, &grid);
        const Packing packing = *pack(sets, listedColumns(columns), frame.bodyHeight(), false);
        drawFoot(surface, area, foot);
        drawTitle();
        if (hasGrid)
            drawPuzzleGrid(surface, puzzle, grid, one->arrangement.cell, options, e);
        drawClues(surface, sets, packing.pieces, listedColumns(columns), 0);
        printed.pages = 1;
        printed.clueSize = one->size;
        printed.cellSize = one->arrangement.cell;
        printed.columns = one->arrangement.count();
        printed.columnBoxes = columnBoxes(columns);
        return printed;
    }

    // The clues cannot be read on one page. The grid takes the first page
    // as large as it allows; the clues follow on pages of their own, under a
    // running head, in full-height columns at the largest size up to
    // max(kMaxClueSize, the smallest) that needs the fewest pages.
    const RunningHead head = fitRunningHead(*measuring, title, area, e);
    PageFrame clueFrame = frame;
    clueFrame.bodyTop = head.bodyTop;
    const CluePages chosen = fitCluePages(setter, clueFrame, e, smallest);
    SetCache sets(setter, chosen.size, true);
    const ColumnSource source = chosen.source();
    const Packing packing = *pack(sets, source, clueFrame.bodyHeight(), true);

    // The grid page.
    drawFoot(surface, area, foot);
    drawTitle();
    const int cell = cells.cap;
    if (hasGrid) {
        const QRect grid(area.left() + (area.width() - C * cell) / 2,
                         options.gridAtBottom ? frame.bodyBottom - R * cell : frame.bodyTop,
                         C * cell, R * cell);
        drawPuzzleGrid(surface, puzzle, grid, cell, options, e);
    }
    const int started = drawCluePages(surface, sets, packing, source, head, area,
                                      [&] { drawFoot(surface, area, foot); });
    printed.pages = 1 + started;
    if (started < packing.lastPage) {
        printed.failed = true;
        return printed;
    }
    printed.clueSize = chosen.size;
    printed.cellSize = cell;
    printed.columns = chosen.columns;
    QList<Column> pageColumns;
    for (int k = 0; k < chosen.columns; ++k)
        pageColumns.append(*source(k));
    printed.columnBoxes = columnBoxes(pageColumns);
    return printed;
}

} // namespace norvale
