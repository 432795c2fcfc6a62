// Printing speed: puzzle pages and solution sheets written to PDF, each
// beside a baseline that draws the very same lines, squares, numbers,
// letters and clue lines at their final places and sizes with a plain
// QPainter on the same kind of printer, without any layout. Reports pages
// per second, the ratio, peak memory and the PDF's bytes per page.
//
//   print_bench [N] [--keep DIR]     N puzzles (default 200); DIR keeps the PDFs

#include "print/layout.h"
#include "print/paintersurface.h"
#include "puzwriter/puzwriter.h"
#include "puzzle/reader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <random>

using namespace norvale;

namespace {

// N published-size puzzles: square grids of 15 to 21, about one cell in
// six black, random letters, clues of 2 to 11 words.
QList<Puzzle> makePuzzles(int count)
{
    static const QStringList vocabulary =
        QStringLiteral(
            "river capital famous old opera singer French wine Italian city small bird author of "
            "the a in on with for ancient Greek letter Roman god sea goddess poet composer kind "
            "actor Oscar winner country music state Asian island nut tree fruit flower soup dish "
            "Broadway hit TV show hero villain novel first last second part of speech abbr. "
            "slangily")
            .split(u' ');
    std::mt19937 random(20240601);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto clue = [&]() {
        QStringList words;
        for (int i = pick(2, 11); i > 0; --i)
            words.append(vocabulary.at(pick(0, int(vocabulary.size()) - 1)));
        return words.join(u' ');
    };

    QList<Puzzle> puzzles;
    for (int n = 0; n < count; ++n) {
        const int size = pick(15, 21);
        puzwriter::PuzzleSource source;
        source.title = QStringLiteral("Benchmark puzzle %1, a %2 x %2 grid").arg(n + 1).arg(size);
        source.author = QStringLiteral("Norvale");
        for (int r = 0; r < size; ++r) {
            QString row;
            for (int c = 0; c < size; ++c)
                row.append(pick(0, 5) == 0 ? QChar(u'.') : QChar(char16_t(u'A' + pick(0, 25))));
            source.rows.append(row);
        }
        // More clues than any grid needs; the writer takes as many as it has words.
        for (int i = 0; i < 2 * size * size; ++i) {
            source.across.append(clue());
            source.down.append(clue());
        }
        const QString name = QStringLiteral("bench%1.puz").arg(n + 1, 3, 10, QChar(u'0'));
        const ReadResult read = readPuzzle(puzwriter::write(source), name);
        if (!read.ok())
            qFatal("benchmark puzzle %d: %s", n + 1, qPrintable(read.error));
        puzzles.append(*read.puzzle);
    }
    return puzzles;
}

// One drawing operation with the text state it was drawn in.
struct Drawn {
    enum Kind { Text, Line, Fill, Oval, PageBreak } kind = Text;
    QString text;
    int a = 0, b = 0, c = 0, d = 0; // x, y / x1, y1, x2, y2 / x, y, w, h
    double size = 0;
    bool bold = false;
    QColor color = Qt::black;
};
using Drawing = QList<Drawn>;

// Measures like the page (through its measuring surface) and records what
// the layouts draw, so that the baseline can replay it.
class Recorder final : public Surface {
public:
    Recorder(std::unique_ptr<Surface> metrics, Drawing &out)
        : m_metrics(std::move(metrics)), m_out(out)
    {
    }

    void TextFont(const QString &family) override { m_metrics->TextFont(family); }
    void TextSize(double size) override { m_metrics->TextSize(size); }
    double TextSize() const override { return m_metrics->TextSize(); }
    void Bold(bool bold) override
    {
        m_bold = bold;
        m_metrics->Bold(bold);
    }
    void ForeColor(const QColor &color) override { m_color = color; }
    double StringWidth(const QString &text) override { return m_metrics->StringWidth(text); }
    double Ascent() override { return m_metrics->Ascent(); }
    double Descent() override { return m_metrics->Descent(); }
    double LineSpacing() override { return m_metrics->LineSpacing(); }
    void DrawString(const QString &text, int x, int y) override
    {
        m_out.append({Drawn::Text, text, x, y, 0, 0, TextSize(), m_bold, m_color});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        m_out.append({Drawn::Line, {}, x1, y1, x2, y2, 0, false, m_color});
    }
    void FillRect(int x, int y, int w, int h) override
    {
        m_out.append({Drawn::Fill, {}, x, y, w, h, 0, false, m_color});
    }
    void DrawOval(int x, int y, int w, int h) override
    {
        m_out.append({Drawn::Oval, {}, x, y, w, h, 0, false, m_color});
    }
    bool NextPage() override
    {
        m_out.append({Drawn::PageBreak, {}, 0, 0, 0, 0, 0, false, m_color});
        return true;
    }
    int Width() const override { return m_metrics->Width(); }
    int Height() const override { return m_metrics->Height(); }
    std::unique_ptr<Surface> measuringSurface() const override
    {
        return m_metrics->measuringSurface();
    }

private:
    std::unique_ptr<Surface> m_metrics;
    Drawing &m_out;
    bool m_bold = false;
    QColor m_color = Qt::black;
};

// The floor: the recorded drawing with nothing but QPainter calls.
void replay(QPainter &painter, QPrinter &printer, const Drawing &drawing)
{
    QFont font(QStringLiteral("Arial"));
    font.setHintingPreference(QFont::PreferNoHinting);
    for (const Drawn &op : drawing) {
        painter.setPen(QPen(op.color, 1));
        switch (op.kind) {
        case Drawn::Text:
            font.setPointSizeF(op.size * 72.0 / printer.resolution());
            font.setBold(op.bold);
            painter.setFont(font);
            painter.drawText(QPointF(op.a, op.b), op.text);
            break;
        case Drawn::Line:
            painter.drawLine(op.a, op.b, op.c, op.d);
            break;
        case Drawn::Fill:
            painter.fillRect(QRect(op.a, op.b, op.c, op.d), op.color);
            break;
        case Drawn::Oval:
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawEllipse(QRect(op.a, op.b, op.c, op.d));
            painter.setRenderHint(QPainter::Antialiasing, false);
            break;
        case Drawn::PageBreak:
            printer.newPage();
            break;
        }
    }
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Result {
    double seconds = 0;
    int pages = 0;
    qint64 bytes = 0;
};

// Runs one print job into a PDF; draw(surface, page) prints it all and
// returns the number of pages.
Result printJob(const QString &path, const std::function<int(Surface &, const PageSetup &)> &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const PageSetup page = printerPageSetup(printer);
    QElapsedTimer timer;
    timer.start();
    Result result;
    {
        QPainterSurface surface(&printer);
        if (!surface.isActive())
            qFatal("cannot write %s", qPrintable(path));
        result.pages = draw(surface, page);
        surface.finish();
    }
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.bytes = QFileInfo(path).size();
    return result;
}

int puzzlePages(Surface &surface, const PageSetup &page, const QList<Puzzle> &puzzles)
{
    int pages = 0;
    for (qsizetype i = 0; i < puzzles.size(); ++i) {
        if (i > 0)
            surface.NextPage();
        pages += PrintPuzzle(surface, puzzles.at(i), page, {}).pages;
    }
    return pages;
}

int solutionSheets(Surface &surface, const PageSetup &page, const QList<Puzzle> &puzzles)
{
    for (qsizetype i = 0; i < puzzles.size(); ++i) {
        if (i > 0 && i % 6 == 0)
            surface.NextPage();
        PrintSolutions(surface, puzzles.at(i), page, int((i + 1) % 6));
    }
    return int((puzzles.size() + 5) / 6);
}

// Replays the drawings with a plain painter, perPage drawings a page.
Result replayJob(const QString &path, const QList<Drawing> &drawings, int perPage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printerPageSetup(printer);
    QElapsedTimer timer;
    timer.start();
    Result result;
    {
        QPainter painter(&printer);
        for (qsizetype i = 0; i < drawings.size(); ++i) {
            if (i > 0 && i % perPage == 0)
                printer.newPage();
            replay(painter, printer, drawings.at(i));
        }
        painter.end();
    }
    result.pages = 0;
    for (const Drawing &drawing : drawings) {
        for (const Drawn &op : drawing)
            result.pages += op.kind == Drawn::PageBreak ? 1 : 0;
    }
    result.pages += int((drawings.size() + perPage - 1) / perPage);
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.bytes = QFileInfo(path).size();
    return result;
}

void report(const char *what, const Result &r)
{
    std::printf("%-32s %4d pages %8.3f s %8.1f pages/s %8.2f ms/page %9lld bytes/page\n", what,
                r.pages, r.seconds, r.pages / r.seconds, 1000.0 * r.seconds / r.pages,
                static_cast<long long>(r.bytes / r.pages));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int count = 200;
    QString keep;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--keep" && i + 1 < args.size())
            keep = args.at(++i);
        else
            count = args.at(i).toInt();
    }
    if (count <= 0) {
        std::fprintf(stderr, "usage: print_bench [N] [--keep DIR]\n");
        return 2;
    }

    QTemporaryDir temp;
    const QString dir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(dir);
    const auto file = [&dir](const char *name) { return dir + u'/' + QString::fromLatin1(name); };

    const QList<Puzzle> puzzles = makePuzzles(count);
    std::printf("%d puzzles, Letter at %d units per inch; peak memory after making them: %ld kB\n",
                count, kPrintResolution, peakKilobytes());

    // Warm the font caches before timing.
    printJob(file("warmup.pdf"), [&](Surface &surface, const PageSetup &page) {
        return puzzlePages(surface, page, puzzles.mid(0, 5));
    });

    // Each job best of three. The layouts run first, so that the peak
    // memory below is theirs and not the recorded drawings'.
    const auto bestOfThree = [](const std::function<Result()> &job) {
        Result kept = job();
        for (int round = 1; round < 3; ++round) {
            const Result r = job();
            if (r.seconds < kept.seconds)
                kept = r;
        }
        return kept;
    };
    const Result puzzleLayout = bestOfThree([&] {
        return printJob(file("puzzles.pdf"), [&](Surface &s, const PageSetup &page) {
            return puzzlePages(s, page, puzzles);
        });
    });
    const Result sheetLayout = bestOfThree([&] {
        return printJob(file("solutions.pdf"), [&](Surface &s, const PageSetup &page) {
            return solutionSheets(s, page, puzzles);
        });
    });
    const long layoutPeak = peakKilobytes();

    // What the layouts draw, recorded once with the page's own metrics.
    QList<Drawing> puzzleDrawings;
    QList<Drawing> solutionDrawings;
    double clueSizes = 0;
    printJob(file("record.pdf"), [&](Surface &surface, const PageSetup &page) {
        for (qsizetype i = 0; i < puzzles.size(); ++i) {
            Recorder puzzleRecorder(surface.measuringSurface(), puzzleDrawings.emplace_back());
            clueSizes += PrintPuzzle(puzzleRecorder, puzzles.at(i), page, {}).clueSize * 72.0 /
                         page.resolution;
            Recorder solutionRecorder(surface.measuringSurface(), solutionDrawings.emplace_back());
            PrintSolutions(solutionRecorder, puzzles.at(i), page, int((i + 1) % 6));
        }
        return 1;
    });
    const Result puzzleBase =
        bestOfThree([&] { return replayJob(file("puzzles-baseline.pdf"), puzzleDrawings, 1); });
    const Result sheetBase =
        bestOfThree([&] { return replayJob(file("solutions-baseline.pdf"), solutionDrawings, 6); });

    std::printf("clue size: %.2f pt on average (at most %.0f)\n",
                clueSizes / double(puzzles.size()), kMaxClueSize);
    report("puzzle pages, baseline", puzzleBase);
    report("puzzle pages, PrintPuzzle", puzzleLayout);
    std::printf("puzzle page cost / baseline: %.2f\n", puzzleLayout.seconds / puzzleBase.seconds);
    report("solution sheets, baseline", sheetBase);
    report("solution sheets, PrintSolutions", sheetLayout);
    std::printf("solution sheet cost / baseline: %.2f\n", sheetLayout.seconds / sheetBase.seconds);
    std::printf("peak memory: %ld kB after the layouts' jobs, %ld kB at the end (recorded drawings "
                "included)\n",
                layoutPeak, peakKilobytes());
    return 0;
}
