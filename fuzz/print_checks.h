#pragma once

// What printing must satisfy, whatever a reader accepted: the puzzle page
// and the solution sheet keep inside the page. The printing targets
// (NAME_print) check it on what their reader (NAME) accepts, from the same
// seeds: printing is dearer than reading by far, and in a target of its
// own it leaves the reader targets their speed.
#include "print/layout.h"
#include "print/recordingsurface.h"
#include "puzzle/reader.h"

#include <cstdio>
#include <cstdlib>

namespace norvale::fuzz {

// Whatever is read prints, on as many pages as PrintPuzzle says, and
// nothing of the puzzle page or the solution sheet comes nearer the edge of
// a Letter page than half an inch, at the resolution print jobs use (288
// units per inch); with a smallest clue size of 24 points too, which sends
// the clues onto pages of their own.
inline void checkPrinted(const Puzzle &p)
{
    constexpr int kWidth = 612 * 4;
    constexpr int kHeight = 792 * 4;
    constexpr int kMargin = 36 * 4;
    const PageSetup page(kWidth, kHeight, 288);
    for (const double smallest : {6.0, 24.0}) {
        RecordingSurface surface(page.width, page.height);
        PrintOptions options;
        options.minClueSize = smallest;
        const PrintedPuzzle printed = PrintPuzzle(surface, p, page, options);
        if (printed.failed || printed.pages < 1 || surface.pageCount() != printed.pages) {
            std::fprintf(stderr, "printed on %d pages (%d drawn, failed %d) at %g pt\n",
                         printed.pages, surface.pageCount(), int(printed.failed), smallest);
            std::abort();
        }
        PrintSolutions(surface, p, page, 6, options);
        for (const RecordingSurface::Op &op : surface.ops()) {
            if (op.kind == RecordingSurface::Kind::PageBreak)
                continue;
            const QRectF bounds = op.bounds();
            if (bounds.left() < kMargin || bounds.right() > kWidth - kMargin ||
                bounds.top() < kMargin || bounds.bottom() > kHeight - kMargin) {
                std::fprintf(
                    stderr,
                    "off the page at %g pt: operation %d \"%s\" at %g,%g-%g,%g on page %d\n",
                    smallest, int(op.kind), qPrintable(op.text), bounds.left(), bounds.top(),
                    bounds.right(), bounds.bottom(), op.page);
                std::abort();
            }
        }
    }
}

inline void checkPrintedIfRead(const ReadResult &result)
{
    if (result.ok())
        checkPrinted(*result.puzzle);
}

} // namespace norvale::fuzz
