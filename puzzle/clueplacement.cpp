// Where an ipuz or jpz file's clues go: the grid as the placement sees it
// (white squares, how far a word runs, the walk's words, the printed
// numbers), the counting of ipuz cells, each clue's words, and the record's
// word lists built from them.
#include "clueplacement.h"

#include "ipuzcells.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace norvale {

namespace {

Direction other(Direction d)
{
    return d == Direction::Across ? Direction::Down : Direction::Across;
}

// A word of the record as a key: its first square and its direction.
quint64 wordKey(Direction d, qsizetype start)
{
    return (quint64(start) << 1) | (d == Direction::Down ? 1 : 0);
}

// A word placed on the grid.
struct Placed {
    Direction direction;
    qsizetype start;
    qsizetype length;
    quint64 key() const { return wordKey(direction, start); }
};

// The grid as the placement sees it.
class Board {
public:
    Board(const GridParts &parts, Puzzle &p) : m_p(p)
    {
        const QList<Word> walk = numberGrid(p);
        for (const Word &w : walk)
            m_walk.append({w.direction, w.span.start, w.span.length});
        for (const Placed &w : std::as_const(m_walk))
            m_walkStarts.insert(w.key());
        // The file's own numbers, where it gives any, are what is printed.
        bool fileNumbers = false;
        for (const GridParts::Cell &cell : parts.cells)
            fileNumbers = fileNumbers || (!cell.black && cell.label != 0);
        for (qsizetype i = 0; fileNumbers && i < parts.cells.size(); ++i)
            p.numgridCells[i] = parts.cells.at(i).black ? -1 : parts.cells.at(i).label;
        for (qsizetype i = 0; i < p.numgridCells.size(); ++i) {
            if (p.numgridCells.at(i) > 0 && !m_numbered.contains(p.numgridCells.at(i)))
                m_numbered.insert(p.numgridCells.at(i), i);
        }
        // How far a word runs from each square (to the next block, bar or
        // edge) and how many white squares follow in a line (to the next
        // block or edge), worked out from the far end of each row and
        // column: a word's squares are checked in one step, however long.
        const qsizetype cells = p.gridBytes.size();
        for (int d = 0; d < 2; ++d) {
            m_runs[d].fill(0, cells);
            m_whites[d].fill(0, cells);
        }
        for (qsizetype i = cells - 1; i >= 0; --i) {
            if (!white(i))
                continue;
            const quint8 bars = p.barCells.isEmpty() ? 0 : p.barCells.at(i);
            const bool right = (i + 1) % p.width != 0;
            m_runs[0][i] = 1 + (right && !(bars & Puzzle::kBarRight) ? m_runs[0].at(i + 1) : 0);
            m_whites[0][i] = 1 + (right ? m_whites[0].at(i + 1) : 0);
            const bool below = i + p.width < cells;
            m_runs[1][i] =
                1 + (below && !(bars & Puzzle::kBarBottom) ? m_runs[1].at(i + p.width) : 0);
            m_whites[1][i] = 1 + (below ? m_whites[1].at(i + p.width) : 0);
        }
    }

    const Puzzle &puzzle() const { return m_p; }
    int width() const { return m_p.width; }
    int height() const { return m_p.height; }
    bool white(qsizetype i) const { return !Puzzle::isBlackByte(m_p.gridBytes.at(i)); }
    qint32 printed(qsizetype i) const { return m_p.numgridCells.at(i); }
    // The first square in reading order printed with n, else -1.
    qsizetype numbered(qint32 n) const { return m_numbered.value(n, -1); }
    qsizetype run(Direction d, qsizetype i) const { return m_runs[d == Direction::Down].at(i); }
    // The white squares from i on in a line, bars or not.
    qsizetype whites(Direction d, qsizetype i) const
    {
        return m_whites[d == Direction::Down].at(i);
    }
    qsizetype step(Direction d) const { return d == Direction::Down ? m_p.width : 1; }
    bool walkStarts(Direction d, qsizetype i) const { return m_walkStarts.contains(wordKey(d, i)); }
    const QList<Placed> &walk() const { return m_walk; }

private:
    const Puzzle &m_p;
    QList<Placed> m_walk;
    QSet<quint64> m_walkStarts;
    QHash<qint32, qsizetype> m_numbered;
    QList<qsizetype> m_runs[2];
    QList<qsizetype> m_whites[2];
};

// A clue with the words it covers, its own first; none yet for a clue that
// gives neither number nor squares.
struct Resolved {
    const GridParts::Clue *clue = nullptr;
    Direction list = Direction::Across;
    bool bySquares = false;
    QList<Placed> words;
    qint32 number = 0; // the number the file gives the clue, 0 none
};

Resolved resolve(const GridParts::Clue &clue, Direction list, int base, const Board &b)
{
    Resolved r;
    r.clue = &clue;
    r.list = list;
    QList<GridParts::WordRef> refs = clue.squares;
    if (!clue.cells.isEmpty())
        refs = *cellWords(clue.cells, base, b.puzzle());
    r.number = clue.named.isEmpty() ? 0 : clue.named.first().number;
    r.bySquares = !refs.isEmpty();
    if (r.bySquares) {
        // The numbers beside the squares; the words a linked number names
        // beyond them count where its numbers are those printed there.
        bool hold = true;
        for (qsizetype k = 0; k < refs.size() && k < clue.named.size(); ++k) {
            const GridParts::WordRef &named = clue.named.at(k);
            refs[k].number = named.number;
            const bool same = b.printed(refs.at(k).start) == named.number;
            // A square alone is the word of the direction the number names
            // with it ("continued": 4 Across), where that number is the
            // one printed there.
            if (same && !refs.at(k).direction && refs.at(k).length == 0)
                refs[k].direction = named.direction;
            hold = hold && same;
        }
        for (qsizetype k = refs.size(); hold && k < clue.named.size(); ++k)
            refs.append(clue.named.at(k));
    } else {
        refs = clue.named;
    }
    Direction previous = list;
    for (qsizetype k = 0; k < refs.size(); ++k) {
        const GridParts::WordRef &ref = refs.at(k);
        Direction d = ref.direction.value_or(k == 0 ? list : previous);
        qsizetype start = ref.start;
        if (start < 0) {
            start = b.numbered(ref.number);
            if (start < 0 && refs.size() == 1)
                throw Refusal{QStringLiteral("%1 names no square of the grid (none is numbered %2)")
                                  .arg(clueName(clue, list))
                                  .arg(ref.number)};
            if (start < 0)
                throw Refusal{
                    QStringLiteral("%1 names %2 %3, but no square of the grid is numbered %2")
                        .arg(clueName(clue, list))
                        .arg(ref.number)
                        .arg(directionText(d))};
        }
        if (!b.white(start))
            throw Refusal{QStringLiteral("%1 starts at the black square at %2")
                              .arg(clueName(clue, list), squareName(start, b.width()))};
        qsizetype length = ref.length;
        if (length == 0) {
            // "13/18" joins 13 Across and 18 Down when no 18 Across starts
            // there; a square alone names whichever word starts on it,
            // unless it is the clue's own and its list's direction runs no
            // further from it: then it is that word of one square, as the
            // file lists it.
            if (!ref.direction && (k > 0 || ref.start >= 0) &&
                !(k == 0 && ref.start >= 0 && b.run(d, start) == 1) && !b.walkStarts(d, start) &&
                b.walkStarts(other(d), start))
                d = other(d);
            length = b.run(d, start);
        }
        const qsizetype along = d == Direction::Down ? start / b.width() : start % b.width();
        const qsizetype room = d == Direction::Down ? b.height() : b.width();
        if (length > room - along)
            throw Refusal{QStringLiteral("%1 runs off the grid").arg(clueName(clue, list))};
        if (const qsizetype whites = b.whites(d, start); whites < length)
            throw Refusal{
                QStringLiteral("%1 covers the black square at %2")
                    .arg(clueName(clue, list), squareName(start + whites * b.step(d), b.width()))};
        previous = d;
        // A word the clue names twice ("numbers": [2, 2], a word whose
        // squares repeat) is one word of it, not a link to itself.
        const Placed word{d, start, length};
        if (std::none_of(r.words.cbegin(), r.words.cend(),
                         [&](const Placed &w) { return w.key() == word.key(); }))
            r.words.append(word);
    }
    return r;
}

// The label the record keeps for a clue: the file's, wherever it is not
// simply the number; for a linked clue that gives none (or only a number),
// its words' numbers joined by "/", each with its direction where it
// differs from the word's before it ("13/18 Down").
QString recordLabel(const Resolved &r, qint32 number, const Board &b)
{
    // A number 0 is the files' way of giving none.
    const QString fileLabel = numberText(r.clue->label) == 0 ? QString() : r.clue->label.trimmed();
    if (r.words.size() < 2 || (!fileLabel.isEmpty() && !numberText(fileLabel)))
        return fileLabel == QString::number(number) ? QString() : fileLabel;
    QString label = QString::number(number);
    for (qsizetype k = 1; k < r.words.size(); ++k) {
        const qint32 n = b.printed(r.words.at(k).start);
        label += u'/' + (n > 0 ? QString::number(n) : u"?"_qs);
        if (r.words.at(k).direction != r.words.at(k - 1).direction)
            label += u' ' + directionText(r.words.at(k).direction);
    }
    return label;
}

// A word of the record before it is written into the lists.
struct RecordWord {
    Placed word;
    qsizetype owner = -1; // the clue it holds, else -1
    qsizetype seeOf = -1; // the linked clue it is a further word of, else -1
};

} // namespace

void placeClues(const GridParts &parts, Puzzle &p)
{
    const Board b(parts, p);
    const int base = cellBase(parts, p);
    if (!parts.badLabel.isEmpty()) {
        // A square's label that is no number matters where a clue finds its
        // word by number.
        for (const QList<GridParts::Clue> *list : {&parts.across, &parts.down}) {
            for (const GridParts::Clue &clue : *list) {
                if (clue.squares.isEmpty() && clue.cells.isEmpty() && !clue.named.isEmpty())
                    throw Refusal{parts.badLabel};
            }
        }
    }

    // Each word has one clue of its own; the words that clues cover, their
    // own and those further words of linked clues, are claimed.
    QList<Resolved> clues;
    QHash<quint64, qsizetype> owner;
    QHash<quint64, Placed> claimed;
    bool allBySquares = true;
    for (const Direction d : {Direction::Across, Direction::Down}) {
        for (const GridParts::Clue &clue : d == Direction::Across ? parts.across : parts.down) {
            const Resolved &r = clues.emplace_back(resolve(clue, d, base, b));
            allBySquares = allBySquares && r.bySquares;
            if (r.words.isEmpty())
                continue;
            const Placed &own = r.words.first();
            if (owner.contains(own.key()))
                throw Refusal{
                    QStringLiteral("two %1 clues claim the word at %2")
                        .arg(directionText(own.direction), squareName(own.start, b.width()))};
            owner.insert(own.key(), clues.size() - 1);
            for (const Placed &w : r.words)
                claimed.insert(w.key(), w);
        }
    }
    const qsizetype cells = p.gridBytes.size();
    QList<bool> covered[2] = {QList<bool>(cells), QList<bool>(cells)};
    for (const Placed &w : std::as_const(claimed)) {
        for (qsizetype s = 0; s < w.length; ++s)
            covered[w.direction == Direction::Down][w.start + s * b.step(w.direction)] = true;
    }

    // The walk's words that no clue covers stay, where the file numbers
    // their first squares, unless every clue gives its squares; a clue that
    // gives neither number nor squares takes the first of its direction.
    QList<Placed> unclued;
    for (const Placed &w : b.walk()) {
        bool free = !allBySquares && !claimed.contains(w.key()) && b.printed(w.start) > 0;
        for (qsizetype s = 0; free && s < w.length; ++s)
            free = !covered[w.direction == Direction::Down].at(w.start + s * b.step(w.direction));
        if (free)
            unclued.append(w);
    }
    qsizetype next[2] = {0, 0};
    for (qsizetype c = 0; c < clues.size(); ++c) {
        Resolved &r = clues[c];
        if (!r.words.isEmpty())
            continue;
        qsizetype &at = next[r.list == Direction::Down];
        while (at < unclued.size() && unclued.at(at).direction != r.list)
            ++at;
        if (at == unclued.size())
            throw Refusal{
                QStringLiteral("%1 gives neither number nor squares, and no %2 word is left "
                               "without a clue")
                    .arg(clueName(*r.clue, r.list), directionText(r.list))};
        r.words.append(unclued.at(at));
        owner.insert(unclued.at(at).key(), c);
        claimed.insert(unclued.at(at).key(), unclued.at(at));
        ++at;
    }

    // The record's words of each direction: the clues' own in the file's
    // order, the others (further words of linked clues, unclued words, a
    // clue whose word runs the other way than its list) in between by
    // reading order.
    QList<RecordWord> lists[2];
    QList<RecordWord> others[2];
    for (qsizetype c = 0; c < clues.size(); ++c) {
        const Placed &own = clues.at(c).words.first();
        const int d = own.direction == Direction::Down;
        (own.direction == clues.at(c).list ? lists : others)[d].append({own, c, -1});
        for (qsizetype k = 1; k < clues.at(c).words.size(); ++k) {
            const Placed &w = clues.at(c).words.at(k);
            if (!owner.contains(w.key()) && claimed.contains(w.key())) {
                others[w.direction == Direction::Down].append({claimed.take(w.key()), -1, c});
            }
        }
    }
    for (const Placed &w : std::as_const(unclued)) {
        if (!owner.contains(w.key()))
            others[w.direction == Direction::Down].append({w, -1, -1});
    }
    for (int d = 0; d < 2; ++d) {
        std::stable_sort(
            others[d].begin(), others[d].end(),
            [](const RecordWord &x, const RecordWord &y) { return x.word.start < y.word.start; });
        QList<RecordWord> merged;
        merged.reserve(lists[d].size() + others[d].size());
        qsizetype j = 0;
        for (const RecordWord &w : std::as_const(lists[d])) {
            while (j < others[d].size() && others[d].at(j).word.start < w.word.start)
                merged.append(others[d].at(j++));
            merged.append(w);
        }
        while (j < others[d].size())
            merged.append(others[d].at(j++));
        lists[d] = merged;
    }

    // Numbers, labels and texts; then the "See N" of further words and the
    // links of the words that hold linked clues.
    QHash<quint64, Puzzle::WordId> ids;
    QList<QString> shownOf(clues.size());
    bool anyLabel = false;
    for (int d = 0; d < 2; ++d) {
        const bool down = d == 1;
        for (const RecordWord &w : std::as_const(lists[d])) {
            qint32 number = std::max(0, b.printed(w.word.start));
            QString label;
            QString text;
            if (w.owner >= 0) {
                const Resolved &r = clues.at(w.owner);
                if (number == 0)
                    number = r.number;
                label = recordLabel(r, number, b);
                text = r.clue->text;
                const auto what = [&] {
                    return QStringLiteral("the clue of %1 %2")
                        .arg(number)
                        .arg(directionText(r.list));
                };
                checkLength(text, what);
                checkLength(label, what);
                shownOf[w.owner] = !label.isEmpty() ? label.section(u'/', 0, 0)
                                   : number > 0     ? QString::number(number)
                                                    : QString();
            }
            anyLabel = anyLabel || !label.isEmpty();
            ids.insert(w.word.key(), {down, (down ? p.num_d : p.num_a).size()});
            (down ? p.num_d : p.num_a).append(number);
            (down ? p.clue_d : p.clue_a).append(text);
            (down ? p.label_d : p.label_a).append(label);
            (down ? p.span_d : p.span_a).append({w.word.start, w.word.length});
        }
    }
    if (!anyLabel) {
        p.label_a.clear();
        p.label_d.clear();
    }
    bool anyLink = false;
    for (int d = 0; d < 2; ++d) {
        for (const RecordWord &w : std::as_const(lists[d])) {
            if (w.seeOf >= 0) {
                const Puzzle::WordId id = ids.value(w.word.key());
                const Puzzle::WordId of = ids.value(clues.at(w.seeOf).words.first().key());
                const qint32 n = (of.down ? p.num_d : p.num_a).at(of.index);
                (id.down ? p.clue_d : p.clue_a)[id.index] =
                    n > 0 ? QStringLiteral("See %1").arg(n)
                          : QStringLiteral("See %1").arg(shownOf.at(w.seeOf)).trimmed();
            }
            anyLink = anyLink || (w.owner >= 0 && clues.at(w.owner).words.size() > 1);
        }
    }
    if (!anyLink)
        return;
    p.links_a.resize(p.num_a.size());
    p.links_d.resize(p.num_d.size());
    for (const Resolved &r : std::as_const(clues)) {
        const Puzzle::WordId first = ids.value(r.words.first().key());
        QList<Puzzle::WordId> &links = (first.down ? p.links_d : p.links_a)[first.index];
        for (qsizetype k = 1; k < r.words.size(); ++k) {
            if (r.words.at(k).key() != r.words.first().key())
                links.append(ids.value(r.words.at(k).key()));
        }
    }
}

} // namespace norvale
