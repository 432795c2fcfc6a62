#pragma once

// WindowRun: what Go and Print Preview do for the main window, and the one
// owner of "a run is under way". It knows the window through RunHost.

#include "batch/batch.h"
#include "batch/runbatch.h"
#include "filelist/filelist.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

class QPrinter;

namespace norvale::ui {

class RunHost;

// What Go and Print Preview do for the main window, and the one owner of
// "a run is under way": the run's dialogs (destination folder, page setup,
// print), then the one run of batch/ (runBatch) with its progress shown in
// the window, and the report of what it left out. The window's controls
// follow runningChanged and nothing else. The window keeps the record, the
// printer settings and the destination from run to run; the run uses them.
class WindowRun : public QObject {
    Q_OBJECT
public:
    explicit WindowRun(RunHost &window);

    // Go: the passes the options ask for over the rows. A call while a run
    // is under way starts nothing.
    void start(const QList<FileRow> &rows, const BatchOptions &options);
    // Cancel: the run stops before its next entry; its print job is
    // abandoned and the files converted so far are kept.
    void cancel();

    // File > Print Preview...: the pages Go would print with these rows
    // and options (puzzle pages and solution sheets; no conversion), in the
    // toolkit's preview dialog on the window's printer settings, so that a
    // page setup changed there is the next run's. Printing from the preview
    // is a print job like Go's.
    void preview(const QList<FileRow> &rows, const BatchOptions &options);

    // Draws the pages of the printing passes into the printer: into the
    // preview's pages when the preview asks, else as a print job. Returns
    // the number of puzzle pages and solutions drawn.
    int printPages(QPrinter &printer, const QList<FileRow> &rows, const BatchOptions &options);

    // From the start of a run (or the preview) until it has returned,
    // dialogs included.
    bool running() const { return m_running; }
    bool cancelRequested() const { return m_cancelRequested; }

    // What the last run reported, one line each, as the command line says
    // it: the entries that are not readable puzzles, what was left out and
    // why, the puzzles that took more than one page, the cancelling; after
    // a failure, the line that says why the run stopped comes first.
    // problems() counts the lines that are no mere notices.
    QStringList report() const { return m_report; }
    int problems() const { return m_problems; }
    bool hasReport() const { return m_reported; }
    // How the last run ended.
    const RunOutcome &outcome() const { return m_outcome; }

Q_SIGNALS:
    // A run (or the preview) starts or has ended.
    void runningChanged(bool running);
    // A run has ended and its report is ready.
    void reportReady();

private:
    class Observer;

    void setRunning(bool running);
    // False when a dialog was cancelled and no run took place.
    bool runPasses(const QList<FileRow> &rows, const BatchOptions &options);
    void addProblem(const QString &line);
    void addNotice(const QString &line);
    // A run or a print job from the preview that failed: the box that says
    // why it stopped.
    void tellStopped(const RunOutcome &outcome);

    RunHost &m_window;
    bool m_running = false;
    bool m_cancelRequested = false;
    bool m_reported = false;
    RunOutcome m_outcome;
    QStringList m_report;
    int m_problems = 0;
    QSet<int> m_skippedPositions;
};

} // namespace norvale::ui
