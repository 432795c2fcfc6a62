#pragma once

// PrintOptionsDialog, the dialog of File > Print Options....

#include "print/layout.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

namespace norvale::ui {

// The small dialog of File > Print Options...: the smallest clue size, and
// how grey the black squares print. The main window keeps what it sets for
// as long as it is open; it is not stored between runs of the program.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr double kClueSizeStep = 0.5;

    PrintOptionsDialog(const PrintOptions &options, QWidget *parent);

    // The options it was given, with what the dialog shows now.
    PrintOptions options() const;

    QDoubleSpinBox *minClueSize = nullptr;
    QSpinBox *greySquares = nullptr;

private:
    PrintOptions m_given;
};

} // namespace norvale::ui
