#pragma once

// QPainterSurface, the Surface that draws with a QPainter (printer, PDF,
// preview, image), and the printer setup of every print job.

#include "surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;
class QTextLayout;

namespace norvale {

// The units per inch every print job is set up with: type sizes are whole
// units in the font engine, so a unit of a quarter point lets the clue size
// go in quarter points.
inline constexpr int kPrintResolution = 288;

// Sets the printer up for Norvale's pages (kPrintResolution units per inch, origin at the
// printable area's top left) and returns the size of its printable area and
// where the paper lies around it, in those units. Call it before a
// QPainterSurface is opened on the printer.
PageSetup printerPageSetup(QPrinter &printer);

// Whether the PDF file at path is whole: flushed to disk and ending with its
// end-of-file marker. The PDF engine does not report failed writes (a full
// disk), so this is how a PDF job's failure shows.
bool pdfComplete(const QString &path);

// Whether a print job that has been ended delivered its pages: the printer
// reports no error and, when it wrote a PDF file, that file is complete.
bool printJobDelivered(const QPrinter &printer);

// A surface that paints with QPainter on any paint device: a QPrinter (for
// printing and PDF; NextPage starts the printer's next page) or a QImage
// (NextPage clears it to white).
//
// Type sizes are in device units; the font engine sets type in whole units,
// and the surface measures and draws at the size it rounds to. Faces are
// unhinted, so widths scale with the size and do not depend on the device:
// a page and an image of the same size measure alike. Widths are remembered by font
// and text, shared with the measuring surfaces: a page measures its clue
// words at one size. Short texts (the numbers and letters a page draws in
// cell after cell) are shaped once and kept; longer lines go straight to
// the painter.
class QPainterSurface final : public Surface {
public:
    // Begins painting on the device at once; isActive() says whether that
    // worked. The device must outlive the surface and its measuring surfaces.
    explicit QPainterSurface(QPaintDevice *device);
    ~QPainterSurface() override;

    QPainterSurface(const QPainterSurface &) = delete;
    QPainterSurface &operator=(const QPainterSurface &) = delete;

    bool isActive() const;
    // Ends painting; for a printer this finishes the job (writes the PDF or
    // hands the job to the print service). False when the device failed.
    bool finish();

    void TextFont(const QString &family) override;
    void TextSize(double size) override;
    double TextSize() const override { return m_size; }
    void Bold(bool bold) override;
    void ForeColor(const QColor &color) override;

    double StringWidth(const QString &text) override;
    double Ascent() override;
    double Descent() override;
    double LineSpacing() override;

    void DrawString(const QString &text, int x, int y) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void FillRect(int x, int y, int width, int height) override;
    void DrawOval(int x, int y, int width, int height) override;

    bool NextPage() override;

    int Width() const override;
    int Height() const override;

    // Measures with the same device and fonts, and draws nothing.
    std::unique_ptr<Surface> measuringSurface() const override;

    struct Cache;

private:
    struct MeasureOnly {};
    QPainterSurface(QPaintDevice *device, MeasureOnly);

    const QFont &font();
    const QFontMetricsF &metrics();
    void usePainterFont();
    // The text shaped as one line at the current font, kept for the next
    // time it is drawn.
    const QTextLayout &laidOut(const QString &text);
    QString cacheKey(const QString &text);

    QPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter; // null on a measuring surface
    QString m_family = QStringLiteral("Arial");
    double m_size = 12;
    bool m_bold = false;
    QColor m_color = Qt::black;
    QFont m_font;
    QString m_fontKey;
    std::unique_ptr<QFontMetricsF> m_metrics;
    bool m_fontValid = false;
    std::shared_ptr<Cache> m_cache;
    QFont m_painterFont;
    bool m_painterFontSet = false;
    // Lines are half a point wide (at least a unit).
    double m_lineWidth = 1;
};

} // namespace norvale
