// The run report window: the summary, the lines, Copy and Close.

#include "runreportdialog.h"

#include "ui/shell/menubar.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
    // Lines name whole paths; they wrap rather than hide their ends.
    m_lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_lines->setObjectName(QStringLiteral("ReportLines"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_lines->toPlainText()); });
    // "Close Window" (Ctrl+W) closes it as it closes every window; Escape
    // does as in any dialog. A shortcut of its own for Ctrl+W would clash
    // with the menu's, and neither would fire.
    MenuBar1().AddMenuHandler(this, QStringLiteral("FileCloseWindow"), [this] { reject(); });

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
