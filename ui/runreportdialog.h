#pragma once

// RunReportDialog, the window of File > Last Run Report....

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace norvale::ui {

// File > Last Run Report...: every line of what the last run reported (the
// entries that are not readable puzzles, what was left out and why, the
// puzzles that took more than one page, the failure or the cancelling),
// with a button that copies them.
class RunReportDialog : public QDialog {
    Q_OBJECT
public:
    explicit RunReportDialog(QWidget *parent = nullptr);

    void setReport(const QString &summary, const QStringList &lines);

    QLabel *summary() const { return m_summary; }
    QPlainTextEdit *lines() const { return m_lines; }
    QPushButton *copyButton() const { return m_copy; }

private:
    QLabel *m_summary;
    QPlainTextEdit *m_lines;
    QPushButton *m_copy;
};

} // namespace norvale::ui
