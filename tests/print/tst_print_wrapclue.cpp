#include "print/layout.h"
#include "print/layoutsupport.h"

#include <QTest>

using namespace norvale;

namespace {

// One unit a character: a surrogate pair is one.
double characters(QStringView text)
{
    return layout::characterCount(text);
}

QStringList wrap(const QString &text, double first, double width)
{
    return WrapClue(text, first, width, characters);
}

} // namespace

// Clue lines are filled by their printed width: as many words as fit, the
// spaces at a break dropped, a word wider than a line broken inside.
class TestWrapClue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");

        const QString ten = QStringLiteral("abcdefghij");
        QTest::newRow("empty") << QString() << 20.0 << 20.0 << QStringList();
        QTest::newRow("only spaces") << u"   "_qs << 20.0 << 20.0 << QStringList();
        QTest::newRow("fits exactly") << u"People native to Tenn"_qs << 21.0 << 21.0
                                      << QStringList{u"People native to Tenn"_qs};
        QTest::newRow("one word too many")
            << u"People native to Tennessee and the Carolinas"_qs << 26.0 << 26.0
            << QStringList{u"People native to Tennessee"_qs, u"and the Carolinas"_qs};
        // The next line's first word is the one that did not fit.
        QTest::newRow("narrower first line")
            << u"Cleaning product in a dangerous 2010s viral internet challenge"_qs << 12.0 << 25.0
            << QStringList{u"Cleaning"_qs, u"product in a dangerous"_qs, u"2010s viral internet"_qs,
                           u"challenge"_qs};
        QTest::newRow("six ten-letter words")
            << QStringList(6, ten).join(u' ') << 21.0 << 21.0 << QStringList(3, ten + u' ' + ten);
        QTest::newRow("spaces at a break dropped")
            << u"abc   def   ghi"_qs << 9.0 << 9.0 << QStringList{u"abc   def"_qs, u"ghi"_qs};
        QTest::newRow("spaces inside kept")
            << u"  a  b  "_qs << 9.0 << 9.0 << QStringList{u"a  b"_qs};
        QTest::newRow("word wider than a line")
            << u"a "_qs + QString(25, u'x') + u" b"_qs << 10.0 << 10.0
            << QStringList{u"a"_qs, QString(10, u'x'), QString(10, u'x'), u"xxxxx b"_qs};
        QTest::newRow("no room at all")
            << u"abc"_qs << 0.0 << 0.0 << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
        // Widths count characters: a surrogate pair is never split.
        QTest::newRow("surrogate pairs")
            << QString::fromUtf16(u"\U0001F600\U0001F600\U0001F600 x") << 2.0 << 2.0
            << QStringList{QString::fromUtf16(u"\U0001F600\U0001F600"),
                           QString::fromUtf16(u"\U0001F600"), u"x"_qs};
    }

    void wraps()
    {
        QFETCH(QString, text);
        QFETCH(double, first);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        QCOMPARE(wrap(text, first, width), lines);
    }

    // Whatever the text: no line is wider than its room unless it holds a
    // single character, no line could have taken the next line's first
    // word, and the lines hold the text's words in order.
    void greedyAndWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::newRow("long clue")
            << QStringLiteral(
                   "A fairly long clue that goes on and on about nothing in particular, to fill up "
                   "several printed lines of a narrow clue column")
            << 33.0;
        QTest::newRow("narrow") << u"one two three four five six seven eight nine ten"_qs << 9.0;
        QTest::newRow("spaces everywhere")
            << u"  a  bb   ccc    dddd     eeeee  ffffff   g  "_qs << 7.0;
        QTest::newRow("long words") << u"tiny enormousword x y verylongword z"_qs << 6.0;
    }

    void greedyAndWhole()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        const QStringList lines = wrap(text, width, width);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            QVERIFY2(characters(line) <= width || characters(line) == 1, qPrintable(line));
            QVERIFY2(!line.startsWith(u' ') && !line.endsWith(u' '), qPrintable(line));
            if (i + 1 < lines.size()) {
                const QString next = lines.at(i + 1).section(u' ', 0, 0);
                QVERIFY2(characters(line) + 1 + characters(next) > width, qPrintable(line));
            }
        }
        QCOMPARE(lines.join(QString()).remove(u' '), QString(text).remove(u' '));
    }
};

QTEST_APPLESS_MAIN(TestWrapClue)
#include "tst_print_wrapclue.moc"
