/*
 * Draws lines and text into an in-memory RGB32 image through a QPainter that the first drawing
 * call opens and that stays open until the image is read, cleared or resized. Pen, font and
 * current position are kept in members, so they outlast the painter; the pen and font setters also
 * update a painter that is already open.
 */
#include "preview/ImageSurface.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPen>
#include <algorithm>

#include "preview/StdText.h"

namespace linderia {

namespace {

// The lowest byte is red, then green, then blue: 0x0000FF gives (255, 0, 0).
QColor toQColor(std::uint32_t value)
{
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

}  // namespace

ImageSurface::ImageSurface(int size) : ImageSurface(size, size) {}

ImageSurface::ImageSurface(int width, int height)
{
    resize(width, height);
}

void ImageSurface::resize(int width, int height)
{
    // The painter points at image_, so it has to end before the image is replaced.
    endPainting();
    image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    clear();
}

// painter_ is declared after image_ and so is destroyed first, while the image it paints on still
// exists.
ImageSurface::~ImageSurface() = default;

QFont ImageSurface::defaultFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

QString ImageSurface::installedFace(const QString& face)
{
    if (face.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) != 0)
        return face;
    // Liberation Mono has the metrics of Courier New; DejaVu Sans Mono is the usual fallback.
    const QStringList families = QFontDatabase::families();
    // The first installed candidate wins; with none of them, the system's fixed-width font is
    // used.
    for (const QString& candidate :
         {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
          QStringLiteral("DejaVu Sans Mono")}) {
        if (families.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void ImageSurface::clear()
{
    // With the painter closed, resetting the members is enough: the next painter starts from them.
    endPainting();
    image_.fill(Qt::white);
    penColor_ = 0;
    penWidth_ = 1;
    font_ = defaultFont();
    current_ = QPoint(0, 0);
}

int ImageSurface::width() const
{
    return image_.width();
}

int ImageSurface::height() const
{
    return image_.height();
}

void ImageSurface::setPenWidth(int width)
{
    penWidth_ = width;
    if (painter_)
        painter_->setPen(QPen(toQColor(penColor_), penWidth_));
}

void ImageSurface::setPenColor(std::uint32_t color)
{
    penColor_ = color;
    if (painter_)
        painter_->setPen(QPen(toQColor(penColor_), penWidth_));
}

std::uint32_t ImageSurface::penColor() const
{
    return penColor_;
}

void ImageSurface::moveTo(int x, int y)
{
    current_ = QPoint(x, y);
}

void ImageSurface::lineTo(int x, int y)
{
    const QPoint to(x, y);
    painter().drawLine(current_, to);
    current_ = to;
}

void ImageSurface::setFontFace(const std::string& face)
{
    font_.setFamily(installedFace(fromStd(face)));
    if (painter_)
        painter_->setFont(font_);
}

void ImageSurface::textOut(int x, int y, const std::string& text)
{
    if (text.empty())
        return;
    QPainter& p = painter();
    // Text is drawn in the font's colour (black), not in the pen's.
    p.setPen(QPen(Qt::black, 1));
    // drawText takes the baseline, so the ascent is added to make y the top edge: y 20 with an
    // ascent of 10 draws at 30.
    p.drawText(QPoint(x, y + QFontMetrics(font_, &image_).ascent()), fromStd(text));
    p.setPen(QPen(toQColor(penColor_), penWidth_));
}

const QImage& ImageSurface::image()
{
    endPainting();
    return image_;
}

QPainter& ImageSurface::painter()
{
    if (painter_)
        return *painter_;
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // A new painter has Qt's own defaults, so the stored pen and font are applied here.
    painter_->setPen(QPen(toQColor(penColor_), penWidth_));
    painter_->setFont(font_);
    // Opaque mode fills the background behind text with white, covering lines under it.
    painter_->setBackgroundMode(Qt::OpaqueMode);
    painter_->setBackground(Qt::white);
    painter_->setBrush(Qt::white);
    return *painter_;
}

void ImageSurface::endPainting()
{
    painter_.reset();
}

}  // namespace linderia
