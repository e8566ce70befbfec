#include "preview/Placement.h"

#include <cmath>

#include "parcel/Errors.h"
#include "preview/PreviewMessages.h"
#include "preview/Rounding.h"

namespace linderia {

namespace {
// The placement's fixed numbers: the 350-pixel span, its middle and the 20-pixel margin. Only
// S follows the picture's width.
constexpr double kSpan = 350.0;
constexpr int kMiddle = 175;
constexpr int kMargin = 20;
}  // namespace

void extendBox(BoundingBox& box, double x, double y)
{
    if (x > box.maxX)
        box.maxX = x;
    if (y > box.maxY)
        box.maxY = y;
    if (x < box.minX)
        box.minX = x;
    if (y < box.minY)
        box.minY = y;
}

// A point that changes an extreme is strictly beyond it, so `other`'s extremes, the first of
// their values among its points, change the box exactly when one of those points would.
void extendBox(BoundingBox& box, const BoundingBox& other)
{
    if (other.maxX > box.maxX)
        box.maxX = other.maxX;
    if (other.maxY > box.maxY)
        box.maxY = other.maxY;
    if (other.minX < box.minX)
        box.minX = other.minX;
    if (other.minY < box.minY)
        box.minY = other.minY;
}

std::optional<Placement> placePreview(const BoundingBox& box, int width)
{
    const double w = box.maxX - box.minX;
    const double h = box.maxY - box.minY;
    Placement p;
    p.minX = box.minX;
    p.minY = box.minY;
    p.S = width - 40.0;
    p.E = h > w ? h : w;
    if (p.E == 0.0)
        return std::nullopt;
    const double midX = (box.maxX + box.minX) / 2.0;
    const double midY = (box.maxY + box.minY) / 2.0;
    if (!std::isfinite(p.E * p.S) || !std::isfinite(midX) || !std::isfinite(midY))
        throw PlatformError(msg::kCoordinatesTooLarge);

    const double cxf = (midX - box.minX) * p.S / p.E;
    const double cyf = kSpan - (midY - box.minY) * p.S / p.E;
    const int RX = toPixel(cxf);
    const int RY = toPixel((midY - box.minY) * p.S / p.E);
    const int cx = RX - kMargin;
    const int cy = static_cast<int>(kSpan) - RY - kMargin;
    p.offX = kMiddle - cx;
    p.offY = kMiddle - cy;
    // The rounding applies to the sum, so an exact half lands on the even pixel.
    p.centreX = toPixel(p.offX + cxf);
    p.centreY = toPixel(p.offY + cyf);
    return p;
}

Pixel placePoint(const Placement& placement, double x, double y)
{
    const double fx = (x - placement.minX) * placement.S / placement.E;
    const double fy = kSpan - (y - placement.minY) * placement.S / placement.E;
    return {toPixel(fx) + placement.offX, toPixel(fy) + placement.offY};
}

}  // namespace linderia
