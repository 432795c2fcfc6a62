// The ipuz reader: the JSON read into GridParts (kind, dimensions, the
// puzzle and solution grids with their styles, the clue lists with their
// numbers, labels and cells, the texts).
#include "ipuzreader.h"

#include "assemble.h"
#include "jsonkeys.h"
#include "plaintext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace norvale {

namespace {

// A JSON value as text, as ipuz writes labels and clue numbers either way:
// a string as it is, a whole number in digits; nullopt for anything else.
std::optional<QString> scalarText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d);
    }
    return std::nullopt;
}

QString jsonShown(const QJsonValue &v)
{
    if (const auto text = scalarText(v))
        return *text;
    if (v.isObject())
        return u"an object"_qs;
    if (v.isArray())
        return u"a list"_qs;
    if (v.isBool())
        return v.toBool() ? u"true"_qs : u"false"_qs;
    return u"null"_qs;
}

class IpuzReader {
public:
    IpuzReader(const QJsonObject &root, QStringList clueKeys)
        : m_root(root), m_clueKeys(std::move(clueKeys))
    {
    }

    GridParts read()
    {
        checkKind();
        readDimensions();
        m_block = scalarText(m_root.value(u"block")).value_or(u"#"_qs);
        m_empty = scalarText(m_root.value(u"empty")).value_or(u"0"_qs);
        readPuzzleCells();
        readSolution();
        readClues();
        m_parts.title = text(u"title", LineBreaks::Space);
        m_parts.author = text(u"author", LineBreaks::Space);
        m_parts.copyright = text(u"copyright", LineBreaks::Space);
        m_parts.notes = text(u"notes", LineBreaks::Keep);
        return std::move(m_parts);
    }

private:
    // "kind": a list of kinds, or one as a text.
    void checkKind()
    {
        const QJsonValue kind = m_root.value(u"kind");
        const QJsonArray kinds = kind.isString() ? QJsonArray{kind} : kind.toArray();
        if (kinds.isEmpty())
            throw Refusal{u"the ipuz file names no kind"_qs};
        static const QRegularExpression scheme(u"^https?://"_qs);
        bool crossword = false;
        for (const QJsonValue &k : kinds) {
            QString uri = k.toString();
            uri.remove(scheme);
            crossword = crossword || uri.startsWith(u"ipuz.org/crossword");
            m_parts.diagramless =
                m_parts.diagramless || uri.startsWith(u"ipuz.org/crossword/diagramless");
        }
        if (!crossword)
            throw Refusal{
                QStringLiteral("ipuz kind %1 is not a crossword").arg(jsonShown(kinds.first()))};
    }

    int dimension(const QJsonObject &dims, QStringView name)
    {
        const QJsonValue v = dims.value(name);
        const std::optional<qint32> n = numberText(scalarText(v).value_or(QString()));
        if (!n || *n < 1 || *n > 255)
            throw Refusal{QStringLiteral("the %1 %2 is not 1 to 255").arg(name, jsonShown(v))};
        return *n;
    }

    void readDimensions()
    {
        const QJsonValue dims = m_root.value(u"dimensions");
        if (!dims.isObject())
            throw Refusal{u"the ipuz file gives no dimensions"_qs};
        m_parts.width = dimension(dims.toObject(), u"width");
        m_parts.height = dimension(dims.toObject(), u"height");
        m_parts.cells.resize(qsizetype(m_parts.width) * m_parts.height);
    }

    // The rows of "puzzle" or "solution", checked against the dimensions.
    QJsonArray rows(QStringView name)
    {
        const QJsonValue v = m_root.value(name);
        if (!v.isArray())
            throw Refusal{QStringLiteral("the %1 is not a list of rows").arg(name)};
        const QJsonArray rows = v.toArray();
        if (rows.size() != m_parts.height)
            throw Refusal{QStringLiteral("the grid is %1 x %2 but the %3 has %4 rows")
                              .arg(m_parts.width)
                              .arg(m_parts.height)
                              .arg(name)
                              .arg(rows.size())};
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const qsizetype cells = rows.at(r).isArray() ? rows.at(r).toArray().size() : -1;
            if (cells != m_parts.width)
                throw Refusal{
                    QStringLiteral("the grid is %1 x %2 but row %3 of the %4 has %5")
                        .arg(m_parts.width)
                        .arg(m_parts.height)
                        .arg(r + 1)
                        .arg(name)
                        .arg(cells < 0 ? u"no cells"_qs : QStringLiteral("%1 cells").arg(cells))};
        }
        return rows;
    }

    bool isBlock(const QJsonValue &v) const { return scalarText(v) == m_block; }

    // A cell's style, given in the cell or by the name of one of "styles":
    // a circle, bars ("barred": "TRBL", any of the letters) and a shade
    // ("color" as "RRGGBB", or "highlight").
    void applyStyle(const QJsonValue &style, GridParts::Cell &cell) const
    {
        const QJsonObject s =
            (style.isString() ? m_root.value(u"styles").toObject().value(style.toString()) : style)
                .toObject();
        cell.circled = s.value(u"shapebg").toString() == u"circle";
        for (const QChar edge : s.value(u"barred").toString()) {
            const qsizetype bit = QStringView(u"TRBL").indexOf(edge.toUpper());
            if (bit >= 0)
                cell.bars |= quint8(1u << bit);
        }
        cell.shade = shadeColour(s.value(u"color").toString());
        if (cell.shade == 0 && s.value(u"highlight").toBool())
            cell.shade = Puzzle::kDefaultShade;
    }

    void readPuzzleCells()
    {
        const QJsonArray grid = rows(u"puzzle");
        for (int y = 1; y <= m_parts.height; ++y) {
            const QJsonArray row = grid.at(y - 1).toArray();
            for (int x = 1; x <= m_parts.width; ++x) {
                GridParts::Cell &cell = m_parts.cells[qsizetype(y - 1) * m_parts.width + (x - 1)];
                QJsonValue v = row.at(x - 1);
                if (v.isObject()) {
                    const QJsonObject o = v.toObject();
                    applyStyle(o.value(u"style"), cell);
                    v = o.contains(u"cell") ? o.value(u"cell") : QJsonValue(0);
                }
                // An omitted square (null) counts as a black one.
                if (v.isNull() || isBlock(v)) {
                    cell.black = true;
                    cell.omitted = v.isNull();
                    continue;
                }
                const std::optional<QString> label = scalarText(v);
                if (!label || *label == m_empty)
                    continue;
                const std::optional<qint32> n = numberText(*label);
                if (!n)
                    throw Refusal{QStringLiteral("the label \"%1\" at %2 is not a number")
                                      .arg(jsonShown(v), squareName(x, y))};
                cell.label = *n;
            }
        }
    }

    // A solution cell's value: a text, an object's "value", the first of a
    // list of alternative answers.
    static QJsonValue solutionValue(const QJsonValue &v)
    {
        QJsonValue value = v.isObject() ? v.toObject().value(u"value") : v;
        while (value.isArray())
            value = value.toArray().isEmpty() ? QJsonValue() : value.toArray().first();
        return value.isObject() ? value.toObject().value(u"value") : value;
    }

    // A square's answer; blocks and empty values give none.
    QString answer(const QJsonValue &value, int x, int y) const
    {
        if (value.isNull() || value.isUndefined())
            return {};
        if (value.isDouble() && value.toDouble() == 0)
            return {};
        if (!value.isString())
            throw Refusal{QStringLiteral("the answer at %1 is %2, not a text")
                              .arg(squareName(x, y), jsonShown(value))};
        const QString text = value.toString().trimmed();
        return text == m_empty ? QString() : text;
    }

    // Without "solution" the answers are unknown. A diagramless puzzle
    // whose puzzle grid shows no black square takes them from the solution.
    void readSolution()
    {
        if (!m_root.contains(u"solution") || m_root.value(u"solution").isNull())
            return;
        const QJsonArray grid = rows(u"solution");
        bool anyBlack = false;
        for (const GridParts::Cell &cell : std::as_const(m_parts.cells))
            anyBlack = anyBlack || (cell.black && !cell.omitted);
        const bool blocksFromSolution = m_parts.diagramless && !anyBlack;
        for (int y = 1; y <= m_parts.height; ++y) {
            const QJsonArray row = grid.at(y - 1).toArray();
            for (int x = 1; x <= m_parts.width; ++x) {
                GridParts::Cell &cell = m_parts.cells[qsizetype(y - 1) * m_parts.width + (x - 1)];
                const QJsonValue value = solutionValue(row.at(x - 1));
                const bool block = isBlock(value);
                // Where the blocks come from the solution, so do the
                // omitted squares.
                if ((block || row.at(x - 1).isNull()) && blocksFromSolution && !cell.black) {
                    cell = GridParts::Cell();
                    cell.black = true;
                    cell.omitted = !block;
                }
                const QString letters = block ? QString() : answer(value, x, y);
                // The two grids must agree on the black squares; null is
                // an omitted answer, and so fits either.
                if ((block && !cell.black) || (!letters.isEmpty() && cell.black))
                    throw Refusal{QStringLiteral("the solution has %1 at %2 where the puzzle "
                                                 "has a %3 square")
                                      .arg(block ? u"a black square"_qs : u"a letter"_qs,
                                           squareName(x, y),
                                           cell.black ? u"black"_qs : u"white"_qs)};
                cell.solution = letters;
            }
        }
    }

    // One clue's parts: [number, text] or an object with "number" (or
    // "numbers"), "clue", "label" and "continued"; a bare text has no number.
    struct Entry {
        QJsonValue number;
        QJsonValue numbers;
        QJsonValue label;
        QJsonValue continued;
        QJsonValue cells;
        QString text;
    };

    Entry entry(const QJsonValue &v, const QString &list, qsizetype k) const
    {
        Entry e;
        QJsonValue text;
        if (v.isArray() && v.toArray().size() >= 2) {
            e.number = v.toArray().at(0);
            text = v.toArray().at(1);
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            e.number = o.value(u"number");
            e.numbers = o.value(u"numbers");
            e.label = o.value(u"label");
            e.continued = o.value(u"continued");
            e.cells = o.value(u"cells");
            text = o.value(u"clue");
        } else if (v.isString()) {
            text = v;
        } else {
            throw Refusal{QStringLiteral("%1 clue %2 is not a clue").arg(list).arg(k + 1)};
        }
        if (!text.isString() && !text.isNull() && !text.isUndefined())
            throw Refusal{QStringLiteral("%1 clue %2 is not a text").arg(list).arg(k + 1)};
        e.text = plainText(text.toString(), LineBreaks::Space);
        return e;
    }

    // The words a number or label names; none for a label such as "F-7".
    // The label is read as the record keeps it, without control characters.
    static QList<GridParts::WordRef> wordsOf(const QJsonValue &number)
    {
        const std::optional<QString> shown = scalarText(number);
        return (shown ? labelWords(withoutControls(*shown)) : std::nullopt)
            .value_or(QList<GridParts::WordRef>());
    }

    // A clue's "cells": [x, y] pairs of whole numbers, counted from 0 or 1.
    static QList<GridParts::CellRef> cellsOf(const QJsonValue &v, const QString &list, qsizetype k)
    {
        QList<GridParts::CellRef> cells;
        if (v.isUndefined() || v.isNull())
            return cells;
        const auto refusal = [&] {
            return Refusal{QStringLiteral("the cells of %1 clue %2 are not [x, y] pairs of numbers")
                               .arg(list)
                               .arg(k + 1)};
        };
        if (!v.isArray())
            throw refusal();
        for (const QJsonValue &c : v.toArray()) {
            const QJsonArray xy = c.toArray();
            const auto whole = [&](qsizetype i) {
                return xy.size() == 2 ? numberText(scalarText(xy.at(i)).value_or(QString()))
                                      : std::nullopt;
            };
            const std::optional<qint32> x = whole(0);
            const std::optional<qint32> y = whole(1);
            if (!x || !y)
                throw refusal();
            cells.append({*x, *y});
        }
        return cells;
    }

    // An across or down clue: the words its "number" (a linked number such
    // as "2-3" names several), "numbers" or, without either, "label" names,
    // then those it is "continued" in; its "cells"; and its label as the
    // file prints it, "label" or else "number".
    GridParts::Clue clue(const QJsonValue &v, const QString &direction, qsizetype k) const
    {
        Entry e = entry(v, direction, k);
        GridParts::Clue clue;
        clue.text = e.text;
        std::optional<QString> number = scalarText(e.number);
        const std::optional<QString> label = scalarText(e.label);
        // A number 0 is the files' way of giving none: the label names the
        // words then, as it does without a number. So it does beside a
        // number that names no word (one too large for any clue's), which
        // the record cannot keep either: a file written from it has no
        // number there, and reads back the same.
        if (number && numberText(*number) == 0)
            number.reset();
        const QList<GridParts::WordRef> numbered =
            number ? wordsOf(e.number) : QList<GridParts::WordRef>();
        if (!numbered.isEmpty()) {
            clue.named = numbered;
        } else if (e.numbers.isArray() && !e.numbers.toArray().isEmpty()) {
            for (const QJsonValue &n : e.numbers.toArray())
                clue.named += wordsOf(n);
        } else if (label) {
            clue.named = wordsOf(e.label);
        }
        for (const QJsonValue &c : e.continued.toArray()) {
            const QJsonObject part = c.toObject();
            const std::optional<Direction> d =
                directionName(part.value(u"direction").toString().section(u':', 0, 0).trimmed());
            for (GridParts::WordRef ref : wordsOf(part.value(u"number"))) {
                ref.direction = ref.direction ? ref.direction : d;
                clue.named.append(ref);
            }
        }
        clue.label = withoutControls(label ? *label : number.value_or(QString()));
        clue.cells = cellsOf(e.cells, direction, k);
        return clue;
    }

    // "Across" and "Down" (also "Across:Label"); any other list ("Clues:Title",
    // "Title") is kept under its title, each clue with its label or number.
    // The lists come in the order of the file's text (m_clueKeys), which the
    // extra sections keep.
    void readClues()
    {
        const QJsonObject clues = m_root.value(u"clues").toObject();
        QStringList keys;
        QSet<QString> taken;
        for (const QString &key : m_clueKeys + clues.keys()) {
            if (clues.contains(key) && !taken.contains(key)) {
                keys.append(key);
                taken.insert(key);
            }
        }
        for (const QString &key : std::as_const(keys)) {
            const QJsonValue value = clues.value(key);
            const QString direction = key.section(u':', 0, 0).trimmed();
            QList<GridParts::Clue> *list = m_parts.clues(direction);
            if (!value.isArray())
                throw Refusal{QStringLiteral("the %1 clues are not a list").arg(key)};
            const QJsonArray items = value.toArray();
            if (list) {
                for (qsizetype k = 0; k < items.size(); ++k)
                    list->append(clue(items.at(k), direction, k));
                continue;
            }
            Puzzle::ClueSection section;
            section.title =
                plainText(key.contains(u':') ? key.section(u':', 1) : key, LineBreaks::Space);
            for (qsizetype k = 0; k < items.size(); ++k) {
                const Entry e = entry(items.at(k), key, k);
                const QJsonValue label = e.label.isString() ? e.label : e.number;
                section.labels.append(
                    withoutControls(scalarText(label).value_or(QString())).trimmed());
                section.texts.append(e.text);
            }
            m_parts.extraSections.append(section);
        }
    }

    QString text(QStringView key, LineBreaks breaks) const
    {
        return plainText(m_root.value(key).toString(), breaks);
    }

    const QJsonObject m_root;
    const QStringList m_clueKeys;
    GridParts m_parts;
    QString m_block;
    QString m_empty;
};

// The JSON inside "ipuz(" and ")", the form ipuz files were first
// published in; plain JSON otherwise.
QByteArrayView unwrapped(QByteArrayView bytes)
{
    const QByteArrayView trimmed = bytes.trimmed();
    if (trimmed.startsWith("ipuz(") && trimmed.endsWith(")"))
        return trimmed.sliced(5, trimmed.size() - 6);
    return bytes;
}

} // namespace

ReadResult readIpuz(QByteArrayView bytes, const QString &fileName)
{
    ReadResult result;
    // The byte-order mark is not JSON; it comes before an "ipuz(" wrapper too.
    QByteArrayView json = bytes;
    if (json.startsWith("\xEF\xBB\xBF"))
        json = json.sliced(3);
    json = unwrapped(json);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = QStringLiteral("malformed JSON at offset %1: %2")
                           .arg(error.offset + (json.data() - bytes.data()))
                           .arg(error.errorString());
        return result;
    }
    if (!doc.isObject()) {
        result.error = u"the JSON file is not an ipuz object"_qs;
        return result;
    }
    try {
        return assemblePuzzle(IpuzReader(doc.object(), keyOrder(json, u"clues")).read(), fileName);
    } catch (const Refusal &refusal) {
        result.error = refusal.reason;
        return result;
    }
}

} // namespace norvale
