// The Print Options dialog: its fields, their ranges and what it gives back.

#include "printoptionsdialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace norvale::ui {

namespace {

// A note under a setting that says what it does.
QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PrintOptionsDialog::PrintOptionsDialog(const PrintOptions &options, QWidget *parent)
    : QDialog(parent), m_given(options)
{
    setObjectName(QStringLiteral("PrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));

    minClueSize = new QDoubleSpinBox(this);
    minClueSize->setObjectName(QStringLiteral("minClueSize"));
    minClueSize->setRange(PrintOptions::kMinClueSizeLow, PrintOptions::kMinClueSizeHigh);
    minClueSize->setSingleStep(kClueSizeStep);
    minClueSize->setDecimals(1);
    minClueSize->setSuffix(QStringLiteral(" pt"));
    minClueSize->setValue(options.minClueSize);

    greySquares = new QSpinBox(this);
    greySquares->setObjectName(QStringLiteral("greySquares"));
    greySquares->setRange(PrintOptions::kGreySquaresLow, 100);
    greySquares->setSingleStep(10);
    greySquares->setSuffix(QStringLiteral(" %"));
    greySquares->setValue(options.greySquares);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Smallest clue size:"), minClueSize);
    form->addRow(explanation(
        QStringLiteral("A puzzle whose clues cannot be set this large on one page prints its "
                       "grid on one page and its clues on the pages after it."),
        this));
    form->addRow(QStringLiteral("&Black squares:"), greySquares);
    form->addRow(explanation(QStringLiteral("100 % prints them black; a lighter grey saves "
                                            "ink. %1 % is the lightest, so that they stay "
                                            "visible.")
                                 .arg(PrintOptions::kGreySquaresLow),
                             this));
    form->addRow(buttons);
    // Wide enough for the notes to read as sentences, not as columns.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

PrintOptions PrintOptionsDialog::options() const
{
    PrintOptions shown = m_given;
    shown.minClueSize = minClueSize->value();
    shown.greySquares = greySquares->value();
    return shown;
}

} // namespace norvale::ui
