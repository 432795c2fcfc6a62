#pragma once

// The ipuz reader's entry point.

#include "reader.h"

#include <QByteArrayView>
#include <QString>

namespace norvale {

// Reads an ipuz crossword (JSON; also in its "ipuz(...)" wrapping) into the
// record the .puz reader fills for the same puzzle. Takes the crossword
// kinds (http://ipuz.org/crossword#1 and its later and derived kinds, as a
// list or one text; the diagramless kind marks the record diagramless and
// takes its black squares from the solution when the puzzle grid shows
// none), "dimensions", the "puzzle" labels ("#" or the "block" value black,
// null an omitted square, shown black; 0 or the "empty" value unlabelled; a
// number is printed in the square; a cell object's "cell" and its style:
// shapebg "circle", "barred" with the letters T, R, B, L, "color" or
// "highlight" as a shade), the "solution" (a letter, a longer rebus answer,
// an object's "value", the first of a list of alternatives), the "Across"
// and "Down" clues (also "Across:Label"; [number, text], a bare text, or an
// object with "number" or "numbers", "label", "clue", "continued" and
// "cells"; a linked number such as "2-3" or "13/18" names several words, a
// label such as "F-7" none; clueplacement.h says where each goes), other
// clue lists ("Clues:Title", "Title") as extra sections in the order of the
// file's text, and title, author, copyright and notes, their mark-up
// removed. Refuses other kinds, malformed JSON, grids whose rows disagree
// with the dimensions, and cells that are not [x, y] pairs.
ReadResult readIpuz(QByteArrayView bytes, const QString &fileName);

} // namespace norvale
