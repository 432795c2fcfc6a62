#pragma once

// A jpz file's words and clue lists as its XML gives them, and how they
// become the clues of GridParts: the words' squares, the lists' directions,
// the clues' own types, squares and numbers, and the lists of other titles.

#include "gridparts.h"

#include <QHash>

namespace norvale {

// A run of squares as a jpz word's x and y give it ("3" or "1-5" each),
// 1-based.
struct JpzRun {
    int x0, x1, y0, y1;
};
// The run that a word's or cells element's x and y give, or nullopt.
std::optional<JpzRun> jpzRun(QStringView x, QStringView y);

// A clue as the file gives it: the attributes word, number, type
// ("across", "down"), row and col, and its text.
struct JpzClue {
    QString word;
    QString number;
    QString type;
    QString row;
    QString col;
    QString text;
};
struct JpzClueList {
    QString title;
    QList<JpzClue> clues;
};

// Sorts the lists' clues into parts.across and parts.down, each with the
// squares of its word (a word in several lines is a linked clue's), else of
// its row, col and type, and with its number, which is also its label.
// A list goes by its title's first word ("Across", "Down clues"); a list
// whose clues carry types ("across", "down") goes clue by clue; an untitled
// one takes the direction no list has named, Across first; a list of any
// other title becomes an extra section after the down clues. parts' size
// must be set. Refuses two lists of one direction, a third untitled one,
// words that are no line of squares of the grid, squares outside it, and a
// clue that names a word the file does not define and gives no number.
void placeJpzClues(const QHash<QString, QList<JpzRun>> &words, const QList<JpzClueList> &lists,
                   GridParts &parts);

} // namespace norvale
