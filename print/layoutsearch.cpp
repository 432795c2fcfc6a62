// The layout search of the puzzle page: packing the clue list into
// columns, the arrangements of one page, and the choice of size, columns
// and cell for one page or for the pages of clues.
#include "layoutsearch.h"

#include <algorithm>
#include <cmath>

namespace norvale::layout {

namespace {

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

} // namespace

ColumnSource listedColumns(const QList<Column> &columns)
{
    return [&columns](int k) -> std::optional<Column> {
        if (k < columns.size())
            return columns.at(k);
        return std::nullopt;
    };
}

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

int columnGap(double size, double e)
{
    return whole(std::max(7 * e, 1.1 * size));
}
int gridGap(double size, double e)
{
    return whole(std::max(6 * e, 0.8 * size));
}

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

int columnWidth(int pageWidth, int n, int gap, double size)
{
    const int t = whole((pageWidth - (n - 1) * gap) / double(n));
    return t >= kMinColumnEms * size ? t : 0;
}

std::optional<OnePage> fitOnePage(const ClueSetter &setter, const PageFrame &frame,
                                  const Geometry &g, double smallest, const CellRange &cells)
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
            const int low = best ? best->cell : cells.low;
            consider(largestCell(low, cells.high, [&](int cell) -> std::optional<Arrangement> {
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
            consider(largestCell(best ? best->cell : cells.low, cells.high, twoZones));
        }
        if (best)
            return OnePage{size, *best};
    }
    return std::nullopt;
}

CellRange cellRange(const PageFrame &frame, const Geometry &g)
{
    CellRange cells;
    if (g.cols <= 0 || g.rows <= 0)
        return cells;
    cells.cap = std::max(1, std::min({frame.bodyHeight() / g.rows, frame.area.width() / g.cols,
                                      whole(kMaxCellPoints * g.e)}));
    cells.high =
        std::max(1, std::min(cells.cap, whole(whole(0.5 * frame.pageHeight) / double(g.rows))));
    cells.low = std::min(cells.high, int(std::ceil(kMinCellPoints * g.e)));
    return cells;
}

ColumnSource CluePages::source() const
{
    return [self = *this](int k) -> std::optional<Column> {
        const int n = self.columns;
        // One page more than any clue list needs ends a runaway packing.
        if (k / n > 10000)
            return std::nullopt;
        return Column{self.frame.area.left() + (k % n) * (self.width + self.gap),
                      self.frame.bodyTop, self.width, self.frame.bodyHeight(), 1 + k / n};
    };
}

CluePages fitCluePages(const ClueSetter &setter, const PageFrame &frame, double e, double smallest)
{
    std::optional<CluePages> choice;
    const double top = std::max(kMaxClueSize * e, smallest);
    const int width = frame.area.width();
    for (double size = top; size >= smallest - kEpsilon; size -= kStepPoints * e) {
        const int gap = columnGap(size, e);
        SetCache sets(setter, size, false);
        for (int n = 1; n <= kMaxColumns; ++n) {
            int t = columnWidth(width, n, gap, size);
            if (t == 0) {
                if (n > 1)
                    break;
                t = width; // one column, however narrow the page
            }
            CluePages candidate{frame, size, n, t, gap, 0};
            const std::optional<Packing> packing =
                pack(sets, candidate.source(), frame.bodyHeight(), true);
            if (!packing)
                continue;
            candidate.pages = packing->lastPage;
            if (!choice || candidate.pages < choice->pages)
                choice = candidate;
        }
        // Smaller sizes are kept only when they need fewer pages.
        if (choice && choice->pages <= 1)
            break;
    }
    // The smallest size always packs: a clue list that no column holds
    // whole is broken between its lines.
    return *choice;
}

} // namespace norvale::layout
