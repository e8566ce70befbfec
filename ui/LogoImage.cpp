/*
 * Paints the logo as vectors in a 100 x 100 design space that is scaled to the target, so the
 * window icon and the widget share one drawing. The widget repaints it at its current size and
 * turns a double-click into a signal.
 */
#include "ui/LogoImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace linderia {

namespace {

// The parcel's vertices in a 100 x 100 square; the same shape as data/linderia.svg.
QPolygonF parcelShape()
{
    return QPolygonF() << QPointF(14, 30) << QPointF(58, 10) << QPointF(90, 38) << QPointF(78, 88)
                       << QPointF(30, 82);
}

}  // namespace

void drawLogo(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(area.width(), area.height());
    // Centres the largest square that fits. An area of 200 x 50 gives side 50, an offset of 75
    // across and 0 down, and a scale of 0.5.
    painter.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    painter.scale(side / 100.0, side / 100.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(226, 239, 218));
    painter.drawRoundedRect(QRectF(2, 2, 96, 96), 12, 12);

    const QPolygonF parcel = parcelShape();
    painter.setBrush(QColor(250, 214, 140));
    painter.setPen(QPen(QColor(150, 45, 30), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolygon(parcel);

    painter.setPen(QPen(QColor(40, 80, 140), 2));
    painter.setBrush(Qt::white);
    for (const QPointF& vertex : parcel)
        painter.drawEllipse(vertex, 5, 5);
    painter.restore();
}

QPixmap logoPixmap(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents, and the rounded corners leave pixels unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawLogo(painter, QRectF(0, 0, size, size));
    return pixmap;
}

LogoImage::LogoImage(QWidget* parent) : QWidget(parent) {}

void LogoImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawLogo(painter, QRectF(rect()));
}

void LogoImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
    emit doubleClicked();
}

}  // namespace linderia
