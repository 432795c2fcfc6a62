#include "puzlayout.h"

#include "puzzle/lock.h"

#include <QtEndian>

namespace norvale {

namespace puz {

namespace {

using lock::checksum;

// The strings' part of the checksums: the title, author and copyright with
// their zero bytes where they are not empty, the clues without theirs, and
// the notes with its zero byte where they are not empty.
quint16 textChecksum(const FileParts &p, quint16 sum)
{
    const auto withZero = [&sum](const QByteArray &text) {
        if (!text.isEmpty())
            sum = checksum(QByteArrayView("\0", 1), checksum(text, sum));
    };
    for (const QByteArray *text : {&p.title, &p.author, &p.copyright})
        withZero(*text);
    for (const QByteArray &clue : p.clues)
        sum = checksum(clue, sum);
    for (const QByteArray &text : p.trailing)
        withZero(text);
    return sum;
}

} // namespace

QByteArray section(QByteArrayView name, QByteArrayView data)
{
    QByteArray out = name.toByteArray().leftJustified(4, ' ', true);
    char numbers[4];
    qToLittleEndian<quint16>(quint16(data.size()), numbers);
    qToLittleEndian<quint16>(checksum(data), numbers + 2);
    out += QByteArrayView(numbers, 4);
    out += data;
    out += '\0';
    return out;
}

QByteArray assemble(const FileParts &p)
{
    qsizetype size = 0x34 + p.solution.size() + p.player.size() + p.title.size() + p.author.size() +
                     p.copyright.size() + 3 + p.sections.size();
    for (const QByteArrayList *list : {&p.clues, &p.trailing}) {
        for (const QByteArray &text : *list)
            size += text.size() + 1;
    }
    QByteArray file(0x34, '\0');
    file.reserve(size);
    file.replace(0x02, 12, QByteArrayView("ACROSS&DOWN\0", 12));
    QByteArray version = p.version.left(3);
    version.resize(3, '\0');
    file.replace(0x18, 3, version);
    qToLittleEndian<quint16>(p.scrambledChecksum, file.data() + 0x1E);
    file[0x2C] = static_cast<char>(p.width);
    file[0x2D] = static_cast<char>(p.height);
    qToLittleEndian<quint16>(p.clueCount, file.data() + 0x2E);
    qToLittleEndian<quint16>(p.puzzleType, file.data() + 0x30);
    qToLittleEndian<quint16>(p.solutionState, file.data() + 0x32);
    file += p.solution;
    file += p.player;
    for (const QByteArray *text : {&p.title, &p.author, &p.copyright}) {
        file += *text;
        file += '\0';
    }
    for (const QByteArrayList *list : {&p.clues, &p.trailing}) {
        for (const QByteArray &text : *list) {
            file += text;
            file += '\0';
        }
    }
    file += p.sections;

    // The header's checksum covers width, height, clue count, type and
    // state; the file's goes on over the grids and the strings.
    const quint16 cib = checksum(QByteArrayView(file).sliced(0x2C, 8));
    const quint16 overall = textChecksum(p, checksum(p.player, checksum(p.solution, cib)));
    const quint16 sol = checksum(p.solution);
    const quint16 grid = checksum(p.player);
    const quint16 part = textChecksum(p, 0);
    qToLittleEndian<quint16>(overall, file.data());
    qToLittleEndian<quint16>(cib, file.data() + 0x0E);
    // The masked checksums: the low bytes, then the high bytes, of the four
    // sums, each XORed with a letter of "ICHEATED".
    const quint16 sums[4] = {cib, sol, grid, part};
    for (int k = 0; k < 4; ++k) {
        file[0x10 + k] = char("ICHE"[k] ^ (sums[k] & 0xFF));
        file[0x14 + k] = char("ATED"[k] ^ (sums[k] >> 8));
    }
    return file;
}

} // namespace puz

} // namespace norvale
