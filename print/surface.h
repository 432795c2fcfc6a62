#pragma once

// Surface, the drawing operations every page layout uses, and PageSetup,
// the printable area it draws in.

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>

namespace norvale {

// whole(x): how every layout turns a real result into a position or size.
// Truncation toward zero, clamped to the int range.
int whole(double x);

// The size of a page's printable area in surface units, and the units per
// inch across. (0, 0) is the printable area's top left corner.
//
// The paper's rectangle is given in the same coordinates (its left and top
// are 0 or negative), so that a layout can keep its distance from the
// paper's edge whatever margins the printer reports. An empty paper
// rectangle means the printable area is the whole paper.
struct PageSetup {
    PageSetup() = default;
    PageSetup(int width_, int height_, int resolution_, const QRect &paper_ = {})
        : width(width_), height(height_), resolution(resolution_), paper(paper_)
    {
    }

    int width = 0;
    int height = 0;
    int resolution = 72;
    QRect paper;

    // The paper's rectangle: the one given, or the printable area.
    QRect paperRect() const { return paper.isEmpty() ? QRect(0, 0, width, height) : paper; }
};

// The drawing operations the page layouts use. Positions and type sizes are
// in surface units (a type size is the font's size in units, and may be
// fractional, so a measure taken on one surface agrees with another surface
// of the same resolution). Lines of text are broken by the layouts
// (WrapClue), never by a surface: what a surface draws with one DrawString
// is one line.
class Surface {
public:
    virtual ~Surface() = default;

    virtual void TextFont(const QString &family) = 0;
    virtual void TextSize(double size) = 0;
    virtual double TextSize() const = 0;
    virtual void Bold(bool bold) = 0;
    virtual void ForeColor(const QColor &color) = 0;

    // Width of the text set as one line at the current font.
    virtual double StringWidth(const QString &text) = 0;
    // The current font's height above and below the baseline, and the
    // distance from one baseline to the next.
    virtual double Ascent() = 0;
    virtual double Descent() = 0;
    virtual double LineSpacing() = 0;

    // One line of text, its left edge at x and its baseline at y.
    virtual void DrawString(const QString &text, int x, int y) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    // The outline of the ellipse inscribed in the rectangle, in the line pen.
    virtual void DrawOval(int x, int y, int width, int height) = 0;

    // Ends the page; later drawing goes onto a new page. False when the
    // output device failed.
    virtual bool NextPage() = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // A surface of the same size and metrics on which text can be measured
    // without drawing anything on this one (the layouts' offscreen picture).
    virtual std::unique_ptr<Surface> measuringSurface() const = 0;
};

} // namespace norvale
