// WindowRun: the run's dialogs, the run itself with its progress and
// report, the stop box, and the print preview.

#include "windowrun.h"

#include "print/paintersurface.h"
#include "print/printjob.h"
#include "rundialogs.h"
#include "runhost.h"

#include <QApplication>
#include <QDir>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <exception>
#include <functional>

namespace norvale::ui {

namespace {

// The run's state ends with its scope, also when an exception ends it: the
// window gets its controls back, and its status line says the run is over.
class RunningScope {
public:
    RunningScope(const std::function<void(bool)> &set, RunHost &window)
        : m_set(set), m_window(window), m_exceptions(std::uncaught_exceptions())
    {
        m_set(true);
    }
    ~RunningScope()
    {
        m_set(false);
        if (std::uncaught_exceptions() > m_exceptions)
            m_window.setStatus(QStringLiteral("done"));
    }
    RunningScope(const RunningScope &) = delete;
    RunningScope &operator=(const RunningScope &) = delete;

private:
    std::function<void(bool)> m_set;
    RunHost &m_window;
    int m_exceptions;
};

// Whether the printer is drawing the preview dialog's pages rather than
// printing: the preview lends it a picture engine.
bool drawsPreview(QPrinter &printer)
{
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

// The preview draws without showing progress: the dialog is not open yet,
// and its pages are drawn in one go.
class QuietObserver : public BatchObserver {};

QString nativePath(const FileRow &row)
{
    return QDir::toNativeSeparators(row.path());
}

} // namespace

// What the batch run reports, shown in the window as it happens.
class WindowRun::Observer : public BatchObserver {
public:
    explicit Observer(WindowRun &run) : m_run(run), m_window(run.m_window) {}

    void status(const QString &text) override { m_window.setStatus(text); }
    void progress(int value, int maximum) override { m_window.setProgress(value, maximum); }
    // Lets the window handle a press of "Cancel" once per list position.
    void yield() override { QCoreApplication::processEvents(); }
    bool cancelled() override { return m_run.m_cancelRequested; }

    // Each entry once, whichever pass met it first.
    void skipped(int position, const FileRow &row, const QString &reason) override
    {
        if (m_run.m_skippedPositions.contains(position))
            return;
        m_run.m_skippedPositions.insert(position);
        m_run.addProblem(
            QStringLiteral("%1: not a readable puzzle: %2").arg(nativePath(row), reason));
    }
    void problem(int, const FileRow &row, const QString &what) override
    {
        m_run.addProblem(QStringLiteral("%1: %2").arg(nativePath(row), what));
    }
    void notice(int, const FileRow &row, const QString &what) override
    {
        m_run.addNotice(QStringLiteral("%1: %2").arg(nativePath(row), what));
    }

private:
    WindowRun &m_run;
    RunHost &m_window;
};

WindowRun::WindowRun(RunHost &window) : m_window(window)
{
}

void WindowRun::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running)
        m_cancelRequested = false;
    Q_EMIT runningChanged(running);
}

void WindowRun::cancel()
{
    if (m_running)
        m_cancelRequested = true;
}

void WindowRun::addProblem(const QString &line)
{
    m_report.append(line);
    ++m_problems;
}

void WindowRun::addNotice(const QString &line)
{
    m_report.append(line);
}

void WindowRun::tellStopped(const RunOutcome &outcome)
{
    m_window.dialogs().message(m_window.dialogParent(),
                               QStringLiteral("The run stopped before its end."),
                               stoppedMessage(outcome));
}

void WindowRun::preview(const QList<FileRow> &rows, const BatchOptions &options)
{
    if (m_running || !options.prints())
        return;
    const RunningScope scope([this](bool on) { setRunning(on); }, m_window);
    std::unique_ptr<QPrinter> &ps = m_window.printerSettings();
    if (!ps)
        ps = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ps->setResolution(kPrintResolution);
    // The dialog and a PDF printed from it are named for the list.
    QuietObserver quiet;
    ps->setDocName(surveyPrintJob(rows, quiet).documentTitle());
    QPrintPreviewDialog dialog(ps.get(), m_window.dialogParent());
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Print Preview: %1 \u2014 Norvale").arg(ps->docName()));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter *printer) {
                         QApplication::setOverrideCursor(Qt::WaitCursor);
                         printPages(*printer, rows, options);
                         QApplication::restoreOverrideCursor();
                     });
    dialog.exec();
}

int WindowRun::printPages(QPrinter &printer, const QList<FileRow> &rows,
                          const BatchOptions &options)
{
    BatchOptions printing = options;
    printing.convert = false;
    QuietObserver observer;
    if (drawsPreview(printer)) {
        const PageSetup page = printerPageSetup(printer);
        QPainterSurface surface(&printer);
        if (!surface.isActive())
            return 0;
        BatchRun run(rows, printing, m_window.runRecord(), observer);
        run.setPrintTarget(&surface, page);
        const int printed = run.run().printed;
        surface.finish();
        return printed;
    }
    const RunOutcome outcome = runBatch(rows, printing, QString(), m_window.runRecord(), observer,
                                        [&printer](const PrintJobName &name, QString *message) {
                                            return PrintJob::open(printer, name, message);
                                        });
    if (outcome.end == RunOutcome::End::Failed)
        tellStopped(outcome);
    return outcome.printed;
}

void WindowRun::start(const QList<FileRow> &rows, const BatchOptions &options)
{
    if (m_running)
        return;
    const QString statusBefore = m_window.status();
    bool ran = false;
    {
        const RunningScope scope([this](bool on) { setRunning(on); }, m_window);
        ran = runPasses(rows, options);
    }
    // A dialog cancelled puts the status line back as it was (the last
    // run's summary, or "idle"): no run took place.
    if (ran || m_reported)
        Q_EMIT reportReady();
    else
        m_window.setStatus(statusBefore);
    // The box comes when the window is idle again and its status line
    // already says why the run stopped.
    if (ran && m_outcome.end == RunOutcome::End::Failed)
        tellStopped(m_outcome);
}

bool WindowRun::runPasses(const QList<FileRow> &list, const BatchOptions &chosen)
{
    m_window.setProgress(0, 0);
    m_window.setStatus(QStringLiteral("Waiting for user input..."));

    RunDialogs &dialogs = m_window.dialogs();
    QString &destination = m_window.runDestination();
    if (chosen.convert) {
        const QString folder = dialogs.chooseFolder(
            m_window.dialogParent(), QStringLiteral("Select the Destination Folder"),
            conversionCaption(chosen.formats), QStringLiteral("Select"), destination);
        if (folder.isEmpty())
            return false;
        destination = folder;
    }
    std::unique_ptr<QPrinter> &ps = m_window.printerSettings();
    if (chosen.prints()) {
        if (!ps)
            ps = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ps->setResolution(kPrintResolution);
        if (!dialogs.pageSetup(m_window.dialogParent(), *ps) || !dialogs.print(*ps))
            return false;
    }

    m_report.clear();
    m_problems = 0;
    m_skippedPositions.clear();
    Observer observer(*this);
    QPrinter *printer = ps.get();
    m_outcome = runBatch(list, chosen, destination, m_window.runRecord(), observer,
                         [printer](const PrintJobName &name, QString *message) {
                             return PrintJob::open(*printer, name, message);
                         });
    const RunOutcome &outcome = m_outcome;
    switch (outcome.end) {
    case RunOutcome::End::Failed:
        // A failure stops the run, but the window and its list stay. Why it
        // stopped and what it kept come first, the problems met before it
        // after.
        m_report.prepend(stoppedMessage(outcome));
        ++m_problems;
        break;
    case RunOutcome::End::NothingToPrint:
        addProblem(nothingToPrintMessage());
        break;
    case RunOutcome::End::Cancelled:
        m_report.append(cancelledMessage(outcome));
        break;
    case RunOutcome::End::Finished:
        break;
    }
    m_reported = true;
    return true;
}

} // namespace norvale::ui
