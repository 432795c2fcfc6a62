#pragma once

// The standard numbering walk over a puzzle's grid, set against the words
// and numbers the record holds: the formats that number their grids
// themselves (.puz, CrossBow) hold only the walk's words.

#include "puzzle/numbering.h"
#include "puzzle/puzzle.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace norvale {

struct WordMatch {
    // The walk's words in walk order (by number, across before down), over
    // the grid's blocks, and its bars when withBars was set.
    QList<Word> walk;
    // For each word of the walk, the record's word with the same first
    // square, direction and length, if there is one.
    QList<std::optional<Puzzle::WordId>> recordWord;
    // The walk's number per square, as numgridCells.
    QList<qint32> walkNumbers;

    // Whether the walk gives each of the record's words, parallel to num_a
    // and num_d; and the labels ("F-7", "13") of those it does not give.
    QList<bool> placed_a;
    QList<bool> placed_d;
    QStringList unplaced;
    // Squares whose printed number differs from the walk's.
    int renumberedSquares = 0;
    // Clue labels that are more than the numbers of the words they name.
    QStringList ownLabels;
};

// The phrases of a report for what a format that numbers its grid itself
// loses: the file's own numbering, words and labels.
QStringList wordLosses(const WordMatch &match);

// Matches the record's words to the walk. A record made without spans (by
// hand) is matched by number and direction.
WordMatch matchWords(const Puzzle &puzzle, bool withBars);

// The record's span of word w, or none when the record keeps no spans.
std::optional<Puzzle::Span> spanOf(const Puzzle &puzzle, Puzzle::WordId w);

} // namespace norvale
