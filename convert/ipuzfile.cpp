#include "ipuzfile.h"

#include "convert/wordmatch.h"
#include "puzzle/cp1252.h"
#include "puzzle/reader.h"

#include <QSet>

namespace norvale {

namespace {

// A JSON string: quotes, backslashes and control characters escaped; half
// a surrogate pair too, so that it reads back as it was. Everything else is
// written as it is (the file is UTF-8).
QString jsonString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\r') {
            out += u"\\r";
        } else if (c == u'\t') {
            out += u"\\t";
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.unicode() < 0x20 || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

// ipuz texts are HTML: "&" and "<" escaped.
QString htmlText(QString text)
{
    return text.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs);
}

// A text cut to what a reader takes as a text field, in UTF-8.
QString fitted(const QString &text, bool *cut)
{
    // Three bytes of UTF-8 a UTF-16 unit at most: most texts need no
    // encoding to be measured.
    *cut = false;
    if (3 * text.size() <= kMaxTextFieldBytes)
        return text;
    const QByteArray bytes = cutEncoded(text.toUtf8(), kMaxTextFieldBytes, true, cut);
    return *cut ? QString::fromUtf8(bytes) : text;
}

QString fitted(const QString &text)
{
    bool cut = false;
    return fitted(text, &cut);
}

QString html(const QString &text)
{
    return jsonString(htmlText(fitted(text)));
}

// The letter of a white square.
QString letterOf(const Puzzle &p, qsizetype i)
{
    return QString(windows1252Char(static_cast<unsigned char>(p.gridBytes.at(i))));
}

// The answer of a white square as the solution gives it: a rebus square's
// whole answer, else its letter. An answer that a reader would take for a
// black square (it starts with "." or ":") is given as the square's letter.
QString answerOf(const Puzzle &p, qsizetype i)
{
    const QString rebus = p.rebusCells.isEmpty() ? QString() : fitted(p.rebusCells.at(i));
    if (rebus.isEmpty() || Puzzle::isBlackByte(rebus.at(0).toLatin1()))
        return letterOf(p, i);
    return rebus;
}

// What the file decides beyond the record: which answers a reader would
// take for nothing, the markers of blocks and empty squares that no answer
// equals, and the extra lists whose titles repeat an earlier one's.
struct Plan {
    bool withSolution = false;
    int cutTexts = 0;
    int blackLikeAnswers = 0;
    QList<qsizetype> blankAnswers;
    QString block = u"#"_qs;
    bool emptyMarker = false; // "empty": "" where an answer is "0"
    QList<qsizetype> repeatedLists;
};

Plan makePlan(const Puzzle &p)
{
    Plan plan;
    plan.withSolution = p.solutionKnown;
    const auto measure = [&](const QString &text) {
        bool cut = false;
        fitted(text, &cut);
        plan.cutTexts += cut;
    };
    for (const QString *text : {&p.puz_title, &p.author, &p.copyright, &p.notes})
        measure(*text);
    for (const QStringList *list : {&p.clue_a, &p.clue_d, &p.label_a, &p.label_d}) {
        for (const QString &text : *list)
            measure(text);
    }
    for (const Puzzle::ClueSection &s : p.extraSections) {
        measure(s.title);
        for (const QStringList *list : {&s.labels, &s.texts}) {
            for (const QString &text : *list)
                measure(text);
        }
    }
    if (plan.withSolution) {
        QSet<QString> answers;
        for (qsizetype i = 0; i < p.gridBytes.size(); ++i) {
            if (Puzzle::isBlackByte(p.gridBytes.at(i)))
                continue;
            if (const QString rebus = p.rebusCells.isEmpty() ? QString() : p.rebusCells.at(i);
                !rebus.isEmpty()) {
                measure(rebus);
                plan.blackLikeAnswers += Puzzle::isBlackByte(rebus.at(0).toLatin1());
            }
            const QString answer = answerOf(p, i).trimmed();
            if (answer.isEmpty())
                plan.blankAnswers.append(i);
            answers.insert(answer);
        }
        while (answers.contains(plan.block))
            plan.block += u'#';
        plan.emptyMarker = answers.contains(u"0"_qs);
    }
    QSet<QString> titles;
    for (qsizetype k = 0; k < p.extraSections.size(); ++k) {
        const QString &title = p.extraSections.at(k).title;
        if (titles.contains(title))
            plan.repeatedLists.append(k);
        titles.insert(title);
    }
    return plan;
}

// A square as the puzzle grid gives it: its number, or an object with the
// number and its style where it is circled, barred or shaded.
QString puzzleCell(const Puzzle &p, qsizetype i, const QString &block, bool hideBlocks)
{
    if (Puzzle::isBlackByte(p.gridBytes.at(i)))
        return hideBlocks ? u"0"_qs : jsonString(block);
    const QString number = QString::number(qMax(0, p.numgridCells.value(i)));
    QStringList style;
    if (!p.circleCells.isEmpty() && p.circleCells.at(i))
        style.append(u"\"shapebg\": \"circle\""_qs);
    if (const quint8 bars = p.barCells.isEmpty() ? 0 : p.barCells.at(i)) {
        QString edges;
        for (int bit = 0; bit < 4; ++bit) {
            if (bars & (1u << bit))
                edges += QChar(u"TRBL"[bit]);
        }
        style.append(u"\"barred\": \""_qs + edges + u'"');
    }
    if (const quint32 shade = p.shadeCells.isEmpty() ? 0 : p.shadeCells.at(i))
        style.append(
            QStringLiteral("\"color\": \"%1\"")
                .arg(QString::number(shade & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper()));
    if (style.isEmpty())
        return number;
    return QStringLiteral("{\"cell\": %1, \"style\": {%2}}").arg(number, style.join(u", "_qs));
}

// The squares of a word as 1-based [x, y] pairs.
QString wordCells(const Puzzle &p, Puzzle::WordId w)
{
    const std::optional<Puzzle::Span> span = spanOf(p, w);
    if (!span)
        return {};
    QStringList cells;
    for (qsizetype k = 0; k < span->length; ++k) {
        const qsizetype i = span->start + k * (w.down ? p.width : 1);
        cells.append(QStringLiteral("[%1, %2]").arg(i % p.width + 1).arg(i / p.width + 1));
    }
    return cells.join(u", "_qs);
}

// One list of Across or Down clues.
QString clueList(const Puzzle &p, bool down, const WordMatch &words)
{
    const QList<qint32> &numbers = down ? p.num_d : p.num_a;
    const QStringList &texts = down ? p.clue_d : p.clue_a;
    const QStringList &labels = down ? p.label_d : p.label_a;
    const QList<bool> &placed = down ? words.placed_d : words.placed_a;
    QStringList clues;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const Puzzle::WordId id{down, i};
        QString clue = QStringLiteral("{\"number\": %1, \"clue\": %2")
                           .arg(numbers.at(i))
                           .arg(html(texts.value(i)));
        if (!labels.value(i).isEmpty())
            clue += u", \"label\": "_qs + jsonString(fitted(labels.at(i)));
        const QList<Puzzle::WordId> links = p.links(id);
        if (!links.isEmpty() || !placed.value(i, true)) {
            QString cells = wordCells(p, id);
            for (const Puzzle::WordId &link : links)
                cells += u", "_qs + wordCells(p, link);
            if (!cells.isEmpty())
                clue += u", \"cells\": ["_qs + cells + u']';
        }
        // The further words by number too, for readers that take no cells.
        if (!links.isEmpty()) {
            QStringList further;
            for (const Puzzle::WordId &link : links)
                further.append(QStringLiteral("{\"direction\": \"%1\", \"number\": %2}")
                                   .arg(link.down ? u"Down"_qs : u"Across"_qs)
                                   .arg((link.down ? p.num_d : p.num_a).value(link.index)));
            clue += u", \"continued\": ["_qs + further.join(u", "_qs) + u']';
        }
        clues.append(clue + u'}');
    }
    return QStringLiteral("    \"%1\": [\n      %2\n    ]")
        .arg(down ? u"Down"_qs : u"Across"_qs, clues.join(u",\n      "_qs));
}

QString extraList(const Puzzle::ClueSection &s)
{
    QStringList clues;
    for (qsizetype k = 0; k < s.texts.size(); ++k) {
        const QString label = s.labels.value(k);
        clues.append(label.isEmpty() ? QStringLiteral("{\"clue\": %1}").arg(html(s.texts.at(k)))
                                     : QStringLiteral("{\"label\": %1, \"clue\": %2}")
                                           .arg(jsonString(fitted(label)), html(s.texts.at(k))));
    }
    return QStringLiteral("    %1: [\n      %2\n    ]")
        .arg(jsonString(u"Clues:"_qs + htmlText(fitted(s.title))), clues.join(u",\n      "_qs));
}

// A grid's rows, one a line.
template <typename Cell> QString gridRows(const Puzzle &p, Cell cell)
{
    QStringList rows;
    for (int r = 1; r <= p.height; ++r) {
        QStringList cells;
        for (int c = 1; c <= p.width; ++c)
            cells.append(cell(p.index(c, r)));
        rows.append(u'[' + cells.join(u", "_qs) + u']');
    }
    return u"[\n    "_qs + rows.join(u",\n    "_qs) + u"\n  ]"_qs;
}

} // namespace

QString noIpuzForm(const Puzzle &p)
{
    if (p.width < 1 || p.height < 1)
        return QStringLiteral("a grid without squares has no .ipuz form; no .ipuz file written");
    return {};
}

FormatLosses ipuzLosses(const Puzzle &p)
{
    const Plan plan = makePlan(p);
    FormatLosses losses;
    if (p.solutionState == Puzzle::kSolutionLocked && !p.solutionKnown)
        losses.lost.append(u"locked solution (no key opens it)"_qs);
    if (!plan.blankAnswers.isEmpty())
        losses.lost.append(QStringLiteral("letters that are white space (%1; written as X)")
                               .arg(countOf(plan.blankAnswers.size(), "square", "squares")));
    losses.lettersAltered = !plan.blankAnswers.isEmpty() || plan.blackLikeAnswers > 0;
    if (plan.blackLikeAnswers > 0)
        losses.lost.append(QStringLiteral("rebus answers that start as a black square does (%1; "
                                          "the letter is written)")
                               .arg(countOf(plan.blackLikeAnswers, "square", "squares")));
    for (const qsizetype k : plan.repeatedLists)
        losses.lost.append(u"second "_qs + extraListPhrase(p.extraSections.at(k)));
    if (plan.cutTexts > 0) {
        losses.changed.append(QStringLiteral("%1 over %2 bytes cut with \"...\"")
                                  .arg(countOf(plan.cutTexts, "text", "texts"))
                                  .arg(kMaxTextFieldBytes));
        losses.textsAltered = true;
        losses.lettersAltered = true; // a rebus answer may be among them
    }
    if (p.solutionKnown && p.unlockKey != 0)
        losses.changed.append(QStringLiteral("written unlocked (its key was %1)").arg(p.unlockKey));
    return losses;
}

QByteArray ipuzBytes(const Puzzle &p)
{
    const Plan plan = makePlan(p);
    const WordMatch words = matchWords(p, true);
    QStringList fields;
    fields.append(u"\"version\": \"http://ipuz.org/v2\""_qs);
    fields.append(p.isDiagramless() ? u"\"kind\": [\"http://ipuz.org/crossword/diagramless#1\"]"_qs
                                    : u"\"kind\": [\"http://ipuz.org/crossword#1\"]"_qs);
    const struct {
        const char *key;
        const QString &text;
    } texts[] = {{"title", p.puz_title},
                 {"author", p.author},
                 {"copyright", p.copyright},
                 {"notes", p.notes}};
    for (const auto &t : texts) {
        if (!t.text.isEmpty())
            fields.append(QStringLiteral("\"%1\": %2").arg(QLatin1StringView(t.key), html(t.text)));
    }
    fields.append(QStringLiteral("\"dimensions\": {\"width\": %1, \"height\": %2}")
                      .arg(p.width)
                      .arg(p.height));
    if (plan.block != u"#")
        fields.append(u"\"block\": "_qs + jsonString(plan.block));
    if (plan.emptyMarker)
        fields.append(u"\"empty\": \"\""_qs);
    // A diagramless grid hides its blocks where the solution shows them.
    const bool hideBlocks = p.isDiagramless() && plan.withSolution;
    fields.append(u"\"puzzle\": "_qs + gridRows(p, [&](qsizetype i) {
                      return puzzleCell(p, i, plan.block, hideBlocks);
                  }));
    if (plan.withSolution) {
        fields.append(u"\"solution\": "_qs + gridRows(p, [&](qsizetype i) {
                          if (Puzzle::isBlackByte(p.gridBytes.at(i)))
                              return jsonString(plan.block);
                          const QString answer = answerOf(p, i);
                          return jsonString(answer.trimmed().isEmpty() ? u"X"_qs : answer);
                      }));
    }
    QStringList lists = {clueList(p, false, words), clueList(p, true, words)};
    for (qsizetype k = 0; k < p.extraSections.size(); ++k) {
        if (!plan.repeatedLists.contains(k))
            lists.append(extraList(p.extraSections.at(k)));
    }
    fields.append(u"\"clues\": {\n"_qs + lists.join(u",\n"_qs) + u"\n  }"_qs);
    return (u"{\n  "_qs + fields.join(u",\n  "_qs) + u"\n}\n"_qs).toUtf8();
}

} // namespace norvale
