// How an ipuz file counts the squares of its clues' cells, and those cells
// as words: lines of white squares, one word a line.
#include "ipuzcells.h"

namespace norvale {

std::optional<QList<GridParts::WordRef>> cellWords(const QList<GridParts::CellRef> &cells, int base,
                                                   const Puzzle &p)
{
    QList<GridParts::WordRef> words;
    qint64 lastX = 0;
    qint64 lastY = 0;
    for (const GridParts::CellRef &cell : cells) {
        const qint64 x = cell.x - base;
        const qint64 y = cell.y - base;
        if (x < 0 || y < 0 || x >= p.width || y >= p.height)
            return std::nullopt;
        const qsizetype i = qsizetype(y) * p.width + qsizetype(x);
        if (Puzzle::isBlackByte(p.gridBytes.at(i)))
            return std::nullopt;
        if (!words.isEmpty()) {
            GridParts::WordRef &w = words.last();
            const bool right = y == lastY && x == lastX + 1 && w.direction != Direction::Down;
            const bool below = x == lastX && y == lastY + 1 && w.direction != Direction::Across;
            lastX = x;
            lastY = y;
            if (right || below) {
                ++w.length;
                w.direction = right ? Direction::Across : Direction::Down;
                continue;
            }
        }
        if (words.size() == kMaxWordPieces)
            return std::nullopt;
        GridParts::WordRef w;
        w.start = i;
        w.length = 1;
        words.append(w);
        lastX = x;
        lastY = y;
    }
    for (GridParts::WordRef &w : words) {
        if (w.length == 1)
            w.length = 0;
    }
    return words;
}

int cellBase(const GridParts &parts, const Puzzle &p)
{
    struct Reading {
        bool fits = true;
        qsizetype matches = 0;
    };
    Reading readings[2];
    QString firstMisfit;
    bool any = false;
    for (const Direction d : {Direction::Across, Direction::Down}) {
        for (const GridParts::Clue &clue : d == Direction::Across ? parts.across : parts.down) {
            if (clue.cells.isEmpty())
                continue;
            any = true;
            for (const int base : {1, 0}) {
                if (!readings[base].fits)
                    continue;
                const auto words = cellWords(clue.cells, base, p);
                if (!words) {
                    readings[base].fits = false;
                    if (base == 1)
                        firstMisfit = clueName(clue, d);
                } else if (!words->isEmpty() && !clue.named.isEmpty() &&
                           p.numgridCells.at(words->first().start) == clue.named.first().number) {
                    ++readings[base].matches;
                }
            }
        }
    }
    if (!any || (readings[1].fits && !readings[0].fits))
        return 1;
    if (readings[0].fits && readings[1].fits)
        return readings[0].matches > readings[1].matches ? 0 : 1;
    if (readings[0].fits)
        return 0;
    throw Refusal{QStringLiteral("the cells of %1 are no line of white squares of the grid, "
                                 "counted from 1 or from 0")
                      .arg(firstMisfit)};
}

} // namespace norvale
