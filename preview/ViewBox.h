#pragma once

#include "preview/Placement.h"

namespace linderia {

// The world box a preview places to show its picture centred on `centre` at `metresPerPixel`:
// the picture's size between its margins, in metres. Placed on that picture, `centre` lands on
// its middle pixel and the scale is `metresPerPixel` up to the rounding of the spans.
BoundingBox viewAround(const Placement& placement, WorldPoint centre, double metresPerPixel);

// The view after zooming the picture of `placement` by `factor` (above 1 in, below 1 out) about
// `pixel`, so that the world point under it stays under it. The scale is kept between `finest`
// and `coarsest` metres per pixel.
BoundingBox zoomedView(const Placement& placement, Pixel pixel, double factor, double finest,
                       double coarsest);

// The view after dragging the picture of `placement` by `moved` pixels: the drawing follows the
// pointer, at the same scale.
BoundingBox pannedView(const Placement& placement, Pixel moved);

}  // namespace linderia
