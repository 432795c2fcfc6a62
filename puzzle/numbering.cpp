// The numbering walk: which squares start words, the numbers it prints in
// them, and the words it finds.
#include "numbering.h"

namespace norvale {

namespace {

// A square starts an across (down) word when the edge, a black square or a
// bar is before it and a white square, with no bar between, after it.
bool startsAcross(const Puzzle &p, int c, int r, quint8 bars)
{
    return (c == 1 || p.isBlack(c - 1, r) || (bars & Puzzle::kBarLeft)) && c < p.width &&
           !p.isBlack(c + 1, r) && !(bars & Puzzle::kBarRight);
}

bool startsDown(const Puzzle &p, int c, int r, quint8 bars)
{
    return (r == 1 || p.isBlack(c, r - 1) || (bars & Puzzle::kBarTop)) && r < p.height &&
           !p.isBlack(c, r + 1) && !(bars & Puzzle::kBarBottom);
}

} // namespace

QList<qint32> walkNumbers(const Puzzle &p)
{
    QList<qint32> numbers(qsizetype(p.width) * p.height, 0);
    qint32 counter = 1;
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            if (p.isBlack(c, r)) {
                numbers[p.index(c, r)] = -1;
                continue;
            }
            const quint8 bars = p.bars(c, r);
            if (startsAcross(p, c, r, bars) || startsDown(p, c, r, bars))
                numbers[p.index(c, r)] = counter++;
        }
    }
    return numbers;
}

QList<Word> numberGrid(Puzzle &p)
{
    p.numgridCells = walkNumbers(p);
    QList<Word> words;
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            const qint32 number = p.numgrid(c, r);
            if (number <= 0)
                continue;
            const quint8 bars = p.bars(c, r);
            if (startsAcross(p, c, r, bars)) {
                qsizetype length = 1;
                while (c + length <= p.width && !p.isBlack(c + int(length), r) &&
                       !(p.bars(c + int(length) - 1, r) & Puzzle::kBarRight))
                    ++length;
                words.append({Direction::Across, number, {p.index(c, r), length}});
            }
            if (startsDown(p, c, r, bars)) {
                qsizetype length = 1;
                while (r + length <= p.height && !p.isBlack(c, r + int(length)) &&
                       !(p.bars(c, r + int(length) - 1) & Puzzle::kBarBottom))
                    ++length;
                words.append({Direction::Down, number, {p.index(c, r), length}});
            }
        }
    }
    return words;
}

} // namespace norvale
