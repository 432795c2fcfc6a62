// What the puzzle page makes of real puzzles: for each file and paper size,
// the pages, the clue size and the grid's cell size in points, and the clue
// columns, as PrintPuzzle chooses them on a PDF page (real font metrics).
//
//   layout_report [--min-clue-size PT] FILE...

#include "print/layout.h"
#include "print/paintersurface.h"
#include "puzzle/anyreader.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace norvale;

namespace {

// The columns in reading order as runs of one width and top: "2x197@72"
// for two columns 197 points wide whose tops are 72 points below the
// printable area's top.
QString columnRuns(const QList<QRect> &boxes, double e)
{
    QStringList runs;
    for (qsizetype k = 0; k < boxes.size();) {
        qsizetype j = k;
        while (j < boxes.size() && boxes.at(j).width() == boxes.at(k).width() &&
               boxes.at(j).top() == boxes.at(k).top())
            ++j;
        runs.append(QStringLiteral("%1x%2@%3")
                        .arg(j - k)
                        .arg(qRound(boxes.at(k).width() / e))
                        .arg(qRound(boxes.at(k).top() / e)));
        k = j;
    }
    return runs.join(u' ');
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    PrintOptions options;
    if (files.size() >= 2 && files.at(0) == u"--min-clue-size") {
        options.minClueSize = files.at(1).toDouble();
        files = files.mid(2);
    }
    QTemporaryDir dir;
    std::printf("%-40s %-7s %5s %9s %8s %7s  %s\n", "file", "paper", "pages", "clue pt", "cell pt",
                "columns", "count x width @ top (pt)");
    for (const QString &file : std::as_const(files)) {
        const ReadResult read = readPuzzleFile(file);
        if (!read.ok()) {
            std::printf("%-40s unreadable: %s\n", qPrintable(QFileInfo(file).fileName()),
                        qPrintable(read.error));
            continue;
        }
        for (const auto paper : {QPageSize::Letter, QPageSize::A4}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
            printer.setPageSize(QPageSize(paper));
            const PageSetup page = printerPageSetup(printer);
            QPainterSurface surface(&printer);
            const PrintedPuzzle printed = PrintPuzzle(surface, *read.puzzle, page, options);
            surface.finish();
            const double e = page.resolution / 72.0;
            std::printf("%-40s %-7s %5d %9.2f %8.1f %7d  %s\n",
                        qPrintable(QFileInfo(file).fileName()),
                        paper == QPageSize::Letter ? "Letter" : "A4", printed.pages,
                        printed.clueSize / e, printed.cellSize / e, printed.columns,
                        qPrintable(columnRuns(printed.columnBoxes, e)));
        }
    }
    return 0;
}
