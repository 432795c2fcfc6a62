#include "puzlayout.h"

#include "puzzle/lock.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace norvale {

namespace puz {

namespace {

using lock::checksum;
using lock::checksums;

// The strings' part of the checksums, summed into the file's and the
// strings' own at once: the title, author and copyright with their zero
// bytes where they are not empty, the clues without theirs, and the notes
// with its zero byte where they are not empty.
void textChecksums(const FileParts &p, quint16 &file, quint16 &part)
{
    const auto withZero = [&](QByteArrayView text) {
        if (!text.isEmpty()) {
            checksums(text, file, part);
            checksums(QByteArrayView("\0", 1), file, part);
        }
    };
    for (const QByteArrayView text : {p.title, p.author, p.copyright})
        withZero(text);
    for (const QByteArrayView clue : p.clues)
        checksums(clue, file, part);
    for (const QByteArrayView text : p.trailing)
        withZero(text);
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
    for (const QList<QByteArrayView> *list : {&p.clues, &p.trailing}) {
        for (const QByteArrayView text : *list)
            size += text.size() + 1;
    }
    // The file in one allocation: the header, then every part in its turn.
    QByteArray file(size, Qt::Uninitialized);
    char *at = file.data();
    const auto put = [&at](QByteArrayView bytes) {
        if (!bytes.isEmpty())
            std::memcpy(at, bytes.data(), size_t(bytes.size()));
        at += bytes.size();
    };
    const auto putString = [&](QByteArrayView text) {
        put(text);
        *at++ = '\0';
    };
    std::memset(at, 0, 0x34);
    std::memcpy(at + 0x02, "ACROSS&DOWN\0", 12);
    const QByteArrayView version =
        QByteArrayView(p.version).first(std::min<qsizetype>(p.version.size(), 3));
    std::memcpy(at + 0x18, version.data(), size_t(version.size()));
    qToLittleEndian<quint16>(p.scrambledChecksum, at + 0x1E);
    at[0x2C] = static_cast<char>(p.width);
    at[0x2D] = static_cast<char>(p.height);
    qToLittleEndian<quint16>(p.clueCount, at + 0x2E);
    qToLittleEndian<quint16>(p.puzzleType, at + 0x30);
    qToLittleEndian<quint16>(p.solutionState, at + 0x32);
    at += 0x34;
    put(p.solution);
    put(p.player);
    for (const QByteArrayView text : {p.title, p.author, p.copyright})
        putString(text);
    for (const QList<QByteArrayView> *list : {&p.clues, &p.trailing}) {
        for (const QByteArrayView text : *list)
            putString(text);
    }
    put(p.sections);
    Q_ASSERT(at == file.constData() + size);

    // The header's checksum covers width, height, clue count, type and
    // state; the file's goes on over the grids and the strings. Every part
    // is summed once, into the file's sum and its own.
    const quint16 cib = checksum(QByteArrayView(file).sliced(0x2C, 8));
    quint16 overall = cib;
    quint16 sol = 0;
    quint16 grid = 0;
    quint16 part = 0;
    checksums(p.solution, overall, sol);
    checksums(p.player, overall, grid);
    textChecksums(p, overall, part);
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
