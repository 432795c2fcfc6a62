#pragma once

// A record's numbers, clues, bars, shades and extra lists as short texts, so
// that a test's table states what a file reads into in a line or two.
#include "puzzle/numbering.h"
#include "puzzle/puzzle.h"

#include <QStringList>

namespace norvale::test {

// The squares' numbers, row by row: "#" for a black square, "_" for an
// omitted one.
inline QString numbers(const Puzzle &p)
{
    QStringList rows;
    for (int r = 1; r <= p.height; ++r) {
        QStringList row;
        for (int c = 1; c <= p.width; ++c)
            row.append(p.omitted(c, r)   ? u"_"_qs
                       : p.isBlack(c, r) ? u"#"_qs
                                         : QString::number(p.numgrid(c, r)));
        rows.append(row.join(u' '));
    }
    return rows.join(u" / "_qs);
}

// One clue a line: "NUMBER TEXT", or "NUMBER[LABEL] TEXT" where the page
// prints it under a label of its own (or under none: "0[]").
inline QStringList clues(const Puzzle &p, Direction d)
{
    const bool across = d == Direction::Across;
    const QList<qint32> &nums = across ? p.num_a : p.num_d;
    QStringList out;
    for (qsizetype i = 0; i < nums.size(); ++i) {
        const QString label = across ? p.acrossLabel(i) : p.downLabel(i);
        QString line = QString::number(nums.at(i));
        if (label != line)
            line += u'[' + label + u']';
        out.append(line + u' ' + (across ? p.clue_a : p.clue_d).at(i));
    }
    return out;
}

// The squares with bars, "x,y:EDGES" with the edges as T, R, B, L.
inline QString bars(const Puzzle &p)
{
    QStringList out;
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            QString edges;
            for (int bit = 0; bit < 4; ++bit) {
                if (p.bars(c, r) & (1u << bit))
                    edges += u"TRBL"_qs.at(bit);
            }
            if (!edges.isEmpty())
                out.append(QStringLiteral("%1,%2:%3").arg(c).arg(r).arg(edges));
        }
    }
    return out.join(u' ');
}

// The shaded squares, "x,y:RRGGBB".
inline QString shades(const Puzzle &p)
{
    QStringList out;
    for (int r = 1; r <= p.height; ++r) {
        for (int c = 1; c <= p.width; ++c) {
            if (const quint32 shade = p.shade(c, r))
                out.append(QStringLiteral("%1,%2:%3")
                               .arg(c)
                               .arg(r)
                               .arg(shade & 0xFFFFFF, 6, 16, QChar(u'0'))
                               .toUpper());
        }
    }
    return out.join(u' ');
}

// Extra clue lists: "TITLE: [LABEL] TEXT; [LABEL] TEXT".
inline QString extras(const Puzzle &p)
{
    QStringList out;
    for (const Puzzle::ClueSection &s : p.extraSections) {
        QStringList items;
        for (qsizetype i = 0; i < s.texts.size(); ++i)
            items.append(u'[' + s.labels.value(i) + u"] "_qs + s.texts.at(i));
        out.append(s.title + u": "_qs + items.join(u"; "_qs));
    }
    return out.join(u" | "_qs);
}

// Each word's first square and length: "A 0+2 3+3; D 0+2 1+3".
inline QString spans(const Puzzle &p)
{
    const auto list = [](const QList<Puzzle::Span> &spans) {
        QStringList out;
        for (const Puzzle::Span &s : spans)
            out.append(QStringLiteral("%1+%2").arg(s.start).arg(s.length));
        return out.join(u' ');
    };
    return u"A "_qs + list(p.span_a) + u"; D "_qs + list(p.span_d);
}

// Lines ended by CR LF, as the CrossBow and solution files have them.
inline QByteArray crlf(const QByteArrayList &lines)
{
    return lines.join("\r\n") + "\r\n";
}

// The CrossBow file of the 3 x 3 tiny grid with these clue lines.
inline QByteArray tinyCrossBow(const QByteArray &title, const QByteArrayList &across,
                               const QByteArrayList &down)
{
    return crlf(QByteArrayList{title, "", "Grid", "WWB", "WWW", "BWW", "", "Across"} + across +
                QByteArrayList{"", "Down"} + down);
}

// What the 3 x 3 tiny puzzle (rows "AB.", "CDE", ".FG") reads into.
inline const QString kTinyNumbers = u"1 2 # / 3 0 4 / # 5 0"_qs;
inline const QStringList kTinyAcross{u"1 Top row"_qs, u"3 Middle row"_qs, u"5 Bottom row"_qs};
inline const QStringList kTinyDown{u"1 Left"_qs, u"2 Centre"_qs, u"4 Right"_qs};
// Its CrossBow file, under its title.
inline QByteArray tinyClues(const QByteArray &title = "Tiny")
{
    return tinyCrossBow(title, {"1 Top row", "3 Middle row", "5 Bottom row"},
                        {"1 Left", "2 Centre", "4 Right"});
}

// What the 4 x 4 barred grid (rows STAR, HOPE, ENDS, DOTS; a bar under
// x=3, y=1 and one right of x=2, y=2) reads into.
inline const QString kBarredNumbers = u"1 2 0 3 / 4 0 5 0 / 6 0 0 0 / 7 0 0 0"_qs;
inline const QStringList kBarredAcross{u"1 Twinkler"_qs, u"4 Santa's laugh"_qs, u"5 Gym class"_qs,
                                       u"6 Finishes"_qs, u"7 Spots"_qs};
inline const QStringList kBarredDown{u"1 Cast off"_qs, u"2 Column two"_qs, u"3 Column four"_qs,
                                     u"5 Pacific time, briefly"_qs};

} // namespace norvale::test
