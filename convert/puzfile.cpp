#include "puzfile.h"

#include "convert/composer.h"
#include "convert/wordmatch.h"
#include "puzzle/reader.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace norvale {

namespace {

// The plain form of a typographic mark that Windows-1252 has and Latin-1
// lacks, or none: readers that take a 1.x file as Latin-1 would show the
// mark as a control character.
const char *plainForm(char16_t c)
{
    switch (c) {
    case 0x2018: // ‘ ’ ‚ ‛
    case 0x2019:
    case 0x201A:
    case 0x201B:
        return "'";
    case 0x201C: // “ ” „ ‟
    case 0x201D:
    case 0x201E:
    case 0x201F:
        return "\"";
    case 0x2010: // hyphens, figure dash, en dash
    case 0x2011:
    case 0x2012:
    case 0x2013:
        return "-";
    case 0x2014: // em dash, horizontal bar
    case 0x2015:
        return "--";
    case 0x2026:
        return "...";
    default:
        return nullptr;
    }
}

// A character a version 1.x file holds as it is: Latin-1 but for the C1
// controls (0x80 to 0x9F, which Windows-1252 readers take as other marks)
// and the zero byte that ends a string.
bool latin1Text(char16_t c)
{
    return (c > 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF);
}

// Decides the file's encoding from all of its texts, then encodes them:
// Latin-1 with typographic marks in their plain forms when that holds every
// text (version 1.3), else UTF-8 (version 2.0). A zero character, which
// would end the string early, and half of a surrogate pair are left out.
class TextCoder {
public:
    void survey(QStringView text)
    {
        // Most texts are plain ASCII, which every version holds as it is.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() - 1u < 0x7Fu; }))
            return;
        bool dropped = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (latin1Text(c.unicode()))
                continue;
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                addOnce(wide, text.mid(i, 2).toString());
                ++i;
            } else if (c.unicode() == 0 || c.isSurrogate()) {
                dropped = true;
            } else if (plainForm(c.unicode())) {
                addOnce(marks, QString(c));
            } else {
                addOnce(wide, QString(c));
            }
        }
        droppedTexts += dropped;
    }

    bool utf8() const { return !wide.isEmpty(); }

    // Writes a surveyed text as the file stores it.
    void encode(QStringView text, Composer &out) const
    {
        // Most files' texts need neither a plain form nor a character left
        // out.
        if (droppedTexts == 0 && (utf8() || marks.isEmpty())) {
            utf8() ? out.addUtf8(text) : out.addLatin1(text);
            return;
        }
        QString clean;
        clean.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                clean += text.mid(i++, 2);
            } else if (c.unicode() == 0 || c.isSurrogate()) {
                continue;
            } else if (const char *plain = utf8() ? nullptr : plainForm(c.unicode())) {
                clean += QLatin1StringView(plain);
            } else {
                clean += c;
            }
        }
        utf8() ? out.addUtf8(clean) : out.addLatin1(clean);
    }
    QByteArray encoded(QStringView text) const
    {
        Composer out(3 * text.size());
        encode(text, out);
        return out.take();
    }

    // Distinct characters, in the order they were met.
    QStringList wide;
    QStringList marks;
    int droppedTexts = 0;

private:
    void addOnce(QStringList &list, const QString &c)
    {
        if (!m_seen.contains(c)) {
            m_seen.insert(c);
            list.append(c);
        }
    }

    QSet<QString> m_seen;
};

// Letters as the report names them: marks and invisible characters that
// join others (a variation selector, a zero-width joiner) by their code
// points; ten at most.
QString shownLetters(const QStringList &letters)
{
    QStringList shown;
    for (qsizetype i = 0; i < letters.size() && i < 10; ++i) {
        const QString &c = letters.at(i);
        const QChar::Category category = QChar::category(c.toUcs4().value(0));
        const bool invisible = category == QChar::Mark_NonSpacing ||
                               category == QChar::Mark_SpacingCombining ||
                               category == QChar::Mark_Enclosing ||
                               category == QChar::Other_Format || category == QChar::Other_Control;
        shown.append(
            invisible
                ? QStringLiteral("U+%1").arg(
                      QString::number(c.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'))
                : c);
    }
    if (letters.size() > 10)
        shown.append(QStringLiteral("%1 more").arg(letters.size() - 10));
    return shown.join(QStringLiteral(", "));
}

// Whether a solver can type the answer in Across Lite: 1 to 8 of A-Z, 0-9
// and @#$%&+?.
bool typeable(const QString &answer)
{
    if (answer.isEmpty() || answer.size() > 8)
        return false;
    for (const QChar c : answer) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
              QStringView(u"@#$%&+?").contains(c)))
            return false;
    }
    return true;
}

// Everything the file will hold, decided once for the bytes and the report.
struct Plan {
    explicit Plan(const WordMatch &w) : words(w) {}

    const WordMatch &words;
    TextCoder coder;
    // The stored texts: title, author, copyright, notes, then the clues of
    // the walk's words; where each is in texts.
    struct Stored {
        qsizetype start = 0;
        qsizetype size = 0;
    };
    QByteArray texts;
    QList<Stored> stored;
    int cutClues = 0;
    int cutTexts = 0;
    // The rebus table's answers by key, and each square's key + 1 (0 none).
    QStringList rebusKeys;
    QByteArray rebusGrid;
    QStringList untypeable; // distinct answers a solver cannot type
    int untypeableSquares = 0;
    QStringList unstorable; // answers the table cannot hold
    int unstorableSquares = 0;

    QByteArrayView storedText(qsizetype k) const
    {
        return QByteArrayView(texts).sliced(stored.at(k).start, stored.at(k).size);
    }
};

// The key of a rebus table entry and its text: " 0:HEART;".
QString rebusEntry(qsizetype key, const QString &answer)
{
    return QString::number(key).rightJustified(2, u' ') + u':' + answer + u';';
}

// An RTBL section's data may be at most 65,535 bytes, and GRBS names at
// most 255 answers (its bytes are key + 1).
constexpr qsizetype kMaxRebusKeys = 255;
constexpr qsizetype kMaxSectionBytes = 0xFFFF;

void planRebus(const Puzzle &p, Plan &plan)
{
    if (p.rebusCells.isEmpty())
        return;
    plan.rebusGrid = QByteArray(p.gridBytes.size(), '\0');
    QHash<QString, qsizetype> keyOf;
    // UTF-8 takes at most three bytes a UTF-16 unit.
    qsizetype tableBound = 0;
    for (qsizetype i = 0; i < p.rebusCells.size(); ++i) {
        const QString &answer = p.rebusCells.at(i);
        if (answer.isEmpty() || Puzzle::isBlackByte(p.gridBytes.at(i)))
            continue;
        qsizetype key = keyOf.value(answer, -1);
        if (key < 0) {
            const qsizetype bound = 3 * rebusEntry(plan.rebusKeys.size(), answer).size();
            // ";" ends an entry, so no answer can hold it.
            if (answer.contains(u';') || plan.rebusKeys.size() == kMaxRebusKeys ||
                tableBound + bound > kMaxSectionBytes) {
                if (!plan.unstorable.contains(answer))
                    plan.unstorable.append(answer);
                ++plan.unstorableSquares;
                continue;
            }
            key = plan.rebusKeys.size();
            keyOf.insert(answer, key);
            plan.rebusKeys.append(answer);
            tableBound += bound;
            plan.coder.survey(answer);
        }
        plan.rebusGrid[i] = char(key + 1);
        if (!typeable(answer)) {
            if (!plan.untypeable.contains(answer))
                plan.untypeable.append(answer);
            ++plan.untypeableSquares;
        }
    }
}

Plan makePlan(const Puzzle &p, const WordMatch &words)
{
    Plan plan(words);
    // The texts in the order of the file's strings: title, author,
    // copyright, notes, then the record's clue of each word of the walk (an
    // empty one where the record has none).
    QList<QStringView> texts{p.puz_title, p.author, p.copyright, p.notes};
    texts.reserve(4 + words.walk.size());
    qsizetype units = 0;
    for (const std::optional<Puzzle::WordId> &id : words.recordWord) {
        const QStringList &clues = id && id->down ? p.clue_d : p.clue_a;
        texts.append(id && id->index < clues.size() ? QStringView(clues.at(id->index))
                                                    : QStringView());
        units += texts.last().size();
    }

    // Every text encoded into one array. A clue is cut to what Across Lite
    // takes, any other text to what a reader takes as a text field.
    Composer out(units + units / 8 + 1024);
    plan.stored.resize(texts.size());
    const auto stored = [&](qsizetype k, qsizetype start) {
        const bool clue = k >= 4;
        const qsizetype kept =
            cutPoint(out.written().sliced(start), clue ? puz::kMaxClueBytes : kMaxTextFieldBytes,
                     plan.coder.utf8());
        if (start + kept < out.size()) {
            out.truncate(start + kept);
            out.add("...");
            ++(clue ? plan.cutClues : plan.cutTexts);
        }
        plan.stored[k] = {start, out.size() - start};
    };
    // Most texts are ASCII, stored as they are in either version; the
    // others decide the version and are encoded once it is known.
    QList<qsizetype> others;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const qsizetype start = out.size();
        if (out.addAscii(texts.at(k))) {
            stored(k, start);
        } else {
            plan.coder.survey(texts.at(k));
            others.append(k);
        }
    }
    planRebus(p, plan);
    for (const qsizetype k : std::as_const(others)) {
        const qsizetype start = out.size();
        plan.coder.encode(texts.at(k), out);
        stored(k, start);
    }
    plan.texts = out.take();
    return plan;
}

} // namespace

QString noPuzForm(const Puzzle &p)
{
    if (p.isBarred())
        return QStringLiteral("a barred grid has no .puz form; no .puz file written");
    if (p.width > 255 || p.height > 255)
        return QStringLiteral("a grid over 255 squares a side has no .puz form; no .puz file "
                              "written");
    return {};
}

namespace {

FormatLosses lossesOf(const Plan &plan, const Puzzle &p)
{
    FormatLosses losses;
    if (const QString shading = shadingPhrase(p); !shading.isEmpty())
        losses.lost.append(shading);
    for (const Puzzle::ClueSection &s : p.extraSections)
        losses.lost.append(extraListPhrase(s));
    losses.lost += wordLosses(plan.words);
    // A rebus answer is a text of the file too: marks and characters left
    // out change it.
    const auto altered = [&](const QString &answer) {
        return plan.coder.encoded(answer) !=
               (plan.coder.utf8() ? answer.toUtf8() : answer.toLatin1());
    };
    losses.lettersAltered = !plan.unstorable.isEmpty() ||
                            std::any_of(plan.rebusKeys.cbegin(), plan.rebusKeys.cend(), altered);
    if (!plan.unstorable.isEmpty())
        losses.lost.append(QStringLiteral("rebus answers %1 (%2; the first letter is written)")
                               .arg(someOf(plan.unstorable),
                                    countOf(plan.unstorableSquares, "square", "squares")));

    if (const QString omitted = omittedPhrase(p); !omitted.isEmpty())
        losses.changed.append(omitted);
    const TextCoder &coder = plan.coder;
    if (coder.utf8())
        losses.changed.append(QStringLiteral("written as version 2.0 (UTF-8) for the letters %1; "
                                             "older apps show them wrongly")
                                  .arg(shownLetters(coder.wide)));
    if (!coder.utf8() && !coder.marks.isEmpty()) {
        QStringList forms;
        for (const QString &mark : coder.marks)
            forms.append(mark + QStringLiteral(" as ") +
                         QLatin1StringView(plainForm(mark.at(0).unicode())));
        losses.changed.append(QStringLiteral("typographic marks written plainly (%1), as "
                                             "Latin-1 has none")
                                  .arg(forms.join(QStringLiteral(", "))));
        losses.textsAltered = true;
    }
    const int cutClues = plan.cutClues;
    if (cutClues > 0) {
        losses.changed.append(
            QStringLiteral("%1 over %2 bytes cut with \"...\", as Across Lite fails on longer ones")
                .arg(countOf(cutClues, "clue", "clues"))
                .arg(puz::kMaxClueBytes));
        losses.textsAltered = true;
    }
    const int cutTexts = plan.cutTexts;
    if (cutTexts > 0) {
        losses.changed.append(QStringLiteral("%1 over %2 bytes cut with \"...\"")
                                  .arg(countOf(cutTexts, "text", "texts"))
                                  .arg(kMaxTextFieldBytes));
        losses.textsAltered = true;
    }
    if (coder.droppedTexts > 0) {
        losses.changed.append(
            QStringLiteral("characters that are no text (zero, half a surrogate pair) left out "
                           "of %1")
                .arg(countOf(coder.droppedTexts, "text", "texts")));
        losses.textsAltered = true;
    }
    if (!plan.untypeable.isEmpty())
        losses.changed.append(
            QStringLiteral("rebus answers %1 (%2) cannot be typed in Across Lite, which takes 1 "
                           "to 8 of A-Z, 0-9 and @#$%&+?")
                .arg(someOf(plan.untypeable),
                     countOf(plan.untypeableSquares, "square", "squares")));
    if (p.solutionKnown && p.unlockKey != 0)
        losses.changed.append(QStringLiteral("written unlocked (its key was %1)").arg(p.unlockKey));
    return losses;
}

QByteArray bytesOf(const Plan &plan, const Puzzle &p)
{
    const TextCoder &coder = plan.coder;
    puz::FileParts f;
    f.version = coder.utf8() ? "2.0" : "1.3";
    f.width = quint8(p.width);
    f.height = quint8(p.height);
    f.clueCount = quint16(plan.words.walk.size());
    f.puzzleType = p.isDiagramless() ? Puzzle::kDiagramless : Puzzle::kNormalType;
    if (p.solutionKnown) {
        f.solutionState = Puzzle::kSolutionPlain;
    } else if (p.solutionState == Puzzle::kSolutionLocked) {
        f.solutionState = Puzzle::kSolutionLocked;
        f.scrambledChecksum = p.scrambledChecksum;
    } else {
        f.solutionState = Puzzle::kSolutionAbsent;
    }
    // The solution, then the player's grid: black squares are "." in both,
    // also where the file read had ":".
    const qsizetype cells = p.gridBytes.size();
    QByteArray grids(2 * cells, Qt::Uninitialized);
    const char *letters = p.gridBytes.constData();
    char *solution = grids.data();
    char *player = solution + cells;
    for (qsizetype i = 0; i < cells; ++i) {
        const bool black = Puzzle::isBlackByte(letters[i]);
        solution[i] = black ? '.' : letters[i];
        player[i] = black ? '.' : '-';
    }
    f.solution = QByteArrayView(grids).first(cells);
    f.player = QByteArrayView(grids).sliced(cells);
    f.title = plan.storedText(0);
    f.author = plan.storedText(1);
    f.copyright = plan.storedText(2);
    f.trailing = {plan.storedText(3)};
    f.clues.reserve(plan.stored.size() - 4);
    for (qsizetype k = 4; k < plan.stored.size(); ++k)
        f.clues.append(plan.storedText(k));

    // Across Lite's order of sections: GRBS, RTBL, then GEXT.
    QByteArray sections;
    if (!plan.rebusKeys.isEmpty()) {
        QString table;
        for (qsizetype k = 0; k < plan.rebusKeys.size(); ++k)
            table += rebusEntry(k, plan.rebusKeys.at(k));
        sections += puz::section("GRBS", plan.rebusGrid);
        sections += puz::section("RTBL", coder.encoded(table));
    }
    if (!p.circleCells.isEmpty()) {
        QByteArray flags(p.gridBytes.size(), '\0');
        bool any = false;
        for (qsizetype i = 0; i < p.circleCells.size(); ++i) {
            if (p.circleCells.at(i) && !Puzzle::isBlackByte(p.gridBytes.at(i))) {
                flags[i] = char(0x80);
                any = true;
            }
        }
        if (any)
            sections += puz::section("GEXT", flags);
    }
    f.sections = sections;
    return puz::assemble(f);
}

} // namespace

FormatLosses puzLosses(const Puzzle &p)
{
    const WordMatch words = matchWords(p, false);
    return lossesOf(makePlan(p, words), p);
}

QByteArray puzBytes(const Puzzle &p, FormatLosses *losses)
{
    return puzBytes(p, matchWords(p, false), losses);
}

QByteArray puzBytes(const Puzzle &p, const WordMatch &words, FormatLosses *losses)
{
    const Plan plan = makePlan(p, words);
    if (losses)
        *losses = lossesOf(plan, p);
    return bytesOf(plan, p);
}

} // namespace norvale
