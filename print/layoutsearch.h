#pragma once

// The layout search of the puzzle page, pure geometry: from the clue list
// (set by a ClueSetter), the page's frame and the grid's shape, the largest
// clue size, the arrangement of the clue columns and the grid's cell at
// which everything fits one page; else the size and columns of the pages of
// clues that follow the grid's page. It draws nothing and needs no surface.

#include "cluelist.h"

#include <QList>
#include <QRect>

#include <functional>
#include <optional>

namespace norvale::layout {

// A clue column is at least this many clue sizes wide, and a page has at
// most kMaxColumns of them.
inline constexpr double kMinColumnEms = 11;
inline constexpr int kMaxColumns = 8;
// A one-page puzzle's grid has cells at least a fifth of an inch wide,
// when the page lets it.
inline constexpr double kMinCellPoints = 14.4;
// Cells are never larger than half an inch: a small grid has room to spare.
inline constexpr double kMaxCellPoints = 36;

// Where the parts of a page go: the area (within kPaperMarginPoints of the
// paper's edge) and the body between the title (or running head) and the
// foot. pageHeight is the printable area's: a grid beside clues takes at
// most half of it.
struct PageFrame {
    QRect area;
    int pageHeight = 0;
    int bodyTop = 0;
    int bodyBottom = 0;

    int bodyHeight() const { return bodyBottom - bodyTop; }
};

// The grid's columns and rows, where it goes, and the page's unit factor.
struct Geometry {
    int cols = 0;
    int rows = 0;
    bool gridAtBottom = false;
    double e = 1;
};

// A clue column: its left edge, top, width, height and page (0-based within
// the puzzle).
struct Column {
    int x = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int page = 0;
};

// A run of an entry's lines placed in a column, its top y offset within the
// column.
struct Piece {
    qsizetype entry = 0;
    int firstLine = 0;
    int lineCount = 0;
    int column = 0;
    double y = 0;
};

struct Packing {
    QList<Piece> pieces;
    int columnsUsed = 0;
    int lastPage = 0;
};

// The columns of a layout in reading order, by number; nullopt past the
// last.
using ColumnSource = std::function<std::optional<Column>(int)>;

// The columns of a list, in order; the list must outlive the result.
ColumnSource listedColumns(const QList<Column> &columns);

// Fills the columns with the entries in order, each column's entries set at
// its width: an entry goes whole into the first column that has room for it
// below what is there; a heading goes together with the entry after it, and
// a gap that would begin a column is left out. A column too short for an
// entry that a full column could hold is passed over. An entry taller than a
// full column fails the packing, or, with split set, is broken between its
// lines (the columns then share one width, so that its lines stay as they
// were broken). Nullopt when the columns run out.
std::optional<Packing> pack(SetCache &sets, const ColumnSource &columnAt, double fullHeight,
                            bool split);

// How the clue columns of a one-page layout share the page with the grid.
enum class Plan {
    // Columns across the page, the grid over the rightmost ones it needs.
    Across,
    // Two zones: the strip left of the grid, its columns as high as the
    // grid; the page's width under (or above) the grid.
    StripAndAcross,
    // Two zones: the strip left of the grid, its columns as high as the
    // body; the grid's width under (or above) the grid.
    TallStripAndUnder,
};

// The clue columns of a one-page layout and the grid's cell size: `columns`
// columns of `width` across the page or under the grid, and in two zones
// `stripColumns` of `stripWidth` in the strip beside it.
struct Arrangement {
    Plan plan = Plan::Across;
    int stripColumns = 0;
    int stripWidth = 0;
    int columns = 0;
    int width = 0;
    int gap = 0;
    int cell = 0;

    int count() const { return stripColumns + columns; }
};

// The space between clue columns, and between the grid and the clues.
int columnGap(double size, double e);
int gridGap(double size, double e);

// The column width for n columns across a width at a clue size, or 0 when
// columns that many would be too narrow.
int columnWidth(int pageWidth, int n, int gap, double size);

// The columns of a one-page arrangement, in reading order, and where the
// grid goes (top of the body or, with the grid at the bottom, its foot).
// Across the page: the grid takes the rightmost columns it needs (all of
// them when it is that wide, centred across the page then); the columns
// beside it run the full height of the body, those above or below it the
// rest. In two zones the grid is at the right: with a strip as high as the
// grid, the upper zone is read first; with a tall strip, the strip is read
// first, then the columns under (or above) the grid.
QList<Column> arrangeColumns(const PageFrame &frame, const Geometry &g, const Arrangement &a,
                             double size, QRect *grid);

// The cells the grid may have: cap when it has a page to itself (it fits
// the body and the width, cells of at most kMaxCellPoints); beside clues
// from low to high (never more than half the printable height, and cells
// at least kMinCellPoints wide when that allows). All 0 without a grid.
struct CellRange {
    int cap = 0;
    int high = 0;
    int low = 0;
};
CellRange cellRange(const PageFrame &frame, const Geometry &g);

// A one-page layout: the clue size and the arrangement.
struct OnePage {
    double size = 0;
    Arrangement arrangement;
};

// The largest clue size from max(kMaxClueSize, the smallest) down to the
// smallest (surface units, in steps of kStepPoints) at which the clues fit
// one page beside, under or above the grid; with it, the arrangement with
// the largest cell from cells.low to cells.high that leaves them room, and
// of those the one with the fewest columns. Nullopt when no size fits.
std::optional<OnePage> fitOnePage(const ClueSetter &setter, const PageFrame &frame,
                                  const Geometry &g, double smallest, const CellRange &cells);

// The pages of clues after the grid's page: full-height columns in the
// frame's body, `columns` of `width` a page, on pages 1 to pages.
struct CluePages {
    PageFrame frame;
    double size = 0;
    int columns = 0;
    int width = 0;
    int gap = 0;
    int pages = 0;

    ColumnSource source() const;
};

// The largest size from max(kMaxClueSize, the smallest) down to the
// smallest, and the column count, that need the fewest pages of clues.
CluePages fitCluePages(const ClueSetter &setter, const PageFrame &frame, double e, double smallest);

} // namespace norvale::layout
