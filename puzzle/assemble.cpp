// The record built from what an ipuz or jpz reader hands over: the grid,
// its looks and texts, then the numbers and words where the file places
// them.
#include "assemble.h"

#include "clueplacement.h"
#include "cp1252.h"
#include "plaintext.h"

namespace norvale {

namespace {

// The grid byte of white squares whose letters are unknown.
constexpr char kUnknownLetter = 'X';

// Bars where the file sets them on either square of an edge between two
// white squares, set on both; empty when there are none.
QList<quint8> edgeBars(const GridParts &parts)
{
    struct Edge {
        quint8 bit;
        int dx;
        int dy;
        quint8 opposite;
    };
    static constexpr Edge kEdges[] = {{Puzzle::kBarTop, 0, -1, Puzzle::kBarBottom},
                                      {Puzzle::kBarRight, 1, 0, Puzzle::kBarLeft},
                                      {Puzzle::kBarBottom, 0, 1, Puzzle::kBarTop},
                                      {Puzzle::kBarLeft, -1, 0, Puzzle::kBarRight}};
    QList<quint8> bars(parts.cells.size(), 0);
    bool any = false;
    for (int y = 0; y < parts.height; ++y) {
        for (int x = 0; x < parts.width; ++x) {
            const GridParts::Cell &cell = parts.cells.at(qsizetype(y) * parts.width + x);
            if (cell.black)
                continue;
            for (const Edge &e : kEdges) {
                const int nx = x + e.dx;
                const int ny = y + e.dy;
                if (nx < 0 || ny < 0 || nx >= parts.width || ny >= parts.height)
                    continue;
                const GridParts::Cell &next = parts.cells.at(qsizetype(ny) * parts.width + nx);
                if (!next.black && ((cell.bars & e.bit) || (next.bars & e.opposite))) {
                    bars[qsizetype(y) * parts.width + x] |= e.bit;
                    any = true;
                }
            }
        }
    }
    return any ? bars : QList<quint8>();
}

} // namespace

ReadResult assemblePuzzle(const GridParts &parts, const QString &fileName)
{
    ReadResult result;
    try {
        const qsizetype cells = qsizetype(parts.width) * parts.height;
        Q_ASSERT(parts.cells.size() == cells);

        const struct {
            const char *name;
            const QString &text;
        } headers[] = {
            {"title", parts.title}, {"author", parts.author}, {"copyright", parts.copyright}};
        for (const auto &h : headers)
            checkLength(h.text,
                        [&] { return QStringLiteral("the %1").arg(QLatin1StringView(h.name)); });
        for (const Puzzle::ClueSection &section : parts.extraSections) {
            checkLength(section.title, [] { return QStringLiteral("the title of a clue list"); });
            for (const QString &text : section.labels + section.texts)
                checkLength(text, [&] {
                    return QStringLiteral("a clue of the list \"%1\"").arg(section.title);
                });
        }

        Puzzle p;
        p.width = parts.width;
        p.height = parts.height;
        p.puz_title = parts.title;
        p.author = parts.author;
        p.copyright = parts.copyright;
        p.notes = parts.notes;
        if (p.notes.toUtf8().size() > kMaxTextFieldBytes)
            p.notes = shortenedNotes(p.notes, kMaxTextFieldBytes);
        p.extraSections = parts.extraSections;
        if (parts.diagramless)
            p.puzzleType = Puzzle::kDiagramless;

        bool known = true;
        for (const GridParts::Cell &cell : parts.cells)
            known = known && (cell.black || !cell.solution.isEmpty());
        p.solutionKnown = known;
        p.solutionState = known ? Puzzle::kSolutionPlain : Puzzle::kSolutionAbsent;

        p.gridBytes.resize(cells);
        QList<bool> circles(cells);
        QStringList rebus(cells);
        QList<quint32> shades(cells);
        QList<bool> omitted(cells);
        bool anyOmitted = false;
        bool anyCircle = false;
        bool anyRebus = false;
        bool anyShade = false;
        for (qsizetype i = 0; i < cells; ++i) {
            const GridParts::Cell &cell = parts.cells.at(i);
            const auto square = [&] { return squareName(i, parts.width); };
            if (cell.black) {
                p.gridBytes[i] = '.';
                omitted[i] = cell.omitted;
                anyOmitted = anyOmitted || cell.omitted;
                continue;
            }
            circles[i] = cell.circled;
            anyCircle = anyCircle || cell.circled;
            shades[i] = cell.shade;
            anyShade = anyShade || cell.shade != 0;
            if (!known) {
                p.gridBytes[i] = kUnknownLetter;
                continue;
            }
            const QString first = cell.solution.left(1);
            const char byte = encodeWindows1252(first).at(0);
            // A white square must not read as a black one.
            if (Puzzle::isBlackByte(byte))
                throw Refusal{QStringLiteral("the answer \"%1\" at %2 reads as a black square")
                                  .arg(cell.solution, square())};
            checkLength(cell.solution,
                        [&] { return QStringLiteral("the answer at %1").arg(square()); });
            p.gridBytes[i] = byte;
            // An answer of several characters is a rebus; so is a single
            // character that Windows-1252 cannot hold, which the grid byte
            // alone would turn into "?".
            if (cell.solution.size() > 1 || decodeWindows1252(QByteArrayView(&byte, 1)) != first) {
                rebus[i] = cell.solution;
                anyRebus = true;
            }
        }
        if (anyOmitted)
            p.omittedCells = omitted;
        if (anyCircle)
            p.circleCells = circles;
        if (anyRebus)
            p.rebusCells = rebus;
        if (anyShade)
            p.shadeCells = shades;
        p.barCells = edgeBars(parts);

        placeClues(parts, p);

        p.CurrentFileName = fileName;
        result.puzzle = std::move(p);
    } catch (const Refusal &refusal) {
        result.error = refusal.reason;
    }
    return result;
}

} // namespace norvale
