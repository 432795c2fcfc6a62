#pragma once

#include "batch.h"
#include "print/printjob.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace norvale {

// How a whole run ended.
struct RunOutcome {
    enum class End {
        Finished,       // every pass ran to its end
        NothingToPrint, // a printing run found no readable puzzle: no job
        Cancelled,      // the observer said so: the job abandoned
        Failed,         // an output or the print job failed: the job abandoned
    };
    End end = End::Finished;
    // Failed: what could not be written or started.
    QString failure;
    // Puzzle pages and solutions that went into the finished job.
    int printed = 0;
    // Puzzles converted; their files stay however the run ended (after a
    // failed write, only those whose files all got their names before it).
    int converted = 0;
    // The entries of the list the run was given.
    int entries = 0;
    bool printing = false;
    bool converting = false;
};

// Opens the run's print job once the run knows what the job will hold (its
// name); null, with the message set, when it cannot be started.
using PrintJobOpener = std::function<std::unique_ptr<PrintJob>(const PrintJobName &, QString *)>;

// One press of Go, or one batch command, after its options and destination
// are settled: when a printing pass is ticked, the list is read once to name
// the job (and with no readable puzzle in it no job is opened at all); then
// the passes run in list order into the job and the destination; then the
// job is finished, or abandoned when the run was cancelled, failed or
// printed nothing. Converted files stay whatever the end.
RunOutcome runBatch(const QList<FileRow> &rows, const BatchOptions &options,
                    const QString &destination, Puzzle &record, BatchObserver &observer,
                    const PrintJobOpener &openJob);

// What a cancelled run tells the user it kept: "cancelled: nothing was
// printed; the files of 3 converted puzzles are kept".
QString cancelledMessage(const RunOutcome &outcome);

// What a run that failed tells the user: why it stopped, then what it
// kept: "stopped: cannot write daily.puz.txt in /media/ro: read-only file
// system; 2 of 5 converted". The window's status line and report and the
// command line all say it.
QString stoppedMessage(const RunOutcome &outcome);

} // namespace norvale
