#pragma once

// The layout of an Across Lite .puz file: its header, grids, zero-ended
// strings and extra sections, with every checksum, from parts already
// encoded. The .puz writer (puzfile.h) and the tests' fixture writer
// (tools/puzwriter) build their files on it.

#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace norvale {

namespace puz {

// A .puz file's parts as they are stored, texts already encoded; the parts
// are views of bytes the caller keeps until the file is assembled.
struct FileParts {
    QByteArray version = "1.3"; // three characters; a zero byte follows
    quint8 width = 0;
    quint8 height = 0;
    quint16 clueCount = 0; // the header's count; clues.size() in a sound file
    quint16 puzzleType = Puzzle::kNormalType;
    quint16 solutionState = Puzzle::kSolutionPlain;
    quint16 scrambledChecksum = 0;
    QByteArrayView solution; // width x height bytes, row by row
    QByteArrayView player;   // the same size: "-" empty, "." black
    QByteArrayView title;
    QByteArrayView author;
    QByteArrayView copyright;
    QList<QByteArrayView> clues;    // in file order
    QList<QByteArrayView> trailing; // the strings after the clues: the notes
    QByteArrayView sections;        // the extra sections, stored as they are
};

// The whole file: header, grids, zero-ended strings and sections, with the
// file's checksum, the header's, the four masked ones, all computed over
// the stored bytes. The notes count in the checksums from version 1.3 on,
// which is the oldest this writes.
QByteArray assemble(const FileParts &parts);

// One extra section: its four-letter name, the data's length and checksum,
// the data and a zero byte.
QByteArray section(QByteArrayView name, QByteArrayView data);

} // namespace puz

} // namespace norvale
