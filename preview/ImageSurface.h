#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <memory>

#include "preview/Surface.h"

namespace linderia {

// A Surface over a QImage, drawn without antialiasing so that a line ends on the very pixel the
// placement computes. Needs a QGuiApplication for its text (fonts).
class ImageSurface final : public Surface {
public:
    // The pictures of both preview windows are 390 × 390 pixels at their designed size, and of
    // the command line's drawings.
    static constexpr int kPictureSize = 390;

    explicit ImageSurface(int size = kPictureSize);
    ImageSurface(int width, int height);
    ~ImageSurface() override;

    // Makes the picture `width` × `height` pixels, cleared (see clear); a size below one pixel
    // counts as one.
    void resize(int width, int height);

    void clear() override;
    int width() const override;
    int height() const override;
    void setPenWidth(int width) override;
    void setPenColor(std::uint32_t color) override;
    std::uint32_t penColor() const override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void setFontFace(const std::string& face) override;
    void textOut(int x, int y, const std::string& text) override;

    // The picture as drawn so far (Format_RGB32).
    const QImage& image();

    // The font later text is drawn in: the default face, or the installed face that stands in
    // for the one last set.
    const QFont& font() const { return font_; }

    // The default font of a fresh bitmap: the application's interface face at 8 points.
    static QFont defaultFont();

    // The installed face that stands in for `face`: "Courier New" becomes the installed face
    // with its metrics (Liberation Mono) or another monospace face; other faces are kept.
    static QString installedFace(const QString& face);

private:
    QPainter& painter();
    void endPainting();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::uint32_t penColor_ = 0;
    int penWidth_ = 1;
    QFont font_;
    QPoint current_;
};

}  // namespace linderia
