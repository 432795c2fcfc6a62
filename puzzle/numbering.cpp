#include "numbering.h"

namespace norvale {

QList<Word> numberGrid(Puzzle &p)
{
    p.numgridCells.fill(0, qsizetype(p.width) * p.height);
    QList<Word> words;
    qint32 counter = 1;
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            if (p.isBlack(c, r)) {
                p.numgridCells[p.index(c, r)] = -1;
                continue;
            }
            // A bar closes a word as a black square does.
            const quint8 bars = p.bars(c, r);
            const bool across = (c == 1 || p.isBlack(c - 1, r) || (bars & Puzzle::kBarLeft)) &&
                                c < p.width && !p.isBlack(c + 1, r) && !(bars & Puzzle::kBarRight);
            const bool down = (r == 1 || p.isBlack(c, r - 1) || (bars & Puzzle::kBarTop)) &&
                              r < p.height && !p.isBlack(c, r + 1) && !(bars & Puzzle::kBarBottom);
            if (across) {
                qsizetype length = 1;
                while (c + length <= p.width && !p.isBlack(c + int(length), r) &&
                       !(p.bars(c + int(length) - 1, r) & Puzzle::kBarRight))
                    ++length;
                words.append({Direction::Across, counter, {p.index(c, r), length}});
            }
            if (down) {
                qsizetype length = 1;
                while (r + length <= p.height && !p.isBlack(c, r + int(length)) &&
                       !(p.bars(c, r + int(length) - 1) & Puzzle::kBarBottom))
                    ++length;
                words.append({Direction::Down, counter, {p.index(c, r), length}});
            }
            if (across || down)
                p.numgridCells[p.index(c, r)] = counter++;
        }
    }
    return words;
}

} // namespace norvale
