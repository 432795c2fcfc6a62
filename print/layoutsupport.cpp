// What the surfaces and page layouts share: lines of a text, the safe area,
// title fitting, and the grid drawing (shading, squares, lines, bars,
// circles).
#include "layoutsupport.h"

#include <algorithm>
#include <optional>

namespace norvale::layout {

QStringList textLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

int characterCount(QStringView text)
{
    int count = 0;
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}

QRect safeArea(const PageSetup &page)
{
    const int margin = whole(kPaperMarginPoints * unitFactor(page));
    const QRect inner = page.paperRect().adjusted(margin, margin, -margin, -margin);
    return inner.intersected(QRect(0, 0, page.width, page.height));
}

namespace {

const QString &ellipsis()
{
    static const QString text(QChar(0x2026));
    return text;
}

// The beginning of text up to length, without the spaces and commas it
// ends in, followed by "…".
QString shortened(const QString &text, qsizetype length)
{
    QString head = text.left(length);
    while (!head.isEmpty() && (head.back() == u' ' || head.back() == u','))
        head.chop(1);
    return head + ellipsis();
}

// The ends of the words of text: positions after which it may be cut.
QList<qsizetype> wordEnds(const QString &text)
{
    QList<qsizetype> ends;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i) == u' ' && text.at(i - 1) != u' ')
            ends.append(i);
    }
    return ends;
}

} // namespace

FittedTitle fitTitle(Surface &surface, const QString &title, double size, double smallest,
                     double step, double maxWidth, TitleCut cut)
{
    FittedTitle fitted{title, size, 0};
    surface.TextSize(fitted.size);
    fitted.width = surface.StringWidth(title);
    while (fitted.width > maxWidth && fitted.size - step >= smallest - 1e-9) {
        fitted.size -= step;
        surface.TextSize(fitted.size);
        fitted.width = surface.StringWidth(title);
    }
    if (fitted.width <= maxWidth)
        return fitted;

    // The longest beginning that fits with the ellipsis: ending at a word's
    // end or after any character, and never less than one character.
    qsizetype best = 0;
    if (cut == TitleCut::AtWordEnd) {
        for (const qsizetype end : wordEnds(title)) {
            if (surface.StringWidth(shortened(title, end)) > maxWidth)
                break;
            best = end;
        }
    }
    if (best == 0) {
        for (qsizetype length = 1; length < title.size(); ++length) {
            if (title.at(length).isLowSurrogate())
                continue;
            if (surface.StringWidth(shortened(title, length)) > maxWidth)
                break;
            best = length;
        }
    }
    fitted.text = shortened(title, std::max<qsizetype>(1, best));
    fitted.width = surface.StringWidth(fitted.text);
    return fitted;
}

QString titleText(const QString &title, const QString &author)
{
    const QString head = title.simplified();
    const QString tail = author.simplified();
    if (head.isEmpty() || tail.isEmpty())
        return head + tail;
    return head + QStringLiteral(", ") + tail;
}

TitleBlock fitTitleBlock(Surface &surface, const QString &fileTitle, const QString &fileAuthor,
                         double size, double smallest, double step, double maxWidth)
{
    // Runs of white space in the file's texts are one space on the page.
    const QString title = fileTitle.simplified();
    const QString author = fileAuthor.simplified();
    surface.Bold(true);
    const MeasureText measure = measureWith(surface);
    // The title and author at the surface's size on one line or two: the
    // title and the author on lines of their own when each fits one, else
    // broken where the words fill the first line.
    const auto arrange = [&](const QString &head,
                             const QString &tail) -> std::optional<QStringList> {
        const QString text = titleText(head, tail);
        if (surface.StringWidth(text) <= maxWidth)
            return QStringList{text};
        if (!head.isEmpty() && !tail.isEmpty()) {
            const QString first = head + u',';
            if (surface.StringWidth(first) <= maxWidth && surface.StringWidth(tail) <= maxWidth)
                return QStringList{first, tail};
        }
        const QStringList lines = WrapClue(text, maxWidth, maxWidth, measure);
        if (lines.size() <= 2)
            return lines;
        return std::nullopt;
    };

    TitleBlock block;
    if (title.isEmpty() && author.isEmpty()) {
        block.size = size;
        surface.TextSize(size);
        return block;
    }
    for (block.size = size;; block.size -= step) {
        surface.TextSize(block.size);
        if (const auto lines = arrange(title, author)) {
            block.lines = *lines;
            return block;
        }
        if (block.size - step < smallest - 1e-9)
            break;
    }
    // At the smallest size: the longest beginning of the title, cut at a
    // word's end, that leaves room for the whole author.
    block.cut = true;
    const QList<qsizetype> ends = wordEnds(title);
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
        if (const auto lines = arrange(shortened(title, *end), author)) {
            block.lines = *lines;
            return block;
        }
    }
    if (const auto lines = arrange(ellipsis(), author)) {
        block.lines = *lines;
        return block;
    }
    // Not even the author fits two lines: its first line whole, the second
    // cut after any character.
    const QStringList lines = WrapClue(titleText(title, author), maxWidth, maxWidth, measure);
    block.lines = {lines.value(0)};
    if (lines.size() > 1) {
        block.lines.append(fitTitle(surface, lines.mid(1).join(u' '), block.size, block.size, step,
                                    maxWidth, TitleCut::AnyCharacter)
                               .text);
    }
    return block;
}

MeasureText measureWith(Surface &surface)
{
    return [&surface](QStringView piece) { return surface.StringWidth(piece.toString()); };
}

namespace {

// The black squares' share of black, 0.2 to 1.
double squareDarkness(int greySquares)
{
    return std::clamp(greySquares, PrintOptions::kGreySquaresLow, 100) / 100.0;
}

} // namespace

QColor squareColor(int greySquares)
{
    const double value = 1.0 - squareDarkness(greySquares);
    return QColor::fromRgbF(float(value), float(value), float(value));
}

QColor shadeColor(quint32 rgb, int greySquares)
{
    // About 20 % grey: from 12 % for the palest colour to 28 % for the
    // darkest, light enough for numbers, circles and letters on it.
    constexpr double kPalest = 0.12;
    constexpr double kRange = 0.16;
    constexpr double kDarkest = kPalest + kRange;
    const double lightness = QColor::fromRgb(rgb).lightnessF();
    double darkness = kPalest + kRange * (1.0 - lightness);
    // Beside black squares lighter than twice the darkest shading, the
    // shading is lightened in step with them, so that it stays at most half
    // as dark as a block; never below 8 %, where it would hardly show (at
    // the lightest blocks, 20 %, that is still less than half of them).
    const double block = squareDarkness(greySquares);
    if (block < 2 * kDarkest)
        darkness = std::max(0.08, darkness * block / (2 * kDarkest));
    const double value = 1.0 - darkness;
    return QColor::fromRgbF(float(value), float(value), float(value));
}

namespace {

// The lines of an empty grid of cols x rows cells of size cell: first the
// rows' lines top to bottom, then the columns' left to right.
void drawGridLines(Surface &surface, int left, int top, int cols, int rows, int cell)
{
    for (int i = 0; i <= rows; ++i)
        surface.DrawLine(left, top + i * cell, left + cols * cell, top + i * cell);
    for (int i = 0; i <= cols; ++i)
        surface.DrawLine(left + i * cell, top, left + i * cell, top + rows * cell);
}

// The lines of a grid with omitted squares: the edges of its squares that
// are part of the puzzle, none of an omitted square's own; the edges in one
// line that follow each other are drawn as one line. First the rows' lines
// top to bottom, then the columns' left to right.
void drawShapeLines(Surface &surface, const Puzzle &puzzle, int left, int top, int cell)
{
    const int C = puzzle.width;
    const int R = puzzle.height;
    const auto inPuzzle = [&](int c, int r) {
        return c >= 1 && r >= 1 && c <= C && r <= R && !puzzle.omitted(c, r);
    };
    // Along a line of count edges (numbered from 1), each run of edges that
    // drawn(k) says are drawn goes to draw(from, to), its ends counted in
    // cells from the grid's side.
    const auto runs = [&](int count, auto drawn, auto draw) {
        int start = -1;
        for (int k = 1; k <= count + 1; ++k) {
            const bool on = k <= count && drawn(k);
            if (on && start < 0)
                start = k;
            if (!on && start >= 0) {
                draw(start - 1, k - 1);
                start = -1;
            }
        }
    };
    for (int i = 0; i <= R; ++i) {
        runs(
            C, [&](int c) { return inPuzzle(c, i) || inPuzzle(c, i + 1); },
            [&](int from, int to) {
                surface.DrawLine(left + from * cell, top + i * cell, left + to * cell,
                                 top + i * cell);
            });
    }
    for (int j = 0; j <= C; ++j) {
        runs(
            R, [&](int r) { return inPuzzle(j, r) || inPuzzle(j + 1, r); },
            [&](int from, int to) {
                surface.DrawLine(left + j * cell, top + from * cell, left + j * cell,
                                 top + to * cell);
            });
    }
}

// The circle of a circled square whose cell has its top left corner at
// (left, top): inscribed in the cell, a small inset from its lines.
void drawCellCircle(Surface &surface, int left, int top, int cell)
{
    const int inset = std::max(1, cell / 16);
    surface.DrawOval(left + inset, top + inset, cell - 2 * inset, cell - 2 * inset);
}

// A bar is three times as thick as a grid line (half a point), centred on
// the cell's edge, and never thinner than three units.
void drawBars(Surface &surface, const Puzzle &puzzle, int left, int top, int cell, double e)
{
    const int thickness = std::max(3, whole(1.5 * e));
    const int C = puzzle.width;
    const int R = puzzle.height;
    // Bars meet at the corners of cells, but never reach out of the grid.
    const QRect grid(left, top, C * cell + 1, R * cell + 1);
    const auto fill = [&](const QRect &bar) {
        const QRect shown = bar.intersected(grid);
        if (!shown.isEmpty())
            surface.FillRect(shown.x(), shown.y(), shown.width(), shown.height());
    };
    const auto vertical = [&](int x, int y) {
        fill(QRect(x - thickness / 2, y - thickness / 2, thickness, cell + thickness));
    };
    const auto horizontal = [&](int x, int y) {
        fill(QRect(x - thickness / 2, y - thickness / 2, cell + thickness, thickness));
    };
    // Each edge once, whichever of its two cells carries the bar.
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            const quint8 bars = puzzle.bars(c, r);
            const int x = left + (c - 1) * cell;
            const int y = top + (r - 1) * cell;
            if (c == 1 && (bars & Puzzle::kBarLeft))
                vertical(x, y);
            if (r == 1 && (bars & Puzzle::kBarTop))
                horizontal(x, y);
            if ((bars & Puzzle::kBarRight) || (c < C && (puzzle.bars(c + 1, r) & Puzzle::kBarLeft)))
                vertical(x + cell, y);
            if ((bars & Puzzle::kBarBottom) || (r < R && (puzzle.bars(c, r + 1) & Puzzle::kBarTop)))
                horizontal(x, y + cell);
        }
    }
}

} // namespace

void drawGrid(Surface &surface, const Puzzle &puzzle, int left, int top, int cell,
              const GridLook &look)
{
    const int C = puzzle.width;
    const int R = puzzle.height;
    if (look.diagram && !puzzle.shadeCells.isEmpty()) {
        for (int r = 1; r <= R; ++r) {
            for (int c = 1; c <= C; ++c) {
                const quint32 shade = puzzle.shade(c, r);
                if (shade == 0 || puzzle.isBlack(c, r))
                    continue;
                surface.ForeColor(shadeColor(shade, look.greySquares));
                surface.FillRect(left + (c - 1) * cell, top + (r - 1) * cell, cell, cell);
            }
        }
    }
    if (look.diagram) {
        surface.ForeColor(squareColor(look.greySquares));
        for (int r = 1; r <= R; ++r) {
            for (int c = 1; c <= C; ++c) {
                if (puzzle.isBlack(c, r) && !puzzle.omitted(c, r))
                    surface.FillRect(left + (c - 1) * cell, top + (r - 1) * cell, cell, cell);
            }
        }
    }
    surface.ForeColor(Qt::black);
    // An omitted square is no square at all: blank, without lines of its
    // own.
    if (puzzle.omittedCells.isEmpty())
        drawGridLines(surface, left, top, C, R, cell);
    else
        drawShapeLines(surface, puzzle, left, top, cell);
    if (look.diagram && puzzle.isBarred())
        drawBars(surface, puzzle, left, top, cell, look.unitFactor);
    if (!puzzle.circleCells.isEmpty()) {
        for (int r = 1; r <= R; ++r) {
            for (int c = 1; c <= C; ++c) {
                if (puzzle.circled(c, r))
                    drawCellCircle(surface, left + (c - 1) * cell, top + (r - 1) * cell, cell);
            }
        }
    }
}

} // namespace norvale::layout
