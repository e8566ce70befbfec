#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

namespace linderia {

// Draws the program's logo, a surveyed parcel outline with its corner marks, scaled into `area`.
void drawLogo(QPainter& painter, const QRectF& area);

// The logo as a square picture of `size` pixels, for window icons.
QPixmap logoPixmap(int size);

// The logo in the main window's heading (Image1); a double-click opens the about box.
class LogoImage : public QWidget {
    Q_OBJECT
public:
    explicit LogoImage(QWidget* parent = nullptr);

signals:
    // The user double-clicked the logo.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace linderia
