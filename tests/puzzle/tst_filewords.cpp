// The file's own words, numbers and labels: one small file in tests/data per
// shape, each read into the record described here or refused with its
// reason.
#include "puzzle/anyreader.h"
#include "recordtext.h"
#include "testsupport.h"

#include <QTest>

using namespace norvale;
using namespace norvale::test;

namespace {

const QString kTinyNumbers = u"1 2 # / 3 0 4 / # 5 0"_qs;
const QStringList kTinyAcross{u"1 Top row"_qs, u"3 Middle row"_qs, u"5 Bottom row"_qs};
const QStringList kTinyDown{u"1 Left"_qs, u"2 Centre"_qs, u"4 Right"_qs};

} // namespace

class TestFileWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("refusal"); // empty: the file reads
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QStringList>("across");
        QTest::addColumn<QStringList>("down");

        const auto refused = [](const char *name, const char *fixture, const QString &reason) {
            QTest::newRow(name) << QString::fromLatin1(fixture) << reason << QString()
                                << QStringList() << QStringList();
        };
        const auto tiny = [](const char *name, const char *fixture) {
            QTest::newRow(name) << QString::fromLatin1(fixture) << QString() << kTinyNumbers
                                << kTinyAcross << kTinyDown;
        };

        // The header counts five clue texts, stored big-endian; the notes
        // follow them. Read with the walk's six words, the notes would be
        // the last clue.
        refused(".puz strings one short", "short-strings.puz",
                u"the file holds 5 clue texts for 6 words"_qs);
        // Six, stored big-endian as one writer does.
        tiny(".puz count byte-swapped", "count-swapped.puz");
        // 0x1234: plausible in neither order, so it tells nothing.
        tiny(".puz count wrong, texts sound", "count-wrong.puz");
    }

    void reads()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, refusal);
        QFETCH(QString, numbers);
        QFETCH(QStringList, across);
        QFETCH(QStringList, down);
        const ReadResult r = readPuzzleFile(test::dataDir() + u'/' + fixture);
        if (!refusal.isEmpty()) {
            QVERIFY(!r.ok());
            QCOMPARE(r.error, refusal);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.error));
        const Puzzle &p = *r.puzzle;
        QCOMPARE(test::numbers(p), numbers);
        QCOMPARE(clues(p, Direction::Across), across);
        QCOMPARE(clues(p, Direction::Down), down);
    }
};

QTEST_GUILESS_MAIN(TestFileWords)
#include "tst_filewords.moc"
