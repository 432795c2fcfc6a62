#include "windowrun.h"

#include "print/paintersurface.h"
#include "print/printjob.h"
#include "rundialogs.h"
#include "winmain.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>

#include <exception>
#include <functional>

namespace norvale::ui {

namespace {

// The run's state ends with its scope, also when an exception ends it: the
// window gets its controls back, and its status line says the run is over.
class RunningScope {
public:
    RunningScope(const std::function<void(bool)> &set, WinMain &window)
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
    WinMain &m_window;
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
    void progress(int value, int maximum) override
    {
        QProgressBar *bar = m_window.ProgressBar1;
        bar->setMaximum(maximum);
        bar->setValue(value);
        bar->repaint();
    }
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
    WinMain &m_window;
};

WindowRun::WindowRun(WinMain &window) : m_window(window)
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

void WindowRun::finishReport()
{
    m_reported = true;
    m_window.LabStatus->setToolTip(
        m_report.isEmpty() ? QString() : QStringLiteral("File > Last Run Report..."));
}

void WindowRun::preview(const QList<FileRow> &rows, const BatchOptions &options)
{
    if (m_running || !options.prints())
        return;
    const RunningScope scope([this](bool on) { setRunning(on); }, m_window);
    if (!m_window.ps)
        m_window.ps = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_window.ps->setResolution(kPrintResolution);
    // The dialog and a PDF printed from it are named for the list.
    QuietObserver quiet;
    m_window.ps->setDocName(surveyPrintJob(rows, quiet).documentTitle());
    QPrintPreviewDialog dialog(m_window.ps.get(), &m_window);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(
        QStringLiteral("Print Preview: %1 \u2014 Norvale").arg(m_window.ps->docName()));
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
        BatchRun run(rows, printing, m_window.record, observer);
        run.setPrintTarget(&surface, page);
        const int printed = run.run().printed;
        surface.finish();
        return printed;
    }
    const RunOutcome outcome = runBatch(rows, printing, QString(), m_window.record, observer,
                                        [&printer](const PrintJobName &name, QString *message) {
                                            return PrintJob::open(printer, name, message);
                                        });
    if (outcome.end == RunOutcome::End::Failed)
        m_window.dialogs().message(&m_window, QStringLiteral("An unhandled Exeption has occured"),
                                   outcome.failure);
    return outcome.printed;
}

void WindowRun::start(const QList<FileRow> &rows, const BatchOptions &options)
{
    if (m_running)
        return;
    const QString statusBefore = m_window.LabStatus->text();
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
}

bool WindowRun::runPasses(const QList<FileRow> &list, const BatchOptions &chosen)
{
    m_window.ProgressBar1->setMaximum(0);
    m_window.setStatus(QStringLiteral("Waiting for user input..."));

    if (chosen.convert) {
        const QString folder = m_window.dialogs().chooseFolder(
            &m_window, QStringLiteral("Select the Destination Folder"),
            conversionCaption(chosen.formats), QStringLiteral("Select"), m_window.destination);
        if (folder.isEmpty())
            return false;
        m_window.destination = folder;
    }
    if (chosen.prints()) {
        if (!m_window.ps)
            m_window.ps = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_window.ps->setResolution(kPrintResolution);
        if (!m_window.dialogs().pageSetup(&m_window, *m_window.ps) ||
            !m_window.dialogs().print(*m_window.ps))
            return false;
    }

    m_report.clear();
    m_problems = 0;
    m_skippedPositions.clear();
    Observer observer(*this);
    QPrinter *printer = m_window.ps.get();
    m_outcome = runBatch(list, chosen, m_window.destination, m_window.record, observer,
                         [printer](const PrintJobName &name, QString *message) {
                             return PrintJob::open(*printer, name, message);
                         });
    const RunOutcome &outcome = m_outcome;
    switch (outcome.end) {
    case RunOutcome::End::Failed:
        // A failure stops the run, but the window and its list stay.
        addProblem(outcome.failure);
        m_window.dialogs().message(&m_window, QStringLiteral("An unhandled Exeption has occured"),
                                   outcome.failure);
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
    finishReport();
    return true;
}

} // namespace norvale::ui
