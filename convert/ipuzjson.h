#pragma once

// The JSON text of an .ipuz file, written as UTF-8 straight into one
// buffer, and the rule that cuts a text to what a reader takes as a text
// field. Used by the .ipuz writer only.
#include "convert/composer.h"
#include "convert/formats.h"
#include "puzzle/reader.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <cstring>

namespace norvale::ipuz {

// A text cut to what a reader takes as a text field, in UTF-8.
inline QString fitted(const QString &text, bool *cut)
{
    // Three bytes of UTF-8 a UTF-16 unit at most: most texts need no
    // encoding to be measured.
    *cut = false;
    if (3 * text.size() <= kMaxTextFieldBytes)
        return text;
    const QByteArray bytes = cutEncoded(text.toUtf8(), kMaxTextFieldBytes, true, cut);
    return *cut ? QString::fromUtf8(bytes) : text;
}

inline QString fitted(const QString &text)
{
    bool cut = false;
    return fitted(text, &cut);
}

// The JSON text, written as UTF-8 straight into one buffer: a puzzle has
// hundreds of squares and clues, and a string per piece cost more than the
// rest of the conversion.
class Json {
public:
    explicit Json(qsizetype bound) : m_out(bound) {}

    // JSON's own characters, and texts that need no escape.
    Json &operator<<(QByteArrayView ascii)
    {
        m_out.add(ascii);
        return *this;
    }
    Json &operator<<(char c)
    {
        m_out.add(c);
        return *this;
    }
    Json &number(qint64 n)
    {
        m_out.addNumber(n);
        return *this;
    }

    // A JSON string: quotes, backslashes and control characters escaped;
    // half a surrogate pair too, so that it reads back as it was. The rest
    // is written as it is (the file is UTF-8).
    Json &string(QStringView text) { return quoted<false>(text); }

    // A text of the puzzle: ipuz texts are HTML, so "&" and "<" are escaped.
    Json &html(const QString &text) { return quoted<true>(fitted(text)); }

    QByteArray take() { return m_out.take(); }

private:
    // The ASCII characters a JSON string escapes (quotes, backslashes,
    // control characters), and those a text of the puzzle escapes besides.
    static constexpr std::array<bool, 0x80> asciiEscaped(bool html)
    {
        std::array<bool, 0x80> table{};
        for (int c = 0; c < 0x20; ++c)
            table[size_t(c)] = true;
        table['"'] = table['\\'] = true;
        table['&'] = table['<'] = html;
        return table;
    }

    // Whether any of eight ASCII bytes is one a string escapes: a control
    // character, or one equal to a character of kSpecial (the borrow of a
    // subtraction sets a byte's high bit where it goes below zero).
    template <bool kHtml> static bool anyEscaped(quint64 bytes)
    {
        constexpr quint64 kOnes = 0x0101010101010101ull;
        constexpr quint64 kHigh = 0x8080808080808080ull;
        const auto anyEqual = [bytes](char c) {
            const quint64 x = bytes ^ (kOnes * quint8(c));
            return (x - kOnes) & ~x;
        };
        quint64 found = (bytes - 0x20 * kOnes) | anyEqual('"') | anyEqual('\\');
        if constexpr (kHtml)
            found |= anyEqual('&') | anyEqual('<');
        return (found & kHigh) != 0;
    }

    // How many of the characters from from on are ASCII that needs no
    // escape, written to out: sixteen (where the processor has SSE2) or
    // eight are looked at and written at a time while they all are, then
    // one at a time.
    template <bool kHtml>
    static qsizetype plainRun(char *out, const char16_t *from, const char16_t *end)
    {
        static constexpr std::array<bool, 0x80> kEscaped = asciiEscaped(kHtml);
        const qsizetype n = end - from;
        qsizetype k = 0;
#if defined(__SSE2__)
        for (; k + 16 <= n; k += 16) {
            // A character that is not ASCII narrows to a byte from 0x80 on
            // or to 0, either below 0x20 as a signed byte, as control
            // characters are.
            const __m128i bytes = Composer::narrowed16(from + k);
            __m128i escaped = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
            escaped = _mm_or_si128(escaped, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
            escaped = _mm_or_si128(escaped, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
            if constexpr (kHtml) {
                escaped = _mm_or_si128(escaped, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
                escaped = _mm_or_si128(escaped, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')));
            }
            if (_mm_movemask_epi8(escaped) != 0)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), bytes);
        }
#endif
        for (; k + 8 <= n; k += 8) {
            quint64 first;
            quint64 second;
            std::memcpy(&first, from + k, 8);
            std::memcpy(&second, from + k + 4, 8);
            if (!Composer::isAscii4(first | second))
                break;
            const quint32 bytes[2] = {Composer::bytesOf4(first), Composer::bytesOf4(second)};
            if (anyEscaped<kHtml>(bytes[0] | quint64(bytes[1]) << 32))
                break;
            std::memcpy(out + k, bytes, 8);
        }
        for (; k < n && from[k] < 0x80 && !kEscaped[from[k]]; ++k)
            out[k] = char(from[k]);
        return k;
    }

    template <bool kHtml> Json &quoted(QStringView text)
    {
        // Six bytes a UTF-16 unit at most (a "\u0001" escape), and the
        // quotes.
        char *out = m_out.claim(6 * text.size() + 2);
        *out++ = '"';
        const char16_t *from = text.utf16();
        const char16_t *const end = from + text.size();
        while (from < end) {
            // Most characters are ASCII that needs no escape.
            const qsizetype plain = plainRun<kHtml>(out, from, end);
            out += plain;
            from += plain;
            if (from == end)
                break;
            const char16_t c = *from;
            if (c < 0x80 ||
                (QChar::isSurrogate(c) && !(QChar::isHighSurrogate(c) && from + 1 < end &&
                                            QChar::isLowSurrogate(from[1])))) {
                // Half a surrogate pair is escaped, so that it reads back
                // as it was.
                out = escape(out, c);
                ++from;
            } else {
                out = Composer::putUtf8(out, from, end);
            }
        }
        *out++ = '"';
        m_out.advance(out);
        return *this;
    }

    static char *escape(char *out, char16_t c)
    {
        const auto put = [&out](QByteArrayView text) {
            std::memcpy(out, text.data(), size_t(text.size()));
            out += text.size();
        };
        switch (c) {
        case u'"':
            put("\\\"");
            break;
        case u'\\':
            put("\\\\");
            break;
        case u'\n':
            put("\\n");
            break;
        case u'\r':
            put("\\r");
            break;
        case u'\t':
            put("\\t");
            break;
        case u'&':
            put("&amp;");
            break;
        case u'<':
            put("&lt;");
            break;
        default: {
            // Control characters and half a surrogate pair.
            static constexpr char kHex[] = "0123456789abcdef";
            const char code[6] = {
                '\\',         'u', kHex[c >> 12], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF],
                kHex[c & 0xF]};
            put(QByteArrayView(code, 6));
        }
        }
        return out;
    }

    Composer m_out;
};

} // namespace norvale::ipuz
