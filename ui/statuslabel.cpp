// The status line: cutting a long text at its end, its tooltip, and the
// link to the run report.

#include "statuslabel.h"

#include "focusring.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace norvale::ui {

StatusLabel::StatusLabel(const QString &text, QWidget *parent, std::function<void()> activate)
    : QLabel(text, parent), m_activate(std::move(activate))
{
}

void StatusLabel::setLink(bool link)
{
    m_link = link;
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(link ? Qt::TabFocus : Qt::NoFocus);
    update();
}

QFont StatusLabel::shownFont() const
{
    QFont shown = font();
    shown.setUnderline(m_link);
    return shown;
}

// Cut at the end: the start says what happened ("stopped: cannot write"),
// which matters more than the end of a long path.
QString StatusLabel::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QString StatusLabel::toolTipText() const
{
    QStringList lines;
    if (shownText() != text())
        lines.append(text());
    if (m_link)
        lines.append(QStringLiteral("File > Last Run Report..."));
    return lines.join(u'\n');
}

bool StatusLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = toolTipText();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(event);
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(shownFont());
    QPalette colours = palette();
    if (m_link)
        colours.setColor(foregroundRole(), colours.color(QPalette::Link));
    style()->drawItemText(&painter, contentsRect(), int(alignment()), colours, isEnabled(),
                          shownText(), foregroundRole());
    if (hasFocus())
        drawFocusRing(painter, palette(), contentsRect());
}

void StatusLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_link && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_activate();
    QLabel::mouseReleaseEvent(event);
}

void StatusLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_link && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        m_activate();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace norvale::ui
