#pragma once

// The focus ring of the main window's controls.

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

// The ring that shows which control of the main window has the keyboard
// focus. Some styles show none on a list, or none that can be told from the
// look of the default button, and a faint one in a dark palette.
namespace norvale::ui {

// Draws the ring: a line in the palette's highlight colour just inside rect.
void drawFocusRing(QPainter &painter, const QPalette &palette, const QRect &rect);

// A button or a check box that draws the ring around the part the style
// marks for focus while it has the focus.
template <class Control, QStyle::SubElement FocusRect> class WithFocusRing : public Control {
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Control::paintEvent(event);
        if (!this->hasFocus())
            return;
        QStyleOptionButton option;
        this->initStyleOption(&option);
        QPainter painter(this);
        drawFocusRing(painter, this->palette(),
                      this->style()->subElementRect(FocusRect, &option, this));
    }
};

using FocusPushButton = WithFocusRing<QPushButton, QStyle::SE_PushButtonFocusRect>;
using FocusCheckBox = WithFocusRing<QCheckBox, QStyle::SE_CheckBoxFocusRect>;

} // namespace norvale::ui
