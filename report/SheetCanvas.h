#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>

// What the sheet's pages are drawn with: the page's measures, the inks, the face, and a painter
// that takes millimetres. Only report/ uses it.
namespace linderia::report::detail {

// The page's text column, in millimetres from its left edge.
inline constexpr double kLeft = 15;
inline constexpr double kRight = 195;
inline constexpr double kContentWidth = kRight - kLeft;

// The plan's line work.
inline const QColor kInk(0, 0, 0);
inline const QColor kGrey(110, 110, 110);
inline const QColor kNeighbourInk(150, 150, 150);
inline const QColor kParcelFill(221, 232, 245);
inline const QColor kMarker(200, 30, 30);

inline constexpr int kResolution = 1200;  // device units an inch
inline constexpr double kUnitsPerMm = kResolution / 25.4;

inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QFont sheetFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // No shaping, so no ligatures: "fi" stays two letters that a search for "Superficie" finds
    // in the PDF. Spanish needs nothing else of it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A page being drawn, in millimetres from its top-left corner.
class Canvas {
public:
    explicit Canvas(QPainter& painter) : painter_(painter) {}

    QPainter& painter() { return painter_; }

    static QPointF at(double x, double y) { return {x * kUnitsPerMm, y * kUnitsPerMm}; }
    static QRectF box(double x, double y, double width, double height)
    {
        return {at(x, y), QSizeF(width * kUnitsPerMm, height * kUnitsPerMm)};
    }

    // Text in a box, aligned by `flags`.
    void text(double x, double y, double width, double height, int flags, const QString& text,
              const QFont& font, const QColor& colour = kInk)
    {
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(box(x, y, width, height), flags, text);
    }

    // The width of a text in millimetres.
    double width(const QString& text, const QFont& font) const
    {
        return QFontMetricsF(font, painter_.device()).horizontalAdvance(text) / kUnitsPerMm;
    }

    // The height a text takes wrapped in `width` millimetres.
    double wrappedHeight(const QString& text, const QFont& font, double width) const
    {
        const QRectF room = box(0, 0, width, 1000);
        return QFontMetricsF(font, painter_.device())
                   .boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, text)
                   .height() /
               kUnitsPerMm;
    }

    void line(double x1, double y1, double x2, double y2, double width, const QColor& colour = kInk)
    {
        painter_.setPen(QPen(colour, width * kUnitsPerMm, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(at(x1, y1), at(x2, y2));
    }

    void rule(double y) { line(kLeft, y, kRight, y, 0.25, kGrey); }

private:
    QPainter& painter_;
};

}  // namespace linderia::report::detail
