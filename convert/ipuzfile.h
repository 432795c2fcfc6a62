#pragma once

// The .ipuz writer: plain JSON in UTF-8 (no "ipuz(...)" wrapper), version
// 2 of the format.

#include "convert/formats.h"
#include "convert/wordmatch.h"
#include "puzzle/puzzle.h"

#include <QByteArray>

namespace norvale {

// Why the puzzle has no .ipuz form (a grid without squares), or an empty
// text.
QString noIpuzForm(const Puzzle &puzzle);

// What an .ipuz file of the puzzle cannot hold.
FormatLosses ipuzLosses(const Puzzle &puzzle);

// The .ipuz file of the puzzle: its kind (crossword or diagramless), the
// puzzle grid with the printed numbers and inline styles (circles, bars,
// shading), the solution with whole rebus answers (left out when no key
// opened a locked one, or the file had none), the Across and Down clues
// with their labels, the squares of linked clues and of words the standard
// numbering does not give, the other clue lists as "Clues:TITLE" in their
// order, and the texts with "&" and "<" escaped, as ipuz texts are HTML.
// With losses, also what the file loses, as ipuzLosses gives it.
QByteArray ipuzBytes(const Puzzle &puzzle, FormatLosses *losses = nullptr);
// The same with the standard walk, over blocks and bars, already set
// against the record's words (matchWords).
QByteArray ipuzBytes(const Puzzle &puzzle, const WordMatch &words, FormatLosses *losses);

} // namespace norvale
