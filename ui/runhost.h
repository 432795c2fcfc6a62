#pragma once

// RunHost: what a run of the window (WindowRun) needs of the window that
// starts it, so that the run knows that window only through it.

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

namespace norvale {
struct Puzzle;
}

namespace norvale::ui {

class RunDialogs;

// The window a run belongs to: the parent and the dialogs of what the run
// asks and tells, what the window keeps from run to run, and the status
// line and progress bar where the run shows how far it has come.
class RunHost {
public:
    virtual ~RunHost() = default;

    virtual QWidget *dialogParent() = 0;
    virtual RunDialogs &dialogs() = 0;

    // Kept from run to run: the folder conversions write into (empty while
    // none was chosen), the printer settings (made by the first run that
    // prints) and the record every entry is read into.
    virtual QString &runDestination() = 0;
    virtual std::unique_ptr<QPrinter> &printerSettings() = 0;
    virtual Puzzle &runRecord() = 0;

    // The status line's whole text; setting it shows it at once.
    virtual QString status() const = 0;
    virtual void setStatus(const QString &text) = 0;
    // The progress bar, shown at once; a maximum of 0 shows it busy.
    virtual void setProgress(int value, int maximum) = 0;
};

} // namespace norvale::ui
