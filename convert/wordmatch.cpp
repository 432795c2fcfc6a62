#include "wordmatch.h"

#include "convert/formats.h"
#include "puzzle/gridparts.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace norvale {

namespace {

// Whether a label says no more than the numbers of the words it names,
// as a linked clue's "13/18" does.
bool saysNumbersOnly(const Puzzle &p, Puzzle::WordId w, const QString &label)
{
    const std::optional<QList<GridParts::WordRef>> named = labelWords(label);
    QList<Puzzle::WordId> words{w};
    words += p.links(w);
    if (!named || named->size() != words.size())
        return false;
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QList<qint32> &numbers = words.at(k).down ? p.num_d : p.num_a;
        if (named->at(k).number != numbers.value(words.at(k).index))
            return false;
    }
    return true;
}

} // namespace

std::optional<Puzzle::Span> spanOf(const Puzzle &p, Puzzle::WordId w)
{
    const QList<Puzzle::Span> &spans = w.down ? p.span_d : p.span_a;
    const QList<qint32> &numbers = w.down ? p.num_d : p.num_a;
    if (spans.size() != numbers.size() || w.index >= spans.size())
        return std::nullopt;
    return spans.at(w.index);
}

WordMatch matchWords(const Puzzle &p, bool withBars)
{
    WordMatch m;
    GridWalk walk = walkGrid(p, withBars);
    m.walk = std::move(walk.words);
    m.walkNumbers = std::move(walk.numbers);

    // The record's word that starts at each square, per direction (by
    // number for a record without spans); a word of the walk is the
    // record's when one starts on its square with its length.
    const bool bySpan = p.span_a.size() == p.num_a.size() && p.span_d.size() == p.num_d.size();
    const qsizetype cells = p.gridBytes.size();
    std::vector<qint32> startsAt;
    QHash<quint64, Puzzle::WordId> byNumber;
    if (bySpan)
        startsAt.assign(size_t(2 * cells), -1);
    for (const bool down : {false, true}) {
        const QList<qint32> &numbers = down ? p.num_d : p.num_a;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (!bySpan) {
                byNumber.insert((quint64(quint32(numbers.at(i))) << 1) | quint64(down), {down, i});
                continue;
            }
            const qsizetype start = (down ? p.span_d : p.span_a).at(i).start;
            if (start >= 0 && start < cells)
                startsAt[size_t(2 * start + down)] = qint32(i);
        }
    }
    m.placed_a.fill(false, p.num_a.size());
    m.placed_d.fill(false, p.num_d.size());
    m.recordWord.reserve(m.walk.size());
    for (const Word &w : std::as_const(m.walk)) {
        const bool down = w.direction == Direction::Down;
        std::optional<Puzzle::WordId> id;
        if (bySpan) {
            const qsizetype i = startsAt[size_t(2 * w.span.start + down)];
            if (i >= 0 && (down ? p.span_d : p.span_a).at(i).length == w.span.length)
                id = Puzzle::WordId{down, i};
        } else {
            const auto found =
                byNumber.constFind((quint64(quint32(w.number)) << 1) | quint64(down));
            if (found != byNumber.cend())
                id = *found;
        }
        if (id)
            (id->down ? m.placed_d : m.placed_a)[id->index] = true;
        m.recordWord.append(id);
    }

    for (const bool down : {false, true}) {
        const QList<bool> &placed = down ? m.placed_d : m.placed_a;
        const QStringList &labels = down ? p.label_d : p.label_a;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            if (!placed.at(i))
                m.unplaced.append(down ? p.downLabel(i) : p.acrossLabel(i));
            if (i < labels.size() && !labels.at(i).isEmpty() &&
                !saysNumbersOnly(p, {down, i}, labels.at(i)))
                m.ownLabels.append(labels.at(i));
        }
    }
    const qsizetype compared = std::min(m.walkNumbers.size(), p.numgridCells.size());
    const qint32 *walked = m.walkNumbers.constData();
    const qint32 *printed = p.numgridCells.constData();
    for (qsizetype i = 0; i < compared; ++i)
        m.renumberedSquares += walked[i] != printed[i];
    return m;
}

QStringList wordLosses(const WordMatch &m)
{
    QStringList lost;
    if (m.renumberedSquares > 0)
        lost.append(QStringLiteral("numbering of its own (%1 numbered otherwise)")
                        .arg(countOf(m.renumberedSquares, "square", "squares")));
    if (!m.unplaced.isEmpty())
        lost.append(QStringLiteral("words other than the standard numbering's (%1: %2)")
                        .arg(countOf(m.unplaced.size(), "clue", "clues"), someOf(m.unplaced)));
    if (!m.ownLabels.isEmpty())
        lost.append(QStringLiteral("clue labels (%1: %2)")
                        .arg(countOf(m.ownLabels.size(), "clue", "clues"), someOf(m.ownLabels)));
    return lost;
}

} // namespace norvale
