#pragma once

// The Across Lite .puz writer: version 1.3 with Latin-1 texts (2.0 with
// UTF-8 texts where a text needs a letter Latin-1 lacks), circles in GEXT,
// rebus squares in GRBS and RTBL; the file's layout and checksums are
// puzlayout.h's.

#include "convert/formats.h"
#include "convert/puzlayout.h"
#include "convert/wordmatch.h"
#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QString>

namespace norvale {

namespace puz {
// Longest clue a .puz file gets, in bytes: Across Lite fails on longer ones.
inline constexpr qsizetype kMaxClueBytes = 500;
} // namespace puz

// Why the puzzle has no .puz form (a barred grid, a side over 255
// squares), or an empty text.
QString noPuzForm(const Puzzle &puzzle);

// What a .puz file of the puzzle cannot hold, or holds changed.
FormatLosses puzLosses(const Puzzle &puzzle);

// The .puz file of the puzzle (one that has a .puz form). Its words are the
// standard walk's, each with the clue of the record's word on the same
// squares; a linked clue stands at its first word, the others say "See N".
// A solution that was unlocked is written unlocked; one that no key opened
// keeps its scrambled letters and lock fields as read.
// With losses, also what the file loses, as puzLosses gives it.
QByteArray puzBytes(const Puzzle &puzzle, FormatLosses *losses = nullptr);
// The same with the walk already set against the record's words
// (matchWords; a grid with bars has no .puz form, so with its bars or
// without, the walk is the same).
QByteArray puzBytes(const Puzzle &puzzle, const WordMatch &words, FormatLosses *losses);

} // namespace norvale
