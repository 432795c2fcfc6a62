#include "cp1252.h"

#include <cstring>

namespace norvale {

namespace {
// 0x80..0x9F; the undefined positions hold their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar windows1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(char16_t(byte));
}

namespace {

// Where the first byte that flagged picks out is, bytes.size() where none
// is: eight bytes are tested at a time, and the byte itself looked for in
// the first eight that hold one. A file's texts are looked at once each,
// and most are ASCII.
template <typename Flag> qsizetype firstFlagged(QByteArrayView bytes, Flag flagged)
{
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 x;
        std::memcpy(&x, bytes.data() + i, 8);
        if (flagged(x))
            break;
    }
    // The rest one byte at a time, the other seven bytes spaces, which no
    // test flags.
    for (; i < n; ++i) {
        const quint64 x = 0x2020202020202000ull | static_cast<unsigned char>(bytes[i]);
        if (flagged(x))
            return i;
    }
    return n;
}

// Bytes 0x80 to 0x9F in x: the high bit set, the next two clear (a bit
// shifted up stays within its byte where it is looked at).
bool hasC1(quint64 x)
{
    return (x & ~(x << 1) & ~(x << 2) & 0x8080808080808080ull) != 0;
}

bool hasHighBit(quint64 x)
{
    return (x & 0x8080808080808080ull) != 0;
}

// Bytes below 0x20 or from 0x80 on in x. A byte below 0x20 gets its high
// bit from the subtraction; a borrow it passes on can flag the bytes above
// it too, which only matters where one is flagged already.
bool hasUnprintable(quint64 x)
{
    return ((x - 0x2020202020202020ull) | x) & 0x8080808080808080ull;
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    return firstFlagged(bytes, hasHighBit) == bytes.size();
}

bool isPrintableAscii(QByteArrayView bytes)
{
    return firstFlagged(bytes, hasUnprintable) == bytes.size();
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // Windows-1252 is Latin-1 but for 0x80 to 0x9F: the fast Latin-1
    // conversion, then those few characters put right, where a text has any.
    QString out = QString::fromLatin1(bytes);
    const qsizetype first = firstFlagged(bytes, hasC1);
    if (first == bytes.size())
        return out;
    char16_t *chars = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = first; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F)
            chars[i] = kHigh[b - 0x80];
    }
    return out;
}

} // namespace norvale

namespace norvale {

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                if (kHigh[i] == u) {
                    byte = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        out.append(byte);
    }
    return out;
}

} // namespace norvale
