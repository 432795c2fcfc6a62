#pragma once

// Printing: the puzzle page, the solution sheet and the breaking of clue
// lines, drawn through the Surface of surface.h (a painter on a printer,
// PDF, preview or image in paintersurface.h; a recording one for tests).
// Builds on puzzle/.

#include "puzzle/puzzle.h"
#include "surface.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace norvale {

// The width of a piece of one line of text, in surface units.
using MeasureText = std::function<double(QStringView)>;

// The one rule by which every text of the pages is broken into lines: words
// (runs of characters between spaces) fill each line greedily, as many as
// fit its width (the first line: firstWidth); the spaces at a break are
// dropped. A word wider than a whole line is broken inside, after as many
// characters as fit, at least one.
QStringList WrapClue(const QString &text, double firstWidth, double width,
                     const MeasureText &measure);

// What the user chooses for the printed pages.
struct PrintOptions {
    // The clues above the grid, the grid at the bottom of the page.
    bool gridAtBottom = false;
    // The smallest clue type, in points, a one-page puzzle may use; below
    // it the grid takes a page and the clues the following pages.
    static constexpr double kDefaultMinClueSize = 6;
    static constexpr double kMinClueSizeLow = 4;
    static constexpr double kMinClueSizeHigh = 24;
    double minClueSize = kDefaultMinClueSize;
    // Black squares in percent of black: 100 is black, less saves ink;
    // below a fifth of black they would hardly show.
    static constexpr int kGreySquaresLow = 20;
    int greySquares = 100;

    friend bool operator==(const PrintOptions &, const PrintOptions &) = default;
};

// Clue type is never set larger than this many points.
inline constexpr double kMaxClueSize = 11;

// What PrintPuzzle did: the pages it took, the clue size, the grid's cell
// size and the clue columns (surface units): their number and rectangles in
// reading order, on the one page or on each clue page. failed is set when
// the device could not start a page.
struct PrintedPuzzle {
    int pages = 0;
    double clueSize = 0;
    int cellSize = 0;
    int columns = 0;
    QList<QRect> columnBoxes;
    bool failed = false;
};

// One puzzle: the title, the empty grid with its numbers, the clue columns,
// the copyright and the file name. The clues are set as large as fits (up
// to kMaxClueSize) with the grid as large as that allows; when they cannot
// be set at options.minClueSize on one page, the grid takes the first page
// and the clues the following ones. Draws on the current page and starts
// each further page itself.
PrintedPuzzle PrintPuzzle(Surface &surface, const Puzzle &puzzle, const PageSetup &page,
                          const PrintOptions &options);

// One solution into a slot of the current solution sheet: slots 1 to 5,
// and 0 or 6 for the bottom right one. Never starts a page.
void PrintSolutions(Surface &surface, const Puzzle &puzzle, const PageSetup &page, int slot,
                    const PrintOptions &options = {});

} // namespace norvale
