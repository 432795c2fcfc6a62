#pragma once

// The exit statuses of the batch command and the thumbnail command.

namespace norvale::cli {

enum ExitStatus {
    ExitOk = 0,          // every entry was read
    ExitUnreadable = 1,  // the run finished, some entries were not readable puzzles
    ExitUsage = 2,       // bad options or printer name
    ExitWriteFailed = 3, // an output file or the print job failed
};

} // namespace norvale::cli
