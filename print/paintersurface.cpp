// QPainterSurface: the Surface on a printer, a PDF, the preview or an
// image, and the printer's setup for Norvale's pages.
#include "paintersurface.h"

#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

#include <unistd.h>

namespace norvale {

PageSetup printerPageSetup(QPrinter &printer)
{
    printer.setFullPage(false);
    printer.setResolution(kPrintResolution);
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRect printable = layout.paintRectPixels(resolution);
    const QRect paper = layout.fullRectPixels(resolution);
    // The paper in the printable area's coordinates.
    return PageSetup{printable.width(), printable.height(), resolution,
                     paper.translated(-printable.topLeft())};
}

bool pdfComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    if (::fsync(file.handle()) != 0)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

bool printJobDelivered(const QPrinter &printer)
{
    if (printer.printerState() == QPrinter::Error)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return pdfComplete(printer.outputFileName());
    return true;
}

namespace {

// Every text the surface draws is one line; QTextLayout shapes it without
// breaking it.
void layOutLine(QTextLayout &layout)
{
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

} // namespace

// Widths and shaped lines by font and text. A print job measures the same
// words for puzzle after puzzle and draws the same numbers and letters in
// cell after cell; when a table has grown past its bound it starts afresh.
struct QPainterSurface::Cache {
    static constexpr qsizetype kShapedOnce = 4;
    static constexpr qsizetype kMaxWidths = 65536;
    static constexpr qsizetype kMaxLayouts = 4096;
    QHash<QString, double> widths;
    QHash<QString, std::shared_ptr<QTextLayout>> layouts;
};

QPainterSurface::QPainterSurface(QPaintDevice *device)
    : m_device(device), m_painter(std::make_unique<QPainter>()), m_cache(std::make_shared<Cache>()),
      m_lineWidth(std::max(1.0, device->logicalDpiX() / 144.0))
{
    if (m_painter->begin(device))
        m_painter->setRenderHint(QPainter::Antialiasing, false);
}

QPainterSurface::QPainterSurface(QPaintDevice *device, MeasureOnly) : m_device(device)
{
}

QPainterSurface::~QPainterSurface()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool QPainterSurface::isActive() const
{
    return m_painter && m_painter->isActive();
}

bool QPainterSurface::finish()
{
    return isActive() && m_painter->end();
}

void QPainterSurface::TextFont(const QString &family)
{
    if (family != m_family) {
        m_family = family;
        m_fontValid = false;
    }
}

void QPainterSurface::TextSize(double size)
{
    if (size != m_size) {
        m_size = size;
        m_fontValid = false;
    }
}

void QPainterSurface::Bold(bool bold)
{
    if (bold != m_bold) {
        m_bold = bold;
        m_fontValid = false;
    }
}

void QPainterSurface::ForeColor(const QColor &color)
{
    m_color = color;
}

const QFont &QPainterSurface::font()
{
    if (!m_fontValid) {
        // The family is looked up through fontconfig, which substitutes a
        // metric-compatible face ("Arial" gives Liberation Sans on Debian).
        m_font = QFont();
        m_font.setFamily(m_family);
        m_font.setStyleHint(QFont::SansSerif);
        // The font engine sets type in whole units; asking for that size
        // keeps what is measured and what is drawn the same.
        m_font.setPixelSize(std::max(1, qRound(m_size)));
        m_font.setBold(m_bold);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        m_fontKey = m_font.key();
        m_metrics = std::make_unique<QFontMetricsF>(m_font, m_device);
        m_fontValid = true;
    }
    return m_font;
}

const QFontMetricsF &QPainterSurface::metrics()
{
    font();
    return *m_metrics;
}

QString QPainterSurface::cacheKey(const QString &text)
{
    font();
    QString key;
    key.reserve(m_fontKey.size() + 1 + text.size());
    key += m_fontKey;
    key += QChar(0);
    key += text;
    return key;
}

double QPainterSurface::StringWidth(const QString &text)
{
    const QString key = cacheKey(text);
    if (const double known = m_cache->widths.value(key, -1.0); known >= 0)
        return known;
    if (m_cache->widths.size() >= Cache::kMaxWidths)
        m_cache->widths.clear();
    const double width = metrics().horizontalAdvance(text);
    m_cache->widths.insert(key, width);
    return width;
}

double QPainterSurface::Ascent()
{
    return metrics().ascent();
}

double QPainterSurface::Descent()
{
    return metrics().descent();
}

double QPainterSurface::LineSpacing()
{
    return metrics().lineSpacing();
}

const QTextLayout &QPainterSurface::laidOut(const QString &text)
{
    const QString key = cacheKey(text);
    auto found = m_cache->layouts.find(key);
    if (found == m_cache->layouts.end()) {
        if (m_cache->layouts.size() >= Cache::kMaxLayouts)
            m_cache->layouts.clear();
        auto layout = std::make_shared<QTextLayout>(text, font(), m_device);
        // Keeps the shaped glyphs after the layout, so that drawing does not
        // shape the text again.
        layout->setCacheEnabled(true);
        layOutLine(*layout);
        found = m_cache->layouts.insert(key, layout);
    }
    return **found;
}

void QPainterSurface::DrawString(const QString &text, int x, int y)
{
    if (!isActive() || text.isEmpty())
        return;
    usePainterFont();
    m_painter->setPen(QPen(m_color, 1));
    // Numbers and letters repeat from cell to cell and page to page and are
    // shaped once; a line of a clue is drawn once and goes straight to the
    // painter.
    if (text.size() > Cache::kShapedOnce) {
        m_painter->drawText(QPointF(x, y), text);
        return;
    }
    const QTextLayout &layout = laidOut(text);
    if (layout.lineCount() == 0)
        return;
    // The line's baseline goes to y.
    layout.draw(m_painter.get(), QPointF(x, qreal(y) - layout.lineAt(0).ascent()));
}

void QPainterSurface::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!isActive())
        return;
    m_painter->setPen(QPen(m_color, m_lineWidth));
    m_painter->drawLine(x1, y1, x2, y2);
}

void QPainterSurface::FillRect(int x, int y, int width, int height)
{
    if (!isActive())
        return;
    m_painter->fillRect(QRect(x, y, width, height), m_color);
}

void QPainterSurface::DrawOval(int x, int y, int width, int height)
{
    if (!isActive())
        return;
    // Circles are the one curve of the pages; smoothed, they read as circles
    // even at a few units across.
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setPen(QPen(m_color, m_lineWidth));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawEllipse(QRect(x, y, width, height));
    m_painter->restore();
}

void QPainterSurface::usePainterFont()
{
    // Every change of the painter's font is a command of its own in a
    // print job (and a font written out again in a preview), so the font
    // is set only when it changes.
    const QFont &wanted = font();
    if (m_painterFontSet && m_painterFont == wanted)
        return;
    m_painter->setFont(wanted);
    m_painterFont = wanted;
    m_painterFontSet = true;
}

bool QPainterSurface::NextPage()
{
    m_painterFontSet = false;
    if (!m_painter)
        return true;
    if (!m_painter->isActive())
        return false;
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(m_device))
        return paged->newPage();
    m_painter->fillRect(QRect(0, 0, Width(), Height()), Qt::white);
    return true;
}

int QPainterSurface::Width() const
{
    return m_device->width();
}

int QPainterSurface::Height() const
{
    return m_device->height();
}

std::unique_ptr<Surface> QPainterSurface::measuringSurface() const
{
    auto measuring = std::unique_ptr<QPainterSurface>(new QPainterSurface(m_device, MeasureOnly{}));
    measuring->m_family = m_family;
    measuring->m_size = m_size;
    measuring->m_bold = m_bold;
    measuring->m_cache = m_cache;
    return measuring;
}

} // namespace norvale
