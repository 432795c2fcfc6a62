#pragma once

// How an ipuz file counts the squares of its clues' "cells": from 1 or from
// 0, as its writer chose; and those cells as words of the grid.

#include "gridparts.h"

namespace norvale {

// An ipuz clue's cells counted from base (0 or 1) in p's grid (its size,
// gridBytes and the numbers printed): lines of white squares running right
// or down, each a word (length 0 for a line of one square: the word that
// starts there); nullopt where a square is outside the grid or black, or
// the lines are more than kMaxWordPieces.
std::optional<QList<GridParts::WordRef>> cellWords(const QList<GridParts::CellRef> &cells, int base,
                                                   const Puzzle &p);

// How the file counts its cells: from 1 or from 0, whichever makes every
// clue's cells lines of white squares; where both do, the one under which
// more clues' numbers are those printed in their first squares, then from
// 1. Refuses a file whose cells fit neither way.
int cellBase(const GridParts &parts, const Puzzle &p);

} // namespace norvale
