#pragma once

// The formats a conversion writes (CrossBow text, .puz, .ipuz), the names
// of their files, and what each file cannot hold of a puzzle: the lines a
// run reports for every file it writes.

#include "puzzle/puzzle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvale {

enum class OutputFormat { CrossBow, Puz, Ipuz };

// The formats chosen for a run; CrossBow alone unless the user says
// otherwise.
struct OutputFormats {
    bool crossBow = true;
    bool puz = false;
    bool ipuz = false;

    bool has(OutputFormat f) const;
    void set(OutputFormat f, bool on);
    bool isEmpty() const { return !crossBow && !puz && !ipuz; }
    bool crossBowOnly() const { return crossBow && !puz && !ipuz; }
    // The chosen formats in the order their files are written.
    QList<OutputFormat> list() const;

    friend bool operator==(const OutputFormats &, const OutputFormats &) = default;
};

// A comma-separated list such as "puz,ipuz" (names: crossbow, puz, ipuz;
// any letter case, a leading dot allowed). nullopt, with error set, for an
// empty list or a name that is none of these.
std::optional<OutputFormats> parseOutputFormats(const QString &list, QString *error);

// The name a format goes by: "CrossBow", ".puz", ".ipuz".
QString formatName(OutputFormat f);

// The caption of the conversion box: "Convert to CrossBow Format" while
// CrossBow alone is chosen, else what is chosen ("Convert to .puz and .ipuz").
QString conversionCaption(const OutputFormats &formats);

// Output names: the puzzle file's own name followed by ".txt" or ".sol.txt".
QString crossBowFileName(const Puzzle &puzzle);
QString solutionFileName(const Puzzle &puzzle);

// The name of the file a puzzle converts to: the puzzle file's own name
// with ".txt" for CrossBow ("Sunday.puz.txt"); its base name with ".puz" or
// ".ipuz" for the others ("daily.jpz" gives "daily.puz").
QString outputFileName(const Puzzle &puzzle, OutputFormat f);

// What an output file cannot hold of the puzzle, or holds only changed:
// each item a phrase such as "shading of 12 squares" or "the clue list
// "Theme" (3 clues)". Empty when the file holds the whole record (the
// CrossBow form never holds the author, the copyright or the letters, which
// the solution file carries; they are not named).
struct FormatLosses {
    // Features the file has no place for.
    QStringList lost;
    // Texts and values written otherwise than the record holds them:
    // "written as version 2.0 (UTF-8) for the letters ő, ł".
    QStringList changed;
    // Set when a text is written otherwise than the record holds it (marks
    // in their plain forms, a clue cut, a character left out).
    bool textsAltered = false;
    // Set when a square's answer is written otherwise (a rebus answer the
    // file cannot hold).
    bool lettersAltered = false;
    // Set when the file cannot hold the record's words as they are (the
    // words of a linked clue that meet end to end in an .ipuz file).
    bool wordsAltered = false;

    bool isEmpty() const { return lost.isEmpty() && changed.isEmpty(); }
    // The lines of a run's report, each starting with the output's name:
    // "daily.puz: shading of 12 squares has no place in a .puz file".
    QStringList lines(const QString &outputName, OutputFormat f) const;
};

// Encoded text cut to at most maxBytes, "..." at its end, whole characters
// only (utf8: the bytes are UTF-8, else one byte a character); cut says
// whether it was cut.
QByteArray cutEncoded(QByteArray text, qsizetype maxBytes, bool utf8, bool *cut);
// How much of such a text is kept before the "...": its whole size when it
// is no longer than maxBytes.
qsizetype cutPoint(QByteArrayView text, qsizetype maxBytes, bool utf8);

// Pieces of the report's phrases, shared by the formats.
// "a, b and c" (or "a, b or c").
QString joinedPhrases(const QStringList &items, const QString &conjunction);
// "1 square", "12 squares".
QString countOf(qsizetype n, const char *one, const char *many);
// Up to five texts, quoted, then how many more there are.
QString someOf(const QStringList &texts);
// "circles (8 squares)", "shading (1 square)": the white squares the flags
// mark, or an empty text when none is marked.
QString circlesPhrase(const Puzzle &puzzle);
QString shadingPhrase(const Puzzle &puzzle);
// "3 omitted squares written as black", what a form without omitted
// squares makes of them; an empty text when there are none.
QString omittedPhrase(const Puzzle &puzzle);
// "clue list "Theme" (3 clues)", "untitled clue list (1 clue)".
QString extraListPhrase(const Puzzle::ClueSection &section);

} // namespace norvale
