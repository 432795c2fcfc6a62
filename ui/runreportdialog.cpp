#include "runreportdialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace norvale::ui {

RunReportDialog::RunReportDialog(QWidget *parent)
    : QDialog(parent), m_summary(new QLabel(this)), m_lines(new QPlainTextEdit(this)),
      m_copy(new QPushButton(QStringLiteral("&Copy"), this))
{
    setObjectName(QStringLiteral("RunReport"));
    setWindowTitle(QStringLiteral("Last Run Report \u2014 Norvale"));
    m_summary->setWordWrap(true);
    m_lines->setReadOnly(true);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setObjectName(QStringLiteral("ReportLines"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_lines->toPlainText()); });
    // Ctrl+W closes it as it closes every window; Escape does as in any dialog.
    auto *close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_lines, 1);
    layout->addWidget(buttons);
    resize(620, 320);
}

void RunReportDialog::setReport(const QString &summary, const QStringList &lines)
{
    m_summary->setText(summary);
    m_lines->setPlainText(lines.join(u'\n'));
    m_copy->setEnabled(!lines.isEmpty());
}

} // namespace norvale::ui
