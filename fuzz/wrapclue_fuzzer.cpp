// Wraps arbitrary clue texts at an arbitrary width (the first byte), one
// unit a character: no line is wider than the width unless it is a single
// character, no line begins or ends with a space, none could have taken the
// next line's first word (where words are one space apart), and the lines
// hold the text's characters other than spaces in order.
#include "print/layout.h"
#include "print/layoutsupport.h"

#include <cstdlib>

using namespace norvale;

namespace {

// One unit a character: a surrogate pair is one.
double characters(QStringView text)
{
    return layout::characterCount(text);
}

QString withoutBreakingSpaces(QString text)
{
    text.remove(u' ');
    text.remove(u'\t');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const double width = data[0] % 64;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList lines = WrapClue(text, width, width, characters);
    QString rebuilt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty() || line.front() == u' ' || line.back() == u' ' ||
            line.front() == u'\t' || line.back() == u'\t')
            std::abort();
        if (characters(line) > width && characters(line) > 1)
            std::abort();
        // With single spaces between words, a break costs one character.
        if (i + 1 < lines.size() && !text.contains(u"  "_qs) && !text.contains(u'\t')) {
            const QString next = lines.at(i + 1).section(u' ', 0, 0).section(u'\t', 0, 0);
            if (characters(line) + 1 + characters(next) <= width)
                std::abort();
        }
        rebuilt += line;
    }
    if (withoutBreakingSpaces(rebuilt) != withoutBreakingSpaces(text))
        std::abort();
    return 0;
}
