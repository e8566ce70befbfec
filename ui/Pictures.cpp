/*
 * Draws the button icons in code on a 16-pixel canvas. A shared helper prepares the pixmap and
 * painter, and each icon supplies only its strokes, several of them starting from the same folded
 * page. Later shapes cover earlier ones, so the order of the drawing calls decides what lies in
 * front.
 */
#include "ui/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace linderia {

namespace {

constexpr int kSize = 16;

// Paints one 16 x 16 picture on a transparent ground with smooth edges.
template <typename Draw>
QIcon drawnIcon(Draw draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // The painter must let go of the pixmap before the icon is made from it.
    painter.end();
    return QIcon(pixmap);
}

// A sheet of paper with its top-right corner folded.
void drawPage(QPainter& painter, const QRectF& r)
{
    // The fold is 35% of the width: 3.5 pixels on a page 10 wide. The outline cuts the corner
    // diagonally, and the polyline below adds the turned flap.
    const qreal fold = r.width() * 0.35;
    QPolygonF sheet;
    sheet << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
          << r.bottomRight() << r.bottomLeft();
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygonF() << QPointF(r.right() - fold, r.top())
                                     << QPointF(r.right() - fold, r.top() + fold)
                                     << QPointF(r.right(), r.top() + fold));
}

}  // namespace

QIcon printerIcon()
{
    return drawnIcon([](QPainter& p) {
        // The sheet goes first so that the printer's body, starting at y 5.5, hides its lower edge
        // and the paper seems to come out of the slot.
        drawPage(p, QRectF(4.5, 0.5, 7, 6));
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(180, 180, 190));
        p.drawRoundedRect(QRectF(0.5, 5.5, 15, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 10.5, 9, 5));
        p.setPen(QPen(QColor(40, 160, 40), 1.5));
        p.drawPoint(QPointF(13, 8));
    });
}

QIcon previewIcon()
{
    return drawnIcon([](QPainter& p) {
        // Edges on half coordinates make a pen 1 wide fill whole pixels: the line at 0.5 covers 0
        // to 1 instead of blurring over two.
        drawPage(p, QRectF(0.5, 0.5, 10, 13));
        p.setPen(QPen(QColor(30, 70, 150), 1.5));
        // An alpha of 200 out of 255 lets the page show faintly through the lens.
        p.setBrush(QColor(200, 225, 255, 200));
        p.drawEllipse(QPointF(9.5, 8.5), 3.5, 3.5);
        p.setPen(QPen(QColor(110, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.2, 11.2), QPointF(15, 14.5));
    });
}

QIcon stackedPagesIcon()
{
    return drawnIcon([](QPainter& p) {
        // Painted from back to front; the last page, at the lower left, is the one seen whole.
        drawPage(p, QRectF(5.5, 0.5, 9, 11));
        drawPage(p, QRectF(3.0, 2.5, 9, 11));
        drawPage(p, QRectF(0.5, 4.5, 9, 11));
    });
}

QIcon parcelFileIcon()
{
    return drawnIcon([](QPainter& p) {
        drawPage(p, QRectF(1.5, 0.5, 12, 15));
        QPolygonF parcel;
        parcel << QPointF(4, 6) << QPointF(10, 5) << QPointF(11, 12) << QPointF(5, 13);
        p.setPen(QPen(QColor(180, 40, 30), 1.2));
        p.setBrush(QColor(250, 200, 120));
        p.drawPolygon(parcel);
    });
}

QIcon areaIcon()
{
    return drawnIcon([](QPainter& p) {
        QPolygonF parcel;
        parcel << QPointF(1.5, 4.5) << QPointF(10.5, 1.5) << QPointF(14.5, 9.5)
               << QPointF(8.5, 14.5) << QPointF(2.5, 12.5);
        p.setPen(QPen(QColor(30, 90, 40), 1.2));
        // The pattern brush paints only the diagonal lines, so the button shows between them.
        p.setBrush(QBrush(QColor(90, 170, 90), Qt::BDiagPattern));
        p.drawPolygon(parcel);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 90, 40), 1.5));
        for (const QPointF& vertex : parcel)
            p.drawPoint(vertex);
    });
}

}  // namespace linderia
