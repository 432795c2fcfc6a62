#include "print/layout.h"
#include "print/layoutsupport.h"
#include "print/paintersurface.h"
#include "print/recordingsurface.h"

#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace norvale;

namespace {

// Rows of the image that hold ink, grouped into bands of adjacent rows.
struct Ink {
    QList<QPair<int, int>> bands; // first and last row
    int left = -1;
    int right = -1;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                inked = true;
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
        if (inked && !inBand)
            ink.bands.append({y, y});
        if (inked)
            ink.bands.last().second = y;
        inBand = inked;
    }
    return ink;
}

QImage whitePage()
{
    QImage image(600, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class TestPainterSurface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A text is one line, its baseline at y and its left edge at x, whether
    // it is a short text the surface shapes once (a number, a letter) or a
    // line of a clue that goes straight to the painter.
    void oneLineAtItsBaseline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << u"128"_qs;
        QTest::newRow("clue line") << u"HELLO WORLD AND A LINE"_qs;
    }

    void oneLineAtItsBaseline()
    {
        QFETCH(QString, text);
        QImage image = whitePage();
        QPainterSurface surface(&image);
        QVERIFY(surface.isActive());
        surface.TextSize(30);
        const double width = surface.StringWidth(text);
        surface.DrawString(text, 20, 100);
        surface.finish();
        const Ink ink = inkOf(image);
        QCOMPARE(ink.bands.size(), 1);
        // Capitals and digits sit on the baseline.
        QVERIFY2(qAbs(ink.bands.constFirst().second - 99) <= 1,
                 qPrintable(QString::number(ink.bands.constFirst().second)));
        QVERIFY(qAbs(ink.left - 20) <= 3);
        QVERIFY2(qAbs(ink.right - (20 + width)) <= 3, qPrintable(QString::number(ink.right)));
    }

    // One rule breaks every text into lines (WrapClue); a surface draws
    // each line it is given as one line, whatever its metrics. The painter
    // draws exactly the lines the rule made with its widths, none broken
    // again and none wider than the column; the recording surface measures
    // characters (a surrogate pair is one), as the rule counts them.
    void linesAreTheRulesOnEverySurface_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << u"PEOPLE NATIVE TO TENNESSEE AND THE CAROLINAS WHO LIVE THERE"_qs;
        QTest::newRow("long word") << u"A SUPERCALIFRAGILISTICEXPIALIDOCIOUS WORD"_qs;
        QTest::newRow("outside the BMP")
            << QString::fromUtf16(u"\U0001D400\U0001D401 MATH LETTERS AND MORE WORDS TO BREAK");
    }

    void linesAreTheRulesOnEverySurface()
    {
        QFETCH(QString, text);
        constexpr int kWidth = 220;
        QImage image = whitePage();
        QPainterSurface painter(&image);
        painter.TextSize(20);
        const QStringList lines = WrapClue(text, kWidth, kWidth, [&](QStringView piece) {
            return painter.StringWidth(piece.toString());
        });
        QVERIFY(lines.size() > 1);
        for (qsizetype k = 0; k < lines.size(); ++k)
            painter.DrawString(lines.at(k), 10, 40 + int(k) * 30);
        painter.finish();
        const Ink ink = inkOf(image);
        QCOMPARE(ink.bands.size(), lines.size());
        QVERIFY2(ink.right <= 10 + kWidth + 1, qPrintable(QString::number(ink.right)));

        RecordingSurface recording(600, 400);
        recording.TextSize(20);
        const QStringList recorded = WrapClue(text, kWidth, kWidth, [&](QStringView piece) {
            return recording.StringWidth(piece.toString());
        });
        for (const QString &line : recorded) {
            const int characters = layout::characterCount(line);
            QCOMPARE(recording.StringWidth(line), 10.0 * characters);
            QVERIFY(recording.StringWidth(line) <= kWidth || characters == 1);
        }
        // Both hold the text's words, in order.
        QCOMPARE(recorded.join(u' ').remove(u' '), QString(text).remove(u' '));
        QCOMPARE(lines.join(u' ').remove(u' '), QString(text).remove(u' '));
    }

    // The layouts measure words once and scale their widths to every size
    // they try; the metrics of a size are in proportion to it.
    void metricsScaleWithTheSize_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }

    void metricsScaleWithTheSize()
    {
        QFETCH(bool, bold);
        QImage image = whitePage();
        QPainterSurface surface(&image);
        surface.Bold(bold);
        const QString text = u"Cleaning product in a dangerous 2010s viral challenge"_qs;
        surface.TextSize(100);
        const double width = surface.StringWidth(text);
        const double ascent = surface.Ascent();
        const double descent = surface.Descent();
        QVERIFY(ascent > 0 && descent > 0 && surface.LineSpacing() >= ascent + descent);
        for (double size : {8.0, 11.0, 16.0, 22.0, 33.0}) {
            surface.TextSize(size);
            QCOMPARE(surface.TextSize(), size);
            const double scale = size / 100;
            QVERIFY2(
                qAbs(surface.StringWidth(text) - width * scale) <= 0.005 * width * scale,
                qPrintable(QStringLiteral("%1 at %2").arg(surface.StringWidth(text)).arg(size)));
            QVERIFY(qAbs(surface.Ascent() - ascent * scale) <= 0.02 * ascent * scale + 0.1);
            QVERIFY(qAbs(surface.Descent() - descent * scale) <= 0.02 * descent * scale + 0.1);
        }
    }

    // The measuring surface measures like the page and draws nothing; an
    // image and a printer page at the same sizes measure alike.
    void measuringAgreesWithThePage()
    {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("m.pdf")));
        printerPageSetup(printer);
        QPainterSurface page(&printer);
        QVERIFY(page.isActive());
        QImage image = whitePage();
        QPainterSurface picture(&image);

        const QString text = QStringLiteral("A clue of some length");
        for (double size : {8.0, 14.5, 22.0}) {
            for (bool bold : {false, true}) {
                for (Surface *s :
                     {static_cast<Surface *>(&page), static_cast<Surface *>(&picture)}) {
                    s->TextSize(size);
                    s->Bold(bold);
                }
                const auto measuring = page.measuringSurface();
                QCOMPARE(measuring->TextSize(), size);
                QCOMPARE(measuring->StringWidth(text), page.StringWidth(text));
                QCOMPARE(measuring->LineSpacing(), page.LineSpacing());
                QCOMPARE(picture.StringWidth(text), page.StringWidth(text));
                QCOMPARE(picture.Ascent(), page.Ascent());
                QCOMPARE(measuring->Width(), page.Width());
                QCOMPARE(measuring->Height(), page.Height());
            }
        }
        const auto measuring = picture.measuringSurface();
        measuring->DrawString(text, 10, 50);
        measuring->FillRect(0, 0, 100, 100);
        picture.finish();
        QVERIFY(inkOf(image).bands.isEmpty());
        page.finish();
    }

    void printerSetup_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("pageSize");
        QTest::addColumn<QSizeF>("inches");
        QTest::newRow("A4") << QPageSize::A4 << QSizeF(8.27, 11.69);
        QTest::newRow("Letter") << QPageSize::Letter << QSizeF(8.5, 11.0);
    }

    void printerSetup()
    {
        QFETCH(QPageSize::PageSizeId, pageSize);
        QFETCH(QSizeF, inches);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
        printer.setPageSize(QPageSize(pageSize));
        const PageSetup page = printerPageSetup(printer);
        const int dpi = kPrintResolution;
        QCOMPARE(page.resolution, dpi);
        QVERIFY(page.width <= inches.width() * dpi && page.width > inches.width() * dpi * 0.8);
        QVERIFY(page.height <= inches.height() * dpi && page.height > inches.height() * dpi * 0.8);
        // The paper lies around the printable area.
        QVERIFY(page.paper.contains(QRect(0, 0, page.width, page.height)));
        QVERIFY(page.paper.width() >= inches.width() * dpi - 2);
        QPainterSurface surface(&printer);
        QCOMPARE(surface.Width(), page.width);
        QCOMPARE(surface.Height(), page.height);
        QVERIFY(surface.finish());
    }

    void nextPageClearsAnImage()
    {
        QImage image = whitePage();
        QPainterSurface surface(&image);
        surface.FillRect(10, 10, 50, 50);
        QVERIFY(surface.NextPage());
        surface.DrawLine(0, 200, 599, 200);
        surface.finish();
        const Ink ink = inkOf(image);
        QCOMPARE(ink.bands.size(), 1);
        QCOMPARE(ink.bands.constFirst(), qMakePair(200, 200));
    }
};

QTEST_MAIN(TestPainterSurface)
#include "tst_print_paintersurface.moc"
