// RecordingSurface: a Surface for tests that records what is drawn and
// measures with simple exact metrics.
#include "recordingsurface.h"

#include "layoutsupport.h"

namespace norvale {

QRectF RecordingSurface::Op::bounds() const
{
    switch (kind) {
    case Kind::Text:
        return QRectF(at.x(), at.y() - 0.8 * size, textWidth(text, size), size);
    case Kind::Line:
        return QRectF(QPointF(line.p1()), QPointF(line.p2())).normalized();
    case Kind::Fill:
    case Kind::Oval:
        return QRectF(rect);
    case Kind::PageBreak:
        break;
    }
    return {};
}

double RecordingSurface::textWidth(const QString &text, double size)
{
    return characterWidth(size) * layout::characterCount(text);
}

QList<RecordingSurface::Op> RecordingSurface::ops(Kind kind) const
{
    QList<Op> out;
    for (const Op &op : m_ops) {
        if (op.kind == kind)
            out.append(op);
    }
    return out;
}

RecordingSurface::Op RecordingSurface::newOp(Kind kind) const
{
    Op op;
    op.kind = kind;
    op.page = m_page;
    op.font = m_font;
    op.size = m_size;
    op.bold = m_bold;
    op.color = m_color;
    return op;
}

void RecordingSurface::DrawString(const QString &text, int x, int y)
{
    Op op = newOp(Kind::Text);
    op.text = text;
    op.at = QPoint(x, y);
    m_ops.append(op);
}

void RecordingSurface::DrawLine(int x1, int y1, int x2, int y2)
{
    Op op = newOp(Kind::Line);
    op.line = QLine(x1, y1, x2, y2);
    m_ops.append(op);
}

void RecordingSurface::FillRect(int x, int y, int width, int height)
{
    Op op = newOp(Kind::Fill);
    op.rect = QRect(x, y, width, height);
    m_ops.append(op);
}

void RecordingSurface::DrawOval(int x, int y, int width, int height)
{
    Op op = newOp(Kind::Oval);
    op.rect = QRect(x, y, width, height);
    m_ops.append(op);
}

bool RecordingSurface::NextPage()
{
    m_ops.append(newOp(Kind::PageBreak));
    ++m_page;
    return true;
}

std::unique_ptr<Surface> RecordingSurface::measuringSurface() const
{
    auto measuring = std::make_unique<RecordingSurface>(m_width, m_height);
    measuring->m_font = m_font;
    measuring->m_size = m_size;
    measuring->m_bold = m_bold;
    return measuring;
}

} // namespace norvale
