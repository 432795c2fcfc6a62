#pragma once

// The Across Lite .puz writer: version 1.3 with Latin-1 texts (2.0 with
// UTF-8 texts where a text needs a letter Latin-1 lacks), every checksum,
// circles in GEXT, rebus squares in GRBS and RTBL.

#include "convert/formats.h"
#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace norvale {

namespace puz {

// A .puz file's parts as they are stored, texts already encoded.
struct FileParts {
    QByteArray version = "1.3"; // three characters; a zero byte follows
    quint8 width = 0;
    quint8 height = 0;
    quint16 clueCount = 0; // the header's count; clues.size() in a sound file
    quint16 puzzleType = Puzzle::kNormalType;
    quint16 solutionState = Puzzle::kSolutionPlain;
    quint16 scrambledChecksum = 0;
    QByteArray solution; // width x height bytes, row by row
    QByteArray player;   // the same size: "-" empty, "." black
    QByteArray title;
    QByteArray author;
    QByteArray copyright;
    QByteArrayList clues;    // in file order
    QByteArrayList trailing; // the strings after the clues: the notes
    QByteArray sections;     // the extra sections, stored as they are
};

// The whole file: header, grids, zero-ended strings and sections, with the
// file's checksum, the header's, the four masked ones, all computed over
// the stored bytes. The notes count in the checksums from version 1.3 on,
// which is the oldest this writes.
QByteArray assemble(const FileParts &parts);

// One extra section: its four-letter name, the data's length and checksum,
// the data and a zero byte.
QByteArray section(QByteArrayView name, QByteArrayView data);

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

} // namespace norvale
