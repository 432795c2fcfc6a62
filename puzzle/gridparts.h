#pragma once

// What an ipuz or jpz file describes, in the file's own terms (GridParts),
// and the readings of numbers, directions, labels and colours both readers
// share; assemble.h makes the record of it.

#include "numbering.h"
#include "reader.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvale {

// What an ipuz or jpz file describes, in the file's own terms, before it
// becomes a puzzle record: each square with its label and answer, and the
// clues with the words the file says they belong to.
struct GridParts {
    int width = 0;
    int height = 0;

    struct Cell {
        bool black = false;
        bool omitted = false; // no part of the puzzle (black too)
        qint32 label = 0;     // the number the file prints in the square, 0 none
        QString solution;     // the answer; empty when the file gives none
        bool circled = false;
        quint8 bars = 0;   // Puzzle::kBar* bits of the edges the file bars
        quint32 shade = 0; // the file's colour of a shaded square, 0 none
    };
    QList<Cell> cells; // row by row, width x height

    // A word a clue names: by the number printed in its first square, or by
    // its squares where the file gives them (the number is then the one the
    // file gives beside, 0 for none).
    struct WordRef {
        qint32 number = 0;
        qsizetype start = -1;               // index in cells of its first square, else -1
        qsizetype length = 0;               // its squares, where the file says; 0: to the
                                            // next block, bar or edge
        std::optional<Direction> direction; // when the file says which
    };
    // A square as an ipuz clue's "cells" give it: column and row, counted
    // from 0 or from 1 as the file's writer chose.
    struct CellRef {
        qint64 x = 0;
        qint64 y = 0;
    };
    struct Clue {
        // The words its number or label names ("13/18" names two), and the
        // words whose squares the file gives (a jpz word, a jpz clue's row,
        // column and type), its own first. Where the file gives squares,
        // they place the clue; the numbers only stand beside them.
        QList<WordRef> named;
        QList<WordRef> squares;
        // The squares an ipuz clue's "cells" give, in the file's order; they
        // become squares once the file's counting is known.
        QList<CellRef> cells;
        QString label; // the label or number the file prints it with; empty: none
        QString text;
    };
    QList<Clue> across; // in the file's order
    QList<Clue> down;
    // Why the first square's label that is no number could not be read; it
    // matters, and the file is refused for it, only where a clue finds its
    // word by number.
    QString badLabel;
    // Clue lists of other names, kept as the file gives them.
    QList<Puzzle::ClueSection> extraSections;

    // The list of the direction a file names "Across" or "Down" (in any
    // letter case); nullptr for any other name.
    QList<Clue> *clues(QStringView direction);

    QString title;
    QString author;
    QString copyright;
    QString notes;
    bool diagramless = false;
};

// Why a file is refused, thrown inside a reader and returned as the
// ReadResult's error by its entry point.
struct Refusal {
    QString reason;
};

// A text longer than a text field may be is refused; what() names it, and
// is worked out only then.
template <typename What> void checkLength(const QString &text, What what)
{
    // Three bytes of UTF-8 a UTF-16 unit at the most: most texts need no
    // encoding to pass.
    if (3 * text.size() > kMaxTextFieldBytes && text.toUtf8().size() > kMaxTextFieldBytes)
        throw Refusal{
            QStringLiteral("%1 is longer than %2 bytes").arg(what()).arg(kMaxTextFieldBytes)};
}

// More pieces than any linked clue has: a clue's squares in more lines than
// this are no words.
inline constexpr qsizetype kMaxWordPieces = 64;

// Position of a square in refusals: "x=3, y=2", 1-based as both formats
// count them.
QString squareName(int x, int y);
// The same for the square at an index of a grid's row-by-row cells.
QString squareName(qsizetype index, int width);

// "Across" or "Down".
QString directionText(Direction d);

// A clue as refusals name it: "the Across clue numbered 3", or by its
// label, or by the start of its text.
QString clueName(const GridParts::Clue &clue, Direction list);

// A clue number or square label as the file writes it: digits, with white
// space around them; nullopt for anything else.
std::optional<qint32> numberText(QStringView text);

// "Across" or "Down" as files name a direction (any letter case, also "A",
// "D", "Ac", "Dn"); nullopt for anything else.
std::optional<Direction> directionName(QStringView text);

// The words a printed clue label names: "13", "13/18", "2-3", "5 and 12",
// "13 Across/18 Down", "2-3 Down", "5, 12", "13-Across" (numbers separated
// by "/", "-", ",", "&", "+" or "and", each perhaps followed by its
// direction). A hyphen joins two words, as linked clues are written; it is
// no range. nullopt when the label is not of this form.
std::optional<QList<GridParts::WordRef>> labelWords(QStringView label);

// The colour of a shaded square as ipuz ("RRGGBB") and jpz ("#RRGGBB")
// write it, as qRgb; a colour the file names otherwise gives
// Puzzle::kDefaultShade; white, "none", "transparent" and an empty text
// give 0, no shade.
quint32 shadeColour(QStringView text);

} // namespace norvale
