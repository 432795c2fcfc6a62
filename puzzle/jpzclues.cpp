// A jpz file's words and clue lists as they become the clues of GridParts:
// each word's lines of squares, each clue's squares and number, and the
// direction of each list, or its place among the extra sections.
#include "jpzclues.h"

namespace norvale {

namespace {

std::optional<std::pair<int, int>> range(QStringView v)
{
    const qsizetype dash = v.indexOf(u'-');
    const std::optional<qint32> from = numberText(dash < 0 ? v : v.first(dash));
    const std::optional<qint32> to = dash < 0 ? from : numberText(v.sliced(dash + 1));
    if (!from || !to || *to < *from)
        return std::nullopt;
    return std::pair{*from, *to};
}

class ClueSorter {
public:
    ClueSorter(const QHash<QString, QList<JpzRun>> &words, GridParts &parts)
        : m_words(words), m_parts(parts)
    {
    }

    void sort(const QList<JpzClueList> &lists)
    {
        // Titled lists take their direction first; untitled ones take what
        // is left.
        bool taken[2] = {false, false};
        for (const JpzClueList &list : lists) {
            if (const std::optional<Direction> d = titleDirection(list)) {
                if (taken[*d == Direction::Down])
                    throw Refusal{QStringLiteral("the crossword has two %1 lists").arg(list.title)};
                taken[*d == Direction::Down] = true;
            }
        }
        for (const JpzClueList &list : lists) {
            std::optional<Direction> d = titleDirection(list);
            bool anyTyped = false;
            bool allTyped = !list.clues.isEmpty();
            for (const JpzClue &clue : list.clues) {
                const bool typed = directionName(clue.type.trimmed()).has_value();
                anyTyped = anyTyped || typed;
                allTyped = allTyped && typed;
            }
            if (!d && !list.title.isEmpty() && !anyTyped) {
                m_parts.extraSections.append(section(list));
                continue;
            }
            if (!d && !allTyped) {
                if (taken[0] && taken[1])
                    throw Refusal{u"the crossword has more than two clue lists"_qs};
                d = taken[0] ? Direction::Down : Direction::Across;
                taken[*d == Direction::Down] = true;
            }
            for (const JpzClue &raw : list.clues) {
                const Direction own = directionName(raw.type.trimmed()).value_or(*d);
                (own == Direction::Across ? m_parts.across : m_parts.down).append(clue(raw, own));
            }
        }
    }

private:
    static std::optional<Direction> titleDirection(const JpzClueList &list)
    {
        const QString first = list.title.section(u' ', 0, 0);
        if (first.compare(u"Across", Qt::CaseInsensitive) == 0)
            return Direction::Across;
        if (first.compare(u"Down", Qt::CaseInsensitive) == 0)
            return Direction::Down;
        return std::nullopt;
    }

    static Puzzle::ClueSection section(const JpzClueList &list)
    {
        Puzzle::ClueSection section;
        section.title = list.title;
        for (const JpzClue &clue : list.clues) {
            section.labels.append(clue.number.trimmed());
            section.texts.append(clue.text);
        }
        return section;
    }

    // The lines of a word, each a straight line of squares: runs that go on
    // where the one before ends belong to one line. A line of one square
    // names the word that starts there. Worked out once a word.
    QList<GridParts::WordRef> wordLines(const QString &id)
    {
        if (id.isEmpty())
            return {};
        const auto known = m_lines.constFind(id);
        if (known != m_lines.cend())
            return *known;
        QList<GridParts::WordRef> lines;
        JpzRun line{};
        for (const JpzRun &r : m_words.value(id)) {
            if (r.x0 < 1 || r.y0 < 1 || r.x1 > m_parts.width || r.y1 > m_parts.height ||
                (r.x0 != r.x1 && r.y0 != r.y1))
                throw Refusal{
                    QStringLiteral("the word \"%1\" is no line of squares of the grid").arg(id)};
            const bool goesAcross = !lines.isEmpty() && r.y0 == line.y1 && r.y1 == line.y1 &&
                                    r.x0 == line.x1 + 1 && line.y0 == line.y1;
            const bool goesDown = !lines.isEmpty() && r.x0 == line.x1 && r.x1 == line.x1 &&
                                  r.y0 == line.y1 + 1 && line.x0 == line.x1;
            if (goesAcross || goesDown) {
                line.x1 = r.x1;
                line.y1 = r.y1;
            } else {
                if (lines.size() == kMaxWordPieces)
                    throw Refusal{QStringLiteral("the word \"%1\" is in more than %2 pieces")
                                      .arg(id)
                                      .arg(kMaxWordPieces)};
                line = r;
                lines.append(GridParts::WordRef());
                lines.last().start = qsizetype(r.y0 - 1) * m_parts.width + (r.x0 - 1);
            }
            GridParts::WordRef &w = lines.last();
            if (line.x0 != line.x1)
                w.direction = Direction::Across;
            else if (line.y0 != line.y1)
                w.direction = Direction::Down;
            w.length = w.direction ? std::max(line.x1 - line.x0, line.y1 - line.y0) + 1 : 0;
        }
        m_lines.insert(id, lines);
        return lines;
    }

    // The square a clue's row and col give, as a word of its type.
    GridParts::WordRef rowAndColumn(const JpzClue &raw) const
    {
        const std::optional<qint32> row = numberText(raw.row);
        const std::optional<qint32> col = numberText(raw.col);
        if (!row || !col)
            throw Refusal{QStringLiteral("the clue \"%1\" gives row \"%2\" and col \"%3\", which "
                                         "name no square")
                              .arg(shortText(raw), raw.row, raw.col)};
        if (*row < 1 || *col < 1 || *row > m_parts.height || *col > m_parts.width)
            throw Refusal{QStringLiteral("the clue \"%1\" names the square at %2, outside the "
                                         "%3 x %4 grid")
                              .arg(shortText(raw), squareName(*col, *row))
                              .arg(m_parts.width)
                              .arg(m_parts.height)};
        GridParts::WordRef w;
        w.start = qsizetype(*row - 1) * m_parts.width + (*col - 1);
        w.direction = directionName(raw.type.trimmed());
        return w;
    }

    static QString shortText(const JpzClue &raw)
    {
        return raw.text.size() > 30 ? raw.text.left(29) + u'…' : raw.text;
    }

    // A clue's squares: its word's, else its row and col's; its number
    // names words beside them, or alone. A clue that names a word the file
    // does not define must give a number to go by.
    GridParts::Clue clue(const JpzClue &raw, Direction list)
    {
        GridParts::Clue clue;
        clue.text = raw.text;
        clue.label = raw.number.trimmed();
        clue.named = labelWords(raw.number).value_or(QList<GridParts::WordRef>());
        clue.squares = wordLines(raw.word);
        if (clue.squares.isEmpty() && !raw.row.trimmed().isEmpty() && !raw.col.trimmed().isEmpty())
            clue.squares.append(rowAndColumn(raw));
        if (!clue.squares.isEmpty() || !clue.named.isEmpty() || raw.word.isEmpty())
            return clue;
        if (!raw.number.trimmed().isEmpty())
            throw Refusal{QStringLiteral("clue number \"%1\" is not a number").arg(raw.number)};
        throw Refusal{QStringLiteral("the %1 clue \"%2\" names the word \"%3\", which the "
                                     "crossword does not define, and gives no number")
                          .arg(directionText(list), shortText(raw), raw.word)};
    }

    const QHash<QString, QList<JpzRun>> &m_words;
    GridParts &m_parts;
    QHash<QString, QList<GridParts::WordRef>> m_lines;
};

} // namespace

std::optional<JpzRun> jpzRun(QStringView x, QStringView y)
{
    const auto xs = range(x);
    const auto ys = range(y);
    if (!xs || !ys)
        return std::nullopt;
    return JpzRun{xs->first, xs->second, ys->first, ys->second};
}

void placeJpzClues(const QHash<QString, QList<JpzRun>> &words, const QList<JpzClueList> &lists,
                   GridParts &parts)
{
    ClueSorter(words, parts).sort(lists);
}

} // namespace norvale
