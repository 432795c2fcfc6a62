// The batch command: its options, the run with progress on stderr, and
// the exit status; deciding whether a start is the batch's or the window's.

#include "cli.h"

#include "batch/batch.h"
#include "batch/runbatch.h"
#include "filelist/filelist.h"
#include "norvale_version.h"
#include "thumbnailcommand.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace norvale::cli {

namespace {

std::atomic<int> g_cancelSignal{0};

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Norvale prints crossword puzzles (Across Lite .puz, .ipuz and .jpz files) and converts "
        "them to CrossBow text files, .puz or .ipuz files.\nWithout --print-puzzles, "
        "--print-solutions or --convert-to it opens its window with the given files in the "
        "list."));
    parser.addOptions({
        {QStringLiteral("convert-to"),
         QStringLiteral("Convert every puzzle into <dir>, creating it when needed; to CrossBow "
                        "format (NAME.txt) by default."),
         QStringLiteral("dir")},
        {QStringLiteral("format"),
         QStringLiteral("With --convert-to, the formats to write, comma-separated: crossbow "
                        "(NAME.txt, the default), puz (Across Lite, the base name with .puz), "
                        "ipuz (the base name with .ipuz). What a file cannot hold of a puzzle "
                        "is named on stderr."),
         QStringLiteral("list")},
        {QStringLiteral("generate-solutions"),
         QStringLiteral("With --convert-to, also write the solution text files (NAME.sol.txt).")},
        {QStringLiteral("print-puzzles"), QStringLiteral("Print every puzzle, one a page.")},
        {QStringLiteral("grid-at-bottom"),
         QStringLiteral("With --print-puzzles, put the clues on top and the grid at the bottom.")},
        {QStringLiteral("print-solutions"), QStringLiteral("Print the solutions, six a page.")},
        {QStringLiteral("pdf"),
         QStringLiteral("Print into the PDF file <file> instead of a printer."),
         QStringLiteral("file")},
        {QStringLiteral("printer"),
         QStringLiteral("Print on the printer <name> instead of the default printer."),
         QStringLiteral("name")},
        {QStringLiteral("min-clue-size"),
         QStringLiteral(
             "With --print-puzzles, the smallest clue type in points (4 to 24, default 6): "
             "a puzzle whose clues would need smaller type prints its grid on one page and "
             "its clues on the next."),
         QStringLiteral("pt")},
        {QStringLiteral("grey-squares"),
         QStringLiteral("Print black squares in this grey, in percent of black (20 to 100, default "
                        "100): less saves ink."),
         QStringLiteral("percent")},
        {QStringLiteral("page-size"),
         QStringLiteral("Page size such as A4, Letter or Legal (default: the printer's; for a PDF, "
                        "the locale's)."),
         QStringLiteral("size")},
        {QStringLiteral("thumbnail"),
         QStringLiteral("Write the empty grid of the puzzle file INPUT to OUTPUT as a PNG picture "
                        "of <size> pixels on its longer side, for file managers: norvale "
                        "--thumbnail <size> INPUT OUTPUT."),
         QStringLiteral("size")},
        {{QStringLiteral("q"), QStringLiteral("quiet")},
         QStringLiteral("Show no progress; skipped entries and errors are still reported.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version.")},
    });
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Puzzle files and folders (folders are walked)."),
                                 QStringLiteral("[FILE|FOLDER ...]"));
}

class ListSink : public FileListSink {
public:
    void addRow(const FileRow &row) override { rows.append(row); }
    QList<FileRow> rows;
};

class Reporter : public BatchObserver {
public:
    Reporter(QTextStream &err, bool quiet, bool terminal)
        : m_err(err), m_quiet(quiet), m_terminal(terminal)
    {
    }

    void status(const QString &text) override
    {
        m_status = text;
        if (m_quiet)
            return;
        if (!m_terminal)
            m_err << text << Qt::endl;
    }

    void progress(int value, int maximum) override
    {
        if (m_quiet || !m_terminal || maximum <= 0)
            return;
        constexpr int kBar = 30;
        const int filled = value * kBar / maximum;
        m_err << "\r\x1b[K[" << QString(filled, u'#') << QString(kBar - filled, u'.') << "] "
              << value << '/' << maximum << ' ' << m_status;
        m_err.flush();
        m_barShown = true;
    }

    void skipped(int position, const FileRow &row, const QString &reason) override
    {
        if (m_reported.contains(position))
            return;
        m_reported.insert(position);
        clearBar();
        m_err << "norvale: " << QDir::toNativeSeparators(row.path())
              << ": not a readable puzzle: " << reason << Qt::endl;
    }

    void problem(int, const FileRow &row, const QString &what) override
    {
        ++m_problems;
        clearBar();
        m_err << "norvale: " << QDir::toNativeSeparators(row.path()) << ": " << what << Qt::endl;
    }

    void notice(int, const FileRow &row, const QString &what) override
    {
        clearBar();
        m_err << "norvale: " << QDir::toNativeSeparators(row.path()) << ": " << what << Qt::endl;
    }

    bool cancelled() override { return g_cancelSignal.load() != 0; }

    void clearBar()
    {
        if (m_barShown) {
            m_err << "\r\x1b[K";
            m_err.flush();
            m_barShown = false;
        }
    }

    qsizetype unreadable() const { return m_reported.size(); }
    int problems() const { return m_problems; }

private:
    QTextStream &m_err;
    bool m_quiet;
    bool m_terminal;
    bool m_barShown = false;
    QString m_status;
    QSet<int> m_reported;
    int m_problems = 0;
};

// --thumbnail SIZE INPUT OUTPUT, alone.
int thumbnail(const QCommandLineParser &parser, QTextStream &err)
{
    const QStringList names = parser.optionNames();
    const bool alone = std::all_of(names.cbegin(), names.cend(),
                                   [](const QString &name) { return name == u"thumbnail"; });
    const QStringList files = parser.positionalArguments();
    if (!alone || names.size() != 1 || files.size() != 2) {
        err << "norvale: --thumbnail takes SIZE INPUT OUTPUT and no other option" << Qt::endl
            << "Try 'norvale --help'." << Qt::endl;
        return ExitUsage;
    }
    return writeThumbnail(parser.value(QStringLiteral("thumbnail")), files.at(0), files.at(1), err);
}

} // namespace

void requestCancel(int signalNumber)
{
    g_cancelSignal.store(signalNumber);
}

bool isBatchCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // Any option of the batch command (--pdf, --quiet, ...) means the user
    // wants the command line; it says what is missing.
    if (parser.parse(arguments))
        return !parser.optionNames().isEmpty();
    // Options the parser does not know. Qt's own are words after a single
    // dash (-style Fusion, -platform xcb): they go with the window, whose
    // application object takes them before the rest is read. An unknown
    // option after a double dash is the command line's to report.
    return std::any_of(
        arguments.cbegin() + (arguments.isEmpty() ? 0 : 1), arguments.cend(),
        [](const QString &argument) { return argument.startsWith(u"--") && argument.size() > 2; });
}

bool isThumbnailCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    return parser.parse(arguments) && parser.isSet(QStringLiteral("thumbnail")) &&
           !parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version"));
}

bool isWindowCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    return parser.parse(arguments) && parser.optionNames().isEmpty();
}

QStringList fileArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    parser.parse(arguments);
    return parser.positionalArguments();
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err, bool progressIsTerminal)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        err << "norvale: " << parser.errorText() << "\nTry 'norvale --help'." << Qt::endl;
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        out.flush();
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << "norvale " << version::Text << Qt::endl;
        return ExitOk;
    }
    if (parser.isSet(QStringLiteral("thumbnail")))
        return thumbnail(parser, err);

    BatchOptions options;
    options.printPuzzles = parser.isSet(QStringLiteral("print-puzzles"));
    options.print.gridAtBottom = parser.isSet(QStringLiteral("grid-at-bottom"));
    options.printSolutions = parser.isSet(QStringLiteral("print-solutions"));
    options.convert = parser.isSet(QStringLiteral("convert-to"));
    options.generateSolutions = parser.isSet(QStringLiteral("generate-solutions"));
    if (parser.isSet(QStringLiteral("format"))) {
        QString why;
        const std::optional<OutputFormats> formats =
            parseOutputFormats(parser.value(QStringLiteral("format")), &why);
        if (!formats) {
            err << "norvale: --format: " << why << Qt::endl;
            return ExitUsage;
        }
        options.formats = *formats;
    }
    if (!options.anyPass()) {
        err << "norvale: nothing to do: give --print-puzzles, --print-solutions or --convert-to"
            << Qt::endl
            << "Try 'norvale --help'." << Qt::endl;
        return ExitUsage;
    }
    // A number option within its range (a whole one when asked), or a
    // message and false.
    const auto number = [&](const QString &name, double low, double high, double *value,
                            bool whole = false) {
        if (!parser.isSet(name))
            return true;
        bool ok = false;
        *value = parser.value(name).toDouble(&ok);
        if (ok && *value >= low && *value <= high && (!whole || *value == std::floor(*value)))
            return true;
        err << "norvale: --" << name << " takes a " << (whole ? "whole " : "") << "number from "
            << low << " to " << high << ", not \"" << parser.value(name) << '"' << Qt::endl;
        return false;
    };
    double grey = options.print.greySquares;
    if (!number(QStringLiteral("min-clue-size"), PrintOptions::kMinClueSizeLow,
                PrintOptions::kMinClueSizeHigh, &options.print.minClueSize) ||
        !number(QStringLiteral("grey-squares"), PrintOptions::kGreySquaresLow, 100, &grey, true))
        return ExitUsage;
    options.print.greySquares = int(grey);
    auto needs = [&](const char *option, bool given, const char *requirement) {
        if (given)
            err << "norvale: --" << option << " needs " << requirement << Qt::endl;
        return given;
    };
    const bool printOptions = parser.isSet(QStringLiteral("pdf")) ||
                              parser.isSet(QStringLiteral("printer")) ||
                              parser.isSet(QStringLiteral("page-size"));
    if (needs("generate-solutions", options.generateSolutions && !options.convert,
              "--convert-to") ||
        needs("format", parser.isSet(QStringLiteral("format")) && !options.convert,
              "--convert-to") ||
        needs("grid-at-bottom", options.print.gridAtBottom && !options.printPuzzles,
              "--print-puzzles") ||
        needs("min-clue-size",
              parser.isSet(QStringLiteral("min-clue-size")) && !options.printPuzzles,
              "--print-puzzles") ||
        needs("grey-squares", parser.isSet(QStringLiteral("grey-squares")) && !options.prints(),
              "--print-puzzles or --print-solutions") ||
        needs("pdf, --printer and --page-size", printOptions && !options.prints(),
              "--print-puzzles or --print-solutions") ||
        needs("pdf", parser.isSet(QStringLiteral("pdf")) && parser.isSet(QStringLiteral("printer")),
              "no --printer")) {
        return ExitUsage;
    }

    // The destination folder is made before anything is read.
    QString destination;
    if (options.convert) {
        destination = QDir(parser.value(QStringLiteral("convert-to"))).absolutePath();
        if (!QDir().mkpath(destination)) {
            err << "norvale: cannot create the folder " << QDir::toNativeSeparators(destination)
                << Qt::endl;
            return ExitWriteFailed;
        }
    }

    // The list is built exactly as a drop of these items on the window.
    ListSink list;
    for (const QString &item : parser.positionalArguments())
        ReadFolderItem(QFileInfo(item), list);
    if (list.rows.isEmpty()) {
        err << "norvale: No Files in List" << Qt::endl;
        return ExitUsage;
    }

    Reporter reporter(err, parser.isSet(QStringLiteral("quiet")), progressIsTerminal);

    // The job goes to the PDF file or the printer the options name.
    PrintJob::Problem problem = PrintJob::Problem::None;
    const PrintRequest request{parser.value(QStringLiteral("pdf")),
                               parser.value(QStringLiteral("printer")),
                               parser.value(QStringLiteral("page-size"))};
    const PrintJobOpener openJob = [&](const PrintJobName &name, QString *message) {
        return PrintJob::open(request, name, &problem, message);
    };

    Puzzle record;
    const RunOutcome outcome = runBatch(list.rows, options, destination, record, reporter, openJob);
    reporter.clearBar();

    switch (outcome.end) {
    case RunOutcome::End::Cancelled:
        err << "norvale: " << cancelledMessage(outcome) << Qt::endl;
        return 128 + g_cancelSignal.load();
    case RunOutcome::End::Failed:
        // A printer that does not exist is a usage error; anything else
        // stopped a run that had begun.
        if (problem == PrintJob::Problem::Usage) {
            err << "norvale: " << outcome.failure << Qt::endl;
            return ExitUsage;
        }
        err << "norvale: " << stoppedMessage(outcome) << Qt::endl;
        return ExitWriteFailed;
    case RunOutcome::End::NothingToPrint:
        err << "norvale: " << nothingToPrintMessage() << Qt::endl;
        return ExitUnreadable;
    case RunOutcome::End::Finished:
        break;
    }
    // A locked solution that could not be printed or written is not a
    // complete success either.
    return reporter.unreadable() > 0 || reporter.problems() > 0 ? ExitUnreadable : ExitOk;
}

} // namespace norvale::cli
