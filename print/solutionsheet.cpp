// PrintSolutions: one puzzle's solution in a slot of a solution sheet.
#include "layout.h"
#include "layoutsupport.h"
#include "puzzle/cp1252.h"

#include <algorithm>
#include <cmath>

namespace norvale {

namespace {

struct Slot {
    int x = 0;
    int y = 0;
};

// Six slots, two across and three down, in the area; 0 is the sixth. Any
// other index draws at the area's top left corner.
Slot slotOrigin(int slot, const QRect &area, int sw, int sh)
{
    const int left = area.left();
    const int right = area.left() + sw;
    const int top = area.top();
    switch (slot) {
    case 1:
        return {left, top};
    case 2:
        return {right, top};
    case 3:
        return {left, top + sh};
    case 4:
        return {right, top + sh};
    case 5:
        return {left, top + 2 * sh};
    case 6:
    case 0:
        return {right, top + 2 * sh};
    default:
        return {left, top};
    }
}

// A rebus answer of two to eight characters in one line, or two lines of at
// most four characters each, whichever allows the larger type: at the
// largest size at which it fills no more than 80 % of the cell's width and
// height, never larger than a letter and not below 3 points. A longer
// answer shows its first seven characters and "…". Leaves the letter size
// set.
void drawRebus(Surface &surface, const QString &answer, int left, int top, int cell,
               double letterSize, double e)
{
    QList<qsizetype> starts; // where each character begins
    for (qsizetype i = 0; i < answer.size(); ++i) {
        if (!answer.at(i).isLowSurrogate())
            starts.append(i);
    }
    QString text = answer;
    if (starts.size() > 8) {
        text = answer.left(starts.at(7)) + QChar(0x2026);
        starts = starts.mid(0, 8);
    }
    const qsizetype n = starts.size();
    const auto split = [&](qsizetype firstCount) {
        return QStringList{text.left(starts.at(firstCount)), text.mid(starts.at(firstCount))};
    };
    QList<QStringList> arrangements;
    if (n <= 4)
        arrangements.append(QStringList{text});
    if (n >= 2)
        arrangements.append(split((n + 1) / 2));

    // Widths and heights scale with the size: measure once at the letter
    // size.
    surface.TextSize(letterSize);
    const double spacing = surface.LineSpacing() / letterSize;
    const double room = 0.8 * cell;
    QStringList best;
    double bestSize = 0;
    for (const QStringList &lines : std::as_const(arrangements)) {
        double widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, surface.StringWidth(line) / letterSize);
        const double size = std::min(
            {letterSize, room / std::max(widest, 1e-9), room / (double(lines.size()) * spacing)});
        if (size > bestSize) {
            bestSize = size;
            best = lines;
        }
    }
    const double size = std::max(bestSize, 3 * e);
    surface.TextSize(size);
    const double lineSpacing = surface.LineSpacing();
    const double ascent = surface.Ascent();
    const double blockTop = top + (cell - double(best.size()) * lineSpacing) / 2;
    for (qsizetype k = 0; k < best.size(); ++k) {
        const double width = surface.StringWidth(best.at(k));
        surface.DrawString(best.at(k), whole(left + (cell - width) / 2),
                           whole(blockTop + double(k) * lineSpacing + ascent));
    }
    surface.TextSize(letterSize);
}

// The notice on a grid whose letters are not known ("Solution locked", "No
// solution") on a white field in its middle, at the letter size or smaller
// so that it fits the grid.
void drawNotice(Surface &surface, const QString &notice, int left, int top, int width, int height,
                double letterSize)
{
    double size = letterSize;
    surface.TextSize(size);
    while (size > 1 && surface.StringWidth(notice) > 0.9 * width)
        surface.TextSize(--size);
    const double textWidth = surface.StringWidth(notice);
    const double ascent = surface.Ascent();
    const double descent = surface.Descent();
    const int pad = std::max(1, whole(size / 4));
    const int x = whole(left + (width - textWidth) / 2);
    const int baseline = whole(top + (height + ascent - descent) / 2);
    surface.ForeColor(Qt::white);
    surface.FillRect(x - pad, whole(baseline - ascent) - pad, whole(textWidth) + 2 * pad,
                     whole(ascent + descent) + 2 * pad);
    surface.ForeColor(Qt::black);
    surface.DrawString(notice, x, baseline);
    surface.TextSize(letterSize);
}

} // namespace

void PrintSolutions(Surface &surface, const Puzzle &puzzle, const PageSetup &page, int slot,
                    const PrintOptions &options)
{
    const int C = puzzle.width;
    const int R = puzzle.height;
    const double e = layout::unitFactor(page);

    // The six slots share the page within margins of 5 % of the printable
    // width and height, and never come nearer the paper's edge than the
    // safe area.
    const QRect area = layout::safeArea(page).intersected(
        QRect(whole(0.05 * page.width), whole(0.05 * page.height), whole(0.9 * page.width),
              whole(0.9 * page.height)));
    const double letterSize = layout::byRange(C, 15, 21, 11, 8, 6) * e;
    const double titleSize =
        layout::byRange(layout::characterCount(puzzle.puz_title), 80, 96, 10, 8, 6) * e;
    const int sw = area.width() / 2;
    const int sh = area.height() / 3;
    const Slot origin = slotOrigin(slot, area, sw, sh);

    surface.ForeColor(Qt::black);
    surface.TextFont(layout::fontFamily());
    surface.Bold(true);
    // A title wider than its slot is set smaller and then cut, so that it
    // never runs into the neighbouring slot's title.
    const layout::FittedTitle titleLine =
        layout::fitTitle(surface, puzzle.puz_title, titleSize, std::min(titleSize, 6 * e), 0.5 * e,
                         sw, layout::TitleCut::AnyCharacter);
    const double titleSpacing = surface.LineSpacing();
    surface.DrawString(titleLine.text, whole(origin.x + (sw - titleLine.width) / 2),
                       int(std::ceil(origin.y + surface.Ascent())));

    if (C <= 0 || R <= 0)
        return;
    // The grid fits the room under the title both ways: the rows fill 95 %
    // of it, and a wide grid gets the largest cell with which it stays
    // within 95 % of the slot's width, out of the neighbouring slot.
    const int roomHeight = std::max(1, whole(sh - titleSpacing));
    const int g = whole(0.95 * std::min(sw, roomHeight));
    const int u = std::max(1, whole(std::min(g / double(R), 0.95 * sw / C)));
    const int gridLeft = whole(origin.x + (sw - C * u) / 2.0);
    const int gridTop = whole(origin.y + titleSpacing + (roomHeight - R * u) / 5.0);

    layout::drawGrid(surface, puzzle, gridLeft, gridTop, u, {true, options.greySquares, e});
    surface.TextSize(letterSize);
    for (int i = 1; i <= R && puzzle.solutionKnown; ++i) {
        for (int j = 1; j <= C; ++j) {
            if (puzzle.isBlack(j, i))
                continue;
            const int left = gridLeft + u * (j - 1);
            const int top = gridTop + u * (i - 1);
            const QString rebus = puzzle.rebus(j, i);
            if (layout::characterCount(rebus) > 1) {
                drawRebus(surface, rebus, left, top, u, letterSize, e);
                continue;
            }
            const QString letter =
                rebus.isEmpty()
                    ? QString(windows1252Char(static_cast<unsigned char>(puzzle.grid(j, i))))
                    : rebus;
            if (!letter.isEmpty() && !letter.at(0).isNull())
                surface.DrawString(letter, whole(left + letterSize / 4.0), whole(top + letterSize));
        }
    }
    if (!puzzle.solutionKnown) {
        drawNotice(surface,
                   puzzle.solutionAbsent() ? QStringLiteral("No solution")
                                           : QStringLiteral("Solution locked"),
                   gridLeft, gridTop, C * u, R * u, letterSize);
    }
}

} // namespace norvale
