// The CrossBow text and the plain-text solution of a puzzle, and what the
// CrossBow form cannot hold of it.
#include "crossbow.h"

#include "convert/composer.h"
#include "convert/wordmatch.h"
#include "puzzle/cp1252.h"
#include "puzzle/numbering.h"

namespace norvale {

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";

// Room for a clue line: the number, a space, the text and the line end.
qsizetype cluesBound(const QStringList &texts)
{
    qsizetype bound = 0;
    for (const QString &text : texts)
        bound += 16 + Composer::utf8Bound(text);
    return bound;
}

// The CrossBow text with the walk's number of each square.
QByteArray crossBowText(const Puzzle &p, const QList<qint32> &walk)
{
    Composer out(Composer::utf8Bound(p.puz_title) + 32 + qsizetype(p.width + 2) * p.height +
                 cluesBound(p.clue_a) + cluesBound(p.clue_d));
    out.addUtf8(p.puz_title);
    out.add(kLineEnd);
    out.add(kLineEnd);
    out.add("Grid");
    out.add(kLineEnd);
    const char *grid = p.gridBytes.constData();
    for (int r = 0; r < p.height; ++r) {
        for (int c = 0; c < p.width; ++c)
            out.add(Puzzle::isBlackByte(*grid++) ? 'B' : 'W');
        out.add(kLineEnd);
    }
    // CrossBow numbers the grid itself, from its black squares alone: a line
    // per word, numbered as the walk numbers the word's first square, where
    // it does (a file's own numbers may differ, a label may be no number),
    // else with the record's number.
    auto clues = [&](const char *head, const QList<qint32> &numbers,
                     const QList<Puzzle::Span> &spans, const QStringList &texts) {
        out.add(kLineEnd);
        out.add(head);
        out.add(kLineEnd);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const qint32 walked = i < spans.size() ? walk.value(spans.at(i).start) : 0;
            out.addNumber(walked > 0 ? walked : numbers.at(i));
            out.add(' ');
            out.addUtf8(texts.at(i));
            out.add(kLineEnd);
        }
    };
    clues("Across", p.num_a, p.span_a, p.clue_a);
    clues("Down", p.num_d, p.span_d, p.clue_d);
    return out.take();
}

} // namespace

QByteArray crossBowText(const Puzzle &p)
{
    return crossBowText(p, walkGrid(p).numbers);
}

QByteArray crossBowText(const Puzzle &p, const WordMatch &words)
{
    return crossBowText(p, words.walkNumbers);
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
    out.add(kLineEnd);
    out.add(kLineEnd);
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
        out.add(kLineEnd);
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
    return crossBowLosses(p, matchWords(p, false));
}

FormatLosses crossBowLosses(const Puzzle &p, const WordMatch &words)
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
    losses.lost += wordLosses(words);
    if (const QString omitted = omittedPhrase(p); !omitted.isEmpty())
        losses.changed.append(omitted);
    return losses;
}

} // namespace norvale
