#pragma once

// The record of a puzzle from what an ipuz or jpz reader makes of its file.

#include "gridparts.h"

namespace norvale {

// Builds the record as the .puz reader would for the same puzzle: the grid
// bytes in Windows-1252 ("." for black squares; a rebus square's first
// character, with its whole answer in rebusCells), the bars (on both squares
// of each edge between two white squares), the shades of white squares,
// circles, texts and the solution state; then the numbers and words as
// placeClues (clueplacement.h) settles them.
//
// The solution is known when every white square has an answer; otherwise
// the record says it is absent, as a .puz file without one does. Texts
// longer than kMaxTextFieldBytes (UTF-8) are refused, notes shortened.
ReadResult assemblePuzzle(const GridParts &parts, const QString &fileName);

} // namespace norvale
