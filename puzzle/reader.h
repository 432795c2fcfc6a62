#pragma once

// What a read gives (ReadResult), the .puz reader's entry point and the
// limit on texts every reader keeps.

#include "puzzle.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace norvale {

// The outcome of one read: a puzzle, or the reason why the input is not a
// readable puzzle (for messages and the command line).
struct ReadResult {
    std::optional<Puzzle> puzzle;
    QString error;

    bool ok() const { return puzzle.has_value(); }
};

// Reads an Across Lite file held in memory. fileName becomes the record's
// CurrentFileName. Besides the grid, the texts and the notes it takes the
// circled squares and rebus answers of the extra sections, and unlocks a
// locked solution (or marks the solution unknown). A file that holds fewer
// clue texts than its grid has words is refused, and so is one whose header
// counts them otherwise, where the count is plausible (see lostClueTexts in
// reader.cpp: one writer stores the count byte-swapped).
// Checksums are not verified, the player's grid is not looked at, and an
// extra section that is damaged or unknown is passed over.
ReadResult readPuzzle(QByteArrayView bytes, const QString &fileName);

// Longest title, author, copyright or clue text accepted; published clues
// are a few hundred bytes at most.
inline constexpr qsizetype kMaxTextFieldBytes = 4096;

} // namespace norvale
