/*
 * Renders a window to a pixmap, then paints it enlarged on the printer's page.
 */
#include "ui/WindowPrint.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "parcel/Errors.h"

namespace linderia {

void printWindowImage(QWidget& window, QPrinter& printer)
{
    const QPixmap image = window.grab();
    QPainter painter;
    if (!painter.begin(&printer))
        throw PlatformError("No se ha podido iniciar la impresión en la impresora elegida.");
    // With 96 dpi on screen and 600 on the printer the factor is 6.25: 800 units become 5000.
    const qreal scaleX = qreal(printer.logicalDpiX()) / qreal(window.logicalDpiX());
    const qreal scaleY = qreal(printer.logicalDpiY()) / qreal(window.logicalDpiY());
    // Logical size, since on a high-density screen the pixmap holds more pixels than the window's
    // units.
    const QSizeF onScreen = image.deviceIndependentSize();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(0, 0, onScreen.width() * scaleX, onScreen.height() * scaleY), image,
                       QRectF(image.rect()));
    painter.end();
}

}  // namespace linderia
