#pragma once

// What every reader's result must satisfy, whatever its input: a refusal
// gives a reason; a record's parts agree with each other, and it converts
// to CrossBow text. (Whether it is written as .puz and .ipuz and read back
// whole is the writing targets' check, writer_checks.h.)
#include "convert/convert.h"
#include "puzzle/gridparts.h"
#include "puzzle/numbering.h"
#include "puzzle/reader.h"

#include <QSet>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>

namespace norvale::fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes); // decoded for the error state
    return !utf8.hasError();
}

// No text holds a control character but the line breaks it may hold.
inline void checkTexts(const Puzzle &p)
{
    const auto clean = [](const QString &text) {
        for (const QChar ch : text)
            check(ch.unicode() >= 0x20 || ch == u'\n' || ch == u'\r');
    };
    for (const QString *text : {&p.puz_title, &p.author, &p.copyright, &p.notes})
        clean(*text);
    for (const QStringList *list : {&p.clue_a, &p.clue_d, &p.label_a, &p.label_d}) {
        for (const QString &text : *list)
            clean(text);
    }
    for (const Puzzle::ClueSection &section : p.extraSections) {
        clean(section.title);
        for (const QString &text : section.labels + section.texts)
            clean(text);
    }
}

// Labels, where there are any, stand beside the numbers, and none is simply
// its number; no clue is printed under a bogus "0". The further words of a
// linked clue are words of the record.
inline void checkLabels(const Puzzle &p, bool down)
{
    const QStringList &labels = down ? p.label_d : p.label_a;
    const QList<qint32> &numbers = down ? p.num_d : p.num_a;
    const QList<QList<Puzzle::WordId>> &links = down ? p.links_d : p.links_a;
    check(labels.isEmpty() || labels.size() == numbers.size());
    check(links.isEmpty() || links.size() == numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        check(labels.value(i).isEmpty() || labels.at(i) != QString::number(numbers.at(i)));
        const QString shown = down ? p.downLabel(i) : p.acrossLabel(i);
        check(shown != u"0"_qs && (!shown.isEmpty() || numbers.at(i) == 0));
        for (const Puzzle::WordId &w : links.value(i))
            check(w.index >= 0 && w.index < (w.down ? p.num_d : p.num_a).size());
    }
}

// Bars only between two white squares inside the grid, on both of them;
// shades only on white squares, as qRgb colours.
inline void checkBarsAndShades(const Puzzle &p)
{
    const qsizetype cells = p.gridBytes.size();
    check(p.barCells.isEmpty() || p.barCells.size() == cells);
    check(p.shadeCells.isEmpty() || p.shadeCells.size() == cells);
    check(p.barCells.isEmpty() || p.isBarred());
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            const quint8 bars = p.bars(c, r);
            check(bars <= 0xF);
            const auto barredTo = [&](quint8 bit, int nc, int nr, quint8 opposite) {
                if (!(bars & bit))
                    return;
                check(nc >= 1 && nr >= 1 && nc <= p.width && nr <= p.height);
                check(!p.isBlack(c, r) && !p.isBlack(nc, nr) && (p.bars(nc, nr) & opposite));
            };
            barredTo(Puzzle::kBarTop, c, r - 1, Puzzle::kBarBottom);
            barredTo(Puzzle::kBarRight, c + 1, r, Puzzle::kBarLeft);
            barredTo(Puzzle::kBarBottom, c, r + 1, Puzzle::kBarTop);
            barredTo(Puzzle::kBarLeft, c - 1, r, Puzzle::kBarRight);
            const quint32 shade = p.shade(c, r);
            check(shade == 0 || (!p.isBlack(c, r) && (shade >> 24) == 0xFF));
        }
    }
}

// Every word lies on white squares of the grid, in a straight line, and
// has the number printed in its first square, if any is.
inline void checkSpans(const Puzzle &p, const QList<Puzzle::Span> &spans,
                       const QList<qint32> &numbers, bool down)
{
    const qsizetype step = down ? p.width : 1;
    check(spans.size() == numbers.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Puzzle::Span &s = spans.at(i);
        check(s.length >= 1 && s.start >= 0);
        const qsizetype last = s.start + (s.length - 1) * step;
        check(last < p.gridBytes.size());
        // An across word stays in its row.
        check(down || s.start / p.width == last / p.width);
        for (qsizetype k = 0; k < s.length; ++k)
            check(!Puzzle::isBlackByte(p.gridBytes.at(s.start + k * step)));
        const qint32 printed = p.numgridCells.at(s.start);
        check(numbers.at(i) >= 0 && (printed == 0 || printed == numbers.at(i)));
    }
}

inline void checkResult(const ReadResult &result)
{
    if (!result.ok()) {
        check(!result.error.isEmpty());
        return;
    }
    const Puzzle &p = *result.puzzle;
    check(p.num_a.size() == p.clue_a.size());
    check(p.num_d.size() == p.clue_d.size());
    checkSpans(p, p.span_a, p.num_a, false);
    checkSpans(p, p.span_d, p.num_d, true);
    check(p.gridBytes.size() == qsizetype(p.width) * p.height);
    check(p.numgridCells.size() == p.gridBytes.size());
    check(p.circleCells.isEmpty() || p.circleCells.size() == p.gridBytes.size());
    check(p.omittedCells.isEmpty() || p.omittedCells.size() == p.gridBytes.size());
    check(p.rebusCells.isEmpty() || p.rebusCells.size() == p.gridBytes.size());
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c)
            check(p.isBlack(c, r) == (p.numgrid(c, r) == -1) && p.numgrid(c, r) >= -1);
    }

    // Circles and rebus answers only on white squares; omitted squares are
    // black ones.
    const qsizetype cells = p.gridBytes.size();
    for (qsizetype i = 0; i < cells; ++i) {
        const bool black = Puzzle::isBlackByte(p.gridBytes.at(i));
        check(p.omittedCells.isEmpty() || black || !p.omittedCells.at(i));
        check(p.circleCells.isEmpty() || !black || !p.circleCells.at(i));
        check(p.rebusCells.isEmpty() || !black || p.rebusCells.at(i).isEmpty());
    }
    checkLabels(p, false);
    checkLabels(p, true);
    checkTexts(p);
    checkBarsAndShades(p);
    for (const Puzzle::ClueSection &section : p.extraSections)
        check(section.labels.size() == section.texts.size());

    // Whatever is read converts into valid UTF-8; a barred grid has no
    // CrossBow form.
    check(noCrossBowForm(p).isEmpty() != p.isBarred());
    check(isUtf8(crossBowText(p)));
    if (p.solutionKnown)
        check(isUtf8(solutionText(p)));

    // Notes longer than a text field are cut, with an ellipsis.
    check(p.notes.size() <= kMaxTextFieldBytes + 1);

    // A file without a solution is never known; a locked one is either
    // opened to letters A-Z with a four-digit key, or unknown.
    if (p.solutionState == Puzzle::kSolutionAbsent)
        check(!p.solutionKnown);
    if (p.solutionState != Puzzle::kSolutionLocked || !p.solutionKnown) {
        check(p.unlockKey == 0);
    } else {
        check(p.unlockKey >= 1000 && p.unlockKey <= 9999);
        for (const char b : p.gridBytes)
            check(Puzzle::isBlackByte(b) || (b >= 'A' && b <= 'Z'));
    }
}

} // namespace norvale::fuzz
