#pragma once

#include "convert/formats.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace norvale::ui {

// The small dialog of File > Conversion Options...: one box per format the
// conversion writes (CrossBow, .puz, .ipuz), at least one of them ticked.
// The main window keeps what it sets for as long as it is open; it is not
// stored between runs of the program.
class ConversionOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ConversionOptionsDialog(const OutputFormats &formats, QWidget *parent);

    // The formats the boxes show now.
    OutputFormats formats() const;

    QCheckBox *crossBow = nullptr;
    QCheckBox *puz = nullptr;
    QCheckBox *ipuz = nullptr;
    QPushButton *ok = nullptr;
};

} // namespace norvale::ui
