#include "convert/composer.h"
#include "convert/ipuzjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace norvale;

// The composer writes texts in UTF-8 and Latin-1 on its own, straight into
// its buffer: its bytes are checked against Qt's encoders, which write the
// same texts through strings of their own.
class TestComposer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ASCII, longer than a word") << u"Across clue 12, ab"_qs;
        QTest::newRow("Latin-1") << u"Caf\u00e9 \u00ff\u0080"_qs;
        QTest::newRow("two and three bytes")
            << u"\u0141\u00f3d\u017a \u201cq\u201d \u20ac\uffff"_qs;
        QTest::newRow("surrogate pair") << u"a\U0001F600b\U0010FFFF"_qs;
        // A high half before a letter, a low one alone, two high ones, a
        // pair, a low one at the end; a high one at the end.
        static constexpr char16_t kHalves[] = {0xD800, u'a',   0xDC00, u'b',
                                               0xDBFF, 0xD800, 0xDC00, 0xDC00};
        QTest::newRow("half pairs") << QStringView(kHalves, 8).toString();
        QTest::newRow("high half at the end") << QStringView(kHalves, 5).toString();
        QTest::newRow("zero character") << QStringView(u"abc\0defgh", 9).toString();
        QTest::newRow("zero in the tail") << QStringView(u"abcde\0", 6).toString();
    }
    void encodings()
    {
        QFETCH(QString, text);
        // A bound of 1: every text makes the buffer grow.
        Composer utf8(1);
        utf8.add('[');
        utf8.addUtf8(text);
        QCOMPARE(utf8.take(), '[' + text.toUtf8());
        Composer latin1(1);
        latin1.addLatin1(text);
        QCOMPARE(latin1.take(), text.toLatin1());

        // addAscii takes ASCII without a zero character, and nothing else.
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() > 0 && c.unicode() < 0x80;
        });
        Composer plain(1);
        plain.add("x");
        QCOMPARE(plain.addAscii(text), ascii);
        QCOMPARE(plain.take(), ascii ? "x" + text.toLatin1() : "x"_qba);
    }

    // addAscii refuses a text with a character that is not ASCII, or the
    // zero character, wherever it stands (in a block the composer tests at
    // once or in the rest), and writes any other as it is.
    void asciiAtEveryPlace()
    {
        for (const char16_t odd :
             {char16_t(0x00), char16_t(0x01), char16_t(0x7F), char16_t(0x80), char16_t(0xFF),
              char16_t(0x100), char16_t(0x7FFF), char16_t(0x8000), char16_t(0xFFFF)}) {
            for (qsizetype at = 0; at < 34; ++at) {
                QString text(34, u'a');
                text[at] = QChar(odd);
                const bool ascii = odd > 0 && odd < 0x80;
                Composer plain(1);
                plain.add("x");
                QCOMPARE(plain.addAscii(text), ascii);
                QCOMPARE(plain.take(), ascii ? "x" + text.toLatin1() : "x"_qba);
            }
        }
    }

    // The .ipuz writer's JSON strings: a character that needs an escape, or
    // is not ASCII, at any place of a text (in a block the writer tests at
    // once or in the rest) reads back as it was; a text of the puzzle has
    // its "&" and "<" escaped besides.
    void jsonStrings()
    {
        for (const char16_t odd : {u'"', u'\\', u'\n', char16_t(0x01), char16_t(0x1F), u'&', u'<',
                                   char16_t(0x7F), char16_t(0x80), char16_t(0xE9), char16_t(0x100),
                                   char16_t(0x2019), char16_t(0x8000), char16_t(0xFFFD)}) {
            for (qsizetype at = 0; at < 34; ++at) {
                QString text(34, u'a');
                text[at] = QChar(odd);
                ipuz::Json json(1);
                json << '[';
                json.string(text) << ", ";
                json.html(text) << ']';
                const QByteArray bytes = json.take();
                QJsonParseError error{};
                const QJsonArray read = QJsonDocument::fromJson(bytes, &error).array();
                QVERIFY2(error.error == QJsonParseError::NoError, bytes.constData());
                QCOMPARE(read.at(0).toString(), text);
                QString html = text;
                html.replace(u"&"_qs, u"&amp;"_qs).replace(u"<"_qs, u"&lt;"_qs);
                QCOMPARE(read.at(1).toString(), html);
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestComposer)
#include "tst_composer.moc"
