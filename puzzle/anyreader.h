#pragma once

#include "reader.h"

#include <QByteArrayView>
#include <QString>

namespace norvale {

// The kinds of puzzle file Norvale reads, as their content tells them.
enum class PuzzleFormat { Puz, Ipuz, Xml, Zip };

// Which reader a file's bytes go to. A file with the .puz signature at its
// usual place is a .puz file whatever its first bytes (they are a checksum
// and may be anything). Otherwise, after an optional UTF-8 byte-order mark
// and white space: "{" (or "ipuz(") is ipuz, "<" is XML (jpz), "PK\3\4" a
// ZIP archive; anything else goes to the .puz reader.
PuzzleFormat puzzleFormat(QByteArrayView bytes);

// Reads a puzzle file held in memory whatever its format: the content, not
// the name, chooses the .puz, ipuz or jpz reader.
ReadResult readAnyPuzzle(QByteArrayView bytes, const QString &fileName);

// Reads the file at path, in any of the formats; only regular files are
// opened.
ReadResult readPuzzleFile(const QString &path);

// Files larger than this are refused without being read into memory.
inline constexpr qint64 kMaxPuzzleFileSize = 64 * 1024 * 1024;

} // namespace norvale
