// The CrossBow text and the plain-text solution of a puzzle, and what the
// CrossBow form cannot hold of it.
#include "crossbow.h"

#include "convert/wordmatch.h"
#include "puzzle/cp1252.h"
#include "puzzle/numbering.h"

#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace norvale {

namespace {

// A text composed into a buffer sized for its longest possible form (three
// bytes of UTF-8 a UTF-16 unit) and cut to what was written: a run converts
// thousands of files, and appending piece by piece to a growing array cost
// more than reading the puzzle.
class Composer {
public:
    explicit Composer(qsizetype bound) : m_out(bound, Qt::Uninitialized), m_at(m_out.data()) {}

    static qsizetype utf8Bound(const QString &text) { return 3 * text.size(); }

    // Every write stays inside the buffer: a bound that falls short is a
    // fault of the caller's sum, caught here in debug builds.
    void add(char c)
    {
        Q_ASSERT(room() >= 1);
        *m_at++ = c;
    }
    void add(QByteArrayView bytes)
    {
        Q_ASSERT(bytes.size() <= room());
        std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    void lineEnd() { add("\r\n"); }
    // Texts with surrogates go through toUtf8(), which writes a lone one as
    // "?" as the files have always had it; the rest straight into the buffer.
    void addUtf8(const QString &text)
    {
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); })) {
            add(text.toUtf8());
            return;
        }
        Q_ASSERT(utf8Bound(text) <= room());
        m_at = m_encoder.appendToBuffer(m_at, text);
    }
    void addNumber(qint32 n)
    {
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        add(QByteArrayView(digits, end - digits));
    }

    QByteArray take()
    {
        m_out.truncate(m_at - m_out.data());
        return std::move(m_out);
    }

private:
    qsizetype room() const { return m_out.size() - (m_at - m_out.constData()); }

    QByteArray m_out;
    char *m_at;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Room for a clue line: the number, a space, the text and the line end.
qsizetype cluesBound(const QStringList &texts)
{
    qsizetype bound = 0;
    for (const QString &text : texts)
        bound += 16 + Composer::utf8Bound(text);
    return bound;
}

} // namespace

QByteArray crossBowText(const Puzzle &p)
{
    Composer out(Composer::utf8Bound(p.puz_title) + 32 + qsizetype(p.width + 2) * p.height +
                 cluesBound(p.clue_a) + cluesBound(p.clue_d));
    out.addUtf8(p.puz_title);
    out.lineEnd();
    out.lineEnd();
    out.add("Grid");
    out.lineEnd();
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c)
            out.add(p.isBlack(c, r) ? 'B' : 'W');
        out.lineEnd();
    }
    // CrossBow numbers the grid itself, from its black squares alone: a line
    // per word, numbered as the walk numbers the word's first square, where
    // it does (a file's own numbers may differ, a label may be no number),
    // else with the record's number.
    const QList<qint32> walk = walkNumbers(p);
    auto clues = [&out, &walk](const char *head, const QList<qint32> &numbers,
                               const QList<Puzzle::Span> &spans, const QStringList &texts) {
        out.lineEnd();
        out.add(head);
        out.lineEnd();
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const qint32 walked = i < spans.size() ? walk.value(spans.at(i).start) : 0;
            out.addNumber(walked > 0 ? walked : numbers.at(i));
            out.add(' ');
            out.addUtf8(texts.at(i));
            out.lineEnd();
        }
    };
    clues("Across", p.num_a, p.span_a, p.clue_a);
    clues("Down", p.num_d, p.span_d, p.clue_d);
    return out.take();
}

QByteArray solutionText(const Puzzle &p)
{
    qsizetype rebusBound = 0;
    for (const QString &rebus : p.rebusCells)
        rebusBound += Composer::utf8Bound(rebus);
    // A letter takes up to three bytes of UTF-8, its group two more.
    Composer out(Composer::utf8Bound(p.puz_title) + 16 + qsizetype(5 * p.width + 2) * p.height +
                 rebusBound);
    out.addUtf8(p.puz_title);
    out.add(", Solution");
    out.lineEnd();
    out.lineEnd();
    const bool anyRebus = !p.rebusCells.isEmpty();
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            const char cell = p.gridBytes.at(p.index(c, r));
            if (Puzzle::isBlackByte(cell)) {
                out.add("-  ");
                continue;
            }
            // A rebus square shows its whole answer, not just its first letter.
            const QString *rebus = anyRebus ? &p.rebusCells.at(p.index(c, r)) : nullptr;
            if (rebus && !rebus->isEmpty())
                out.addUtf8(*rebus);
            else if (static_cast<unsigned char>(cell) < 0x80)
                out.add(cell);
            else
                out.addUtf8(QString(windows1252Char(static_cast<unsigned char>(cell))));
            out.add("  ");
        }
        out.lineEnd();
    }
    return out.take();
}

QString noCrossBowForm(const Puzzle &p)
{
    return p.isBarred() ? QStringLiteral("a barred grid has no CrossBow form; no CrossBow file "
                                         "written")
                        : QString();
}

QString unknownSolution(const Puzzle &puzzle)
{
    return puzzle.solutionAbsent() ? QStringLiteral("the file has no solution")
                                   : QStringLiteral("the solution is locked");
}

FormatLosses crossBowLosses(const Puzzle &p)
{
    FormatLosses losses;
    for (const QString &phrase : {circlesPhrase(p), shadingPhrase(p)}) {
        if (!phrase.isEmpty())
            losses.lost.append(phrase);
    }
    if (!p.notes.isEmpty())
        losses.lost.append(QStringLiteral("notes"));
    for (const Puzzle::ClueSection &s : p.extraSections)
        losses.lost.append(extraListPhrase(s));
    if (p.isDiagramless())
        losses.lost.append(QStringLiteral("diagramless form (its black squares are shown)"));
    losses.lost += wordLosses(matchWords(p, false));
    if (const QString omitted = omittedPhrase(p); !omitted.isEmpty())
        losses.changed.append(omitted);
    return losses;
}

} // namespace norvale
