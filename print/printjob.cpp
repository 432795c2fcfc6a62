// PrintJob: every print job, on a printer or into a PDF written as a
// .part file and renamed when the job is finished.
#include "printjob.h"

#include "paintersurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>

namespace norvale {

namespace {

bool pageSizeByName(const QString &name, QPageSize *out)
{
    for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
        const auto id = static_cast<QPageSize::PageSizeId>(i);
        if (id == QPageSize::Custom)
            continue;
        if (QPageSize::key(id).compare(name, Qt::CaseInsensitive) == 0 ||
            QPageSize::name(id).compare(name, Qt::CaseInsensitive) == 0) {
            *out = QPageSize(id);
            return true;
        }
    }
    return false;
}

QString availablePrintersText()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        return QStringLiteral("no printers are available; use --pdf FILE to print to a PDF file");
    return QStringLiteral("available printers: %1 (or use --pdf FILE to print to a PDF file)")
        .arg(names.join(QStringLiteral(", ")));
}

// QTemporaryFile makes its file readable by its owner alone. The PDF gets
// what any new file gets here (0666 less the umask), or keeps the
// permissions of the PDF it replaces.
void giveUsualPermissions(int fd, const QString &target)
{
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

QString cannotWrite(const QString &path)
{
    return QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

QStringList knownPageSizeNames()
{
    return {QStringLiteral("A3"),     QStringLiteral("A4"),    QStringLiteral("A5"),
            QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("Tabloid")};
}

PrintJob::~PrintJob()
{
    if (!m_done)
        abandon();
}

std::unique_ptr<PrintJob> PrintJob::open(const PrintRequest &request, const PrintJobName &name,
                                         Problem *problem, QString *message)
{
    *problem = Problem::None;
    QPageSize pageSize;
    if (!request.pageSize.isEmpty() && !pageSizeByName(request.pageSize, &pageSize)) {
        *problem = Problem::Usage;
        *message = QStringLiteral("unknown page size \"%1\" (for example %2)")
                       .arg(request.pageSize, knownPageSizeNames().join(QStringLiteral(", ")));
        return nullptr;
    }

    std::unique_ptr<QPrinter> printer;
    if (!request.pdfPath.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QFileInfo(request.pdfPath).absoluteFilePath());
        if (request.pageSize.isEmpty()) {
            pageSize = QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                                     ? QPageSize::Letter
                                     : QPageSize::A4);
        }
    } else {
        // QPrinter quietly keeps another printer for an unknown name, so the
        // name is checked against the print service's list first.
        QPrinterInfo info;
        if (!request.printerName.isEmpty()) {
            if (!QPrinterInfo::availablePrinterNames().contains(request.printerName)) {
                *problem = Problem::Usage;
                *message = QStringLiteral("there is no printer named \"%1\"; %2")
                               .arg(request.printerName, availablePrintersText());
                return nullptr;
            }
            info = QPrinterInfo::printerInfo(request.printerName);
        } else {
            info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                *problem = Problem::Usage;
                *message = QStringLiteral("there is no default printer; give --printer NAME; %1")
                               .arg(availablePrintersText());
                return nullptr;
            }
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // Without a print service QPrinter falls back to PDF output with no
        // file name; that is no printer at all.
        if (printer->outputFormat() != QPrinter::NativeFormat) {
            *problem = Problem::Usage;
            *message = QStringLiteral("the print service does not offer \"%1\"; %2")
                           .arg(info.printerName(), availablePrintersText());
            return nullptr;
        }
    }
    if (pageSize.isValid())
        printer->setPageSize(pageSize);

    QPrinter &target = *printer;
    std::unique_ptr<PrintJob> job = open(target, name, message);
    if (!job) {
        *problem = Problem::Failed;
        return nullptr;
    }
    job->m_ownPrinter = std::move(printer);
    return job;
}

std::unique_ptr<PrintJob> PrintJob::open(QPrinter &printer, const PrintJobName &name,
                                         QString *message)
{
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->m_printer = &printer;
    printer.setDocName(name.title.isEmpty() ? QStringLiteral("Norvale") : name.title);
    if (!name.creator.isEmpty())
        printer.setCreator(name.creator);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        job->m_pdfPath = QFileInfo(printer.outputFileName()).absoluteFilePath();
        // A free name beside the target; the printer writes it, finish()
        // renames it.
        QTemporaryFile part(job->m_pdfPath + QStringLiteral(".XXXXXX.part"));
        if (!part.open()) {
            *message =
                QStringLiteral("%1: %2").arg(cannotWrite(job->m_pdfPath), part.errorString());
            job->m_done = true;
            return nullptr;
        }
        part.setAutoRemove(false);
        giveUsualPermissions(int(part.handle()), job->m_pdfPath);
        job->m_partPath = part.fileName();
        printer.setOutputFileName(job->m_partPath);
    }
    if (!job->begin(message))
        return nullptr;
    return job;
}

bool PrintJob::begin(QString *message)
{
    m_page = printerPageSetup(*m_printer);
    m_surface = std::make_unique<QPainterSurface>(m_printer);
    if (m_surface->isActive())
        return true;
    *message = m_pdfPath.isEmpty() ? QStringLiteral("the print job for \"%1\" could not be started")
                                         .arg(m_printer->printerName())
                                   : cannotWrite(m_pdfPath);
    m_surface.reset();
    abandon();
    return false;
}

Surface &PrintJob::surface()
{
    return *m_surface;
}

bool PrintJob::finish(QString *message)
{
    m_done = true;
    const bool ended = m_surface && m_surface->finish();
    // A PDF job writes the ".part" file, which is checked before it counts.
    const bool delivered = ended && printJobDelivered(*m_printer);
    m_surface.reset();
    if (!m_partPath.isEmpty())
        m_printer->setOutputFileName(m_pdfPath);
    if (!delivered) {
        if (!m_partPath.isEmpty())
            QFile::remove(m_partPath);
        *message =
            m_pdfPath.isEmpty()
                ? QStringLiteral("the print job for \"%1\" failed").arg(m_printer->printerName())
                : cannotWrite(m_pdfPath) +
                      QStringLiteral(": the PDF file could not be completed (is the disk full?)");
        return false;
    }
    // rename() replaces an older PDF of that name in one step.
    if (!m_partPath.isEmpty() && std::rename(QFile::encodeName(m_partPath).constData(),
                                             QFile::encodeName(m_pdfPath).constData()) != 0) {
        QFile::remove(m_partPath);
        *message = cannotWrite(m_pdfPath);
        return false;
    }
    return true;
}

void PrintJob::abandon()
{
    m_done = true;
    if (m_surface) {
        if (m_partPath.isEmpty())
            m_printer->abort(); // nothing of an abandoned job reaches the printer
        m_surface->finish();
        m_surface.reset();
    }
    if (!m_partPath.isEmpty()) {
        QFile::remove(m_partPath);
        m_printer->setOutputFileName(m_pdfPath);
    }
}

} // namespace norvale
