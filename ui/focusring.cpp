// The focus ring: a line in the palette's highlight colour.

#include "focusring.h"

namespace norvale::ui {

void drawFocusRing(QPainter &painter, const QPalette &palette, const QRect &rect)
{
    constexpr int kWidth = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.color(QPalette::Highlight), kWidth));
    // The pen is centred on the path: half of it inside, so all of it is.
    painter.drawRect(
        QRectF(rect).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    painter.restore();
}

} // namespace norvale::ui
