// Drawing the clue list in its columns, and the pages of clues.
#include "cluepages.h"

#include <cmath>

namespace norvale::layout {

namespace {

// The running head's size, in points.
constexpr double kHeadPoints = 9;

} // namespace

void drawClues(Surface &surface, SetCache &sets, const QList<Piece> &pieces,
               const ColumnSource &columnAt, int page)
{
    const ClueSetter &setter = sets.setter();
    const QList<Entry> &entries = setter.entries();
    surface.ForeColor(Qt::black);
    surface.TextFont(fontFamily());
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
                    label = fitTitle(surface, label, set.size, set.size, 1, labelRoom,
                                     TitleCut::AnyCharacter)
                                .text;
                }
                const double labelX = column.x + std::max(0.0, set.numberWidth - labelWidth);
                surface.DrawString(label, whole(labelX), int(firstBaseline));
            }
            if (bold != heading)
                continue;
            const QList<LineSpan> &lines = set.lines.at(piece.entry);
            for (int k = 0; k < piece.lineCount; ++k) {
                const int line = piece.firstLine + k;
                if (line >= lines.size())
                    break;
                double x = column.x;
                if (clue)
                    x += line == 0 ? setter.firstIndent(set, piece.entry) : set.textIndent;
                const LineSpan &span = lines.at(line);
                QString text = entry.text.mid(span.from, span.to - span.from);
                if (span.ellipsis)
                    text += QChar(0x2026);
                surface.DrawString(text, whole(x),
                                   int(std::ceil(firstBaseline + k * set.lineSpacing)));
            }
        }
    }
}

RunningHead fitRunningHead(Surface &measuring, const QString &title, const QRect &area, double e)
{
    measuring.Bold(true);
    const FittedTitle fitted = fitTitle(measuring, title, kHeadPoints * e, kHeadPoints * e,
                                        kStepPoints * e, area.width(), TitleCut::AtWordEnd);
    measuring.TextSize(fitted.size);
    RunningHead head;
    head.text = fitted.text;
    head.size = fitted.size;
    head.baseline = int(std::ceil(area.top() + topAscent(measuring)));
    head.bodyTop =
        head.text.isEmpty() ? area.top() : whole(area.top() + 1.4 * measuring.LineSpacing());
    return head;
}

int drawCluePages(Surface &surface, SetCache &sets, const Packing &packing,
                  const ColumnSource &columnAt, const RunningHead &head, const QRect &area,
                  const std::function<void()> &drawFoot)
{
    int started = 0;
    for (int p = 1; p <= packing.lastPage; ++p) {
        if (!surface.NextPage())
            return started;
        ++started;
        drawFoot();
        if (!head.text.isEmpty()) {
            surface.ForeColor(Qt::black);
            surface.TextFont(fontFamily());
            surface.Bold(true);
            surface.TextSize(head.size);
            surface.DrawString(head.text, area.left(), head.baseline);
        }
        drawClues(surface, sets, packing.pieces, columnAt, p);
    }
    return started;
}

} // namespace norvale::layout
