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

// What the walk gives a grid: the number of each square (-1 for a black
// square, the clue number for a square that starts a word, 0 for any other)
// and the words in walk order, across before down for the same square,
// which is the order by clue number.
struct GridWalk {
    QList<qint32> numbers;
    QList<Word> words;
};

// Walks the grid of p (its width, height and gridBytes; its barCells too
// when withBars is set) in reading order. A cell starts an across (down)
// word when the edge, a black square or a bar is before it and a white
// square, with no bar between, after it: a word is at least two cells long.
// Bars are read from the cell itself (the readers store each bar on both
// squares of its edge).
GridWalk walkGrid(const Puzzle &p, bool withBars = true);

// Numbers the grid of p as walkGrid does, fills p.numgridCells with the
// numbers and returns the words.
QList<Word> numberGrid(Puzzle &p);

} // namespace norvale
