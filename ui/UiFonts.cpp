/*
 * Builds the windows' fonts from ordered family lists through one shared helper.
 */
#include "ui/UiFonts.h"

#include <QStringList>

namespace linderia {

namespace {

QFont pixelFont(const QStringList& families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont tahomaFont(int pixelSize)
{
    return pixelFont({"Liberation Sans", "Arial", "Tahoma"}, pixelSize, false);
}

QFont verdanaFont(int pixelSize, bool bold)
{
    return pixelFont({"DejaVu Sans", "Verdana"}, pixelSize, bold);
}

QFont arialFont(int pixelSize)
{
    return pixelFont({"Liberation Sans", "Arial"}, pixelSize, false);
}

}  // namespace linderia
