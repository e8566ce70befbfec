/*
 * Outlines a map's parcels beneath a preview, placed by the preview's own scale and offsets.
 * dibujaTodos runs the underlay once the picture is cleared and before its polygons.
 */
#include "preview/NeighbourLayer.h"

#include <algorithm>

namespace linderia {

void drawNeighbours(Surface& picture, const Placement& placement, const check::NeighbourMap& map)
{
    const int size = picture.width();
    picture.setPenWidth(1);
    picture.setPenColor(kNeighbourColour);
    for (const check::MapParcel& parcel : map.parcels) {
        // y grows downwards on the picture: the box's top-left pixel is (minX, maxY).
        const Pixel topLeft = placePoint(placement, parcel.minX, parcel.maxY);
        const Pixel bottomRight = placePoint(placement, parcel.maxX, parcel.minY);
        // Only boxes wholly outside are skipped: with size 400, a left edge at pixel 400 is out, a
        // right edge at 0 still draws.
        if (bottomRight.x < 0 || topLeft.x >= size || bottomRight.y < 0 || topLeft.y >= size)
            continue;
        for (const auto& surface : parcel.surfaces) {
            for (const auto& ring : surface) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const Pixel p = placePoint(placement, ring[i].x, ring[i].y);
                    // Moving to the first point keeps a ring from being joined to the previous
                    // one.
                    if (i == 0)
                        picture.moveTo(p.x, p.y);
                    else
                        picture.lineTo(p.x, p.y);
                }
            }
        }
    }
}

Underlay neighbourUnderlay(const check::NeighbourMap* map)
{
    if (!map)
        return {};
    // Only the pointer is captured, so each call draws the map as it stands then.
    return [map](Surface& picture, const Placement& placement) {
        drawNeighbours(picture, placement, *map);
    };
}

}  // namespace linderia
