#pragma once

// What the .puz and .ipuz writers must do with every record a reader
// gives: write a file that Norvale's reader takes, and that reads back into
// the same record save for what the conversion's report names. The writing
// targets (NAME_write) check it on what their reader (NAME) accepts, from
// the same seeds: writing and reading back twice is dearer than reading by
// far, and in a target of its own it leaves the reader targets their speed.
// The tests use the same comparison on the test files.
#include "convert/convert.h"
#include "convert/formats.h"
#include "convert/wordmatch.h"
#include "puzzle/anyreader.h"
#include "puzzle/cp1252.h"

#include <QSet>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace norvale::fuzz {

namespace detail {

// Texts as an HTML reader takes them: white space at the ends and line
// breaks are no part of an ipuz text.
inline QString htmlRead(const QString &text)
{
    return text.simplified();
}

inline QStringList htmlRead(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out.append(htmlRead(t));
    return out;
}

// Each square's answer: "." for a black square (also one stored as ":"),
// a rebus square's whole answer, else its letter; as an HTML reader takes
// it for ipuz.
inline QStringList answers(const Puzzle &p, bool ipuz)
{
    QStringList out;
    for (qsizetype i = 0; i < p.gridBytes.size(); ++i) {
        const char b = p.gridBytes.at(i);
        const QString rebus = p.rebusCells.isEmpty() ? QString() : p.rebusCells.at(i);
        QString answer = Puzzle::isBlackByte(b) ? u"."_qs
                         : rebus.isEmpty() ? QString(windows1252Char(static_cast<unsigned char>(b)))
                                           : rebus;
        out.append(ipuz ? htmlRead(answer) : answer);
    }
    return out;
}

// The extra clue lists in their order, each its title, labels and texts as
// an HTML reader takes them; a list whose title an earlier one has is not
// written.
inline QList<QStringList> extraLists(const Puzzle &p)
{
    QList<QStringList> out;
    QSet<QString> titles;
    for (const Puzzle::ClueSection &s : p.extraSections) {
        if (titles.contains(s.title))
            continue;
        titles.insert(s.title);
        out.append(QStringList{htmlRead(s.title)} + htmlRead(s.labels) + htmlRead(s.texts));
    }
    return out;
}

// The black squares.
inline QList<bool> blocks(const Puzzle &p)
{
    QList<bool> out;
    for (const char b : p.gridBytes)
        out.append(Puzzle::isBlackByte(b));
    return out;
}

} // namespace detail

// The first way in which back, read from a file of format f written from
// source, differs from source beyond what losses name; an empty text when
// it does not.
inline QString roundTripDifference(const Puzzle &source, const Puzzle &back, OutputFormat f,
                                   const FormatLosses &losses)
{
    const bool ipuz = f == OutputFormat::Ipuz;
    const auto text = [&](const QString &t) { return ipuz ? detail::htmlRead(t) : t; };
    if (back.width != source.width || back.height != source.height)
        return QStringLiteral("the size");
    if (detail::blocks(back) != detail::blocks(source))
        return QStringLiteral("the black squares");
    if (back.solutionKnown != source.solutionKnown)
        return QStringLiteral("whether the solution is known");
    // The letters, where the file can hold them all; a locked solution's
    // scrambled letters stay as they were in a .puz file.
    if ((source.solutionKnown || f == OutputFormat::Puz) && !losses.lettersAltered &&
        detail::answers(back, ipuz) != detail::answers(source, ipuz))
        return QStringLiteral("the letters");
    if (back.isDiagramless() != source.isDiagramless())
        return QStringLiteral("the puzzle type");
    if (back.circleCells != source.circleCells)
        return QStringLiteral("the circles");
    // A .puz file writes omitted squares as black ones, and says so.
    if (back.omittedCells != source.omittedCells &&
        (ipuz || !losses.changed.contains(omittedPhrase(source))))
        return QStringLiteral("the omitted squares");
    if (!losses.textsAltered) {
        if (text(back.puz_title) != text(source.puz_title) ||
            text(back.author) != text(source.author) ||
            text(back.copyright) != text(source.copyright))
            return QStringLiteral("the title, author or copyright");
        if (text(back.notes) != text(source.notes))
            return QStringLiteral("the notes");
    }
    // The words, clues and numbers, where the report names none of them:
    // each word of the record is a word of the file read back, on the same
    // squares, with the same number and clue. (A .puz file holds every word
    // of the grid; those the record has not are written without a clue.)
    const WordMatch words = matchWords(source, ipuz);
    // Words the file cannot hold as they are, the report names.
    if (!losses.wordsAltered && (ipuz || wordLosses(words).isEmpty())) {
        if (back.numgridCells != source.numgridCells)
            return QStringLiteral("the numbers");
        for (const bool down : {false, true}) {
            const QList<Puzzle::Span> &spans = down ? source.span_d : source.span_a;
            const QList<Puzzle::Span> &backSpans = down ? back.span_d : back.span_a;
            for (qsizetype i = 0; i < spans.size(); ++i) {
                const qsizetype j = backSpans.indexOf(spans.at(i));
                if (j < 0)
                    return QStringLiteral("the words");
                if ((down ? back.num_d : back.num_a).value(j) !=
                    (down ? source.num_d : source.num_a).value(i))
                    return QStringLiteral("the numbers of the words");
                if (!losses.textsAltered &&
                    text((down ? back.clue_d : back.clue_a).value(j)) !=
                        text((down ? source.clue_d : source.clue_a).value(i)))
                    return QStringLiteral("the clues");
            }
        }
    }
    if (ipuz) {
        if (back.barCells != source.barCells || back.shadeCells != source.shadeCells)
            return QStringLiteral("the bars or shading");
        // An .ipuz file holds the record's words, no more, in their order.
        if (!losses.wordsAltered && (back.span_a != source.span_a || back.span_d != source.span_d))
            return QStringLiteral("the words or their order");
        if (!losses.wordsAltered &&
            (back.label_a != source.label_a || back.label_d != source.label_d ||
             back.links_a != source.links_a || back.links_d != source.links_d))
            return QStringLiteral("the labels or linked clues");
        if (detail::extraLists(back) != detail::extraLists(source))
            return QStringLiteral("the extra clue lists");
    }
    if (!source.solutionKnown && source.solutionState == Puzzle::kSolutionLocked &&
        f == OutputFormat::Puz && back.scrambledChecksum != source.scrambledChecksum)
        return QStringLiteral("the lock");
    return {};
}

// Writes the record in .puz and .ipuz and reads each back: a format that
// holds no form of it says why; every file written is read by Norvale's
// reader, and gives back the record save for what the report names.
inline void checkWriters(const Puzzle &p)
{
    for (const OutputFormat f : {OutputFormat::Puz, OutputFormat::Ipuz}) {
        if (!noFormIn(p, f).isEmpty()) {
            // Only a barred grid, or one over 255 squares a side, has no
            // .puz form; only a grid without squares has no .ipuz form.
            const bool refusable = f == OutputFormat::Puz
                                       ? p.isBarred() || p.width > 255 || p.height > 255
                                       : p.width < 1 || p.height < 1;
            if (!refusable)
                std::abort();
            continue;
        }
        const FormatLosses losses = conversionLosses(p, f);
        const ReadResult back = readAnyPuzzle(convertedBytes(p, f), p.CurrentFileName);
        if (!back.ok()) {
            std::fprintf(stderr, "%s refused: %s\n", qPrintable(formatName(f)),
                         qPrintable(back.error));
            std::abort();
        }
        const QString difference = roundTripDifference(p, *back.puzzle, f, losses);
        if (!difference.isEmpty()) {
            std::fprintf(stderr, "%s changed %s\n", qPrintable(formatName(f)),
                         qPrintable(difference));
            std::abort();
        }
    }
}

inline void checkWrittenIfRead(const ReadResult &result)
{
    if (result.ok())
        checkWriters(*result.puzzle);
}

} // namespace norvale::fuzz
