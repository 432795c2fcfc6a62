// What an ipuz or jpz reader hands over (GridParts) and the small readings
// both share: square names, numbers, directions, clue labels, colours.
#include "gridparts.h"

#include <QRegularExpression>

namespace norvale {

QList<GridParts::Clue> *GridParts::clues(QStringView direction)
{
    if (direction.compare(u"Across", Qt::CaseInsensitive) == 0)
        return &across;
    if (direction.compare(u"Down", Qt::CaseInsensitive) == 0)
        return &down;
    return nullptr;
}

QString squareName(int x, int y)
{
    return QStringLiteral("x=%1, y=%2").arg(x).arg(y);
}

QString squareName(qsizetype index, int width)
{
    return squareName(int(index % width) + 1, int(index / width) + 1);
}

QString directionText(Direction d)
{
    return d == Direction::Across ? u"Across"_qs : u"Down"_qs;
}

QString clueName(const GridParts::Clue &clue, Direction list)
{
    if (const std::optional<qint32> n = numberText(clue.label))
        return QStringLiteral("the %1 clue numbered %2").arg(directionText(list)).arg(*n);
    if (!clue.label.trimmed().isEmpty())
        return QStringLiteral("the %1 clue \"%2\"").arg(directionText(list), clue.label.trimmed());
    const QString text = clue.text.size() > 30 ? clue.text.left(29) + u'…' : clue.text;
    return QStringLiteral("the %1 clue \"%2\"").arg(directionText(list), text);
}

std::optional<qint32> numberText(QStringView text)
{
    const QStringView digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar ch : digits) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint32 n = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<Direction> directionName(QStringView text)
{
    for (const QStringView name : {u"across", u"a", u"ac", u"acr"}) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return Direction::Across;
    }
    for (const QStringView name : {u"down", u"d", u"dn"}) {
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return Direction::Down;
    }
    return std::nullopt;
}

std::optional<QList<GridParts::WordRef>> labelWords(QStringView label)
{
    static const QRegularExpression separator(u"\\s*(?:[/,&+\\-\u2013]|\\band\\b)\\s*"_qs,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression part(u"^(\\d{1,9})\\s*([A-Za-z]*)\\.?$"_qs);
    // Most labels are a plain number.
    if (const std::optional<qint32> n = numberText(label)) {
        if (*n < 1)
            return std::nullopt;
        GridParts::WordRef ref;
        ref.number = *n;
        return QList<GridParts::WordRef>{ref};
    }
    const QStringView trimmed = label.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 200)
        return std::nullopt;
    QList<GridParts::WordRef> words;
    for (const QString &piece : trimmed.toString().split(separator)) {
        // "13-Across": a direction on its own belongs to the number before.
        if (const std::optional<Direction> d = directionName(piece);
            d && !words.isEmpty() && !words.last().direction) {
            words.last().direction = d;
            continue;
        }
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch())
            return std::nullopt;
        GridParts::WordRef ref;
        ref.number = m.capturedView(1).toInt();
        if (ref.number < 1)
            return std::nullopt;
        if (!m.capturedView(2).isEmpty()) {
            ref.direction = directionName(m.capturedView(2));
            if (!ref.direction)
                return std::nullopt;
        }
        words.append(ref);
    }
    return words;
}

quint32 shadeColour(QStringView text)
{
    QStringView colour = text.trimmed();
    if (colour.isEmpty() || colour.compare(u"none", Qt::CaseInsensitive) == 0 ||
        colour.compare(u"transparent", Qt::CaseInsensitive) == 0)
        return 0;
    if (colour.startsWith(u'#'))
        colour = colour.sliced(1);
    bool hex = colour.size() == 6 || colour.size() == 3;
    for (const QChar ch : colour)
        hex = hex && QStringLiteral("0123456789abcdefABCDEF").contains(ch);
    if (!hex)
        return Puzzle::kDefaultShade;
    quint32 rgb = colour.toUInt(nullptr, 16);
    // "#RGB" is "#RRGGBB" with each digit doubled.
    if (colour.size() == 3)
        rgb = ((rgb >> 8) & 0xF) * 0x110000 + ((rgb >> 4) & 0xF) * 0x1100 + (rgb & 0xF) * 0x11;
    return rgb == 0xFFFFFF ? 0 : 0xFF000000 | rgb;
}

} // namespace norvale
