#pragma once

// Where an ipuz or jpz file's clues go: the numbers printed in the grid and
// the words of the record, as the file gives them.

#include "gridparts.h"

namespace norvale {

// Fills the numbers and words of p, whose grid (size, gridBytes and
// barCells) is already built from parts:
//
// - The numbers printed in the squares are the file's own where it gives any
//   (also where they differ from the numbering walk, or leave a square out);
//   the walk's where it gives none.
// - A clue whose file gives its squares (a jpz word, a jpz clue's row,
//   column and type, an ipuz clue's cells) goes to those squares, one word a
//   line of them; ipuz cells are read counted from 1 or from 0, whichever
//   makes every clue's cells lines of white squares (both: the one under
//   which the clues' numbers are those printed in their first squares, then
//   from 1). A clue given by number only goes to the word that starts at the
//   square printed with that number; a square alone, or a number, names the
//   word that runs from there to the next block, bar or edge (a clue's own
//   square alone, where its list's direction runs no further, is that word
//   of one square). A word a clue names twice is one word of it. A clue with
//   neither takes the next word of its direction in reading order that no
//   clue has.
// - The record's words are the clues' words in the file's order; the
//   further words of linked clues and, unless every clue gives its squares,
//   the walk's words that start on a numbered square and that no clue
//   covers, come in between by reading order. num_a / num_d hold the number
//   printed in each word's first square; where the square has none, the
//   number the clue gives, else 0 (a word printed under its label alone).
// - label_a / label_d hold the label the file gives a clue wherever it is
//   not simply its number ("F-7", "13-Across", "2-3 Down"); a linked clue
//   that gives none is labelled with its words' numbers ("1/5", "3/4 Down").
//   Each further word of a linked clue that has no clue of its own holds
//   "See N".
//
// Refuses a clue that names no square of the grid (a number no square
// shows, cells outside the grid or on black squares, a word the file does
// not define), two clues that claim one word, and a clue without number or
// squares when no word is left for it.
void placeClues(const GridParts &parts, Puzzle &p);

} // namespace norvale
