#pragma once

// Conversion: a puzzle written in the chosen formats, the CrossBow file and
// plain-text solution (crossbow.h), .puz (puzfile.h) and .ipuz (ipuzfile.h),
// with what each loses (formats.h: which formats, their names, the report's
// phrases), through the writer that puts a run's outputs on disk whole and
// durable (groupcommitwriter.h). Builds on puzzle/.

#include "convert/crossbow.h"
#include "convert/formats.h"
#include "convert/groupcommitwriter.h"
#include "puzzle/puzzle.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace norvale {

// Why the puzzle has no form in f (a barred grid as .puz or CrossBow, a
// grid over 255 squares a side as .puz), or an empty text.
QString noFormIn(const Puzzle &puzzle, OutputFormat f);

// What the file of format f loses of the puzzle; for a puzzle that has a
// form in f.
FormatLosses conversionLosses(const Puzzle &puzzle, OutputFormat f);

// The bytes of the puzzle in format f; for a puzzle that has a form in f.
// With losses, also what the file loses, as conversionLosses gives it,
// worked out once with the bytes.
QByteArray convertedBytes(const Puzzle &puzzle, OutputFormat f, FormatLosses *losses = nullptr);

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
