#pragma once

// RecordingSurface, the Surface of the tests.

#include "surface.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

namespace norvale {

// A surface for tests: it draws nothing, records every drawing operation
// and page break, and measures text with simple exact metrics: every
// character (code point) is 0.5 * size wide; the ascent is 0.8 * size, the
// descent 0.2 * size, and lines are size apart.
class RecordingSurface final : public Surface {
public:
    enum class Kind { Text, Line, Fill, Oval, PageBreak };

    struct Op {
        Kind kind = Kind::Text;
        int page = 0; // 0-based page on which it happened
        QString text; // Text
        QPoint at;    // Text: left edge and baseline
        QLine line;   // Line
        QRect rect;   // Fill, Oval
        QString font;
        double size = 0;
        bool bold = false;
        QColor color;

        // What the operation covers on the page: a text from its ascent to
        // its descent.
        QRectF bounds() const;

        friend bool operator==(const Op &, const Op &) = default;
    };

    RecordingSurface(int width, int height) : m_width(width), m_height(height) {}

    const QList<Op> &ops() const { return m_ops; }
    QList<Op> ops(Kind kind) const;
    int pageCount() const { return m_page + 1; }

    // The metrics, for tests that work out where a text must go.
    static double characterWidth(double size) { return 0.5 * size; }
    static double textWidth(const QString &text, double size);

    void TextFont(const QString &family) override { m_font = family; }
    void TextSize(double size) override { m_size = size; }
    double TextSize() const override { return m_size; }
    void Bold(bool bold) override { m_bold = bold; }
    void ForeColor(const QColor &color) override { m_color = color; }

    double StringWidth(const QString &text) override { return textWidth(text, m_size); }
    double Ascent() override { return 0.8 * m_size; }
    double Descent() override { return 0.2 * m_size; }
    double LineSpacing() override { return m_size; }

    void DrawString(const QString &text, int x, int y) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void FillRect(int x, int y, int width, int height) override;
    void DrawOval(int x, int y, int width, int height) override;
    bool NextPage() override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    std::unique_ptr<Surface> measuringSurface() const override;

private:
    Op newOp(Kind kind) const;

    int m_width;
    int m_height;
    QString m_font;
    double m_size = 12;
    bool m_bold = false;
    QColor m_color = Qt::black;
    int m_page = 0;
    QList<Op> m_ops;
};

} // namespace norvale
