#pragma once

#include "batch/batch.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

namespace norvale::ui {

// The settings of File > Print Options...: the main window keeps them for as
// long as it is open; they are not stored between runs of the program.
struct PrintOptions {
    double minClueSize = BatchOptions::kDefaultMinClueSize;
    int greySquares = 100;

    friend bool operator==(const PrintOptions &, const PrintOptions &) = default;
};

// The small dialog that sets them: the smallest clue size, and how grey the
// black squares print.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    // The lightest grey offered: below it a black square would hardly show.
    static constexpr int kLightestGrey = 20;
    static constexpr double kClueSizeStep = 0.5;

    PrintOptionsDialog(const PrintOptions &options, QWidget *parent);

    // What the dialog shows now.
    PrintOptions options() const;

    QDoubleSpinBox *minClueSize = nullptr;
    QSpinBox *greySquares = nullptr;
};

} // namespace norvale::ui
