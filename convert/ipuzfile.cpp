#include "ipuzfile.h"

#include "convert/ipuzjson.h"
#include "convert/wordmatch.h"
#include "puzzle/cp1252.h"
#include "puzzle/reader.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

namespace norvale {

namespace {

using ipuz::fitted;
using ipuz::Json;

// The letter of a white square.
QChar letterOf(const Puzzle &p, qsizetype i)
{
    return windows1252Char(static_cast<unsigned char>(p.gridBytes.at(i)));
}

const QString &rebusOf(const Puzzle &p, qsizetype i)
{
    static const QString kNone;
    return p.rebusCells.isEmpty() ? kNone : p.rebusCells.at(i);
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
    // Linked clues whose words a reader cannot tell apart in their cells.
    QStringList joinedClues;
};

// Whether a reader, going through a clue's cells in order, would take the
// square after word a for more of it: b starts right after a's last square
// in the line a runs along (either line, for a word of one square), bar or
// no bar (a file's own words may cross bars).
bool runsOn(const Puzzle &p, Puzzle::WordId a, Puzzle::WordId b)
{
    const std::optional<Puzzle::Span> first = spanOf(p, a);
    const std::optional<Puzzle::Span> next = spanOf(p, b);
    if (!first || !next)
        return false;
    const qsizetype step = a.down ? p.width : 1;
    const qsizetype last = first->start + (first->length - 1) * step;
    const bool right = next->start == last + 1 && last % p.width + 1 < p.width;
    const bool below = next->start == last + p.width;
    return first->length == 1 ? right || below : (a.down ? below : right);
}

// The linked clues whose words meet end to end in a line: the cells of an
// .ipuz clue are one list of squares, which a reader reads as fewer,
// longer words.
QStringList joinedClues(const Puzzle &p)
{
    QStringList names;
    for (const bool down : {false, true}) {
        const QList<QList<Puzzle::WordId>> &allLinks = down ? p.links_d : p.links_a;
        for (qsizetype i = 0; i < allLinks.size(); ++i) {
            Puzzle::WordId previous{down, i};
            for (const Puzzle::WordId &link : allLinks.at(i)) {
                if (runsOn(p, previous, link)) {
                    names.append(down ? p.downLabel(i) : p.acrossLabel(i));
                    break;
                }
                previous = link;
            }
        }
    }
    return names;
}

Plan makePlan(const Puzzle &p)
{
    Plan plan;
    plan.joinedClues = joinedClues(p);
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
            const QString &rebus = rebusOf(p, i);
            if (!rebus.isEmpty() && !startsAsBlock(rebus)) {
                measure(rebus);
                const QString answer = fitted(rebus).trimmed();
                plan.blankAnswers += answer.isEmpty();
                plan.emptyMarker = plan.emptyMarker || answer == u"0";
                rebusAnswers.insert(answer);
                continue;
            }
            plan.blackLikeAnswers += !rebus.isEmpty();
            // Most letters are printable ASCII, and none of those is white
            // space.
            const char byte = p.gridBytes.at(i);
            plan.emptyMarker = plan.emptyMarker || byte == '0';
            hashLetter = hashLetter || byte == '#';
            if (byte > ' ' && byte < 0x7F)
                continue;
            plan.blankAnswers += letterOf(p, i).isSpace();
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
void answerOf(Json &out, const Puzzle &p, qsizetype i)
{
    if (const QString &rebus = rebusOf(p, i); !rebus.isEmpty() && !startsAsBlock(rebus)) {
        const QString answer = fitted(rebus);
        out.string(answer.trimmed().isEmpty() ? u"X"_qs : answer);
        return;
    }
    // Most squares hold a printable ASCII letter that needs no escape.
    const char byte = p.gridBytes.at(i);
    if (byte > ' ' && byte < 0x7F && byte != '"' && byte != '\\') {
        const char quoted[3] = {'"', byte, '"'};
        out << QByteArrayView(quoted, 3);
        return;
    }
    const QChar letter = letterOf(p, i);
    out.string(letter.isSpace() ? QStringView(u"X") : QStringView(&letter, 1));
}

bool isOmitted(const Puzzle &p, qsizetype i)
{
    return !p.omittedCells.isEmpty() && p.omittedCells.at(i);
}

// What the puzzle grid shows of its squares, read straight from the record.
struct GridLooks {
    explicit GridLooks(const Puzzle &p)
        : numbers(p.numgridCells.constData()), numbered(p.numgridCells.size()),
          circles(p.circleCells.isEmpty() ? nullptr : p.circleCells.constData()),
          bars(p.barCells.isEmpty() ? nullptr : p.barCells.constData()),
          shades(p.shadeCells.isEmpty() ? nullptr : p.shadeCells.constData())
    {
    }
    const qint32 *numbers;
    qsizetype numbered;
    const bool *circles;
    const quint8 *bars;
    const quint32 *shades;
};

// A square with its number and style, where it is circled, barred or
// shaded.
void styledCell(Json &out, qint32 number, bool circled, quint8 bars, quint32 shade)
{
    out << "{\"cell\": ";
    out.number(number) << ", \"style\": {";
    QByteArrayView separator = "";
    if (circled) {
        out << "\"shapebg\": \"circle\"";
        separator = ", ";
    }
    if (bars != 0) {
        out << separator << "\"barred\": \"";
        for (int bit = 0; bit < 4; ++bit) {
            if (bars & (1u << bit))
                out << "TRBL"[bit];
        }
        out << '"';
        separator = ", ";
    }
    if (shade != 0) {
        // Six hexadecimal digits, upper case, without "#".
        static constexpr char kHex[] = "0123456789ABCDEF";
        char color[6];
        for (int k = 0; k < 6; ++k)
            color[k] = kHex[(shade >> (20 - 4 * k)) & 0xF];
        out << separator << "\"color\": \"" << QByteArrayView(color, 6) << '"';
    }
    out << "}}";
}

// A square as the puzzle grid gives it: null where it is omitted, its
// number, or an object with the number and its style where it is circled,
// barred or shaded. block: the block marker as a JSON string.
inline void puzzleCell(Json &out, const Puzzle &p, const GridLooks &looks, qsizetype i,
                       QByteArrayView block, bool hideBlocks)
{
    if (isOmitted(p, i)) {
        out << "null";
        return;
    }
    if (Puzzle::isBlackByte(p.gridBytes.at(i))) {
        out << (hideBlocks ? QByteArrayView("0") : block);
        return;
    }
    const qint32 number = i < looks.numbered ? qMax(0, looks.numbers[i]) : 0;
    const bool circled = looks.circles && looks.circles[i];
    const quint8 bars = looks.bars ? looks.bars[i] : 0;
    const quint32 shade = looks.shades ? looks.shades[i] : 0;
    if (!circled && bars == 0 && shade == 0)
        out.number(number);
    else
        styledCell(out, number, circled, bars, shade);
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
            out << ", ";
        out << '[';
        out.number(i % p.width + 1) << ", ";
        out.number(i / p.width + 1) << ']';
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
    const QList<QList<Puzzle::WordId>> &allLinks = down ? p.links_d : p.links_a;
    out << (down ? "    \"Down\": [" : "    \"Across\": [");
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const Puzzle::WordId id{down, i};
        // A word the file printed no number for has none in the list.
        out << (i > 0 ? ",\n      {" : "\n      {");
        if (numbers.at(i) > 0) {
            out << "\"number\": ";
            out.number(numbers.at(i)) << ", ";
        }
        out << "\"clue\": ";
        out.html(i < texts.size() ? texts.at(i) : QString());
        if (i < labels.size() && !labels.at(i).isEmpty()) {
            out << ", \"label\": ";
            out.string(fitted(labels.at(i)));
        }
        // The squares where a reader could not find the word by its
        // number: a linked clue's words, a word the standard walk does not
        // give, and every word where the numbers are the file's own.
        static const QList<Puzzle::WordId> kNone;
        const QList<Puzzle::WordId> &links = i < allLinks.size() ? allLinks.at(i) : kNone;
        if ((allCells || !links.isEmpty() || !placed.value(i, true) ||
             words.renumberedSquares > 0 || numbers.at(i) <= 0) &&
            spanOf(p, id)) {
            out << ", \"cells\": [";
            wordCells(out, p, id, false);
            for (const Puzzle::WordId &link : links)
                wordCells(out, p, link, true);
            out << ']';
        }
        // The further words by number too, for readers that take no cells;
        // a clue without a number of its own has its cells only (a reader
        // would take the first further word for its own).
        if (!links.isEmpty() && numbers.at(i) > 0) {
            out << ", \"continued\": [";
            for (qsizetype k = 0; k < links.size(); ++k) {
                const Puzzle::WordId &link = links.at(k);
                out << (k > 0 ? ", " : "") << "{\"direction\": \""
                    << (link.down ? "Down" : "Across") << "\", \"number\": ";
                out.number((link.down ? p.num_d : p.num_a).value(link.index)) << '}';
            }
            out << ']';
        }
        out << '}';
    }
    out << "\n    ]";
}

void extraList(Json &out, const Puzzle::ClueSection &s)
{
    out << "    ";
    QString title = fitted(s.title);
    title.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs);
    out.string(u"Clues:"_qs + title) << ": [";
    for (qsizetype k = 0; k < s.texts.size(); ++k) {
        out << (k > 0 ? ",\n      {" : "\n      {");
        if (const QString label = s.labels.value(k); !label.isEmpty()) {
            out << "\"label\": ";
            out.string(fitted(label)) << ", ";
        }
        out << "\"clue\": ";
        out.html(s.texts.at(k)) << '}';
    }
    out << "\n    ]";
}

// A grid's rows, one a line.
template <typename Cell> void gridRows(Json &out, const Puzzle &p, Cell cell)
{
    out << "[\n    [";
    for (int r = 1; r <= p.height; ++r) {
        if (r > 1)
            out << "],\n    [";
        for (int c = 1; c <= p.width; ++c) {
            if (c > 1)
                out << ", ";
            cell(p.index(c, r));
        }
    }
    out << "]\n  ]";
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
    if (!plan.joinedClues.isEmpty()) {
        losses.changed.append(
            QStringLiteral("linked clues whose words meet end to end (%1), whose squares "
                           "readers split into other words")
                .arg(someOf(plan.joinedClues)));
        losses.wordsAltered = true;
    }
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
    return ipuzBytes(p, matchWords(p, true), losses);
}

QByteArray ipuzBytes(const Puzzle &p, const WordMatch &words, FormatLosses *losses)
{
    const Plan plan = makePlan(p);
    if (losses)
        *losses = lossesOf(plan, p);

    // About what the file takes: its frame, a number and a letter for each
    // square, each clue with its text; the buffer grows where more is needed.
    qsizetype textBound = 0;
    for (const QStringList *list : {&p.clue_a, &p.clue_d})
        for (const QString &text : *list)
            textBound += text.size() + 32;
    Json out(1024 + 16 * p.gridBytes.size() + textBound + p.notes.size() + p.puz_title.size());
    out << "{\n  \"version\": \"http://ipuz.org/v2\",\n  \"kind\": ["
        << (p.isDiagramless() ? "\"http://ipuz.org/crossword/diagramless#1\""
                              : "\"http://ipuz.org/crossword#1\"")
        << "],\n";
    const struct {
        const char *key;
        const QString &text;
    } texts[] = {{"title", p.puz_title},
                 {"author", p.author},
                 {"copyright", p.copyright},
                 {"notes", p.notes}};
    for (const auto &t : texts) {
        if (!t.text.isEmpty()) {
            out << "  \"" << t.key << "\": ";
            out.html(t.text) << ",\n";
        }
    }
    out << "  \"dimensions\": {\"width\": ";
    out.number(p.width) << ", \"height\": ";
    out.number(p.height) << "},\n";
    Json blockString(plan.block.size() + 2);
    blockString.string(plan.block);
    const QByteArray block = blockString.take();
    if (plan.block != u"#")
        out << "  \"block\": " << block << ",\n";
    if (plan.emptyMarker)
        out << "  \"empty\": \"\",\n";
    // A diagramless grid hides its blocks where the solution shows them.
    const bool hideBlocks = p.isDiagramless() && plan.withSolution;
    out << "  \"puzzle\": ";
    const GridLooks looks(p);
    gridRows(out, p, [&](qsizetype i) { puzzleCell(out, p, looks, i, block, hideBlocks); });
    if (plan.withSolution) {
        out << ",\n  \"solution\": ";
        gridRows(out, p, [&](qsizetype i) {
            if (isOmitted(p, i))
                out << "null";
            else if (Puzzle::isBlackByte(p.gridBytes.at(i)))
                out << block;
            else
                answerOf(out, p, i);
        });
    }
    out << ",\n  \"clues\": {\n";
    const bool allCells = words.recordWord.contains(std::nullopt);
    clueList(out, p, false, words, allCells);
    out << ",\n";
    clueList(out, p, true, words, allCells);
    for (qsizetype k = 0; k < p.extraSections.size(); ++k) {
        if (plan.repeatedLists.contains(k))
            continue;
        out << ",\n";
        extraList(out, p.extraSections.at(k));
    }
    out << "\n  }\n}\n";
    return out.take();
}

} // namespace norvale
