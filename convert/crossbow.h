#pragma once

// The CrossBow text and the plain-text solution of a puzzle, and what the
// CrossBow form cannot hold of it.

#include "convert/formats.h"
#include "convert/wordmatch.h"
#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QString>

namespace norvale {

// The CrossBow text of a puzzle: title, empty line, "Grid" with one line of
// "B"/"W" per row, then "Across" and "Down" with one "NUMBER CLUE" line per
// word, NUMBER as the walk numbers its first square (CrossBow numbers the
// grid from its black squares), else the record's. Every line ends in CR LF;
// texts are UTF-8 as the record holds them.
QByteArray crossBowText(const Puzzle &puzzle);
// The same with the walk already set against the record's words
// (matchWords, with the grid's bars: a grid without bars has the same walk
// either way, and a barred one has no CrossBow form).
QByteArray crossBowText(const Puzzle &puzzle, const WordMatch &words);

// The plain-text solution: "TITLE, Solution", an empty line, then each row
// as three-character groups ("X  ", or "-  " for a black square); a rebus
// square's group is its whole answer and two spaces. UTF-8 throughout: a
// square's Windows-1252 letter is converted like every other text. Only for
// a puzzle whose solution is known.
QByteArray solutionText(const Puzzle &puzzle);

// Why a puzzle has no CrossBow form, or an empty text when it has one: the
// CrossBow grid knows black and white squares only, so a barred grid's words
// cannot be told apart in it.
QString noCrossBowForm(const Puzzle &puzzle);

// Why the letters of a readable puzzle are not known: "the file has no
// solution" or "the solution is locked".
QString unknownSolution(const Puzzle &puzzle);

// What the CrossBow form cannot hold: it knows the title, black and white
// squares and numbered clues; the solution file carries the letters.
FormatLosses crossBowLosses(const Puzzle &puzzle);
FormatLosses crossBowLosses(const Puzzle &puzzle, const WordMatch &words);

} // namespace norvale
