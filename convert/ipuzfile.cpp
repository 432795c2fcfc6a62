#include "ipuzfile.h"

#include "convert/wordmatch.h"
#include "puzzle/cp1252.h"
#include "puzzle/reader.h"

#include <QSet>

#include <algorithm>

namespace norvale {

namespace {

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

// The JSON text is composed in one string: a puzzle has hundreds of
// squares and clues, and a string per piece cost more than the rest of the
// conversion.
class Json {
public:
    explicit Json(qsizetype bound) { m_out.reserve(bound); }

    Json &operator<<(QStringView text)
    {
        m_out += text;
        return *this;
    }
    Json &operator<<(QChar c)
    {
        m_out += c;
        return *this;
    }
    Json &number(qint64 n)
    {
        m_out += QString::number(n);
        return *this;
    }

    // A JSON string: quotes, backslashes and control characters escaped;
    // half a surrogate pair too, so that it reads back as it was. The rest
    // is written as it is (the file is UTF-8).
    Json &string(QStringView text)
    {
        m_out += u'"';
        // Most texts need no escape at all.
        const auto plain = [](QChar c) {
            return c.unicode() >= 0x20 && c != u'"' && c != u'\\' && !c.isSurrogate();
        };
        if (std::all_of(text.begin(), text.end(), plain)) {
            m_out += text;
            m_out += u'"';
            return *this;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'"' || c == u'\\') {
                m_out += u'\\';
                m_out += c;
            } else if (c == u'\n') {
                m_out += u"\\n";
            } else if (c == u'\r') {
                m_out += u"\\r";
            } else if (c == u'\t') {
                m_out += u"\\t";
            } else if (c.isHighSurrogate() && i + 1 < text.size() &&
                       text.at(i + 1).isLowSurrogate()) {
                m_out += c;
                m_out += text.at(++i);
            } else if (c.unicode() < 0x20 || c.isSurrogate()) {
                m_out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                m_out += c;
            }
        }
        m_out += u'"';
        return *this;
    }

    // A text of the puzzle: ipuz texts are HTML, so "&" and "<" are escaped.
    Json &html(const QString &text)
    {
        QString escaped = fitted(text);
        if (escaped.contains(u'&') || escaped.contains(u'<'))
            escaped.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs);
        return string(escaped);
    }

    QByteArray bytes() const { return m_out.toUtf8(); }

private:
    QString m_out;
};

// The letter of a white square.
QChar letterOf(const Puzzle &p, qsizetype i)
{
    return windows1252Char(static_cast<unsigned char>(p.gridBytes.at(i)));
}

QString rebusOf(const Puzzle &p, qsizetype i)
{
    return p.rebusCells.isEmpty() ? QString() : p.rebusCells.at(i);
}

bool startsAsBlock(const QString &answer)
{
    return !answer.isEmpty() && Puzzle::isBlackByte(answer.at(0).toLatin1());
}

// What the file decides beyond the record: which answers a reader would
// take for nothing, the markers of blocks and empty squares that no answer
// equals, and the extra lists whose titles repeat an earlier one's.
struct Plan {
    bool withSolution = false;
    int cutTexts = 0;
    int blackLikeAnswers = 0;
    int blankAnswers = 0;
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
        // A reader takes an answer that is white space for none, one equal
        // to the block marker for a block, one equal to the empty marker
        // for none.
        QSet<QString> rebusAnswers;
        bool hashLetter = false;
        for (qsizetype i = 0; i < p.gridBytes.size(); ++i) {
            if (Puzzle::isBlackByte(p.gridBytes.at(i)))
                continue;
            const QString rebus = rebusOf(p, i);
            if (!rebus.isEmpty() && !startsAsBlock(rebus)) {
                measure(rebus);
                const QString answer = fitted(rebus).trimmed();
                plan.blankAnswers += answer.isEmpty();
                plan.emptyMarker = plan.emptyMarker || answer == u"0";
                rebusAnswers.insert(answer);
                continue;
            }
            plan.blackLikeAnswers += !rebus.isEmpty();
            const QChar letter = letterOf(p, i);
            plan.blankAnswers += letter.isSpace();
            plan.emptyMarker = plan.emptyMarker || letter == u'0';
            hashLetter = hashLetter || letter == u'#';
        }
        while ((hashLetter && plan.block == u"#") || rebusAnswers.contains(plan.block))
            plan.block += u'#';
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

// The answer of a white square as the solution gives it: a rebus square's
// whole answer, else its letter; an answer a reader would take for a black
// square (it starts with "." or ":") gives the square's letter, and one
// that is white space "X".
QString answerOf(const Puzzle &p, qsizetype i)
{
    const QString rebus = rebusOf(p, i);
    if (!rebus.isEmpty() && !startsAsBlock(rebus)) {
        const QString answer = fitted(rebus);
        return answer.trimmed().isEmpty() ? u"X"_qs : answer;
    }
    const QChar letter = letterOf(p, i);
    return letter.isSpace() ? u"X"_qs : QString(letter);
}

bool isOmitted(const Puzzle &p, qsizetype i)
{
    return !p.omittedCells.isEmpty() && p.omittedCells.at(i);
}

// A square as the puzzle grid gives it: null where it is omitted, its
// number, or an object with the number and its style where it is circled,
// barred or shaded.
void puzzleCell(Json &out, const Puzzle &p, qsizetype i, const QString &block, bool hideBlocks)
{
    if (isOmitted(p, i)) {
        out << u"null";
        return;
    }
    if (Puzzle::isBlackByte(p.gridBytes.at(i))) {
        hideBlocks ? out << u"0" : out.string(block);
        return;
    }
    const qint32 number = qMax(0, p.numgridCells.value(i));
    const bool circled = !p.circleCells.isEmpty() && p.circleCells.at(i);
    const quint8 bars = p.barCells.isEmpty() ? 0 : p.barCells.at(i);
    const quint32 shade = p.shadeCells.isEmpty() ? 0 : p.shadeCells.at(i);
    if (!circled && bars == 0 && shade == 0) {
        out.number(number);
        return;
    }
    out << u"{\"cell\": ";
    out.number(number) << u", \"style\": {";
    QStringView separator = u"";
    if (circled) {
        out << u"\"shapebg\": \"circle\"";
        separator = u", ";
    }
    if (bars != 0) {
        out << separator << u"\"barred\": \"";
        for (int bit = 0; bit < 4; ++bit) {
            if (bars & (1u << bit))
                out << QChar(u"TRBL"[bit]);
        }
        out << u'"';
        separator = u", ";
    }
    if (shade != 0)
        out << separator << u"\"color\": \""
            << QString::number(shade & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper() << u'"';
    out << u"}}";
}

// The squares of a word as 1-based [x, y] pairs, after a ", " where
// separate is set.
void wordCells(Json &out, const Puzzle &p, Puzzle::WordId w, bool separate)
{
    const std::optional<Puzzle::Span> span = spanOf(p, w);
    if (!span)
        return;
    for (qsizetype k = 0; k < span->length; ++k) {
        const qsizetype i = span->start + k * (w.down ? p.width : 1);
        if (separate || k > 0)
            out << u", ";
        out << u'[';
        out.number(i % p.width + 1) << u", ";
        out.number(i / p.width + 1) << u']';
    }
}

// One list of Across or Down clues. allCells: every clue gives its squares,
// as where the record leaves out a word of the walk, which a reader adds
// back unless every clue is placed by its squares.
void clueList(Json &out, const Puzzle &p, bool down, const WordMatch &words, bool allCells)
{
    const QList<qint32> &numbers = down ? p.num_d : p.num_a;
    const QStringList &texts = down ? p.clue_d : p.clue_a;
    const QStringList &labels = down ? p.label_d : p.label_a;
    const QList<bool> &placed = down ? words.placed_d : words.placed_a;
    out << (down ? u"    \"Down\": [" : u"    \"Across\": [");
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const Puzzle::WordId id{down, i};
        // A word the file printed no number for has none in the list.
        out << (i > 0 ? u",\n      {" : u"\n      {");
        if (numbers.at(i) > 0) {
            out << u"\"number\": ";
            out.number(numbers.at(i)) << u", ";
        }
        out << u"\"clue\": ";
        out.html(texts.value(i));
        if (!labels.value(i).isEmpty()) {
            out << u", \"label\": ";
            out.string(fitted(labels.at(i)));
        }
        // The squares where a reader could not find the word by its
        // number: a linked clue's words, a word the standard walk does not
        // give, and every word where the numbers are the file's own.
        const QList<Puzzle::WordId> links = p.links(id);
        if ((allCells || !links.isEmpty() || !placed.value(i, true) ||
             words.renumberedSquares > 0 || numbers.at(i) <= 0) &&
            spanOf(p, id)) {
            out << u", \"cells\": [";
            wordCells(out, p, id, false);
            for (const Puzzle::WordId &link : links)
                wordCells(out, p, link, true);
            out << u']';
        }
        // The further words by number too, for readers that take no cells.
        if (!links.isEmpty()) {
            out << u", \"continued\": [";
            for (qsizetype k = 0; k < links.size(); ++k) {
                const Puzzle::WordId &link = links.at(k);
                out << (k > 0 ? u", " : u"") << u"{\"direction\": \""
                    << (link.down ? u"Down" : u"Across") << u"\", \"number\": ";
                out.number((link.down ? p.num_d : p.num_a).value(link.index)) << u'}';
            }
            out << u']';
        }
        out << u'}';
    }
    out << u"\n    ]";
}

void extraList(Json &out, const Puzzle::ClueSection &s)
{
    out << u"    ";
    QString title = fitted(s.title);
    title.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs);
    out.string(u"Clues:"_qs + title) << u": [";
    for (qsizetype k = 0; k < s.texts.size(); ++k) {
        out << (k > 0 ? u",\n      {" : u"\n      {");
        if (const QString label = s.labels.value(k); !label.isEmpty()) {
            out << u"\"label\": ";
            out.string(fitted(label)) << u", ";
        }
        out << u"\"clue\": ";
        out.html(s.texts.at(k)) << u'}';
    }
    out << u"\n    ]";
}

// A grid's rows, one a line.
template <typename Cell> void gridRows(Json &out, const Puzzle &p, Cell cell)
{
    out << u"[\n    [";
    for (int r = 1; r <= p.height; ++r) {
        if (r > 1)
            out << u"],\n    [";
        for (int c = 1; c <= p.width; ++c) {
            if (c > 1)
                out << u", ";
            cell(p.index(c, r));
        }
    }
    out << u"]\n  ]";
}

FormatLosses lossesOf(const Plan &plan, const Puzzle &p)
{
    FormatLosses losses;
    if (p.solutionState == Puzzle::kSolutionLocked && !p.solutionKnown)
        losses.lost.append(u"locked solution (no key opens it)"_qs);
    losses.lettersAltered = plan.blankAnswers > 0 || plan.blackLikeAnswers > 0;
    if (plan.blankAnswers > 0)
        losses.lost.append(QStringLiteral("letters that are white space (%1; written as X)")
                               .arg(countOf(plan.blankAnswers, "square", "squares")));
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

} // namespace

QString noIpuzForm(const Puzzle &p)
{
    if (p.width < 1 || p.height < 1)
        return QStringLiteral("a grid without squares has no .ipuz form; no .ipuz file written");
    return {};
}

FormatLosses ipuzLosses(const Puzzle &p)
{
    return lossesOf(makePlan(p), p);
}

QByteArray ipuzBytes(const Puzzle &p, FormatLosses *losses)
{
    const Plan plan = makePlan(p);
    if (losses)
        *losses = lossesOf(plan, p);
    const WordMatch words = matchWords(p, true);

    qsizetype textBound = 0;
    for (const QStringList *list : {&p.clue_a, &p.clue_d})
        for (const QString &text : *list)
            textBound += text.size() + 32;
    Json out(1024 + 16 * p.gridBytes.size() + textBound + p.notes.size());
    out << u"{\n  \"version\": \"http://ipuz.org/v2\",\n  \"kind\": ["
        << (p.isDiagramless() ? u"\"http://ipuz.org/crossword/diagramless#1\""
                              : u"\"http://ipuz.org/crossword#1\"")
        << u"],\n";
    const struct {
        QStringView key;
        const QString &text;
    } texts[] = {{u"title", p.puz_title},
                 {u"author", p.author},
                 {u"copyright", p.copyright},
                 {u"notes", p.notes}};
    for (const auto &t : texts) {
        if (!t.text.isEmpty()) {
            out << u"  \"" << t.key << u"\": ";
            out.html(t.text) << u",\n";
        }
    }
    out << u"  \"dimensions\": {\"width\": ";
    out.number(p.width) << u", \"height\": ";
    out.number(p.height) << u"},\n";
    if (plan.block != u"#") {
        out << u"  \"block\": ";
        out.string(plan.block) << u",\n";
    }
    if (plan.emptyMarker)
        out << u"  \"empty\": \"\",\n";
    // A diagramless grid hides its blocks where the solution shows them.
    const bool hideBlocks = p.isDiagramless() && plan.withSolution;
    out << u"  \"puzzle\": ";
    gridRows(out, p, [&](qsizetype i) { puzzleCell(out, p, i, plan.block, hideBlocks); });
    if (plan.withSolution) {
        out << u",\n  \"solution\": ";
        gridRows(out, p, [&](qsizetype i) {
            if (isOmitted(p, i))
                out << u"null";
            else
                out.string(Puzzle::isBlackByte(p.gridBytes.at(i)) ? plan.block : answerOf(p, i));
        });
    }
    out << u",\n  \"clues\": {\n";
    const bool allCells = words.recordWord.contains(std::nullopt);
    clueList(out, p, false, words, allCells);
    out << u",\n";
    clueList(out, p, true, words, allCells);
    for (qsizetype k = 0; k < p.extraSections.size(); ++k) {
        if (plan.repeatedLists.contains(k))
            continue;
        out << u",\n";
        extraList(out, p.extraSections.at(k));
    }
    out << u"\n  }\n}\n";
    return out.bytes();
}

} // namespace norvale
