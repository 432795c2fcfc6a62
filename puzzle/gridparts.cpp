// What an ipuz or jpz reader hands over (GridParts), the small readings
// both share (square names, numbers, directions, clue labels, colours), and
// the record built from it: the grid, its looks and texts.
#include "gridparts.h"

#include "clueplacement.h"
#include "cp1252.h"
#include "plaintext.h"

#include <QRegularExpression>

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

QList<GridParts::Clue> *GridParts::clues(QStringView direction)
{
    if (direction.compare(u"Across", Qt::CaseInsensitive) == 0)
        return &across;
    if (direction.compare(u"Down", Qt::CaseInsensitive) == 0)
        return &down;
    return nullptr;
}

QString squareName(int x, int y)
{
    return QStringLiteral("x=%1, y=%2").arg(x).arg(y);
}

QString squareName(qsizetype index, int width)
{
    return squareName(int(index % width) + 1, int(index / width) + 1);
}

QString directionText(Direction d)
{
    return d == Direction::Across ? u"Across"_qs : u"Down"_qs;
}

QString clueName(const GridParts::Clue &clue, Direction list)
{
    if (const std::optional<qint32> n = numberText(clue.label))
        return QStringLiteral("the %1 clue numbered %2").arg(directionText(list)).arg(*n);
    if (!clue.label.trimmed().isEmpty())
        return QStringLiteral("the %1 clue \"%2\"").arg(directionText(list), clue.label.trimmed());
    const QString text = clue.text.size() > 30 ? clue.text.left(29) + u'…' : clue.text;
    return QStringLiteral("the %1 clue \"%2\"").arg(directionText(list), text);
}

std::optional<qint32> numberText(QStringView text)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<Direction> directionName(QStringView text)
{
    for (const QStringView name : {u"across", u"a", u"ac", u"acr"}) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return Direction::Across;
    }
    for (const QStringView name : {u"down", u"d", u"dn"}) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return Direction::Down;
    }
    return std::nullopt;
}

std::optional<QList<GridParts::WordRef>> labelWords(QStringView label)
{
    static const QRegularExpression separator(u"\\s*(?:[/,&+\\-\u2013]|\\band\\b)\\s*"_qs,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression part(u"^(\\d{1,9})\\s*([A-Za-z]*)\\.?$"_qs);
    // Most labels are a plain number.
    if (const std::optional<qint32> n = numberText(label)) {
        if (*n < 1)
            return std::nullopt;
        GridParts::WordRef ref;
        ref.number = *n;
        return QList<GridParts::WordRef>{ref};
    }
    const QStringView trimmed = label.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 200)
        return std::nullopt;
    QList<GridParts::WordRef> words;
    for (const QString &piece : trimmed.toString().split(separator)) {
        // "13-Across": a direction on its own belongs to the number before.
        if (const std::optional<Direction> d = directionName(piece);
            d && !words.isEmpty() && !words.last().direction) {
            words.last().direction = d;
            continue;
        }
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch())
            return std::nullopt;
        GridParts::WordRef ref;
        ref.number = m.capturedView(1).toInt();
        if (ref.number < 1)
            return std::nullopt;
        if (!m.capturedView(2).isEmpty()) {
            ref.direction = directionName(m.capturedView(2));
            if (!ref.direction)
                return std::nullopt;
        }
        words.append(ref);
    }
    return words;
}

quint32 shadeColour(QStringView text)
{
    QStringView colour = text.trimmed();
    if (colour.isEmpty() || colour.compare(u"none", Qt::CaseInsensitive) == 0 ||
        colour.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return 0;
    if (colour.startsWith(u'#'))
        colour = colour.sliced(1);
    bool hex = colour.size() == 6 || colour.size() == 3;
    for (const QChar ch : colour)
        hex = hex && QStringLiteral("0123456789abcdefABCDEF").contains(ch);
    if (!hex)
        return Puzzle::kDefaultShade;
    quint32 rgb = colour.toUInt(nullptr, 16);
    // "#RGB" is "#RRGGBB" with each digit doubled.
    if (colour.size() == 3)
        rgb = ((rgb >> 8) & 0xF) * 0x110000 + ((rgb >> 4) & 0xF) * 0x1100 + (rgb & 0xF) * 0x11;
    return rgb == 0xFFFFFF ? 0 : 0xFF000000 | rgb;
}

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
            p.notes = shortenedNotes(p.notes);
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
        bool anyCircle = false;
        bool anyRebus = false;
        bool anyShade = false;
        for (qsizetype i = 0; i < cells; ++i) {
            const GridParts::Cell &cell = parts.cells.at(i);
            const auto square = [&] { return squareName(i, parts.width); };
            if (cell.black) {
                p.gridBytes[i] = '.';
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
