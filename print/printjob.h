#pragma once

// PrintJob, the one way pages reach a printer or a PDF file.

#include "surface.h"

#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

namespace norvale {

class QPainterSurface;

// Where the command line sends its pages: a PDF file, a named printer or the
// default printer, with an optional page size ("A4", "Letter", ...).
struct PrintRequest {
    QString pdfPath;
    QString printerName;
    QString pageSize;
};

// The job's name (a PDF's Title) and the program that made it.
struct PrintJobName {
    QString title;
    QString creator;
};

// One print job: the only way pages reach a printer or a PDF file, from the
// window, its preview and the command line. A PDF is written as a ".part"
// file beside its target, flushed to disk and renamed over the target only
// when the job is finished; a job that is abandoned, or that fails, leaves
// an existing file of that name untouched and no ".part" file behind.
class PrintJob {
public:
    enum class Problem { None, Usage, Failed };

    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // The command line's job: a printer of its own for the request. On
    // failure returns null with problem and message set (Usage for a
    // printer name or page size that does not exist, Failed when the job
    // could not be started).
    static std::unique_ptr<PrintJob> open(const PrintRequest &request, const PrintJobName &name,
                                          Problem *problem, QString *message);
    // A job on a printer set up by the print dialog (the window's, or the
    // preview's), which must outlive the job. The printer keeps its output
    // file name; the job writes beside it.
    static std::unique_ptr<PrintJob> open(QPrinter &printer, const PrintJobName &name,
                                          QString *message);

    Surface &surface();
    const PageSetup &page() const { return m_page; }
    // The PDF file the job makes, or an empty text for a printer.
    QString pdfPath() const { return m_pdfPath; }

    // Ends the job: the PDF gets its name, or the pages go to the printer.
    bool finish(QString *message);
    // Drops the job: nothing reaches the printer, the ".part" file goes.
    void abandon();

private:
    PrintJob() = default;
    bool begin(QString *message);

    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter *m_printer = nullptr;
    std::unique_ptr<QPainterSurface> m_surface;
    PageSetup m_page;
    QString m_pdfPath;
    QString m_partPath;
    bool m_done = false;
};

// Page size names the command line names in its messages.
QStringList knownPageSizeNames();

} // namespace norvale
