#include "formats.h"

#include <QFileInfo>

namespace norvale {

bool OutputFormats::has(OutputFormat f) const
{
    switch (f) {
    case OutputFormat::CrossBow:
        return crossBow;
    case OutputFormat::Puz:
        return puz;
    case OutputFormat::Ipuz:
        return ipuz;
    }
    return false;
}

void OutputFormats::set(OutputFormat f, bool on)
{
    switch (f) {
    case OutputFormat::CrossBow:
        crossBow = on;
        break;
    case OutputFormat::Puz:
        puz = on;
        break;
    case OutputFormat::Ipuz:
        ipuz = on;
        break;
    }
}

QList<OutputFormat> OutputFormats::list() const
{
    QList<OutputFormat> out;
    for (const OutputFormat f : {OutputFormat::CrossBow, OutputFormat::Puz, OutputFormat::Ipuz}) {
        if (has(f))
            out.append(f);
    }
    return out;
}

std::optional<OutputFormats> parseOutputFormats(const QString &list, QString *error)
{
    OutputFormats formats{false, false, false};
    for (const QString &item : list.split(u',')) {
        QString name = item.trimmed().toLower();
        if (name.startsWith(u'.'))
            name.remove(0, 1);
        if (name == u"crossbow") {
            formats.crossBow = true;
        } else if (name == u"puz") {
            formats.puz = true;
        } else if (name == u"ipuz") {
            formats.ipuz = true;
        } else {
            *error = name.isEmpty()
                         ? QStringLiteral("the list of formats \"%1\" names an empty one").arg(list)
                         : QStringLiteral("\"%1\" is not a format: crossbow, puz or ipuz")
                               .arg(item.trimmed());
            return std::nullopt;
        }
    }
    return formats;
}

QString formatName(OutputFormat f)
{
    switch (f) {
    case OutputFormat::CrossBow:
        return QStringLiteral("CrossBow");
    case OutputFormat::Puz:
        return QStringLiteral(".puz");
    case OutputFormat::Ipuz:
        return QStringLiteral(".ipuz");
    }
    return {};
}

QString conversionCaption(const OutputFormats &formats)
{
    if (formats.crossBowOnly())
        return QStringLiteral("Convert to CrossBow Format");
    QStringList names;
    for (const OutputFormat f : formats.list())
        names.append(formatName(f));
    return QStringLiteral("Convert to ") + joinedPhrases(names, QStringLiteral("and"));
}

QString crossBowFileName(const Puzzle &p)
{
    return p.CurrentFileName + QStringLiteral(".txt");
}
QString solutionFileName(const Puzzle &p)
{
    return p.CurrentFileName + QStringLiteral(".sol.txt");
}

QString outputFileName(const Puzzle &p, OutputFormat f)
{
    if (f == OutputFormat::CrossBow)
        return crossBowFileName(p);
    QString base = QFileInfo(p.CurrentFileName).completeBaseName();
    if (base.isEmpty())
        base = p.CurrentFileName;
    return base + (f == OutputFormat::Puz ? u".puz"_qs : u".ipuz"_qs);
}

QStringList FormatLosses::lines(const QString &outputName, OutputFormat f) const
{
    QStringList out;
    if (!lost.isEmpty())
        out.append(QStringLiteral("%1: the %2 form has no %3")
                       .arg(outputName, formatName(f), joinedPhrases(lost, QStringLiteral("or"))));
    for (const QString &change : changed)
        out.append(outputName + QStringLiteral(": ") + change);
    return out;
}

qsizetype cutPoint(QByteArrayView text, qsizetype maxBytes, bool utf8)
{
    if (text.size() <= maxBytes)
        return text.size();
    qsizetype end = maxBytes - 3;
    while (utf8 && end > 0 && (static_cast<unsigned char>(text.at(end)) & 0xC0) == 0x80)
        --end;
    return end;
}

QByteArray cutEncoded(QByteArray text, qsizetype maxBytes, bool utf8, bool *cut)
{
    *cut = text.size() > maxBytes;
    if (!*cut)
        return text;
    text.truncate(cutPoint(text, maxBytes, utf8));
    return text + "...";
}

QString joinedPhrases(const QStringList &items, const QString &conjunction)
{
    if (items.size() <= 1)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + u' ' + conjunction + u' ' +
           items.last();
}

QString countOf(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1StringView(n == 1 ? one : many));
}

QString someOf(const QStringList &texts)
{
    QStringList shown;
    for (qsizetype i = 0; i < texts.size() && i < 5; ++i)
        shown.append(u'"' + texts.at(i) + u'"');
    if (texts.size() > 5)
        shown.append(QStringLiteral("%1 more").arg(texts.size() - 5));
    return shown.join(QStringLiteral(", "));
}

namespace {

template <typename Marked>
QString squaresPhrase(const Puzzle &p, qsizetype flags, Marked marked, const char *what)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < flags; ++i)
        n += marked(i) && !Puzzle::isBlackByte(p.gridBytes.at(i));
    return n == 0 ? QString()
                  : QStringLiteral("%1 (%2)").arg(QLatin1StringView(what),
                                                  countOf(n, "square", "squares"));
}

} // namespace

QString circlesPhrase(const Puzzle &p)
{
    return squaresPhrase(
        p, p.circleCells.size(), [&](qsizetype i) { return p.circleCells.at(i); }, "circles");
}

QString shadingPhrase(const Puzzle &p)
{
    return squaresPhrase(
        p, p.shadeCells.size(), [&](qsizetype i) { return p.shadeCells.at(i) != 0; }, "shading");
}

QString omittedPhrase(const Puzzle &p)
{
    const qsizetype n = p.omittedCells.count(true);
    return n == 0 ? QString()
                  : countOf(n, "omitted square", "omitted squares") + u" written as black"_qs;
}

QString extraListPhrase(const Puzzle::ClueSection &s)
{
    const QString clues = countOf(s.texts.size(), "clue", "clues");
    return s.title.isEmpty() ? QStringLiteral("untitled clue list (%1)").arg(clues)
                             : QStringLiteral("clue list \"%1\" (%2)").arg(s.title, clues);
}

} // namespace norvale
