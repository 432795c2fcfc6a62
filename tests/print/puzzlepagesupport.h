#pragma once

// What the puzzle page tests share: a puzzle printed on a recording surface
// on a page or a sheet of paper, and its clue columns read back from what
// was drawn.
#include "print/layout.h"
#include "print/layoutsupport.h"
#include "printtestsupport.h"

#include <QSet>

#include <QTest>
#include <tuple>

#include <algorithm>
#include <climits>
#include <cmath>

namespace norvale::test {

using Kind = RecordingSurface::Kind;

// A sheet of paper of the given size in points, at 144 units per inch,
// whose printable area keeps `margin` points from every edge.
inline PageSetup paperPage(double width, double height, double margin = 0)
{
    const double e = 2;
    const int m = whole(margin * e);
    PageSetup page;
    page.resolution = 144;
    page.width = whole(width * e) - 2 * m;
    page.height = whole(height * e) - 2 * m;
    page.paper = QRect(-m, -m, whole(width * e), whole(height * e));
    return page;
}

inline PageSetup letterPage(double margin = 0)
{
    return paperPage(612, 792, margin);
}
inline PageSetup a4Page(double margin = 0)
{
    return paperPage(595, 842, margin);
}
inline PageSetup legalPage(double margin = 0)
{
    return paperPage(612, 1008, margin);
}

struct Printed {
    RecordingSurface surface{0, 0};
    PrintedPuzzle result;
    PageSetup page;

    double points(double units) const { return units * 72.0 / page.resolution; }
};

inline Printed printPage(const Puzzle &puzzle, const PageSetup &page = letterPage(),
                         const PrintOptions &options = {})
{
    Printed printed;
    printed.page = page;
    printed.surface = RecordingSurface(page.width, page.height);
    printed.result = PrintPuzzle(printed.surface, puzzle, page, options);
    return printed;
}

inline Puzzle fixture(const QString &name)
{
    const ReadResult read = readPuzzleFile(dataDir() + u'/' + name);
    if (!read.ok())
        qFatal("%s: %s", qPrintable(name), qPrintable(read.error));
    return *read.puzzle;
}

// The published puzzles of tests/data.
inline QStringList publishedFixtures()
{
    return {u"nyt_jul0719.puz"_qs,
            u"wsj110624.puz"_qs,
            u"nyt_rebus_with_notes_and_shape.puz"_qs,
            u"nyt_weekday_with_notes.puz"_qs,
            u"washpost.puz"_qs,
            u"unicode.puz"_qs};
}

// A clue as the page draws it: the label in the number column, then its
// lines.
struct DrawnClue {
    RecordingSurface::Op label;
    QList<RecordingSurface::Op> lines;

    // The lines joined as the expected text joins them: by a space where
    // the text has one after what the lines so far hold, directly where a
    // word too wide for a line was broken inside. insideWord, when given,
    // tells for each line whether it ends inside a word.
    QString textLike(const QString &expected, QList<bool> *insideWord = nullptr) const
    {
        QString out;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const bool space =
                k == 0 || (out.size() < expected.size() && expected.at(out.size()) == u' ');
            if (k > 0) {
                out += space ? u" "_qs : QString();
                if (insideWord)
                    insideWord->append(!space);
            }
            out += lines.at(k).text;
        }
        if (insideWord)
            insideWord->append(false);
        return out;
    }
};

// The clue columns as drawn, in drawing order: the headings, the clues,
// and the lines of other entries (notes, the whole title), each with its
// operations.
struct DrawnClues {
    QList<RecordingSurface::Op> ops;
    QList<RecordingSurface::Op> headings;
    QList<DrawnClue> clues;
    QStringList texts;
};

// Whether inner lies within outer, edges included (a line has no area).
inline bool within(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() &&
           inner.top() >= outer.top() && inner.bottom() <= outer.bottom();
}

// The bounds of the grid on a page: the lines drawn on it.
inline QRect gridBounds(const RecordingSurface &surface, int page)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto &op : surface.ops(Kind::Line)) {
        if (op.page != page)
            continue;
        left = std::min({left, op.line.x1(), op.line.x2()});
        right = std::max({right, op.line.x1(), op.line.x2()});
        top = std::min({top, op.line.y1(), op.line.y2()});
        bottom = std::max({bottom, op.line.y1(), op.line.y2()});
    }
    return left > right ? QRect() : QRect(left, top, right - left, bottom - top);
}

// The clue column that holds a text drawn from a point (its baseline's
// left end): its number in reading order, and its rectangle; -1 and an empty
// rectangle when there is none.
inline qsizetype columnIndex(const Printed &printed, const QPoint &at)
{
    const QList<QRect> &boxes = printed.result.columnBoxes;
    for (qsizetype k = 0; k < boxes.size(); ++k) {
        const QRect &box = boxes.at(k);
        if (at.x() >= box.left() && at.x() < box.left() + box.width() && at.y() > box.top() &&
            at.y() <= box.top() + box.height())
            return k;
    }
    return -1;
}
inline QRect columnBox(const Printed &printed, const QPoint &at)
{
    const qsizetype k = columnIndex(printed, at);
    return k < 0 ? QRect() : printed.result.columnBoxes.at(k);
}

// Reads the clue columns back. Every page is drawn in the same order: the
// foot (copyright, file name), the title (first page) or the running head
// (clue pages), the grid with its numbers, the clues (which come out here
// in reading order).
inline DrawnClues drawnClues(const Printed &printed, const Puzzle &puzzle)
{
    QSet<QString> headings{u"Notes"_qs, u"Across Clues"_qs, u"Down Clues"_qs};
    for (const auto &section : puzzle.extraSections)
        headings.insert(section.title);
    DrawnClues out;
    const QList<RecordingSurface::Op> &ops = printed.surface.ops();
    qsizetype i = 0;
    for (int page = 0; page < printed.surface.pageCount(); ++page) {
        QList<RecordingSurface::Op> onPage;
        for (; i < ops.size() && ops.at(i).kind != Kind::PageBreak; ++i)
            onPage.append(ops.at(i));
        ++i;
        qsizetype k = 0;
        while (k < onPage.size() && onPage.at(k).text != puzzle.CurrentFileName)
            ++k;
        ++k;
        // The title lines (bold, parts of the title) or the running head.
        const QString title = layout::titleText(puzzle.puz_title, puzzle.author);
        const auto isTitle = [&](const RecordingSurface::Op &op) {
            return op.kind == Kind::Text && op.bold && !op.text.isEmpty() &&
                   !headings.contains(op.text) &&
                   (title.contains(op.text) || op.text.contains(u'\u2026') ||
                    title.contains(op.text.chopped(1)));
        };
        for (int lines = 0;
             k < onPage.size() && lines < (page == 0 ? 2 : 1) && isTitle(onPage.at(k)); ++lines)
            ++k;
        const QRect grid = gridBounds(printed.surface, page);
        qsizetype last = k;
        for (qsizetype m = k; m < onPage.size(); ++m) {
            const auto &op = onPage.at(m);
            if (op.kind != Kind::Text || (!grid.isNull() && grid.contains(op.at)))
                last = m + 1;
        }
        for (qsizetype m = last; m < onPage.size(); ++m)
            out.ops.append(onPage.at(m));
    }
    // In reading order: page by page, column by column, line by line.
    std::stable_sort(out.ops.begin(), out.ops.end(), [&](const auto &a, const auto &b) {
        const auto key = [&](const RecordingSurface::Op &op) {
            return std::make_tuple(op.page, columnIndex(printed, op.at), op.at.y(), op.at.x());
        };
        return key(a) < key(b);
    });
    for (const auto &op : std::as_const(out.ops)) {
        if (op.bold && headings.contains(op.text)) {
            out.headings.append(op);
        } else if (op.bold) {
            out.clues.append({op, {}});
        } else if (!out.clues.isEmpty() && op.page == out.clues.constLast().label.page &&
                   out.headings.size() > 0) {
            out.clues.last().lines.append(op);
        } else {
            out.texts.append(op.text);
        }
    }
    return out;
}

// A clue's text as the page should show it: one paragraph, the spaces at a
// break not counted.
inline QString paragraph(const QString &text)
{
    return text.simplified();
}

} // namespace norvale::test

Q_DECLARE_METATYPE(norvale::PageSetup)
