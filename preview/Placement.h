#pragma once

#include <optional>

#include "geom/Position.h"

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
// box fits inside the picture's margins and its centre lands in the middle. On the designed
// 390 × 390 picture the margins are 20 pixels and the box's larger extent spans the 350 between
// them; a larger picture keeps those proportions (margins of 20 pixels per 390 of its shorter
// side), a smaller one keeps the 20 pixels. On a square picture the larger extent is the one that
// spans; on an oblong one, whichever fills its side first.
struct Placement {
    double minX = 0;
    double minY = 0;
    double S = 0;  // the pixels the spanning extent spans
    double E = 0;  // the spanning extent in metres
    int offX = 0;
    int offY = 0;
    int centreX = 0;  // pixel of the box's centre (ECentroX)
    int centreY = 0;  // ECentroY
    int width = 0;    // the picture's size in pixels
    int height = 0;
    int margin = 0;     // the pixels kept free on every side
    double flip = 0.0;  // the pixel row, before offY, of the box's bottom edge (minY)
};

struct Pixel {
    int x = 0;
    int y = 0;
};

// A point of the world the preview draws, in the file's metres.
using WorldPoint = geom::Position;

// Places `box` on a picture of `width` × `height` pixels. nullopt when the box has no extent (all
// its points coincide). Throws PlatformError when the coordinates are too large for the
// arithmetic (an extent or a sum past the double range), which would otherwise give no drawing.
std::optional<Placement> placePreview(const BoundingBox& box, int width, int height);

// placePreview on a square picture `width` pixels across.
std::optional<Placement> placePreview(const BoundingBox& box, int width);

// The pixel of the world point (x, y).
Pixel placePoint(const Placement& placement, double x, double y);

// The world point shown at pixel (x, y): placePoint's inverse, without its rounding.
WorldPoint worldAt(const Placement& placement, double x, double y);

// The metres one pixel of the placement stands for.
double metresPerPixel(const Placement& placement);

}  // namespace linderia
