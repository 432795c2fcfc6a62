#include "gridparts.h"

#include "cp1252.h"
#include "plaintext.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace norvale {

namespace {

// The grid byte of white squares whose letters are unknown.
constexpr char kUnknownLetter = 'X';

QString nameOf(Direction d)
{
    return d == Direction::Across ? u"Across"_qs : u"Down"_qs;
}

Direction other(Direction d)
{
    return d == Direction::Across ? Direction::Down : Direction::Across;
}

// A word of the walk as a key: its number and its direction.
quint64 wordKey(Direction d, qint32 n)
{
    return (quint64(quint32(n)) << 1) | (d == Direction::Down ? 1 : 0);
}

// A text longer than a text field may be is refused; what names it, and is
// worked out only then.
template <typename What> void checkLength(const QString &text, What what)
{
    // Three bytes of UTF-8 a UTF-16 unit at the most: most texts need no
    // encoding to pass.
    if (3 * text.size() > kMaxTextFieldBytes && text.toUtf8().size() > kMaxTextFieldBytes)
        throw Refusal{
            QStringLiteral("%1 is longer than %2 bytes").arg(what()).arg(kMaxTextFieldBytes)};
}

struct Resolved {
    Direction direction;
    qint32 number;
};

// The walk's words, to find the words a clue names.
class WordIndex {
public:
    WordIndex(const QList<Word> &words, const Puzzle &p) : m_p(p)
    {
        for (const Word &w : words)
            m_words.insert(wordKey(w.direction, w.number));
    }

    bool has(Direction d, qint32 n) const { return m_words.contains(wordKey(d, n)); }

    // The words of a clue from the list of direction list: a word without a
    // direction of its own is of the list's direction when it comes first,
    // of the word before it otherwise. A later word, or one given by its
    // square, that has no word of that direction takes the other direction
    // when the grid has a word of it there: "13/18" joins 13 Across and 18
    // Down when the grid has no 18 Across.
    QList<Resolved> resolve(const GridParts::Clue &clue, Direction list) const
    {
        if (clue.words.isEmpty())
            throw Refusal{QStringLiteral("%1 names no word").arg(clueName(clue, list))};
        QList<Resolved> out;
        Direction previous = list;
        // Where a word given by its square is numbered otherwise by the
        // file, the file's numbers name no words.
        bool numbersHold = true;
        for (qsizetype k = 0; k < clue.words.size(); ++k) {
            const GridParts::WordRef &ref = clue.words.at(k);
            Direction d = ref.direction.value_or(k == 0 ? list : previous);
            const bool bySquare = ref.start >= 0;
            const qint32 n = bySquare ? m_p.numgridCells.value(ref.start) : ref.number;
            if (bySquare && ref.number != 0 && ref.number != n)
                numbersHold = false;
            if (!bySquare && !numbersHold)
                continue;
            if (!has(d, n)) {
                if (!ref.direction && (k > 0 || bySquare) && has(other(d), n)) {
                    d = other(d);
                } else if (bySquare) {
                    throw Refusal{QStringLiteral("%1 names a word at %2, where no %3 word starts")
                                      .arg(clueName(clue, list), squareName(ref.start, m_p.width),
                                           nameOf(d))};
                } else if (clue.words.size() == 1) {
                    throw Refusal{
                        QStringLiteral("%1 names no word of the grid").arg(clueName(clue, list))};
                } else {
                    throw Refusal{QStringLiteral("%1 names %2 %3, no word of the grid")
                                      .arg(clueName(clue, list))
                                      .arg(n)
                                      .arg(nameOf(d))};
                }
            }
            out.append({d, n});
            previous = d;
        }
        return out;
    }

    // A clue as refusals name it: by its label, its number or its text.
    static QString clueName(const GridParts::Clue &clue, Direction list)
    {
        if (!clue.label.isEmpty())
            return QStringLiteral("the %1 clue \"%2\"").arg(nameOf(list), clue.label);
        if (!clue.words.isEmpty() && clue.words.first().number != 0)
            return QStringLiteral("the %1 clue numbered %2")
                .arg(nameOf(list))
                .arg(clue.words.first().number);
        return QStringLiteral("the %1 clue \"%2\"").arg(nameOf(list), clue.text.left(40));
    }

private:
    const Puzzle &m_p;
    QSet<quint64> m_words;
};

// The label of a clue of several words: the file's own when it names the
// same numbers, else the numbers joined by "/", each with its direction
// where it differs from the word's before it ("13/18 Down").
QString linkedLabel(const QString &fileLabel, const QList<Resolved> &words)
{
    if (words.size() < 2)
        return {};
    if (const auto named = labelWords(fileLabel); named && named->size() == words.size()) {
        bool same = true;
        for (qsizetype k = 0; k < words.size(); ++k)
            same = same && named->at(k).number == words.at(k).number;
        if (same)
            return fileLabel.trimmed();
    }
    QString label = QString::number(words.first().number);
    for (qsizetype k = 1; k < words.size(); ++k) {
        label += u'/' + QString::number(words.at(k).number);
        if (words.at(k).direction != words.at(k - 1).direction)
            label += u' ' + nameOf(words.at(k).direction);
    }
    return label;
}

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

// The squares' labels, where the file gives any, must be the walk's numbers.
void checkLabels(const GridParts &parts, const Puzzle &p)
{
    bool labelled = false;
    for (const GridParts::Cell &cell : parts.cells)
        labelled = labelled || (!cell.black && cell.label != 0);
    for (qsizetype i = 0; labelled && i < parts.cells.size(); ++i) {
        const GridParts::Cell &cell = parts.cells.at(i);
        const qint32 walk = p.numgridCells.at(i);
        if (cell.black || cell.label == walk)
            continue;
        const QString square = squareName(i, parts.width);
        throw Refusal{
            cell.label == 0 ? QStringLiteral("the square at %1 has no number, but starts word %2")
                                  .arg(square)
                                  .arg(walk)
            : walk == 0 ? QStringLiteral("the square at %1 is numbered %2, but starts no word")
                              .arg(square)
                              .arg(cell.label)
                        : QStringLiteral("the square at %1 is numbered %2 where the grid's "
                                         "numbering gives %3")
                              .arg(square)
                              .arg(cell.label)
                              .arg(walk)};
    }
}

// Pairs the walk's words with the file's clues and fills the clue lists.
void pairClues(const GridParts &parts, const QList<Word> &words, Puzzle &p)
{
    const WordIndex index(words, p);
    struct Owned {
        QString label;
        QString text;
    };
    QHash<quint64, Owned> own;
    QList<QList<Resolved>> linked;
    const struct {
        Direction direction;
        const QList<GridParts::Clue> &clues;
    } lists[] = {{Direction::Across, parts.across}, {Direction::Down, parts.down}};
    for (const auto &list : lists) {
        for (const GridParts::Clue &clue : list.clues) {
            const QList<Resolved> named = index.resolve(clue, list.direction);
            const Resolved first = named.first();
            const quint64 key = wordKey(first.direction, first.number);
            if (own.contains(key))
                throw Refusal{QStringLiteral("two %1 clues are numbered %2")
                                  .arg(nameOf(first.direction))
                                  .arg(first.number)};
            checkLength(clue.text, [&] {
                return QStringLiteral("the clue of %1 %2")
                    .arg(first.number)
                    .arg(nameOf(first.direction));
            });
            const QString label = linkedLabel(clue.label, named);
            checkLength(label, [&] {
                return QStringLiteral("the label of %1 %2")
                    .arg(first.number)
                    .arg(nameOf(first.direction));
            });
            own.insert(key, {label, clue.text});
            if (named.size() > 1)
                linked.append(named);
        }
    }
    // The other words of a linked clue refer to its first one, unless the
    // file gives them a clue of their own.
    QHash<quint64, qint32> see;
    for (const QList<Resolved> &named : std::as_const(linked)) {
        for (qsizetype k = 1; k < named.size(); ++k) {
            const quint64 key = wordKey(named.at(k).direction, named.at(k).number);
            if (!own.contains(key) && !see.contains(key))
                see.insert(key, named.first().number);
        }
    }
    bool anyLabel = false;
    QHash<quint64, Puzzle::WordId> ids;
    for (const Word &w : words) {
        const quint64 key = wordKey(w.direction, w.number);
        const auto found = own.constFind(key);
        const QString label = found != own.cend() ? found->label : QString();
        const QString text = found != own.cend() ? found->text
                             : see.contains(key) ? QStringLiteral("See %1").arg(see.value(key))
                                                 : QString();
        anyLabel = anyLabel || !label.isEmpty();
        const bool across = w.direction == Direction::Across;
        (across ? p.num_a : p.num_d).append(w.number);
        (across ? p.clue_a : p.clue_d).append(text);
        (across ? p.label_a : p.label_d).append(label);
        (across ? p.span_a : p.span_d).append(w.span);
        ids.insert(key, {!across, (across ? p.num_a : p.num_d).size() - 1});
    }
    if (!anyLabel) {
        p.label_a.clear();
        p.label_d.clear();
    }
    if (linked.isEmpty())
        return;
    p.links_a.resize(p.num_a.size());
    p.links_d.resize(p.num_d.size());
    for (const QList<Resolved> &named : std::as_const(linked)) {
        const Puzzle::WordId first =
            ids.value(wordKey(named.first().direction, named.first().number));
        QList<Puzzle::WordId> &links = (first.down ? p.links_d : p.links_a)[first.index];
        for (qsizetype k = 1; k < named.size(); ++k)
            links.append(ids.value(wordKey(named.at(k).direction, named.at(k).number)));
    }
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

        const QList<Word> words = numberGrid(p);
        // Labels matter where a clue finds its word by number.
        bool byNumber = false;
        for (const QList<GridParts::Clue> *list : {&parts.across, &parts.down}) {
            for (const GridParts::Clue &clue : *list)
                byNumber = byNumber || (!clue.words.isEmpty() && clue.words.first().start < 0);
        }
        if (byNumber) {
            if (!parts.badLabel.isEmpty())
                throw Refusal{parts.badLabel};
            checkLabels(parts, p);
        }
        pairClues(parts, words, p);

        p.CurrentFileName = fileName;
        result.puzzle = std::move(p);
    } catch (const Refusal &refusal) {
        result.error = refusal.reason;
    }
    return result;
}

} // namespace norvale
