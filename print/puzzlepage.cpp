#include "layout.h"
#include "layoutsupport.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace norvale {

namespace {

// Clue sizes are tried this many points apart, from kMaxClueSize down.
constexpr double kStepPoints = 0.25;
// A one-page puzzle's grid has cells at least a fifth of an inch wide,
// when the page lets it.
constexpr double kMinCellPoints = 14.4;
// Cells are never larger than half an inch: a small grid has room to spare.
constexpr double kMaxCellPoints = 36;
// The foot of every page (copyright, file name) and the head of clue pages.
constexpr double kFootPoints = 7;
constexpr double kFootSmallestPoints = 5;
constexpr double kHeadPoints = 9;
// A title is set smaller down to this size before it is cut.
constexpr double kTitleSmallestPoints = 8;
// A clue column is at least this many clue sizes wide, and a page has at
// most kMaxColumns of them.
constexpr double kMinColumnEms = 11;
constexpr int kMaxColumns = 8;
// Words are measured once at this size, and their widths scaled.
constexpr double kReferenceSize = 256;
constexpr double kEpsilon = 1e-6;

// One entry of the clue list.
struct Entry {
    enum class Kind { Heading, Clue, Text, Gap };
    Kind kind = Kind::Text;
    QString label; // Clue: its number or label, bold in the number column
    QString text;
};

// A clue is one paragraph: the line breaks a file may carry are spaces.
QString oneParagraph(const QString &text)
{
    QString out = layout::textLines(text).join(u' ');
    out.replace(u'\t', u' ');
    return out;
}

// The clue list: the whole title when the title line had to be cut, the
// notes (a heading and their paragraphs) when the puzzle has any, the
// across and the down clues under their headings, and further clue lists
// under their titles; a gap between the parts.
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
    QStringList notes = layout::textLines(puzzle.notes);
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

// The clue list measured once, at the reference size, and set from there at
// any size and column width by scaling: the words of every entry (headings
// in bold) and every label's width (bold).
class ClueSetter {
public:
    ClueSetter(const Surface &surface, const QList<Entry> &entries) : m_entries(entries)
    {
        m_regular = surface.measuringSurface();
        m_bold = surface.measuringSurface();
        for (auto *s : {m_regular.get(), m_bold.get()}) {
            s->TextFont(layout::fontFamily());
            s->TextSize(kReferenceSize);
        }
        m_regular->Bold(false);
        m_bold->Bold(true);
        m_measureRegular = layout::measureWith(*m_regular);
        m_measureBold = layout::measureWith(*m_bold);
        // Clue lines are set a font's height apart (ascent and descent,
        // without the face's extra leading): the list is dense, and the
        // gaps between its sections give it air.
        m_lineSpacing = (m_regular->Ascent() + m_regular->Descent()) / kReferenceSize;
        m_ascent = m_regular->Ascent() / kReferenceSize;
        for (const Entry &entry : entries) {
            const bool bold = entry.kind == Entry::Kind::Heading;
            m_words.append(layout::splitWords(entry.text, bold ? m_measureBold : m_measureRegular));
            double words = 0;
            for (const layout::Word &word : std::as_const(m_words.constLast().words))
                words += word.width;
            if (entry.kind == Entry::Kind::Clue) {
                m_clueWordWidths.push_back(words);
                m_clueWords += words;
            } else if (entry.kind != Entry::Kind::Gap) {
                m_otherWordWidths.push_back(words);
                m_headings += bold ? 1 : 0;
            }
            const double label = entry.label.isEmpty() ? 0.0 : m_measureBold(entry.label);
            m_labelWidths.append(label);
            m_widestLabel = std::max(m_widestLabel, label);
        }
        std::sort(m_clueWordWidths.begin(), m_clueWordWidths.end());
        std::sort(m_otherWordWidths.begin(), m_otherWordWidths.end());
    }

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
        QList<QList<layout::LineSpan>> lines; // kept only when asked for
    };

    Set set(double size, int width, bool keepLines) const
    {
        Set out;
        out.size = size;
        out.width = width;
        out.lineSpacing = m_lineSpacing * size;
        out.ascent = m_ascent * size;
        const double scale = size / kReferenceSize;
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
                    out.lines.append(QList<layout::LineSpan>());
                continue;
            }
            double first = width;
            double rest = width;
            if (entry.kind == Entry::Kind::Clue) {
                first = width - firstIndent(out, i);
                rest = width - out.textIndent;
            }
            const bool bold = entry.kind == Entry::Kind::Heading;
            QList<layout::LineSpan> lines = layout::wrapWords(
                m_words.at(i), first, rest, scale, bold ? m_measureBold : m_measureRegular);
            // A clue without a text still shows its number.
            const int count = std::max<int>(1, int(lines.size()));
            out.lineCounts.append(count);
            out.heights.append(count * out.lineSpacing + (bold ? headingSpace(out) : 0.0));
            if (keepLines)
                out.lines.append(std::move(lines));
        }
        return out;
    }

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
    double leastHeight(double size, int width) const
    {
        const double scale = size / kReferenceSize;
        const double lines = leastLines(m_clueWordWidths, scale / clueRoom(size, width)) +
                             leastLines(m_otherWordWidths, scale / width);
        const double spacing = m_lineSpacing * size;
        return lines * spacing + m_headings * kHeadingSpace * spacing;
    }
    double leastArea(double size) const
    {
        return 0.99 * m_clueWords * size / kReferenceSize * m_lineSpacing * size;
    }

    const QList<Entry> &entries() const { return m_entries; }
    double labelWidth(qsizetype i, double size) const
    {
        return m_labelWidths.at(i) * size / kReferenceSize;
    }

private:
    // The least lines of texts whose words' widths (sorted) are these, in
    // lines where a unit of the words' width takes perUnit of a line: one a
    // text, or as many as its words fill. A word broken inside may measure
    // a hair less in pieces.
    static double leastLines(const std::vector<double> &widths, double perUnit)
    {
        constexpr double kSlack = 0.01;
        const auto longer = std::upper_bound(widths.begin(), widths.end(), (1 + kSlack) / perUnit);
        double lines = double(longer - widths.begin());
        for (auto it = longer; it != widths.end(); ++it)
            lines += std::ceil(*it * perUnit - kSlack);
        return lines;
    }

    double numberWidthOf(double size, int width) const
    {
        return std::min(m_widestLabel * size / kReferenceSize, 0.4 * width);
    }
    static double numberGapOf(double size) { return 0.4 * size; }

    const QList<Entry> &m_entries;
    std::unique_ptr<Surface> m_regular;
    std::unique_ptr<Surface> m_bold;
    MeasureText m_measureRegular;
    MeasureText m_measureBold;
    double m_lineSpacing = 1;
    double m_ascent = 0.8;
    QList<layout::Words> m_words;
    QList<double> m_labelWidths;
    // The widths of each clue's words (spaces left out), and of the other
    // entries' but the gaps, sorted; the clues' sum; the headings.
    std::vector<double> m_clueWordWidths;
    std::vector<double> m_otherWordWidths;
    double m_clueWords = 0;
    int m_headings = 0;
    double m_widestLabel = 0;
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

// A clue column: its left edge, top, width, height and page (0-based within
// the puzzle).
struct Column {
    int x = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int page = 0;
};

// A run of an entry's lines placed in a column, its top y offset within the
// column.
struct Piece {
    qsizetype entry = 0;
    int firstLine = 0;
    int lineCount = 0;
    int column = 0;
    double y = 0;
};

struct Packing {
    QList<Piece> pieces;
    int columnsUsed = 0;
    int lastPage = 0;
};

using ColumnSource = std::function<std::optional<Column>(int)>;

// The columns of a list, in order.
ColumnSource listedColumns(const QList<Column> &columns)
{
    return [&columns](int k) -> std::optional<Column> {
        if (k < columns.size())
            return columns.at(k);
        return std::nullopt;
    };
}

// Fills the columns with the entries in order, each column's entries set at
// its width: an entry goes whole into the first column that has room for it
// below what is there; a heading goes together with the entry after it, and
// a gap that would begin a column is left out. A column too short for an
// entry that a full column could hold is passed over. An entry taller than a
// full column fails the packing, or, with split set, is broken between its
// lines (the columns then share one width, so that its lines stay as they
// were broken). Nullopt when the columns run out.
std::optional<Packing> pack(SetCache &sets, const ColumnSource &columnAt, double fullHeight,
                            bool split)
{
    const QList<Entry> &entries = sets.setter().entries();
    const qsizetype n = entries.size();
    Packing out;
    out.pieces.reserve(n);
    int k = 0;
    std::optional<Column> column = columnAt(0);
    const ClueSetter::Set *set = column ? &sets.at(column->width) : nullptr;
    double used = 0;
    bool empty = true;
    const auto nextColumn = [&] {
        column = columnAt(++k);
        if (column && column->width != set->width)
            set = &sets.at(column->width);
        used = 0;
        empty = true;
    };
    const auto kindOf = [&](qsizetype i) { return entries.at(i).kind; };
    qsizetype i = 0;
    int firstLine = 0; // of entry i, when an earlier column took its first lines
    while (i < n) {
        if (!column)
            return std::nullopt;
        if (empty && kindOf(i) == Entry::Kind::Gap) {
            ++i;
            continue;
        }
        qsizetype j = i;
        if (kindOf(i) == Entry::Kind::Heading && i + 1 < n &&
            (kindOf(i + 1) == Entry::Kind::Clue || kindOf(i + 1) == Entry::Kind::Text))
            j = i + 1;
        double unit = 0;
        for (qsizetype m = i; m <= j; ++m)
            unit += set->heights.at(m);
        unit -= firstLine * set->lineSpacing;
        if (used + unit <= column->height + kEpsilon) {
            for (qsizetype m = i; m <= j; ++m) {
                const int from = m == i ? firstLine : 0;
                out.pieces.append({m, from, set->lineCounts.at(m) - from, k, used});
                used += set->heights.at(m) - from * set->lineSpacing;
            }
            empty = false;
            out.columnsUsed = k + 1;
            out.lastPage = column->page;
            i = j + 1;
            firstLine = 0;
            continue;
        }
        if (!empty || column->height + kEpsilon < fullHeight) {
            nextColumn();
            continue;
        }
        // A full column cannot hold the entry: its lines go on from column
        // to column, the heading before it staying with its first line.
        if (!split)
            return std::nullopt;
        if (j > i) {
            out.pieces.append({i, 0, set->lineCounts.at(i), k, used});
            used += set->heights.at(i);
            i = j;
        }
        const int room = int(std::floor((column->height - used + kEpsilon) / set->lineSpacing));
        const int take = std::max(1, std::min(room, set->lineCounts.at(i) - firstLine));
        out.pieces.append({i, firstLine, take, k, used});
        out.columnsUsed = k + 1;
        out.lastPage = column->page;
        firstLine += take;
        if (firstLine >= set->lineCounts.at(i)) {
            ++i;
            firstLine = 0;
        }
        nextColumn();
    }
    return out;
}

// Whether the columns could hold the clue list at all, by the lower bounds
// of ClueSetter: true says that packing may succeed, false that it cannot.
bool mayHold(SetCache &sets, const QList<Column> &columns)
{
    const double size = sets.size();
    int widest = 0;
    double height = 0;
    double area = 0;
    for (const Column &column : columns) {
        widest = std::max(widest, column.width);
        height += column.height;
        area += column.height * sets.setter().clueRoom(size, column.width);
    }
    return sets.setter().leastArea(size) <= area + kEpsilon &&
           sets.leastHeight(widest) <= height + kEpsilon;
}

// Where the parts of a page go.
struct PageFrame {
    QRect area; // within kPaperMarginPoints of the paper's edge
    int bodyTop = 0;
    int bodyBottom = 0;

    int bodyHeight() const { return bodyBottom - bodyTop; }
};

struct Geometry {
    int cols = 0; // the grid's
    int rows = 0;
    bool gridAtBottom = false;
    double e = 1;
};

// How the clue columns of a one-page layout share the page with the grid.
enum class Plan {
    // Columns across the page, the grid over the rightmost ones it needs.
    Across,
    // Two zones: the strip left of the grid, its columns as high as the
    // grid; the page's width under (or above) the grid.
    StripAndAcross,
    // Two zones: the strip left of the grid, its columns as high as the
    // body; the grid's width under (or above) the grid.
    TallStripAndUnder,
};

// The clue columns of a one-page layout and the grid's cell size: `columns`
// columns of `width` across the page or under the grid, and in two zones
// `stripColumns` of `stripWidth` in the strip beside it.
struct Arrangement {
    Plan plan = Plan::Across;
    int stripColumns = 0;
    int stripWidth = 0;
    int columns = 0;
    int width = 0;
    int gap = 0;
    int cell = 0;

    int count() const { return stripColumns + columns; }
};

// A one-page layout: the clue size and the arrangement.
struct OnePage {
    double size = 0;
    Arrangement arrangement;
};

// The space between clue columns, and between the grid and the clues.
int columnGap(double size, double e)
{
    return whole(std::max(7 * e, 1.1 * size));
}
int gridGap(double size, double e)
{
    return whole(std::max(6 * e, 0.8 * size));
}

// The columns of a one-page arrangement, in reading order, and where the
// grid goes (top of the body or, with the grid at the bottom, its foot).
// Across the page: the grid takes the rightmost columns it needs (all of
// them when it is that wide, centred across the page then); the columns
// beside it run the full height of the body, those above or below it the
// rest. In two zones the grid is at the right: with a strip as high as the
// grid, the upper zone is read first; with a tall strip, the strip is read
// first, then the columns under (or above) the grid.
QList<Column> arrangeColumns(const PageFrame &frame, const Geometry &g, const Arrangement &a,
                             double size, QRect *grid)
{
    const int left = frame.area.left();
    const int width = frame.area.width();
    const int gridWidth = g.cols * a.cell;
    const int gridHeight = g.rows * a.cell;
    const int n = a.columns;
    const int t = a.width;
    int span = 1;
    while (span < n && span * t + (span - 1) * a.gap < gridWidth)
        ++span;
    const bool centred = a.plan == Plan::Across && span >= n;
    const int gridLeft = centred ? left + (width - gridWidth) / 2 : left + width - gridWidth;
    const int gridTop = g.gridAtBottom ? frame.bodyBottom - gridHeight : frame.bodyTop;
    if (grid)
        *grid = QRect(gridLeft, gridTop, gridWidth, gridHeight);
    const int beside = gridHeight > 0 ? gridHeight + gridGap(size, g.e) : 0;
    // add: count columns of width w from x on, as high as the body or, when
    // short, as the part of it under (or above) the grid. strip: the
    // strip's columns, from top down.
    QList<Column> columns;
    const auto add = [&](int count, int x, int w, bool short_) {
        const int top = short_ && !g.gridAtBottom ? frame.bodyTop + beside : frame.bodyTop;
        for (int c = 0; c < count; ++c)
            columns.append({x + c * (w + a.gap), top, w,
                            std::max(0, frame.bodyHeight() - (short_ ? beside : 0)), 0});
    };
    const auto strip = [&](int top, int height) {
        for (int c = 0; c < a.stripColumns; ++c)
            columns.append({left + c * (a.stripWidth + a.gap), top, a.stripWidth, height, 0});
    };
    switch (a.plan) {
    case Plan::Across:
        add(n - span, left, t, false);
        add(span, left + (n - span) * (t + a.gap), t, gridHeight > 0);
        break;
    case Plan::StripAndAcross:
        if (g.gridAtBottom)
            add(n, left, t, true);
        strip(gridTop, gridHeight);
        if (!g.gridAtBottom)
            add(n, left, t, true);
        break;
    case Plan::TallStripAndUnder:
        strip(frame.bodyTop, frame.bodyHeight());
        add(n, gridLeft, t, true);
        break;
    }
    return columns;
}

// The column width for n columns across a width at a clue size, or 0 when
// columns that many would be too narrow.
int columnWidth(int pageWidth, int n, int gap, double size)
{
    const int t = whole((pageWidth - (n - 1) * gap) / double(n));
    return t >= kMinColumnEms * size ? t : 0;
}

// The largest cell from low to high at which at(cell) gives an arrangement,
// by halving: the room for the clues shrinks as the grid grows (strictly
// for columns across the page, by and large for two zones, whose columns
// change width with the grid). Nullopt when there is none at low.
std::optional<Arrangement> largestCell(int low, int high,
                                       const std::function<std::optional<Arrangement>(int)> &at)
{
    std::optional<Arrangement> found = at(low);
    if (!found)
        return std::nullopt;
    ++high;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        if (std::optional<Arrangement> a = at(mid)) {
            found = a;
            low = mid;
        } else {
            high = mid;
        }
    }
    return found;
}

// The largest clue size from max(kMaxClueSize, the smallest) down to the smallest (points,
// in steps of kStepPoints) at which the clues fit one page beside, under or
// above the grid; with it, the arrangement with the largest cell that leaves
// them room, and of those the one with the fewest columns. Nullopt when no
// size fits.
std::optional<OnePage> fitOnePage(const ClueSetter &setter, const PageFrame &frame,
                                  const Geometry &g, double smallest, int cellLow, int cellHigh)
{
    // A smallest size above kMaxClueSize is also the size tried first.
    const double top = std::max(kMaxClueSize * g.e, smallest);
    const double step = kStepPoints * g.e;
    const int width = frame.area.width();
    for (double size = top; size >= smallest - kEpsilon; size -= step) {
        const int gap = columnGap(size, g.e);
        SetCache sets(setter, size, false);
        const auto fits = [&](const Arrangement &a) {
            const QList<Column> columns = arrangeColumns(frame, g, a, size, nullptr);
            return mayHold(sets, columns) &&
                   pack(sets, listedColumns(columns), frame.bodyHeight(), false);
        };
        std::optional<Arrangement> best;
        const auto consider = [&best](const std::optional<Arrangement> &a) {
            if (a && (!best || a->cell > best->cell ||
                      (a->cell == best->cell && a->count() < best->count())))
                best = a;
        };
        // Columns across the page, the grid over some of them. More columns
        // are chosen only for a larger cell, so the search starts at the
        // best cell found.
        for (int n = 1; n <= kMaxColumns; ++n) {
            const int t = columnWidth(width, n, gap, size);
            if (t == 0)
                break;
            const int low = best ? best->cell : cellLow;
            consider(largestCell(low, cellHigh, [&](int cell) -> std::optional<Arrangement> {
                const Arrangement a{Plan::Across, 0, 0, n, t, gap, cell};
                return fits(a) ? std::optional(a) : std::nullopt;
            }));
        }
        // Two zones: the strip beside the grid, and the page's width or the
        // grid's under (or above) it. Only a larger cell, or as large a one
        // with fewer columns, would be chosen over the layout found.
        if (g.cols > 0 && g.rows > 0) {
            const auto twoZones = [&](int cell) -> std::optional<Arrangement> {
                const int strip = width - g.cols * cell - gap;
                std::optional<Arrangement> fewest;
                for (const Plan plan : {Plan::StripAndAcross, Plan::TallStripAndUnder}) {
                    const int zone = plan == Plan::StripAndAcross ? width : g.cols * cell;
                    for (int m = 1; m <= kMaxColumns; ++m) {
                        const int tm = columnWidth(strip, m, gap, size);
                        if (tm == 0)
                            break;
                        for (int n = 1; n <= kMaxColumns; ++n) {
                            const int t = columnWidth(zone, n, gap, size);
                            if (t == 0 || (fewest && m + n >= fewest->count()))
                                break;
                            const Arrangement a{plan, m, tm, n, t, gap, cell};
                            if (fits(a)) {
                                fewest = a;
                                break;
                            }
                        }
                    }
                }
                return fewest;
            };
            consider(largestCell(best ? best->cell : cellLow, cellHigh, twoZones));
        }
        if (best)
            return OnePage{size, *best};
    }
    return std::nullopt;
}

// The page parts every page has: the area, and the foot (copyright on the
// left, the file name on the right) at its bottom.
struct Foot {
    QString name; // the file's, its beginning left out when it is too long
    QString copyright;
    double copyrightSize = 0;
    double size = 0;
    int baseline = 0;
    int top = 0;
};

Foot fitFoot(Surface &surface, const Puzzle &puzzle, const QRect &area, double e)
{
    Foot foot;
    foot.size = kFootPoints * e;
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    surface.TextSize(foot.size);
    foot.baseline = whole(area.top() + area.height() - layout::footDescent(surface));
    foot.top = whole(foot.baseline - surface.Ascent());
    foot.name = puzzle.CurrentFileName;
    for (qsizetype cut = 1;
         surface.StringWidth(foot.name) > area.width() && cut < puzzle.CurrentFileName.size();
         ++cut)
        foot.name = QChar(0x2026) + puzzle.CurrentFileName.mid(cut);
    const double name = surface.StringWidth(foot.name);
    // The copyright keeps clear of the file name; a long one is set smaller,
    // then cut.
    const double room = area.width() - name - 2 * foot.size;
    const QString copyright = oneParagraph(puzzle.copyright).trimmed();
    if (!copyright.isEmpty() && room > foot.size) {
        const layout::FittedTitle fitted =
            layout::fitTitle(surface, copyright, foot.size, kFootSmallestPoints * e,
                             kStepPoints * e, room, layout::TitleCut::AnyCharacter);
        foot.copyright = fitted.text;
        foot.copyrightSize = fitted.size;
    }
    return foot;
}

void drawFoot(Surface &surface, const QRect &area, const Foot &foot)
{
    surface.ForeColor(Qt::black);
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    if (!foot.copyright.isEmpty()) {
        surface.TextSize(foot.copyrightSize);
        surface.DrawString(foot.copyright, area.left(), foot.baseline);
    }
    surface.TextSize(foot.size);
    surface.DrawString(foot.name,
                       whole(area.left() + area.width() - surface.StringWidth(foot.name)),
                       foot.baseline);
}

// The grid's numbers, about a third of a cell and at least 4 points high,
// in the cell's top left corner; on a circled square on a white ground, so
// that the circle does not run through them. In cells too small for that
// (a giant grid) the numbers are as large as keeps the widest in its cell.
void drawNumbers(Surface &surface, const Puzzle &puzzle, const QRect &grid, int cell, double e)
{
    surface.TextFont(layout::fontFamily());
    surface.Bold(false);
    double size = std::max(4 * e, cell / 3.0);
    surface.TextSize(size);
    qint32 largest = 0;
    for (const qint32 n : puzzle.numgridCells)
        largest = std::max(largest, n);
    const int inset = std::max(1, whole(0.08 * cell));
    const double widest = surface.StringWidth(QString::number(largest));
    const double room = cell - 2 * inset;
    if (widest > room) {
        size = std::floor(size * room / widest);
        // Numbers smaller than a point and a half could not be read: a grid
        // with cells that small shows none.
        if (size < 1.5 * e)
            return;
        surface.TextSize(size);
    }
    const double ascent = surface.Ascent();
    const double descent = surface.Descent();
    for (int r = 1; r <= puzzle.height; ++r) {
        for (int c = 1; c <= puzzle.width; ++c) {
            const qint32 n = puzzle.numgrid(c, r);
            if (n <= 0)
                continue;
            const QString text = QString::number(n);
            const int x = grid.left() + (c - 1) * cell + inset;
            const int baseline = int(std::ceil(grid.top() + (r - 1) * cell + inset / 2.0 + ascent));
            if (puzzle.circled(c, r)) {
                surface.ForeColor(Qt::white);
                surface.FillRect(x - 1, whole(baseline - ascent),
                                 whole(surface.StringWidth(text)) + 2, whole(ascent + descent));
                surface.ForeColor(Qt::black);
            }
            surface.DrawString(text, x, baseline);
        }
    }
}

void drawPuzzleGrid(Surface &surface, const Puzzle &puzzle, const QRect &grid, int cell,
                    const PrintOptions &options, double e)
{
    // A diagramless puzzle's page shows the frame of cells and the circles
    // its notes may refer to: finding the black squares is the puzzle.
    const bool diagram = !puzzle.isDiagramless();
    layout::drawGrid(surface, puzzle, grid.left(), grid.top(), cell,
                     {diagram, options.greySquares, e});
    if (diagram)
        drawNumbers(surface, puzzle, grid, cell, e);
}

// Draws the pieces of the clue list that are on the page, each set at its
// column's width (sets keeps the lines).
void drawClues(Surface &surface, SetCache &sets, const QList<Piece> &pieces,
               const ColumnSource &columnAt, int page)
{
    const ClueSetter &setter = sets.setter();
    const QList<Entry> &entries = setter.entries();
    surface.ForeColor(Qt::black);
    surface.TextFont(layout::fontFamily());
    surface.TextSize(sets.size());
    // The bold texts (headings, labels) first, then the plain ones: a
    // change of font is a command of its own in a print job.
    for (const bool bold : {true, false}) {
        surface.Bold(bold);
        for (const Piece &piece : pieces) {
            const Column column = *columnAt(piece.column);
            if (column.page != page)
                continue;
            const ClueSetter::Set &set = sets.at(column.width);
            const Entry &entry = entries.at(piece.entry);
            const bool clue = entry.kind == Entry::Kind::Clue;
            const bool heading = entry.kind == Entry::Kind::Heading;
            // Baselines are rounded down the page, so that no letter reaches
            // above its column.
            const double firstBaseline = std::ceil(column.top + piece.y + set.ascent);
            const double labelRoom = ClueSetter::labelRoom(set);
            const double labelWidth = std::min(setter.labelWidth(piece.entry, set.size), labelRoom);
            if (bold && clue && piece.firstLine == 0) {
                QString label = entry.label;
                if (setter.labelWidth(piece.entry, set.size) > labelRoom) {
                    label = layout::fitTitle(surface, label, set.size, set.size, 1, labelRoom,
                                             layout::TitleCut::AnyCharacter)
                                .text;
                }
                const double labelX = column.x + std::max(0.0, set.numberWidth - labelWidth);
                surface.DrawString(label, whole(labelX), int(firstBaseline));
            }
            if (bold != heading)
                continue;
            const QList<layout::LineSpan> &lines = set.lines.at(piece.entry);
            for (int k = 0; k < piece.lineCount; ++k) {
                const int line = piece.firstLine + k;
                if (line >= lines.size())
                    break;
                double x = column.x;
                if (clue)
                    x += line == 0 ? setter.firstIndent(set, piece.entry) : set.textIndent;
                const layout::LineSpan &span = lines.at(line);
                surface.DrawString(entry.text.mid(span.from, span.to - span.from), whole(x),
                                   int(std::ceil(firstBaseline + k * set.lineSpacing)));
            }
        }
    }
}

// The columns' rectangles, for the caller to see where the clues went.
QList<QRect> columnBoxes(const QList<Column> &columns)
{
    QList<QRect> boxes;
    for (const Column &column : columns)
        boxes.append(QRect(column.x, column.top, column.width, column.height));
    return boxes;
}

} // namespace

PrintedPuzzle PrintPuzzle(Surface &surface, const Puzzle &puzzle, const PageSetup &page,
                          const PrintOptions &options)
{
    const double e = layout::unitFactor(page);
    const int C = puzzle.width;
    const int R = puzzle.height;
    const bool hasGrid = C > 0 && R > 0;
    const QRect area = layout::safeArea(page);
    std::unique_ptr<Surface> measuring = surface.measuringSurface();
    measuring->TextFont(layout::fontFamily());

    // The title on top, in bold, on one or two lines.
    const QString title = layout::titleText(puzzle.puz_title, puzzle.author);
    const double titleSize = layout::byRange(layout::characterCount(title), 80, 96, 12, 10, 8) * e;
    const layout::TitleBlock titleBlock = layout::fitTitleBlock(
        *measuring, puzzle.puz_title, puzzle.author, titleSize,
        std::min(titleSize, kTitleSmallestPoints * e), kStepPoints * e * 2, area.width());
    measuring->TextSize(titleBlock.size);
    const double titleSpacing = measuring->LineSpacing();
    const double titleAscent = layout::topAscent(*measuring);
    const Foot foot = fitFoot(*measuring, puzzle, area, e);

    PageFrame frame;
    frame.area = area;
    frame.bodyTop =
        titleBlock.lines.isEmpty()
            ? area.top()
            : whole(area.top() + (double(titleBlock.lines.size()) + 0.4) * titleSpacing);
    frame.bodyBottom = whole(foot.top - 4 * e);

    const QList<Entry> entries = clueEntries(puzzle, titleBlock.cut ? title : QString());
    const ClueSetter setter(surface, entries);
    const Geometry geometry{C, R, options.gridAtBottom, e};
    const double smallest = std::max(1.0, options.minClueSize) * e;

    // The grid fits the body and the printable width, with cells of at most
    // kMaxCellPoints (cellCap: the grid alone on its page). Beside clues it
    // is never larger than half the printable height, and its cells are at
    // least kMinCellPoints wide when that allows.
    int cellCap = 0;
    int cellHigh = 0;
    int cellLow = 0;
    if (hasGrid) {
        cellCap = std::max(
            1, std::min({frame.bodyHeight() / R, area.width() / C, whole(kMaxCellPoints * e)}));
        cellHigh = std::max(1, std::min(cellCap, whole(whole(0.5 * page.height) / double(R))));
        cellLow = std::min(cellHigh, int(std::ceil(kMinCellPoints * e)));
    }

    PrintedPuzzle printed;
    const auto drawTitle = [&] {
        surface.ForeColor(Qt::black);
        surface.TextFont(layout::fontFamily());
        surface.Bold(true);
        surface.TextSize(titleBlock.size);
        for (qsizetype k = 0; k < titleBlock.lines.size(); ++k) {
            const QString &line = titleBlock.lines.at(k);
            surface.DrawString(line,
                               whole(area.left() + (area.width() - surface.StringWidth(line)) / 2),
                               int(std::ceil(area.top() + titleAscent + double(k) * titleSpacing)));
        }
    };

    if (const std::optional<OnePage> one =
            fitOnePage(setter, frame, geometry, smallest, cellLow, cellHigh)) {
        SetCache sets(setter, one->size, true);
        QRect grid;
        const QList<Column> columns =
            arrangeColumns(frame, geometry, one->arrangement, one->size, &grid);
        const Packing packing = *pack(sets, listedColumns(columns), frame.bodyHeight(), false);
        drawFoot(surface, area, foot);
        drawTitle();
        if (hasGrid)
            drawPuzzleGrid(surface, puzzle, grid, one->arrangement.cell, options, e);
        drawClues(surface, sets, packing.pieces, listedColumns(columns), 0);
        printed.pages = 1;
        printed.clueSize = one->size;
        printed.cellSize = one->arrangement.cell;
        printed.columns = one->arrangement.count();
        printed.columnBoxes = columnBoxes(columns);
        return printed;
    }

    // The clues cannot be read on one page. The grid takes the first page
    // as large as it allows; the clues follow on pages of their own, under a
    // running head, in full-height columns at the largest size up to
    // max(kMaxClueSize, the smallest) that needs the fewest pages.
    measuring->Bold(true);
    const layout::FittedTitle head =
        layout::fitTitle(*measuring, title, kHeadPoints * e, kHeadPoints * e, kStepPoints * e,
                         area.width(), layout::TitleCut::AtWordEnd);
    measuring->TextSize(head.size);
    const double headAscent = layout::topAscent(*measuring);
    PageFrame clueFrame = frame;
    clueFrame.bodyTop =
        head.text.isEmpty() ? area.top() : whole(area.top() + 1.4 * measuring->LineSpacing());

    struct Choice {
        double size = 0;
        int columns = 0;
        int width = 0;
        int gap = 0;
        int pages = 0;
    };
    std::optional<Choice> choice;
    const double top = std::max(kMaxClueSize * e, smallest);
    const auto columnSource = [&clueFrame](int n, int t, int gap) {
        return [&clueFrame, n, t, gap](int k) -> std::optional<Column> {
            // One page more than any clue list needs ends a runaway packing.
            if (k / n > 10000)
                return std::nullopt;
            return Column{clueFrame.area.left() + (k % n) * (t + gap), clueFrame.bodyTop, t,
                          clueFrame.bodyHeight(), 1 + k / n};
        };
    };
    for (double size = top; size >= smallest - kEpsilon; size -= kStepPoints * e) {
        const int gap = columnGap(size, e);
        SetCache sets(setter, size, false);
        for (int n = 1; n <= kMaxColumns; ++n) {
            int t = columnWidth(area.width(), n, gap, size);
            if (t == 0) {
                if (n > 1)
                    break;
                t = area.width(); // one column, however narrow the page
            }
            const std::optional<Packing> packing =
                pack(sets, columnSource(n, t, gap), clueFrame.bodyHeight(), true);
            if (!packing)
                continue;
            const int pages = packing->lastPage;
            if (!choice || pages < choice->pages)
                choice = Choice{size, n, t, gap, pages};
        }
        // Smaller sizes are kept only when they need fewer pages.
        if (choice && choice->pages <= 1)
            break;
    }
    // The smallest size always packs; keep the largest size with the
    // fewest pages.
    const Choice chosen = *choice;
    SetCache sets(setter, chosen.size, true);
    const auto source = columnSource(chosen.columns, chosen.width, chosen.gap);
    const Packing packing = *pack(sets, source, clueFrame.bodyHeight(), true);

    // The grid page.
    drawFoot(surface, area, foot);
    drawTitle();
    const int cell = cellCap;
    if (hasGrid) {
        const QRect grid(area.left() + (area.width() - C * cell) / 2,
                         options.gridAtBottom ? frame.bodyBottom - R * cell : frame.bodyTop,
                         C * cell, R * cell);
        drawPuzzleGrid(surface, puzzle, grid, cell, options, e);
    }
    printed.pages = 1;
    for (int p = 1; p <= packing.lastPage; ++p) {
        if (!surface.NextPage()) {
            printed.failed = true;
            return printed;
        }
        ++printed.pages;
        drawFoot(surface, area, foot);
        if (!head.text.isEmpty()) {
            surface.ForeColor(Qt::black);
            surface.TextFont(layout::fontFamily());
            surface.Bold(true);
            surface.TextSize(head.size);
            surface.DrawString(head.text, area.left(), int(std::ceil(area.top() + headAscent)));
        }
        drawClues(surface, sets, packing.pieces, source, p);
    }
    printed.clueSize = chosen.size;
    printed.cellSize = cell;
    printed.columns = chosen.columns;
    QList<Column> pageColumns;
    for (int k = 0; k < chosen.columns; ++k)
        pageColumns.append(*source(k));
    printed.columnBoxes = columnBoxes(pageColumns);
    return printed;
}

} // namespace norvale
