#pragma once

// The clue list of a puzzle page and its setting: the entries made from the
// puzzle's texts (the whole title when the title line was cut, the notes,
// the across and down clues and further lists, each part under its
// heading), measured once by a TextMeasure and set from there at any type
// size and column width. No surface is needed: the measure is the one rule
// of text widths, taken from a surface by surfaceMeasure or made by hand.

#include "layout.h"
#include "layoutsupport.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace norvale::layout {

// Clue sizes are tried this many points apart, from kMaxClueSize down.
inline constexpr double kStepPoints = 0.25;
inline constexpr double kEpsilon = 1e-6;

// The widths of the clue list's texts and the face's height, all at
// kMeasureSize units: a piece of one line in plain and in bold type, and
// the plain face's ascent and descent. Widths at other sizes are these
// scaled.
inline constexpr double kMeasureSize = 256;
struct TextMeasure {
    MeasureText regular;
    MeasureText bold;
    double ascent = 0;
    double descent = 0;
};

// The measure of a surface: its measuring surfaces at kMeasureSize in the
// page's font, which the result keeps alive.
TextMeasure surfaceMeasure(const Surface &surface);

// One entry of the clue list.
struct Entry {
    enum class Kind { Heading, Clue, Text, Gap };
    Kind kind = Kind::Text;
    QString label; // Clue: its number or label, bold in the number column
    QString text;
};

// A clue is one paragraph: the line breaks a file may carry are spaces.
QString oneParagraph(const QString &text);

// The clue list: the whole title when the title line had to be cut (else
// wholeTitle is empty), the notes (a heading and their paragraphs) when the
// puzzle has any, the across and the down clues under their headings, and
// further clue lists under their titles; a gap between the parts.
QList<Entry> clueEntries(const Puzzle &puzzle, const QString &wholeTitle);

// The clue list measured once and set from there at any size and column
// width by scaling: the words of every entry (headings in bold) and every
// label's width (bold).
class ClueSetter {
public:
    ClueSetter(const TextMeasure &measure, const QList<Entry> &entries);

    // The entries set at a size in columns of a width.
    struct Set {
        double size = 0;
        int width = 0;
        double lineSpacing = 0;
        double ascent = 0;
        double numberWidth = 0; // the number column, labels right-aligned in it
        double textIndent = 0;  // where a clue's text begins
        QList<double> heights;
        QList<int> lineCounts;
        QList<QList<LineSpan>> lines; // kept only when asked for
    };

    Set set(double size, int width, bool keepLines) const;

    // The widest a label may be: one wider than its number column pushes
    // its clue's first line to the right, up to three fifths of the column;
    // past that (no published label is) it is cut.
    static double labelRoom(const Set &set)
    {
        return std::max(set.numberWidth, 0.6 * set.width - (set.textIndent - set.numberWidth));
    }

    // Where a clue's first line begins: after its label, which may be wider
    // than the number column.
    double firstIndent(const Set &set, qsizetype i) const
    {
        return std::max(set.textIndent,
                        std::min(labelWidth(i, set.size), labelRoom(set)) + numberGapOf(set.size));
    }

    // A heading takes at most this many lines, the last cut with "…" when
    // the heading is longer.
    static constexpr int kHeadingLines = 2;

    static double gapHeight(const Set &set) { return 0.6 * set.lineSpacing; }
    // The space under a heading, in lines.
    static constexpr double kHeadingSpace = 0.25;
    static double headingSpace(const Set &set) { return kHeadingSpace * set.lineSpacing; }

    // The width a clue's lines have in a column of a width: all of it but
    // the number column and its gap.
    double clueRoom(double size, int width) const
    {
        return width - numberWidthOf(size, width) - numberGapOf(size);
    }

    // Lower bounds on what the entries need at a size, cheap enough to pass
    // over a layout before its clues are wrapped: each entry takes at least
    // one line and as many as its words' widths fill, wherever the breaks
    // fall. leastHeight: the sum of the entries' heights (gaps left out) in
    // columns of the width. leastArea: the clues' lines' widths times their
    // spacing, which columns of heights h and clue rooms r can only hold
    // when the sum of h times r is as large.
    double leastHeight(double size, int width) const;
    double leastArea(double size) const
    {
        return 0.99 * m_clueWords * size / kMeasureSize * m_lineSpacing * size;
    }

    const QList<Entry> &entries() const { return m_entries; }
    double labelWidth(qsizetype i, double size) const
    {
        return m_labelWidths.at(i) * size / kMeasureSize;
    }

private:
    double numberWidthOf(double size, int width) const
    {
        return std::min(m_widestLabel * size / kMeasureSize, 0.4 * width);
    }
    static double numberGapOf(double size) { return 0.4 * size; }

    QList<Entry> m_entries;
    TextMeasure m_measure;
    double m_lineSpacing = 1;
    double m_ascent = 0.8;
    QList<Words> m_words;
    QList<double> m_labelWidths;
    // The widths of each clue's words (spaces left out), and of the other
    // entries' but the gaps, sorted; the clues' sum; the headings.
    std::vector<double> m_clueWordWidths;
    std::vector<double> m_otherWordWidths;
    double m_clueWords = 0;
    int m_headings = 0;
    double m_widestLabel = 0;
    double m_ellipsisWidth = 0; // bold
};

// The clue list set at one size in the column widths a layout asks for,
// each width set once.
class SetCache {
public:
    SetCache(const ClueSetter &setter, double size, bool keepLines)
        : m_setter(setter), m_size(size), m_keepLines(keepLines)
    {
    }

    const ClueSetter::Set &at(int width)
    {
        for (const ClueSetter::Set &set : m_sets) {
            if (set.width == width)
                return set;
        }
        return m_sets.emplace_back(m_setter.set(m_size, width, m_keepLines));
    }

    double size() const { return m_size; }
    const ClueSetter &setter() const { return m_setter; }

    // ClueSetter::leastHeight at this size, each width worked out once.
    double leastHeight(int width)
    {
        for (const auto &[known, height] : m_leastHeights) {
            if (known == width)
                return height;
        }
        return m_leastHeights.emplace_back(width, m_setter.leastHeight(m_size, width)).second;
    }

private:
    const ClueSetter &m_setter;
    double m_size = 0;
    bool m_keepLines = false;
    std::deque<ClueSetter::Set> m_sets; // references stay valid as it grows
    std::vector<std::pair<int, double>> m_leastHeights;
};

} // namespace norvale::layout
