#include "conversionoptionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvale::ui {

ConversionOptionsDialog::ConversionOptionsDialog(const OutputFormats &formats, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConversionOptions"));
    setWindowTitle(QStringLiteral("Conversion Options"));

    const auto box = [this](const char *name, const QString &text, bool checked) {
        auto *check = new QCheckBox(text, this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(checked);
        return check;
    };
    crossBow = box("crossBow", QStringLiteral("&CrossBow text files (NAME.txt)"), formats.crossBow);
    puz = box("puz", QStringLiteral("&Across Lite files (.puz)"), formats.puz);
    ipuz = box("ipuz", QStringLiteral("&ipuz files (.ipuz)"), formats.ipuz);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A conversion writes at least one format.
    for (QCheckBox *check : {crossBow, puz, ipuz}) {
        connect(check, &QCheckBox::toggled, this,
                [this] { ok->setEnabled(!this->formats().isEmpty()); });
    }
    ok->setEnabled(!formats.isEmpty());

    auto *note = new QLabel(
        QStringLiteral("Convert writes a file of each format ticked for every puzzle, and the run "
                       "report names what a file cannot hold of it. Generate Solutions writes "
                       "the solution text file whatever is ticked."),
        this);
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Convert puzzles to:"), this));
    for (QCheckBox *check : {crossBow, puz, ipuz})
        layout->addWidget(check);
    layout->addWidget(note);
    layout->addWidget(buttons);
    crossBow->setFocus();
    // Wide enough for the note to read as sentences, not as a column, and
    // for the title bar to show the whole title.
    setMinimumWidth(fontMetrics().averageCharWidth() * 56);
}

OutputFormats ConversionOptionsDialog::formats() const
{
    return {crossBow->isChecked(), puz->isChecked(), ipuz->isChecked()};
}

} // namespace norvale::ui
