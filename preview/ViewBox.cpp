/*
 * Works out the world boxes for zooming and dragging: both functions find the new centre in metres
 * and leave viewAround to spread the area inside the margins around it.
 */
#include "preview/ViewBox.h"

#include <algorithm>

namespace linderia {

BoundingBox viewAround(const Placement& placement, WorldPoint centre, double metresPerPixel)
{
    const double halfX = (placement.width - 2.0 * placement.margin) / 2.0 * metresPerPixel;
    const double halfY = (placement.height - 2.0 * placement.margin) / 2.0 * metresPerPixel;
    return {centre.x - halfX, centre.x + halfX, centre.y - halfY, centre.y + halfY};
}

BoundingBox zoomedView(const Placement& placement, Pixel pixel, double factor, double finest,
                       double coarsest)
{
    const WorldPoint under = worldAt(placement, pixel.x, pixel.y);
    // The offsets below use the clamped scale, so the point under the pointer stays put even at a
    // limit. At 0.5 metres per pixel, a pixel 40 right of the middle puts the centre 20 metres to
    // its left.
    const double scale = std::clamp(metresPerPixel(placement) / factor, finest, coarsest);
    // The centre of the box lands on the middle pixel; y grows downwards on the picture and
    // upwards in the world.
    const int dx = pixel.x - placement.width / 2;
    const int dy = pixel.y - placement.height / 2;
    return viewAround(placement, {under.x - dx * scale, under.y + dy * scale}, scale);
}

BoundingBox pannedView(const Placement& placement, Pixel moved)
{
    const double scale = metresPerPixel(placement);
    const WorldPoint middle = worldAt(placement, placement.width / 2, placement.height / 2);
    return viewAround(placement, {middle.x - moved.x * scale, middle.y + moved.y * scale}, scale);
}

}  // namespace linderia
