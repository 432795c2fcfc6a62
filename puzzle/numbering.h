#pragma once

// The numbering walk: the numbers and words that blocks and bars alone give
// a grid.

#include "puzzle.h"

#include <QList>

namespace norvale {

enum class Direction { Across, Down };

// One word the numbering walk finds: its direction, its clue number and
// its squares.
struct Word {
    Direction direction;
    qint32 number;
    Puzzle::Span span;
};

// Numbers the grid of p (its width, height, gridBytes and barCells) in
// reading order and fills p.numgridCells: -1 for a black square, the clue
// number for a square that starts a word, 0 for any other. A cell starts an
// across (down) word when the edge, a black square or a bar is before it and
// a white square, with no bar between, after it: a word is at least two
// cells long. Bars are read from the cell itself (the readers store each
// bar on both squares of its edge). Returns the words in walk order,
// across before down for the same cell, which is the order by clue number.
QList<Word> numberGrid(Puzzle &p);

// The numbers the walk prints in the grid of p, as numberGrid fills
// numgridCells, without changing p: what a reader of the grid alone (the
// CrossBow program) numbers it with.
QList<qint32> walkNumbers(const Puzzle &p);

} // namespace norvale
