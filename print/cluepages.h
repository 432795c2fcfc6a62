#pragma once

// Drawing the clue list: the pieces of it that a packing placed on a page,
// in their columns; and the pages of clues that follow the grid's page
// when the clues need pages of their own, each under a running head.

#include "layoutsearch.h"

#include <QRect>
#include <QString>

#include <functional>

namespace norvale::layout {

// Draws the pieces of the clue list that are on the page, each set at its
// column's width (sets keeps the lines).
void drawClues(Surface &surface, SetCache &sets, const QList<Piece> &pieces,
               const ColumnSource &columnAt, int page);

// The running head of the pages of clues: the puzzle's title on one line
// in bold, cut at a word's end; its baseline, and where the clues begin
// under it.
struct RunningHead {
    QString text;
    double size = 0;
    int baseline = 0;
    int bodyTop = 0;
};
RunningHead fitRunningHead(Surface &measuring, const QString &title, const QRect &area, double e);

// Starts the pages of clues, 1 to the packing's last, one after the other,
// and draws on each its foot (drawFoot), the running head and its pieces.
// Returns the pages started: fewer than the packing's last page when the
// device could not start one.
int drawCluePages(Surface &surface, SetCache &sets, const Packing &packing,
                  const ColumnSource &columnAt, const RunningHead &head, const QRect &area,
                  const std::function<void()> &drawFoot);

} // namespace norvale::layout
