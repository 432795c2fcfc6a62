#pragma once

// Helpers shared by the surfaces and the page layouts: line splitting,
// margins, word measuring, title fitting and the grid drawing.

#include "layout.h"
#include "surface.h"

#include <QColor>

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace norvale::layout {

// A line at the top or the foot of a page is placed by these, not the
// face's own ascent and descent: a character drawn from a fallback face
// (a symbol, a Chinese character) reaches a little higher and lower.
inline double topAscent(Surface &surface)
{
    return std::max(surface.Ascent(), 0.95 * surface.TextSize());
}
inline double footDescent(Surface &surface)
{
    return std::max(surface.Descent(), 0.35 * surface.TextSize());
}

// Every text of the pages is set in this family.
inline QString fontFamily()
{
    return QStringLiteral("Arial");
}

// The lines of a text: "\r\n", "\n" and "\r" each end a line, so a text
// ending in a line break has an empty last line.
QStringList textLines(const QString &text);

// Length in characters (code points, so a surrogate pair counts once).
int characterCount(QStringView text);

// Type sizes are given in points; e turns them into surface units.
inline double unitFactor(const PageSetup &page)
{
    return page.resolution / 72.0;
}

// Sizes go by ranges of a count: first for a value up to firstMax, second
// up to secondMax, third above.
inline int byRange(int value, int firstMax, int secondMax, int first, int second, int third)
{
    return value <= firstMax ? first : value <= secondMax ? second : third;
}

// Nothing is printed closer to the paper's edge than this (home printers
// clip at about a quarter of an inch).
inline constexpr double kPaperMarginPoints = 36;

// The part of the printable area that keeps kPaperMarginPoints from every
// edge of the paper.
QRect safeArea(const PageSetup &page);

// A text split into words for WrapClue's rule: each word's range in the
// text (UTF-16 offsets), its width and the width of the spaces before it,
// measured once so that the lines can be worked out at any size by
// scaling.
struct Word {
    qsizetype from = 0;
    qsizetype to = 0;
    double width = 0;
    double spaceBefore = 0; // 0 for the first word
};
struct Words {
    QString text;
    QList<Word> words;
};
Words splitWords(const QString &text, const MeasureText &measure);

// Measures texts with a surface at the font it is set to when measuring;
// the surface must outlive what this returns.
MeasureText measureWith(Surface &surface);

// A line of a wrapped text, as a range of the text; a line cut short is
// followed by "…".
struct LineSpan {
    qsizetype from = 0;
    qsizetype to = 0;
    bool ellipsis = false;
};

// How many UTF-16 units of the word, a whole number of characters and at
// least one, fit the room when measured (unscaled, as in splitWords) at
// that scale.
qsizetype fittingPrefix(QStringView word, double room, double scale, const MeasureText &measure);
// The lines of the words at scale times the widths they were measured with:
// WrapClue's rule. measure (unscaled, as in splitWords) is asked only for
// the pieces of a word that must be broken inside.
QList<LineSpan> wrapWords(const Words &words, double firstWidth, double width, double scale,
                          const MeasureText &measure);

// A title line that fits a width: the text (cut and ended with "…" when
// even the smallest size is too wide), its size and its width.
struct FittedTitle {
    QString text;
    double size = 0;
    double width = 0;
};
enum class TitleCut { AtWordEnd, AnyCharacter };

// Sets the title at its size or, when it is wider than maxWidth, half a
// point smaller at a time (step) down to smallest; still too wide there, it
// is cut to fit with "…" (at a word's end, or after any character). Uses and
// leaves the surface's size at the result's size.
FittedTitle fitTitle(Surface &surface, const QString &title, double size, double smallest,
                     double step, double maxWidth, TitleCut cut);

// The title text of a puzzle page: title and author joined by ", ", or
// whichever of them is not empty.
QString titleText(const QString &title, const QString &author);

// A puzzle page's title on one or two lines: at its size on one line, else
// on two, else half a point smaller at a time down to smallest on two
// lines; when even that cannot hold it, the title (never the author) is cut
// at a word's end with "…". Bold. Leaves the surface at the result's size.
struct TitleBlock {
    QStringList lines;
    double size = 0;
    bool cut = false;
};
TitleBlock fitTitleBlock(Surface &surface, const QString &title, const QString &author, double size,
                         double smallest, double step, double maxWidth);

// The look of a drawn grid: whether its diagram (black squares, bars,
// shading) shows, the grey of its black squares, and the page's unit factor
// (bars are a point and a half thick: three grid lines).
struct GridLook {
    bool diagram = true;
    int greySquares = 100;
    double unitFactor = 1;
};

// The grey black squares print in at greySquares percent of black (kept
// from PrintOptions::kGreySquaresLow to 100).
QColor squareColor(int greySquares);

// The light grey a shaded square prints in, from the file's colour (qRgb),
// beside black squares of greySquares percent: never more than half as dark
// as they are, so that a block and a shaded letter square can always be
// told apart.
QColor shadeColor(quint32 rgb, int greySquares = 100);

// The grid of the puzzle with its top left corner at (left, top) and
// square cells of size cell: shaded squares, black squares, the lines,
// bars and circles, in that order, so that lines and circles stay on top of
// the fills. An omitted square is left blank, without lines but those it
// shares with squares of the puzzle. Numbers and letters are the caller's.
// Leaves the colour black.
void drawGrid(Surface &surface, const Puzzle &puzzle, int left, int top, int cell,
              const GridLook &look);

} // namespace norvale::layout
