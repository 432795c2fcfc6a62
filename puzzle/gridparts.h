#pragma once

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
        qint32 label = 0; // the number the file prints in the square, 0 none
        QString solution; // the answer; empty when the file gives none
        bool circled = false;
        quint8 bars = 0;   // Puzzle::kBar* bits of the edges the file bars
        quint32 shade = 0; // the file's colour of a shaded square, 0 none
    };
    QList<Cell> cells; // row by row, width x height

    // A word a clue names: by the number the file gives it, or by its first
    // square where the file gives the word's squares (the number is then
    // the one the file gives beside, 0 for none; where it differs from the
    // grid's, the file's numbers are not trusted to name further words).
    struct WordRef {
        qint32 number = 0;
        qsizetype start = -1;               // index in cells of its first square, else -1
        std::optional<Direction> direction; // when the file says which
    };
    struct Clue {
        // The words the clue belongs to: its own first, then the others
        // that a linked clue ("13/18") names.
        QList<WordRef> words;
        QString label; // the label the file prints it with; empty: the number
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

// Position of a square in refusals: "x=3, y=2", 1-based as both formats
// count them.
QString squareName(int x, int y);
// The same for the square at an index of a grid's row-by-row cells.
QString squareName(qsizetype index, int width);

// A clue number or square label as the file writes it: digits, with white
// space around them; nullopt for anything else.
std::optional<qint32> numberText(QStringView text);

// "Across" or "Down" as files name a direction (any letter case, also "A",
// "D", "Ac", "Dn"); nullopt for anything else.
std::optional<Direction> directionName(QStringView text);

// The words a printed clue label names: "13", "13/18", "2-3", "5 and 12",
// "13 Across/18 Down", "2-3 Down", "5, 12" (numbers separated by "/", "-",
// ",", "&", "+" or "and", each perhaps followed by its direction). A hyphen
// joins two words, as linked clues are written; it is no range. nullopt
// when the label is not of this form.
std::optional<QList<GridParts::WordRef>> labelWords(QStringView label);

// The colour of a shaded square as ipuz ("RRGGBB") and jpz ("#RRGGBB")
// write it, as qRgb; a colour the file names otherwise gives
// Puzzle::kDefaultShade; white, "none", "transparent" and an empty text
// give 0, no shade.
quint32 shadeColour(QStringView text);

// Builds the record as the .puz reader would for the same puzzle: the grid
// bytes in Windows-1252 ("." for black squares; a rebus square's first
// character, with its whole answer in rebusCells), the bars (on both squares
// of each edge between two white squares), the shades of white squares, the
// numbering walk, the clue lists in walk order, circles, texts and the
// solution state.
//
// Each clue goes to its first word (by the number the file gives it, or by
// the square where the file says the word starts), with its label where it
// names several words; each other word it names gets "See N" (N: the first
// word's number) unless it has a clue of its own; a word without any gets an
// empty clue. A file whose numbers disagree with the walk is refused: a clue
// that names no word of its direction, two clues of one word, or, where any
// clue is paired by number, a square labelled otherwise than the walk
// numbers it. Printed against the walk's squares, such clues would be wrong.
//
// The solution is known when every white square has an answer; otherwise
// the record says it is absent, as a .puz file without one does. Texts
// longer than kMaxTextFieldBytes (UTF-8) are refused, notes shortened.
ReadResult assemblePuzzle(const GridParts &parts, const QString &fileName);

} // namespace norvale
