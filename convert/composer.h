#pragma once

// The buffer every writer composes its file in: bytes, numbers and texts
// written straight into one array. A run converts thousands of files, and
// appending piece by piece to growing arrays, or composing a QString and
// encoding it at the end, cost more than reading the puzzle.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvale {

class Composer {
public:
    // bound: what the file will most likely take; the buffer grows past it
    // when a writer's estimate falls short.
    explicit Composer(qsizetype bound)
        : m_out(std::max<qsizetype>(bound, 64), Qt::Uninitialized), m_at(m_out.data()),
          m_end(m_at + m_out.size())
    {
    }

    // The most bytes of UTF-8 a text takes: three a UTF-16 unit.
    static qsizetype utf8Bound(QStringView text) { return 3 * text.size(); }

    void add(char c)
    {
        ensure(1);
        *m_at++ = c;
    }
    void add(QByteArrayView bytes)
    {
        ensure(bytes.size());
        if (!bytes.isEmpty())
            std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    // A text in UTF-8, as QString::toUtf8() writes it: half of a surrogate
    // pair becomes "?".
    void addUtf8(QStringView text)
    {
        char *out = claim(utf8Bound(text));
        const char16_t *from = text.utf16();
        const char16_t *const end = from + text.size();
        while (from < end) {
            if (*from < 0x80)
                *out++ = char(*from++);
            else
                out = putUtf8(out, from, end);
        }
        advance(out);
    }
    // A text in Latin-1, as QString::toLatin1() writes it: a character
    // beyond Latin-1 becomes "?".
    void addLatin1(QStringView text)
    {
        char *out = claim(text.size());
        const char16_t *from = text.utf16();
        for (const char16_t *const end = from + text.size(); from < end; ++from)
            *out++ = *from > 0xFF ? '?' : char(*from);
        advance(out);
    }
    // A text of ASCII characters but the zero character, as it is in
    // Latin-1 and UTF-8 alike; returns false, and writes nothing, for any
    // other text. Sixteen characters (where the processor has SSE2) or four
    // are looked at and written at a time.
    bool addAscii(QStringView text)
    {
        const qsizetype n = text.size();
        char *out = claim(n);
        const char16_t *from = text.utf16();
        qsizetype i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= n; i += 16) {
            // A unit that is not ASCII narrows to a byte from 0x80 on or
            // to 0, which fails as the zero character does.
            const __m128i bytes = narrowed16(from + i);
            const __m128i zero = _mm_cmpeq_epi8(bytes, _mm_setzero_si128());
            if (_mm_movemask_epi8(_mm_or_si128(zero, bytes)) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), bytes);
        }
#endif
        for (; i + 4 <= n; i += 4) {
            quint64 x;
            std::memcpy(&x, from + i, 8);
            // A unit over 0x7F, or a zero one.
            if (!isAscii4(x) || ((x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull) != 0)
                return false;
            const quint32 four = bytesOf4(x);
            std::memcpy(out + i, &four, 4);
        }
        for (; i < n; ++i) {
            if (from[i] - 1u >= 0x7Fu)
                return false;
            out[i] = char(from[i]);
        }
        advance(out + n);
        return true;
    }
    void addNumber(qint64 n)
    {
        char *out = claim(20);
        advance(std::to_chars(out, out + 20, n).ptr);
    }

#if defined(__SSE2__)
    // Sixteen UTF-16 units narrowed to bytes with saturation: an ASCII unit
    // stays as it is, one over 0x7F becomes a byte from 0x80 on, or 0 (the
    // narrowing takes units from 0x8000 on for negative numbers).
    static __m128i narrowed16(const char16_t *from)
    {
        return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 8)));
    }
#endif

    // Four UTF-16 units read as one number (in memory order, whatever the
    // machine's byte order): whether all are ASCII, and their bytes side by
    // side in their order, to be stored as one number again.
    static bool isAscii4(quint64 units)
    {
        return (units & 0xFF80FF80FF80FF80ull) == 0;
    }
    static quint32 bytesOf4(quint64 units)
    {
        units = (units | (units >> 8)) & 0x0000FFFF0000FFFFull;
        return quint32(units | (units >> 16));
    }

    // For writers that encode a text their own way: room for at most bytes
    // more, written from the pointer returned; advance() then says where
    // the writing ended.
    char *claim(qsizetype bytes)
    {
        ensure(bytes);
        return m_at;
    }
    void advance(char *to)
    {
        Q_ASSERT(to >= m_at && to <= m_end);
        m_at = to;
    }

    // The character at from, which is not ASCII, in UTF-8 at out, as
    // QString::toUtf8() writes it; from moves past it. Returns where the
    // bytes end.
    static char *putUtf8(char *out, const char16_t *&from, const char16_t *end)
    {
        const char16_t c = *from++;
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && from < end && QChar::isLowSurrogate(*from)) {
            const char32_t u = QChar::surrogateToUcs4(c, *from++);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = '?';
        }
        return out;
    }

    // The bytes written so far.
    qsizetype size() const
    {
        return m_at - m_out.constData();
    }
    QByteArrayView written() const
    {
        return QByteArrayView(m_out.constData(), size());
    }
    // Drops what was written after the first size bytes.
    void truncate(qsizetype size)
    {
        Q_ASSERT(size >= 0 && size <= this->size());
        m_at = m_out.data() + size;
    }

    QByteArray take()
    {
        m_out.truncate(size());
        m_at = m_end = nullptr;
        return std::move(m_out);
    }

private:
    // Every piece written checks for room: the end of the buffer is kept at
    // hand, and growing, which is rare, is done out of the way.
    void ensure(qsizetype n)
    {
        if (m_end - m_at < n)
            grow(n);
    }
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void grow(qsizetype n)
    {
        const qsizetype at = size();
        m_out.resize(std::max(2 * m_out.size(), at + n));
        m_at = m_out.data() + at;
        m_end = m_out.data() + m_out.size();
    }

    QByteArray m_out;
    char *m_at;
    char *m_end;
};

} // namespace norvale
