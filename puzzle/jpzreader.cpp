// The jpz reader: the XML read into GridParts (metadata, the grid's squares
// and looks, the words and the clue lists). A jpz file in a ZIP archive is
// taken out in jpzarchive.cpp.
#include "jpzreader.h"

#include "gridparts.h"
#include "plaintext.h"

#include <QHash>
#include <QXmlStreamReader>

namespace norvale {

namespace {

// A jpz file, read with a stream reader that is given no entity resolver:
// entities that the XML itself declares are refused outright, so that an
// input can neither name files nor expand without bound.
class JpzReader {
public:
    explicit JpzReader(QByteArrayView bytes) : m_xml(bytes.toByteArray())
    {
        m_xml.setNamespaceProcessing(true);
    }

    GridParts read()
    {
        if (!nextElement())
            fail(u"the XML file holds no element"_qs);
        // The puzzle is the first rectangular-puzzle, the root itself or
        // inside any wrapper (crossword-compiler-applet and the like).
        const QString root = m_xml.name().toString();
        bool puzzle = m_xml.name() == u"rectangular-puzzle";
        while (!puzzle && nextElement())
            puzzle = m_xml.name() == u"rectangular-puzzle";
        if (!puzzle)
            throw Refusal{
                QStringLiteral("the XML file (root element \"%1\") holds no jpz puzzle").arg(root)};
        readRectangularPuzzle();
        if (!m_grid)
            throw Refusal{u"the jpz file holds no crossword grid"_qs};
        // The whole document must be well-formed, not only its first part.
        while (!m_xml.atEnd())
            token();
        return std::move(m_parts);
    }

private:
    [[noreturn]] void fail(const QString &what)
    {
        if (m_xml.hasError())
            throw Refusal{QStringLiteral("malformed XML at line %1, column %2: %3")
                              .arg(m_xml.lineNumber())
                              .arg(m_xml.columnNumber())
                              .arg(m_xml.errorString())};
        throw Refusal{what};
    }

    QXmlStreamReader::TokenType token()
    {
        const QXmlStreamReader::TokenType t = m_xml.readNext();
        if (t == QXmlStreamReader::Invalid)
            fail(QString());
        if (t == QXmlStreamReader::DTD && !m_xml.entityDeclarations().isEmpty())
            throw Refusal{u"the XML file declares entities"_qs};
        if (t == QXmlStreamReader::EntityReference)
            throw Refusal{QStringLiteral("the XML file refers to the undeclared entity \"%1\"")
                              .arg(m_xml.name().toString())};
        return t;
    }

    // The next start element at any depth; false at the end.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            if (token() == QXmlStreamReader::StartElement)
                return true;
        }
        return false;
    }

    // The next child element of the current element; false at its end.
    bool childElement()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = token();
            if (t == QXmlStreamReader::StartElement)
                return true;
            if (t == QXmlStreamReader::EndElement || t == QXmlStreamReader::EndDocument)
                return false;
        }
    }

    // Passes over the rest of the current element. A loop, not a recursion:
    // elements may nest as deep as the file is long.
    void skip()
    {
        for (int depth = 1; depth > 0;) {
            const QXmlStreamReader::TokenType t = token();
            if (t == QXmlStreamReader::StartElement)
                ++depth;
            else if (t == QXmlStreamReader::EndElement)
                --depth;
            else if (t == QXmlStreamReader::EndDocument)
                fail(u"the XML file ends inside an element"_qs);
        }
    }

    // The text of the current element with its mark-up removed: the text
    // of every element inside it, <br> as a line break.
    QString elementText(LineBreaks breaks)
    {
        QString raw;
        int depth = 1;
        while (depth > 0) {
            switch (token()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (m_xml.name().compare(u"br", Qt::CaseInsensitive) == 0)
                    raw += u'\n';
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                raw += m_xml.text();
                break;
            case QXmlStreamReader::EndDocument:
                fail(QString());
            default:
                break;
            }
        }
        // Some files carry their mark-up escaped, as text.
        return plainText(raw, breaks);
    }

    QStringView attribute(const char *name) const
    {
        return m_xml.attributes().value(QLatin1StringView(name));
    }

    void readRectangularPuzzle()
    {
        while (childElement()) {
            const QStringView name = m_xml.name();
            if (name == u"metadata") {
                readMetadata();
            } else if (name == u"crossword") {
                readCrossword();
            } else if (name == u"acrostic") {
                throw Refusal{u"an acrostic is not a crossword"_qs};
            } else if (name == u"coded") {
                throw Refusal{u"a coded puzzle is not a crossword"_qs};
            } else if (name == u"sudoku" || name == u"word-search") {
                throw Refusal{
                    QStringLiteral("a %1 puzzle is not a crossword").arg(name.toString())};
            } else {
                skip();
            }
        }
    }

    void readMetadata()
    {
        while (childElement()) {
            const QStringView name = m_xml.name();
            if (name == u"title")
                m_parts.title = elementText(LineBreaks::Space);
            else if (name == u"creator")
                m_parts.author = elementText(LineBreaks::Space);
            else if (name == u"copyright")
                m_parts.copyright = elementText(LineBreaks::Space);
            else if (name == u"description")
                m_parts.notes = elementText(LineBreaks::Keep);
            else
                skip();
        }
    }

    void readCrossword()
    {
        while (childElement()) {
            const QStringView name = m_xml.name();
            if (name == u"grid")
                readGrid();
            else if (name == u"word")
                readWord();
            else if (name == u"clues")
                readClues();
            else
                skip();
        }
        if (m_grid)
            placeClueLists();
    }

    int dimension(const char *name)
    {
        const QStringView v = attribute(name);
        const std::optional<qint32> n = numberText(v);
        if (!n || *n < 1 || *n > 255)
            throw Refusal{QStringLiteral("the grid's %1 \"%2\" is not 1 to 255")
                              .arg(QLatin1StringView(name), v.toString())};
        return *n;
    }

    int coordinate(const char *name)
    {
        const QStringView v = attribute(name);
        const std::optional<qint32> n = numberText(v);
        const int limit = *name == 'x' ? m_parts.width : m_parts.height;
        if (!n)
            throw Refusal{QStringLiteral("a cell's %1 \"%2\" is not a number")
                              .arg(QLatin1StringView(name), v.toString())};
        if (*n < 1 || *n > limit)
            throw Refusal{QStringLiteral("a cell at %1=%2 is outside the %3 x %4 grid")
                              .arg(QLatin1StringView(name))
                              .arg(*n)
                              .arg(m_parts.width)
                              .arg(m_parts.height)};
        return *n;
    }

    static bool isTrue(QStringView v)
    {
        return v.compare(u"true", Qt::CaseInsensitive) == 0 || v == u"1";
    }

    // A square's circle, bars and shade, in one pass over its attributes.
    void readLook(GridParts::Cell &cell) const
    {
        static constexpr QStringView kBars[] = {u"top-bar", u"right-bar", u"bottom-bar",
                                                u"left-bar"};
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            const QStringView name = a.name();
            if (name == u"background-shape") {
                cell.circled = a.value() == u"circle";
            } else if (name == u"background-color") {
                cell.shade = shadeColour(a.value());
            } else if (name.endsWith(u"-bar") && isTrue(a.value())) {
                for (int bit = 0; bit < 4; ++bit) {
                    if (name == kBars[bit])
                        cell.bars |= quint8(1u << bit);
                }
            }
        }
    }

    void readGrid()
    {
        if (m_grid)
            throw Refusal{u"the crossword has two grids"_qs};
        m_grid = true;
        m_parts.width = dimension("width");
        m_parts.height = dimension("height");
        const qsizetype cells = qsizetype(m_parts.width) * m_parts.height;
        m_parts.cells.resize(cells);
        QList<bool> seen(cells);
        while (childElement()) {
            if (m_xml.name() != u"cell") {
                skip();
                continue;
            }
            const int x = coordinate("x");
            const int y = coordinate("y");
            const qsizetype i = qsizetype(y - 1) * m_parts.width + (x - 1);
            if (seen[i])
                throw Refusal{
                    QStringLiteral("the square at %1 is given twice").arg(squareName(x, y))};
            seen[i] = true;
            GridParts::Cell &cell = m_parts.cells[i];
            const QStringView type = attribute("type");
            // A void square is not part of the puzzle; it prints as black.
            if (type == u"block" || type == u"void") {
                cell.black = true;
            } else if (!type.isEmpty() && type != u"letter") {
                throw Refusal{QStringLiteral("the square at %1 is of type \"%2\", not a letter")
                                  .arg(squareName(x, y), type.toString())};
            }
            cell.solution = attribute("solution").trimmed().toString();
            // A number that is no number matters only where a clue is
            // paired with its word by number.
            const QStringView number = attribute("number");
            if (!cell.black && !number.trimmed().isEmpty()) {
                if (const std::optional<qint32> n = numberText(number))
                    cell.label = *n;
                else if (m_parts.badLabel.isEmpty())
                    m_parts.badLabel = QStringLiteral("the number \"%1\" at %2 is not a number")
                                           .arg(number.toString(), squareName(x, y));
            }
            readLook(cell);
            skip();
        }
        for (qsizetype i = 0; i < cells; ++i) {
            if (!seen.at(i))
                throw Refusal{QStringLiteral("the grid gives no square at %1")
                                  .arg(squareName(i, m_parts.width))};
        }
    }

    // A clue and a list of them as the file gives them.
    struct RawClue {
        QString word;
        QString number;
        QString text;
    };
    struct ClueList {
        QString title;
        QList<RawClue> clues;
    };

    // More pieces than any linked clue has: a word of more is no word.
    static constexpr qsizetype kMaxWordPieces = 64;

    // A run of squares as a word's x and y give it: "3" or "1-5" each.
    struct Run {
        int x0, x1, y0, y1;
    };

    static std::optional<std::pair<int, int>> range(QStringView v)
    {
        const qsizetype dash = v.indexOf(u'-');
        const std::optional<qint32> from = numberText(dash < 0 ? v : v.first(dash));
        const std::optional<qint32> to = dash < 0 ? from : numberText(v.sliced(dash + 1));
        if (!from || !to || *to < *from)
            return std::nullopt;
        return std::pair{*from, *to};
    }

    std::optional<Run> run()
    {
        const auto x = range(attribute("x"));
        const auto y = range(attribute("y"));
        if (!x || !y)
            return std::nullopt;
        return Run{x->first, x->second, y->first, y->second};
    }

    // A word: its squares as runs, in the word's own x and y or in <cells>.
    void readWord()
    {
        const QString id = attribute("id").toString();
        QList<Run> runs;
        if (const std::optional<Run> own = run())
            runs.append(*own);
        while (childElement()) {
            if (m_xml.name() == u"cells") {
                if (const std::optional<Run> r = run())
                    runs.append(*r);
            }
            skip();
        }
        m_words.insert(id, runs);
    }

    // The pieces of a word, each a straight line of squares: runs that go on
    // where the one before ends belong to one piece. Each piece is a word of
    // the grid; a linked clue's word has several. Worked out once a word.
    QList<GridParts::WordRef> wordPieces(const QString &id)
    {
        const auto known = m_pieces.constFind(id);
        if (known != m_pieces.cend())
            return *known;
        QList<GridParts::WordRef> pieces;
        Run piece{};
        for (const Run &r : m_words.value(id)) {
            if (r.x0 < 1 || r.y0 < 1 || r.x1 > m_parts.width || r.y1 > m_parts.height ||
                (r.x0 != r.x1 && r.y0 != r.y1))
                throw Refusal{
                    QStringLiteral("the word \"%1\" is no line of squares of the grid").arg(id)};
            if (pieces.size() > kMaxWordPieces)
                throw Refusal{QStringLiteral("the word \"%1\" is in more than %2 pieces")
                                  .arg(id)
                                  .arg(kMaxWordPieces)};
            const bool goesAcross = !pieces.isEmpty() && r.y0 == piece.y1 && r.y1 == piece.y1 &&
                                    r.x0 == piece.x1 + 1 && piece.y0 == piece.y1;
            const bool goesDown = !pieces.isEmpty() && r.x0 == piece.x1 && r.x1 == piece.x1 &&
                                  r.y0 == piece.y1 + 1 && piece.x0 == piece.x1;
            if (goesAcross || goesDown) {
                piece.x1 = r.x1;
                piece.y1 = r.y1;
            } else {
                piece = r;
                pieces.append(GridParts::WordRef());
                pieces.last().start = qsizetype(r.y0 - 1) * m_parts.width + (r.x0 - 1);
            }
            if (piece.x0 != piece.x1)
                pieces.last().direction = Direction::Across;
            else if (piece.y0 != piece.y1)
                pieces.last().direction = Direction::Down;
        }
        m_pieces.insert(id, pieces);
        return pieces;
    }

    // A list of clues; the first word of its title says its direction
    // ("Across", "Down clues"). A list without one takes the direction no
    // list has named, Across first.
    void readClues()
    {
        ClueList list;
        while (childElement()) {
            const QStringView name = m_xml.name();
            if (name == u"title") {
                list.title = elementText(LineBreaks::Space);
            } else if (name == u"clue") {
                RawClue clue{attribute("word").toString(), attribute("number").toString(), {}};
                clue.text = elementText(LineBreaks::Space);
                list.clues.append(clue);
            } else {
                skip();
            }
        }
        m_lists.append(list);
    }

    // Why a clue that neither its word's squares nor its number place is
    // refused: a number that is no number, or nothing to go by at all.
    static QString unplacedClue(const RawClue &raw)
    {
        if (!raw.number.trimmed().isEmpty())
            return QStringLiteral("clue number \"%1\" is not a number").arg(raw.number);
        const QString text = raw.text.size() > 30 ? raw.text.left(29) + u'…' : raw.text;
        if (raw.word.isEmpty())
            return QStringLiteral("the clue \"%1\" names no word and gives no number").arg(text);
        return QStringLiteral("the clue \"%1\" names the word \"%2\", which the crossword does "
                              "not define, and gives no number")
            .arg(text, raw.word);
    }

    // Each clue goes to the word its "word" names by its squares, else to
    // the words its number names.
    GridParts::Clue clue(const RawClue &raw)
    {
        GridParts::Clue clue;
        clue.text = raw.text;
        const std::optional<QList<GridParts::WordRef>> named = labelWords(raw.number);
        clue.label = named && named->size() > 1 ? raw.number.trimmed() : QString();
        clue.words = wordPieces(raw.word);
        if (clue.words.isEmpty()) {
            if (!named)
                throw Refusal{unplacedClue(raw)};
            clue.words = *named;
            return clue;
        }
        // The file's numbers beside the pieces; the words a linked number
        // names beyond them count where its numbers agree with the grid's.
        for (qsizetype k = 0; named && k < named->size(); ++k) {
            if (k < clue.words.size())
                clue.words[k].number = named->at(k).number;
            else
                clue.words.append(named->at(k));
        }
        return clue;
    }

    void placeClueLists()
    {
        QList<bool> taken(2);
        for (const ClueList &list : std::as_const(m_lists)) {
            if (list.title.isEmpty())
                continue;
            QList<GridParts::Clue> *clues = m_parts.clues(list.title.section(u' ', 0, 0));
            if (!clues)
                throw Refusal{QStringLiteral("the clue list \"%1\" is neither Across nor Down")
                                  .arg(list.title)};
            const qsizetype d = clues == &m_parts.across ? 0 : 1;
            if (taken[d])
                throw Refusal{QStringLiteral("the crossword has two %1 lists").arg(list.title)};
            taken[d] = true;
        }
        for (const ClueList &list : std::as_const(m_lists)) {
            QList<GridParts::Clue> *clues = m_parts.clues(list.title.section(u' ', 0, 0));
            if (!clues) {
                const qsizetype d = taken.indexOf(false);
                if (d < 0)
                    throw Refusal{u"the crossword has more than two clue lists"_qs};
                taken[d] = true;
                clues = d == 0 ? &m_parts.across : &m_parts.down;
            }
            for (const RawClue &raw : list.clues)
                clues->append(clue(raw));
        }
    }

    QXmlStreamReader m_xml;
    GridParts m_parts;
    bool m_grid = false;
    QHash<QString, QList<Run>> m_words;
    QHash<QString, QList<GridParts::WordRef>> m_pieces;
    QList<ClueList> m_lists;
};

} // namespace

ReadResult readJpz(QByteArrayView bytes, const QString &fileName)
{
    try {
        return assemblePuzzle(JpzReader(bytes).read(), fileName);
    } catch (const Refusal &refusal) {
        ReadResult result;
        result.error = refusal.reason;
        return result;
    }
}

} // namespace norvale
