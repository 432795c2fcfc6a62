#pragma once

// Puzzle model and reading: the record of one crossword (puzzle.h) and the
// readers that fill it from .puz, ipuz and jpz files (reader.h). Builds on
// Qt Core only; everything else builds on it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace norvale {

// One crossword as the main window holds it: the solution grid, the
// numbers printed in it, the clue lists and the three header texts.
//
// Grid cells are addressed (column, row) from 1, as printed clue numbers
// and the layouts count them; the clue lists are ordinary 0-based lists
// (num_a[i] belongs to clue_a[i]).
struct Puzzle {
    // The solution, one byte per cell as the file stores it, row by row.
    QByteArray gridBytes;
    // The number printed in each cell, same order as gridBytes: -1 black, 0
    // none. An ipuz or jpz file's own numbers where it gives any (they need
    // not rise by one, nor stand where the walk would put them), else the
    // walk's.
    QList<qint32> numgridCells;
    int width = 0;
    int height = 0;

    // The words and their clues. num_a[i] is the number printed in the
    // word's first square; where that square has none (a file that numbers
    // its grid itself may leave it out), the number the file gives the clue,
    // else 0: the clue is then printed under its label alone. A .puz file's
    // words are the walk's, in walk order; an ipuz or jpz file's are its
    // own, in the order it lists its clues (clueplacement.h).
    QList<qint32> num_a;
    QStringList clue_a;
    QList<qint32> num_d;
    QStringList clue_d;

    // The label a clue is printed with, parallel to num_a / num_d, wherever
    // the file gives one that is not simply the number: "F-7", "1-32",
    // "13-Across", and linked clues ("13/18", "2-3 Down", "5 and 12"). A
    // linked clue stands at its first word; every other word it names holds
    // "See N" (N: the first word's number) unless the file gives that word a
    // clue of its own. Empty texts elsewhere; empty lists when no clue has a
    // label of its own.
    QStringList label_a;
    QStringList label_d;

    // The squares of each word, parallel to num_a / num_d: the index of its
    // first square (in gridBytes' order) and how many squares it covers; an
    // across word runs to the right, a down word downwards. For a file that
    // says nothing of its words (every .puz file) these are the words the
    // numbering walk finds; a file that places its clues itself gives its
    // own.
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };
    QList<Span> span_a;
    QList<Span> span_d;

    // A word of the record: its list and its index there.
    struct WordId {
        bool down = false;
        qsizetype index = 0;
        friend bool operator==(const WordId &, const WordId &) = default;
    };
    // The further words of a linked clue, parallel to num_a / num_d: the
    // word that holds the clue lists the others it covers, in the clue's
    // order; every other entry is empty. Empty lists when the puzzle has no
    // linked clue. A further word that the file gives no clue of its own
    // holds "See N" in clue_a / clue_d.
    QList<QList<WordId>> links_a;
    QList<QList<WordId>> links_d;

    // Clue lists other than across and down (an ipuz "Clues:Title" list):
    // printed after the down clues under their title, left out of the
    // CrossBow file. labels and texts are parallel; a label is the number or
    // label the file gives the clue, empty where it gives none.
    struct ClueSection {
        QString title;
        QStringList labels;
        QStringList texts;
        friend bool operator==(const ClueSection &, const ClueSection &) = default;
    };
    QList<ClueSection> extraSections;

    QString puz_title;
    QString author;
    QString copyright;
    QString CurrentFileName;

    // The text field after the last clue: the constructor's note on the
    // theme, printed at the head of the clue list.
    QString notes;

    // Header values: the puzzle type (kDiagramless hides the diagram on the
    // puzzle page) and the solution state (kSolutionLocked: the letters are
    // scrambled with a four-digit key; kSolutionAbsent: none in the file).
    static constexpr quint16 kNormalType = 0x0001;
    static constexpr quint16 kDiagramless = 0x0401;
    static constexpr quint16 kSolutionPlain = 0x0000;
    static constexpr quint16 kSolutionAbsent = 0x0002;
    static constexpr quint16 kSolutionLocked = 0x0004;
    quint16 puzzleType = kNormalType;
    quint16 solutionState = kSolutionPlain;

    // False when the solution letters are not known: a locked solution no
    // key opens, or a file without one. gridBytes then tells black from
    // white squares only, and no letter of it may be shown.
    bool solutionKnown = true;
    // The key that unlocked a locked solution (1000 to 9999), else 0.
    int unlockKey = 0;
    // The checksum a locked .puz file keeps of its real solution (header
    // offset 0x1E), as read; 0 for every other puzzle. With it, a solution
    // that no key opens can be written again still locked.
    quint16 scrambledChecksum = 0;

    // Circled squares, one flag per cell in gridBytes' order; empty when the
    // puzzle has none.
    QList<bool> circleCells;
    // Omitted squares (an ipuz null, a jpz void cell): squares that are no
    // part of the puzzle, one flag per cell in gridBytes' order; empty when
    // the puzzle has none. Each is a black square of gridBytes, and every
    // rule that counts black squares (numbering, words, the files that hold
    // no omitted squares) takes it for one; a page leaves it out.
    QList<bool> omittedCells;
    // Rebus answers, one text per cell in gridBytes' order (empty for a
    // plain square); empty when the puzzle has none.
    QStringList rebusCells;

    // Bars on the edges of squares (barred grids), one set of kBar* bits per
    // cell in gridBytes' order; empty when the grid has none. A bar lies
    // between two white squares and is set on both (kBarRight on the left
    // one, kBarLeft on the right one), so either may draw it; edges of the
    // grid and of black squares carry none. A word ends at a bar as at a
    // black square.
    static constexpr quint8 kBarTop = 0x1;
    static constexpr quint8 kBarRight = 0x2;
    static constexpr quint8 kBarBottom = 0x4;
    static constexpr quint8 kBarLeft = 0x8;
    QList<quint8> barCells;
    // Shaded squares: the colour the file gives each white cell (qRgb, so
    // never 0), 0 for an unshaded one, in gridBytes' order; empty when none
    // is shaded. kDefaultShade where the file marks a square without a
    // colour. The pages print every shade as a light grey.
    QList<quint32> shadeCells;
    static constexpr quint32 kDefaultShade = 0xFFC0C0C0; // qRgb(0xC0, 0xC0, 0xC0)

    // The byte of the solution at (c, r), 1-based.
    char grid(int c, int r) const { return gridBytes.at(index(c, r)); }
    qint32 numgrid(int c, int r) const { return numgridCells.at(index(c, r)); }
    // "." is a black square; ":" is treated the same way, as puzzle editors do.
    static bool isBlackByte(char b) { return b == '.' || b == ':'; }
    bool isBlack(int c, int r) const { return isBlackByte(grid(c, r)); }

    bool isDiagramless() const { return puzzleType == kDiagramless; }
    bool omitted(int c, int r) const
    {
        return !omittedCells.isEmpty() && omittedCells.at(index(c, r));
    }
    bool circled(int c, int r) const
    {
        return !circleCells.isEmpty() && circleCells.at(index(c, r)) && !isBlack(c, r);
    }
    // The whole answer of a rebus square, or an empty text.
    QString rebus(int c, int r) const
    {
        return rebusCells.isEmpty() ? QString() : rebusCells.at(index(c, r));
    }

    quint8 bars(int c, int r) const { return barCells.isEmpty() ? 0 : barCells.at(index(c, r)); }
    bool isBarred() const
    {
        for (const quint8 b : barCells) {
            if (b != 0)
                return true;
        }
        return false;
    }
    // The file's colour of a shaded square, 0 for an unshaded one.
    quint32 shade(int c, int r) const
    {
        return shadeCells.isEmpty() ? 0 : shadeCells.at(index(c, r));
    }
    // The label of across (down) clue i: the file's own, else the number;
    // empty for a clue that has neither (never "0").
    QString acrossLabel(qsizetype i) const { return labelOf(label_a, num_a, i); }
    QString downLabel(qsizetype i) const { return labelOf(label_d, num_d, i); }
    // The further words of the linked clue that word w holds, or none.
    QList<WordId> links(WordId w) const { return (w.down ? links_d : links_a).value(w.index); }
    // A file that carries no solution at all (as opposed to a locked one).
    bool solutionAbsent() const { return !solutionKnown && solutionState != kSolutionLocked; }

    qsizetype index(int c, int r) const { return qsizetype(r - 1) * width + qsizetype(c - 1); }

    friend bool operator==(const Puzzle &, const Puzzle &) = default;

private:
    static QString labelOf(const QStringList &labels, const QList<qint32> &numbers, qsizetype i)
    {
        const QString label = labels.value(i);
        const qint32 number = numbers.value(i);
        return !label.isEmpty() ? label : number > 0 ? QString::number(number) : QString();
    }
};

} // namespace norvale
