// The jpz reader: the XML read into GridParts (metadata, the grid's squares
// and looks, the words and the clue lists, which jpzclues.cpp sorts into
// clues). A jpz file in a ZIP archive is taken out in jpzarchive.cpp.
#include "jpzreader.h"

#include "assemble.h"
#include "jpzclues.h"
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
            } else if (name == u"crossword" || name == u"diagramless") {
                // A diagramless puzzle is a crossword whose page hides the
                // diagram; some files say so by its element, some by an
                // attribute of the crossword or its grid.
                m_parts.diagramless = m_parts.diagramless || name == u"diagramless" ||
                                      isTrue(attribute("diagramless"));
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
            placeJpzClues(m_words, m_lists, m_parts);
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
        m_parts.diagramless = m_parts.diagramless || isTrue(attribute("diagramless"));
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
            // A void square is not part of the puzzle: an omitted square,
            // which counts as black.
            if (type == u"block" || type == u"void") {
                cell.black = true;
                cell.omitted = type == u"void";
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

    // A word: its squares as runs, in the word's own x and y or in <cells>.
    void readWord()
    {
        const QString id = attribute("id").toString();
        QList<JpzRun> runs;
        if (const std::optional<JpzRun> own = jpzRun(attribute("x"), attribute("y")))
            runs.append(*own);
        while (childElement()) {
            if (m_xml.name() == u"cells") {
                if (const std::optional<JpzRun> r = jpzRun(attribute("x"), attribute("y")))
                    runs.append(*r);
            }
            skip();
        }
        if (!id.isEmpty())
            m_words.insert(id, runs);
    }

    // A list of clues: its title, and each clue with the attributes that
    // place it.
    void readClues()
    {
        JpzClueList list;
        while (childElement()) {
            const QStringView name = m_xml.name();
            if (name == u"title") {
                list.title = elementText(LineBreaks::Space);
            } else if (name == u"clue") {
                JpzClue clue{
                    attribute("word").toString(), withoutControls(attribute("number").toString()),
                    attribute("type").toString(), attribute("row").toString(),
                    attribute("col").toString(),  {}};
                clue.text = elementText(LineBreaks::Space);
                list.clues.append(clue);
            } else {
                skip();
            }
        }
        m_lists.append(list);
    }

    QXmlStreamReader m_xml;
    GridParts m_parts;
    bool m_grid = false;
    QHash<QString, QList<JpzRun>> m_words;
    QList<JpzClueList> m_lists;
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
