// WrapClue: the one rule that breaks the texts of the pages into lines,
// and the word splitting and measuring it works from.
#include "layout.h"
#include "layoutsupport.h"

#include <QHash>

namespace norvale {

namespace layout {

namespace {

bool isBreakingSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

Words splitWords(const QString &text, const MeasureText &measure)
{
    Words out;
    out.text = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    QHash<QStringView, double> known;
    const auto width = [&](QStringView piece) {
        auto found = known.constFind(piece);
        if (found != known.cend())
            return *found;
        const double w = measure(piece);
        known.insert(piece, w);
        return w;
    };
    while (i < n) {
        const qsizetype spaceFrom = i;
        while (i < n && isBreakingSpace(text.at(i)))
            ++i;
        if (i == n)
            break;
        const qsizetype from = i;
        while (i < n && !isBreakingSpace(text.at(i)))
            ++i;
        Word word;
        word.from = from;
        word.to = i;
        word.width = width(QStringView(text).mid(from, i - from));
        // The spaces before the first word are not printed.
        word.spaceBefore =
            out.words.isEmpty() ? 0.0 : width(QStringView(text).mid(spaceFrom, from - spaceFrom));
        out.words.append(word);
    }
    return out;
}

qsizetype fittingPrefix(QStringView word, double room, double scale, const MeasureText &measure)
{
    const auto codePointEnd = [&word](qsizetype k) {
        return k < word.size() && word.at(k).isLowSurrogate() ? k + 1 : k;
    };
    qsizetype low = codePointEnd(1); // always fits: at least one character a line
    qsizetype high = word.size();    // known not to fit
    while (true) {
        qsizetype mid = codePointEnd(low + (high - low) / 2);
        if (mid <= low || mid >= high)
            return low;
        if (measure(word.first(mid)) * scale <= room)
            low = mid;
        else
            high = mid;
    }
}

QList<LineSpan> wrapWords(const Words &words, double firstWidth, double width, double scale,
                          const MeasureText &measure)
{
    QList<LineSpan> lines;
    const auto room = [&] { return lines.isEmpty() ? firstWidth : width; };
    LineSpan current{0, 0};
    double used = 0;
    bool open = false;
    for (const Word &word : words.words) {
        const double w = word.width * scale;
        if (open && used + word.spaceBefore * scale + w <= room()) {
            used += word.spaceBefore * scale + w;
            current.to = word.to;
            continue;
        }
        if (open) {
            lines.append(current);
            open = false;
        }
        // The word begins a line; one wider than a whole line is broken
        // inside, after as many characters as fit.
        qsizetype from = word.from;
        double rest = w;
        while (rest > room() && word.to - from > 1) {
            const QStringView piece = QStringView(words.text).mid(from, word.to - from);
            const qsizetype take = fittingPrefix(piece, room(), scale, measure);
            if (take >= piece.size())
                break;
            lines.append({from, from + take});
            from += take;
            rest = measure(QStringView(words.text).mid(from, word.to - from)) * scale;
        }
        current = {from, word.to};
        used = rest;
        open = true;
    }
    if (open)
        lines.append(current);
    return lines;
}

} // namespace layout

QStringList WrapClue(const QString &text, double firstWidth, double width,
                     const MeasureText &measure)
{
    const layout::Words words = layout::splitWords(text, measure);
    QStringList lines;
    for (const layout::LineSpan &span : layout::wrapWords(words, firstWidth, width, 1.0, measure))
        lines.append(text.mid(span.from, span.to - span.from));
    return lines;
}

} // namespace norvale
