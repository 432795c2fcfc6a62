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
    // on the bytes themselves rather than through the record's accessors.
    const qsizetype width = p.width;
    const qsizetype height = p.height;
    const qsizetype cells = width * height;
    Q_ASSERT(p.gridBytes.size() == cells);
    const char *grid = p.gridBytes.constData();
    const auto barsAt = [bars](qsizetype i) {
        if constexpr (kBars)
            return bars[i];
        else
            return quint8(0);
    };

    // How far a run of white squares goes on from each square, to the right
    // (across) and downwards, up to the next black square, bar or edge (0
    // for a black square): worked out from the far end of each row and
    // column, so that each square is looked at once.
    QVarLengthArray<qint32, 1024> runs(2 * cells);
    qint32 *across = runs.data();
    qint32 *down = across + cells;
    for (qsizetype r = height - 1, i = cells - 1; r >= 0; --r) {
        for (qsizetype c = width - 1; c >= 0; --c, --i) {
            if (Puzzle::isBlackByte(grid[i])) {
                across[i] = down[i] = 0;
                continue;
            }
            const quint8 b = barsAt(i);
            across[i] = 1 + (c + 1 < width && !(b & Puzzle::kBarRight) ? across[i + 1] : 0);
            down[i] = 1 + (r + 1 < height && !(b & Puzzle::kBarBottom) ? down[i + width] : 0);
        }
    }

    GridWalk walk;
    walk.numbers.resize(cells);
    qint32 *numbers = walk.numbers.data();
    // A grid has fewer words than squares; most have about a third as many.
    walk.words.reserve(cells / 2 + 2);
    qint32 counter = 1;
    for (qsizetype r = 0, i = 0; r < height; ++r) {
        for (qsizetype c = 0; c < width; ++c, ++i) {
            if (across[i] == 0) {
                numbers[i] = -1;
                continue;
            }
            // A square starts an across (down) word when the edge, a black
            // square or a bar is before it and a white square, with no bar
            // between, after it: a run of two squares or more.
            const quint8 b = barsAt(i);
            const bool startsAcross =
                across[i] > 1 && (c == 0 || across[i - 1] == 0 || (b & Puzzle::kBarLeft));
            const bool startsDown =
                down[i] > 1 && (r == 0 || down[i - width] == 0 || (b & Puzzle::kBarTop));
            if (!startsAcross && !startsDown) {
                numbers[i] = 0;
                continue;
            }
            const qint32 number = counter++;
            numbers[i] = number;
            if (startsAcross)
                walk.words.append({Direction::Across, number, {i, across[i]}});
            if (startsDown)
                walk.words.append({Direction::Down, number, {i, down[i]}});
        }
    }
    return walk;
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
