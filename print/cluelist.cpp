// The clue list of a puzzle page: its entries from the puzzle's texts, and
// their setting at any size and column width from one measuring.
#include "cluelist.h"

#include <QStringList>

#include <cmath>
#include <memory>

namespace norvale::layout {

namespace {

// The least lines of texts whose words' widths (sorted) are these, in
// lines where a unit of the words' width takes perUnit of a line: one a
// text, or as many as its words fill. A word broken inside may measure a
// hair less in pieces.
double leastLines(const std::vector<double> &widths, double perUnit)
{
    constexpr double kSlack = 0.01;
    const auto longer = std::upper_bound(widths.begin(), widths.end(), (1 + kSlack) / perUnit);
    double lines = double(longer - widths.begin());
    for (auto it = longer; it != widths.end(); ++it)
        lines += std::ceil(*it * perUnit - kSlack);
    return lines;
}

// The beginning of a line that leaves room for "…" after it within the
// width: up to the end of its last word that allows it (without the spaces
// and commas there), or, when not even its first word does, as many
// characters as fit, at least one.
LineSpan cutForEllipsis(const QString &text, const LineSpan &line, double width, double scale,
                        const MeasureText &measure, double ellipsis)
{
    const double room = width - ellipsis * scale;
    const QStringView whole = QStringView(text).mid(line.from, line.to - line.from);
    for (qsizetype end = whole.size(); end > 0; --end) {
        if (whole.at(end - 1) == u' ' || (end < whole.size() && whole.at(end) != u' '))
            continue;
        qsizetype kept = end;
        while (kept > 0 && (whole.at(kept - 1) == u' ' || whole.at(kept - 1) == u','))
            --kept;
        if (kept > 0 && measure(whole.first(kept)) * scale <= room)
            return {line.from, line.from + kept, true};
    }
    return {line.from, line.from + fittingPrefix(whole, room, scale, measure), true};
}

} // namespace

TextMeasure surfaceMeasure(const Surface &surface)
{
    const std::shared_ptr<Surface> regular = surface.measuringSurface();
    const std::shared_ptr<Surface> bold = surface.measuringSurface();
    for (auto *s : {regular.get(), bold.get()}) {
        s->TextFont(fontFamily());
        s->TextSize(kMeasureSize);
    }
    regular->Bold(false);
    bold->Bold(true);
    TextMeasure measure;
    measure.regular = [regular](QStringView piece) {
        return regular->StringWidth(piece.toString());
    };
    measure.bold = [bold](QStringView piece) { return bold->StringWidth(piece.toString()); };
    measure.ascent = regular->Ascent();
    measure.descent = regular->Descent();
    return measure;
}

QString oneParagraph(const QString &text)
{
    QString out = textLines(text).join(u' ');
    out.replace(u'\t', u' ');
    return out;
}

QList<Entry> clueEntries(const Puzzle &puzzle, const QString &wholeTitle)
{
    QList<Entry> entries;
    const auto gap = [&entries] {
        if (!entries.isEmpty() && entries.constLast().kind != Entry::Kind::Gap)
            entries.append({Entry::Kind::Gap, {}, {}});
    };
    const auto clues = [&entries](const QStringList &texts, const auto &label) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            entries.append({Entry::Kind::Clue, label(i), oneParagraph(texts.at(i))});
    };
    if (!wholeTitle.isEmpty()) {
        entries.append({Entry::Kind::Text, {}, wholeTitle});
        gap();
    }
    QStringList notes = textLines(puzzle.notes);
    while (!notes.isEmpty() && notes.constFirst().trimmed().isEmpty())
        notes.removeFirst();
    while (!notes.isEmpty() && notes.constLast().trimmed().isEmpty())
        notes.removeLast();
    if (!notes.isEmpty()) {
        entries.append({Entry::Kind::Heading, {}, QStringLiteral("Notes")});
        for (const QString &line : std::as_const(notes)) {
            if (line.trimmed().isEmpty())
                gap();
            else
                entries.append({Entry::Kind::Text, {}, oneParagraph(line)});
        }
        gap();
    }
    entries.append({Entry::Kind::Heading, {}, QStringLiteral("Across Clues")});
    clues(puzzle.clue_a, [&puzzle](qsizetype i) { return puzzle.acrossLabel(i); });
    gap();
    entries.append({Entry::Kind::Heading, {}, QStringLiteral("Down Clues")});
    clues(puzzle.clue_d, [&puzzle](qsizetype i) { return puzzle.downLabel(i); });
    for (const Puzzle::ClueSection &section : puzzle.extraSections) {
        gap();
        entries.append({Entry::Kind::Heading, {}, oneParagraph(section.title)});
        clues(section.texts, [&section](qsizetype i) { return section.labels.value(i); });
    }
    return entries;
}

ClueSetter::ClueSetter(const TextMeasure &measure, const QList<Entry> &entries)
    : m_entries(entries), m_measure(measure)
{
    // Clue lines are set a font's height apart (ascent and descent, without
    // the face's extra leading): the list is dense, and the gaps between
    // its sections give it air.
    m_lineSpacing = (measure.ascent + measure.descent) / kMeasureSize;
    m_ascent = measure.ascent / kMeasureSize;
    for (const Entry &entry : entries) {
        const bool bold = entry.kind == Entry::Kind::Heading;
        m_words.append(splitWords(entry.text, bold ? measure.bold : measure.regular));
        double words = 0;
        for (const Word &word : std::as_const(m_words.constLast().words))
            words += word.width;
        if (entry.kind == Entry::Kind::Clue) {
            m_clueWordWidths.push_back(words);
            m_clueWords += words;
        } else if (entry.kind != Entry::Kind::Gap) {
            m_otherWordWidths.push_back(words);
            m_headings += bold ? 1 : 0;
        }
        const double label = entry.label.isEmpty() ? 0.0 : measure.bold(entry.label);
        m_labelWidths.append(label);
        m_widestLabel = std::max(m_widestLabel, label);
    }
    std::sort(m_clueWordWidths.begin(), m_clueWordWidths.end());
    std::sort(m_otherWordWidths.begin(), m_otherWordWidths.end());
    m_ellipsisWidth = measure.bold(u"\u2026");
}

ClueSetter::Set ClueSetter::set(double size, int width, bool keepLines) const
{
    Set out;
    out.size = size;
    out.width = width;
    out.lineSpacing = m_lineSpacing * size;
    out.ascent = m_ascent * size;
    const double scale = size / kMeasureSize;
    const double numberGap = numberGapOf(size);
    out.numberWidth = numberWidthOf(size, width);
    out.textIndent = out.numberWidth + numberGap;
    out.heights.reserve(m_entries.size());
    out.lineCounts.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.kind == Entry::Kind::Gap) {
            out.heights.append(gapHeight(out));
            out.lineCounts.append(0);
            if (keepLines)
                out.lines.append(QList<LineSpan>());
            continue;
        }
        double first = width;
        double rest = width;
        if (entry.kind == Entry::Kind::Clue) {
            first = width - firstIndent(out, i);
            rest = width - out.textIndent;
        }
        const bool bold = entry.kind == Entry::Kind::Heading;
        QList<LineSpan> lines =
            wrapWords(m_words.at(i), first, rest, scale, bold ? m_measure.bold : m_measure.regular);
        // A heading is a title: a file's may be of any length, and no
        // column must have to hold more than its first lines.
        if (bold && lines.size() > kHeadingLines) {
            lines.resize(kHeadingLines);
            lines.last() = cutForEllipsis(entry.text, lines.constLast(), width, scale,
                                          m_measure.bold, m_ellipsisWidth);
        }
        // A clue without a text still shows its number.
        const int count = std::max<int>(1, int(lines.size()));
        out.lineCounts.append(count);
        out.heights.append(count * out.lineSpacing + (bold ? headingSpace(out) : 0.0));
        if (keepLines)
            out.lines.append(std::move(lines));
    }
    return out;
}

double ClueSetter::leastHeight(double size, int width) const
{
    const double scale = size / kMeasureSize;
    const double lines = leastLines(m_clueWordWidths, scale / clueRoom(size, width)) +
                         leastLines(m_otherWordWidths, scale / width);
    const double spacing = m_lineSpacing * size;
    return lines * spacing + m_headings * kHeadingSpace * spacing;
}

} // namespace norvale::layout
