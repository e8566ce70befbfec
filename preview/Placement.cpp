#include "preview/Placement.h"

#include <algorithm>
#include <cmath>

#include "parcel/Errors.h"
#include "preview/PreviewMessages.h"
#include "preview/Rounding.h"

namespace linderia {

namespace {

// The designed picture: 390 pixels across, with 20-pixel margins.
constexpr int kDesignedSide = 390;
constexpr int kDesignedMargin = 20;

// 20 pixels per 390 of the shorter side, rounded, and never fewer than 20: the margin is where
// the numbers of the outermost vertices are written.
int marginFor(int width, int height)
{
    const int side = std::min(width, height);
    return std::max(kDesignedMargin, (kDesignedMargin * side + kDesignedSide / 2) / kDesignedSide);
}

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

std::optional<Placement> placePreview(const BoundingBox& box, int width, int height)
{
    const double w = box.maxX - box.minX;
    const double h = box.maxY - box.minY;
    Placement p;
    p.minX = box.minX;
    p.minY = box.minY;
    p.width = width;
    p.height = height;
    p.margin = marginFor(width, height);
    const double spanX = width - 2.0 * p.margin;
    const double spanY = height - 2.0 * p.margin;
    // A square picture compares the extents themselves (a tie spans the width), so that no
    // product rounds two different extents into a tie.
    const bool byHeight = spanX == spanY ? h > w : h * spanX > w * spanY;
    p.S = byHeight ? spanY : spanX;
    p.E = byHeight ? h : w;
    if (p.E == 0.0)
        return std::nullopt;
    const double midX = (box.maxX + box.minX) / 2.0;
    const double midY = (box.maxY + box.minY) / 2.0;
    if (!std::isfinite(p.E * p.S) || !std::isfinite(midX) || !std::isfinite(midY))
        throw PlatformError(msg::kCoordinatesTooLarge);

    // The box's centre goes to the middle of the picture: on the designed picture the row of
    // minY is 350, the middle 175 past the margin of 20.
    p.flip = spanY;
    const double cxf = (midX - box.minX) * p.S / p.E;
    const double cyf = p.flip - (midY - box.minY) * p.S / p.E;
    const int RX = toPixel(cxf);
    const int RY = toPixel((midY - box.minY) * p.S / p.E);
    const int cx = RX - p.margin;
    const int cy = static_cast<int>(p.flip) - RY - p.margin;
    p.offX = (width / 2 - p.margin) - cx;
    p.offY = (height / 2 - p.margin) - cy;
    // The rounding applies to the sum, so an exact half lands on the even pixel.
    p.centreX = toPixel(p.offX + cxf);
    p.centreY = toPixel(p.offY + cyf);
    return p;
}

std::optional<Placement> placePreview(const BoundingBox& box, int width)
{
    return placePreview(box, width, width);
}

Pixel placePoint(const Placement& placement, double x, double y)
{
    const double fx = (x - placement.minX) * placement.S / placement.E;
    const double fy = placement.flip - (y - placement.minY) * placement.S / placement.E;
    return {toPixel(fx) + placement.offX, toPixel(fy) + placement.offY};
}

WorldPoint worldAt(const Placement& placement, double x, double y)
{
    const double scale = metresPerPixel(placement);
    return {placement.minX + (x - placement.offX) * scale,
            placement.minY + (placement.flip - (y - placement.offY)) * scale};
}

double metresPerPixel(const Placement& placement)
{
    return placement.E / placement.S;
}

}  // namespace linderia
