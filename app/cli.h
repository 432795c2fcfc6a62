#pragma once

// The program: the batch command line (cli.h), the application object and
// start-up of the window (app.h, gui.h), one instance per user, thumbnails.
// Builds on ui/ and everything below it.

#include "exitstatus.h"

#include <QStringList>
#include <QTextStream>

namespace norvale::cli {

// True when the arguments ask for a batch run (or --help / --version), so
// that no window is opened, or name an option after a double dash that the
// batch command does not know. Qt's own options (-style, -platform, ...)
// are left to the application object, which takes them from the arguments
// before they are read.
bool isBatchCommand(const QStringList &arguments);

// True when the arguments ask for a thumbnail (and not for --help or
// --version). A thumbnail needs no application object: main() runs it
// before making one, which keeps its start quick.
bool isThumbnailCommand(const QStringList &arguments);

// True when the arguments, once Qt has taken its own options, are all the
// window's: files and folders, no option.
bool isWindowCommand(const QStringList &arguments);

// The files and folders named in the arguments (for the window).
QStringList fileArguments(const QStringList &arguments);

// Runs the batch command. arguments[0] is the program name. progressIsTerminal
// selects the one-line progress bar instead of plain progress lines.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err, bool progressIsTerminal);

// Set from a signal handler: the run ends before its next entry.
void requestCancel(int signalNumber);

} // namespace norvale::cli
