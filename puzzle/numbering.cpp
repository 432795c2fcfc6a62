// The numbering walk: which squares start words, the numbers it prints in
// them, and the words it finds.
#include "numbering.h"

#include <QVarLengthArray>

namespace norvale {

namespace {

// The walk over a grid with or without bars (bars null): the two are
// compiled apart, since most grids have none.
template <bool kBars> GridWalk walk(const Puzzle &p, const quint8 *bars)
{
    // Every reader, writer and loss report walks the grid, so the walk works
    // on the bytes themselves rather than through the record's accessors,
    // in one pass, and fills buffers on the stack that become the lists in
    // one copy each.
    const qsizetype width = p.width;
    const qsizetype height = p.height;
    const qsizetype cells = width * height;
    Q_ASSERT(p.gridBytes.size() == cells);
    const char *grid = p.gridBytes.constData();
    const auto white = [grid](qsizetype i) { return !Puzzle::isBlackByte(grid[i]); };
    const auto barsAt = [bars](qsizetype i) {
        if constexpr (kBars)
            return bars[i];
        else
            return quint8(0);
    };
    // Whether the run of white squares goes on from square i (in column c,
    // row r) to the next one across (down): no edge, black square or bar
    // between them.
    const auto goesOnAcross = [&](qsizetype i, qsizetype c) {
        return c + 1 < width && !(barsAt(i) & Puzzle::kBarRight) && white(i + 1);
    };
    const auto goesOnDown = [&](qsizetype i, qsizetype r) {
        return r + 1 < height && !(barsAt(i) & Puzzle::kBarBottom) && white(i + width);
    };

    QVarLengthArray<qint32, 1024> numbers(cells);
    // A grid has fewer words than squares; most have about a third as many.
    QVarLengthArray<Word, 512> words;
    qint32 counter = 1;
    for (qsizetype r = 0, i = 0; r < height; ++r) {
        for (qsizetype c = 0; c < width; ++c, ++i) {
            if (!white(i)) {
                numbers[i] = -1;
                continue;
            }
            // A square starts an across (down) word when the edge, a black
            // square or a bar is before it and a white square, with no bar
            // between, after it: a run of two squares or more.
            const quint8 b = barsAt(i);
            const bool startsAcross =
                (c == 0 || !white(i - 1) || (b & Puzzle::kBarLeft)) && goesOnAcross(i, c);
            const bool startsDown =
                (r == 0 || !white(i - width) || (b & Puzzle::kBarTop)) && goesOnDown(i, r);
            if (!startsAcross && !startsDown) {
                numbers[i] = 0;
                continue;
            }
            const qint32 number = counter++;
            numbers[i] = number;
            // The word's length: its squares counted to where the run ends.
            if (startsAcross) {
                qsizetype last = i + 1;
                for (qsizetype k = c + 1; goesOnAcross(last, k); ++k)
                    ++last;
                words.append({Direction::Across, number, {i, last - i + 1}});
            }
            if (startsDown) {
                qsizetype last = i + width;
                for (qsizetype k = r + 1; goesOnDown(last, k); ++k)
                    last += width;
                words.append({Direction::Down, number, {i, (last - i) / width + 1}});
            }
        }
    }
    return {QList<qint32>(numbers.cbegin(), numbers.cend()),
            QList<Word>(words.cbegin(), words.cend())};
}

} // namespace

GridWalk walkGrid(const Puzzle &p, bool withBars)
{
    if (withBars && !p.barCells.isEmpty())
        return walk<true>(p, p.barCells.constData());
    return walk<false>(p, nullptr);
}

QList<Word> numberGrid(Puzzle &p)
{
    GridWalk walk = walkGrid(p);
    p.numgridCells = std::move(walk.numbers);
    return std::move(walk.words);
}

} // namespace norvale
