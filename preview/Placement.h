#pragma once

#include <optional>

namespace linderia {

// The world box of a drawing as the previews gather it: the maxima start at 0.0 and the minima
// at 99999999.0, so a box that saw no point keeps those values (and a negative extent).
struct BoundingBox {
    double minX = 99999999.0;
    double maxX = 0.0;
    double minY = 99999999.0;
    double maxY = 0.0;
};

// Widens the box to take in the world point (x, y).
void extendBox(BoundingBox& box, double x, double y);

// Widens the box to take in the points `other` took in, after its own: the box one pass over
// both sets of points, in that order, gives.
void extendBox(BoundingBox& box, const BoundingBox& other);

// The preview placement: world coordinates (UTM metres, y up) to pixels (y down), scaled so the
// box's larger extent spans S = width − 40 pixels and its centre lands in the middle.
struct Placement {
    double minX = 0;
    double minY = 0;
    double S = 0;  // the pixels the larger extent spans
    double E = 0;  // the larger extent in metres
    int offX = 0;
    int offY = 0;
    int centreX = 0;  // pixel of the box's centre (ECentroX)
    int centreY = 0;  // ECentroY
};

struct Pixel {
    int x = 0;
    int y = 0;
};

// Places `box` on a picture `width` pixels wide. nullopt when the box has no extent (all its
// points coincide). Throws PlatformError when the coordinates are too large for the arithmetic
// (an extent or a sum past the double range), which would otherwise give no drawing at all.
std::optional<Placement> placePreview(const BoundingBox& box, int width);

// The pixel of the world point (x, y).
Pixel placePoint(const Placement& placement, double x, double y);

}  // namespace linderia
