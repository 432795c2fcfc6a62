#pragma once

// The jpz readers' entry points: a jpz file, and one in a ZIP archive.

#include "reader.h"

#include <QByteArrayView>
#include <QString>

namespace norvale {

// Reads a jpz crossword (XML, with or without namespaces: the first
// rectangular-puzzle element, the root itself or inside any wrapper such as
// crossword-compiler-applet) into the record the .puz reader fills for the
// same puzzle: the crossword grid (a <crossword>, or a <diagramless> one, or
// one that says diagramless="true"; cells with x and y from 1, solution,
// number, type "block" or "void" as black squares, background-shape
// "circle", top-bar, right-bar, bottom-bar and left-bar "true", a
// background-color as a shade), the words (x and y, or <cells>, as runs of
// squares), the clue lists (jpzclues.h: by title, by each clue's type, or
// as extra sections) and the metadata's title, creator (author), copyright
// and description (notes), mark-up removed. A clue whose word the file gives
// goes where the word's squares are, whatever its number says; a word in
// several pieces is a linked clue. Refuses acrostics, coded and other puzzle
// kinds, malformed XML and any XML that declares entities or names external
// ones: nothing outside the file is read and no entity is expanded.
ReadResult readJpz(QByteArrayView bytes, const QString &fileName);

// Limits of a ZIP archive that holds a jpz file.
inline constexpr qsizetype kMaxZipEntries = 16;
inline constexpr qint64 kMaxZipEntryBytes = 16 * 1024 * 1024;

// Reads a jpz file inside a ZIP archive: its single entry, or else its
// first entry whose name ends in ".xml" or ".jpz". Archives of more than
// kMaxZipEntries entries and entries larger than kMaxZipEntryBytes (as
// declared, or as they turn out when inflated) are refused.
ReadResult readZippedJpz(QByteArrayView bytes, const QString &fileName);

} // namespace norvale
