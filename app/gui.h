#pragma once

// Starting the window: runWindow.

namespace norvale::app {

// Starts the application with its main window; the files and folders named
// on the command line land in the file list. Returns the exit status; 2
// (with a message naming the batch options) where there is no display.
int runWindow(int &argc, char **argv);

} // namespace norvale::app
