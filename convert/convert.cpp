#include "convert.h"

#include "convert/ipuzfile.h"
#include "convert/puzfile.h"

namespace norvale {

QString noFormIn(const Puzzle &p, OutputFormat f)
{
    switch (f) {
    case OutputFormat::CrossBow:
        return noCrossBowForm(p);
    case OutputFormat::Puz:
        return noPuzForm(p);
    case OutputFormat::Ipuz:
        return noIpuzForm(p);
    }
    return {};
}

FormatLosses conversionLosses(const Puzzle &p, OutputFormat f)
{
    switch (f) {
    case OutputFormat::CrossBow:
        return crossBowLosses(p);
    case OutputFormat::Puz:
        return puzLosses(p);
    case OutputFormat::Ipuz:
        return ipuzLosses(p);
    }
    return {};
}

namespace {

// The bytes of the puzzle in format f, on the walk set against its words.
QByteArray convertedBytes(const Puzzle &p, OutputFormat f, const WordMatch &words,
                          FormatLosses *losses)
{
    switch (f) {
    case OutputFormat::CrossBow:
        if (losses)
            *losses = crossBowLosses(p, words);
        return crossBowText(p, words);
    case OutputFormat::Puz:
        return puzBytes(p, words, losses);
    case OutputFormat::Ipuz:
        return ipuzBytes(p, words, losses);
    }
    return {};
}

// The walk over blocks and bars, set against the record's words: a grid
// with bars has only an .ipuz form, so this is the walk of every format the
// puzzle has a form in.
WordMatch walkOf(const Puzzle &p)
{
    return matchWords(p, true);
}

} // namespace

QByteArray convertedBytes(const Puzzle &p, OutputFormat f, FormatLosses *losses)
{
    return convertedBytes(p, f, walkOf(p), losses);
}

std::optional<WriteError> convertPuzzle(const Puzzle &puzzle, GroupCommitWriter &out,
                                        const OutputFormats &formats, bool withSolution,
                                        ConversionObserver &observer)
{
    // The walk is worked out once for all the files written of the puzzle.
    std::optional<WordMatch> words;
    for (const OutputFormat f : formats.list()) {
        if (const QString why = noFormIn(puzzle, f); !why.isEmpty()) {
            observer.notWritten(why);
            continue;
        }
        const QString name = outputFileName(puzzle, f);
        if (const QString why = observer.forbidden(name, f); !why.isEmpty()) {
            observer.notWritten(why);
            continue;
        }
        if (!words)
            words = walkOf(puzzle);
        FormatLosses losses;
        if (auto error = out.add(name, convertedBytes(puzzle, f, *words, &losses)))
            return error;
        for (const QString &line : losses.lines(name, f))
            observer.losses(line);
    }
    if (!withSolution)
        return std::nullopt;
    // Letters that are not known are not written as if they were.
    if (!puzzle.solutionKnown) {
        observer.notWritten(unknownSolution(puzzle) + QStringLiteral("; no solution file written"));
        return std::nullopt;
    }
    const QString name = solutionFileName(puzzle);
    if (const QString why = observer.forbidden(name, OutputFormat::CrossBow); !why.isEmpty()) {
        observer.notWritten(why);
        return std::nullopt;
    }
    return out.add(name, solutionText(puzzle));
}

std::optional<WriteError> MakeCrossBowPuzzle(const Puzzle &puzzle, GroupCommitWriter &out,
                                             bool withSolution)
{
    ConversionObserver silent;
    return convertPuzzle(puzzle, out, OutputFormats{}, withSolution, silent);
}

std::optional<WriteError> MakeCrossBowPuzzle(const Puzzle &puzzle, const QString &destination,
                                             bool withSolution)
{
    GroupCommitWriter out(destination);
    const std::optional<WriteError> error = MakeCrossBowPuzzle(puzzle, out, withSolution);
    const std::optional<WriteError> committed = out.commit();
    return error ? error : committed;
}

} // namespace norvale
