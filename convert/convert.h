#pragma once

// Conversion: the CrossBow file and the plain-text solution of a puzzle,
// the .puz and .ipuz files (formats.h: which formats, their names, what
// each loses), and the writer that puts a run's outputs on disk whole and
// durable (groupcommitwriter.h). Builds on puzzle/.

#include "convert/formats.h"
#include "convert/groupcommitwriter.h"
#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace norvale {

// The CrossBow text of a puzzle: title, empty line, "Grid" with one line of
// "B"/"W" per row, then "Across" and "Down" with one "NUMBER CLUE" line per
// word, NUMBER as the walk numbers its first square (CrossBow numbers the
// grid from its black squares), else the record's. Every line ends in CR LF;
// texts are UTF-8 as the record holds them.
QByteArray crossBowText(const Puzzle &puzzle);

// The plain-text solution: "TITLE, Solution", an empty line, then each row
// as three-character groups ("X  ", or "-  " for a black square); a rebus
// square's group is its whole answer and two spaces. UTF-8 throughout: a
// square's Windows-1252 letter is converted like every other text. Only for
// a puzzle whose solution is known.
QByteArray solutionText(const Puzzle &puzzle);

// Why a puzzle has no CrossBow form, or an empty text when it has one: the
// CrossBow grid knows black and white squares only, so a barred grid's words
// cannot be told apart in it.
QString noCrossBowForm(const Puzzle &puzzle);

// Output names: the puzzle file's own name followed by ".txt" or ".sol.txt".
QString crossBowFileName(const Puzzle &puzzle);
QString solutionFileName(const Puzzle &puzzle);

// Why the letters of a readable puzzle are not known: "the file has no
// solution" or "the solution is locked".
QString unknownSolution(const Puzzle &puzzle);

// What converting one puzzle tells, and the names it may not write.
class ConversionObserver {
public:
    virtual ~ConversionObserver() = default;
    // A file of the puzzle that is not written, and why ("a barred grid has
    // no .puz form; no .puz file written").
    virtual void notWritten(const QString & /*why*/) {}
    // A line on what a file written loses ("daily.puz: the .puz form has no
    // shading (12 squares)").
    virtual void losses(const QString & /*line*/) {}
    // Why no file of this name may be written, or an empty text.
    virtual QString forbidden(const QString & /*name*/, OutputFormat /*format*/) { return {}; }
};

// Writes the puzzle in each of the formats, in their order, then, when
// withSolution is set, the solution file (whatever the formats); each file
// composed whole and handed to out, which names them when its group is
// committed. A format the puzzle has no form in, a forbidden name and an
// unknown solution write nothing and are told to the observer, and so is
// what each file written loses. Stops at the first file that cannot be
// written; a file added before it stays pending.
std::optional<WriteError> convertPuzzle(const Puzzle &puzzle, GroupCommitWriter &out,
                                        const OutputFormats &formats, bool withSolution,
                                        ConversionObserver &observer);

// The CrossBow file and, when asked, the solution file (convertPuzzle for
// CrossBow alone, telling nothing).
std::optional<WriteError> MakeCrossBowPuzzle(const Puzzle &puzzle, GroupCommitWriter &out,
                                             bool withSolution);

// The same for one puzzle into destination, committed at once: the files
// appear complete or not at all, replacing existing files of those names.
std::optional<WriteError> MakeCrossBowPuzzle(const Puzzle &puzzle, const QString &destination,
                                             bool withSolution);

} // namespace norvale
