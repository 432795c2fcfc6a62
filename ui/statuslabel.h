#pragma once

// StatusLabel: the main window's status line.

#include <QLabel>

#include <functional>

namespace norvale::ui {

// The status line: one line of text. A text wider than the line is cut at
// its end with "…", and its tooltip then holds the whole text; text()
// always keeps the whole text. After a run that reported something it is a
// link to the report.
class StatusLabel : public QLabel {
public:
    StatusLabel(const QString &text, QWidget *parent, std::function<void()> activate);

    // As a link: drawn in the palette's link colour and underlined, it
    // opens the report on a click, or on Return or Space when it has the
    // focus.
    void setLink(bool link);
    bool isLink() const { return m_link; }

    // What the line shows of its text in its present width.
    QString shownText() const;
    // The tooltip: the whole text when it does not fit, and where the
    // report is when the line is a link; empty when there is nothing to add.
    QString toolTipText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFont shownFont() const;

    std::function<void()> m_activate;
    bool m_link = false;
};

} // namespace norvale::ui
