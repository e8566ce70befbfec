/*
 * Draws the layer beneath a preview's parcels: neighbour outlines first, then fault marks over
 * them. The factories wrap this drawing in a callable that dibujaTodos runs after clearing the
 * picture and before its own polygons, passing the parcels' placement. The callables keep only the
 * addresses of the map and marks, so each drawing reads their current contents.
 */
#include "preview/NeighbourLayer.h"

#include <algorithm>
#include <cmath>

namespace linderia {

void drawNeighbours(Surface& picture, const Placement& placement, const geom::NeighbourMap& map)
{
    const int width = picture.width();
    const int height = picture.height();
    picture.setPenWidth(1);
    picture.setPenColor(kNeighbourColour);
    for (const geom::MapParcel& parcel : map.parcels) {
        // y grows downwards on the picture: the box's top-left pixel is (minX, maxY).
        const Pixel topLeft = placePoint(placement, parcel.minX, parcel.maxY);
        const Pixel bottomRight = placePoint(placement, parcel.maxX, parcel.minY);
        // Skips a parcel only when its box lies wholly outside: on a 390-pixel width, one ending
        // at x = -1 or starting at 390 goes, one ending at 0 stays.
        if (bottomRight.x < 0 || topLeft.x >= width || bottomRight.y < 0 || topLeft.y >= height)
            continue;
        for (const auto& surface : parcel.surfaces) {
            for (const auto& ring : surface) {
                for (std::size_t i = 0; i < ring.size(); ++i) {
                    const Pixel p = placePoint(placement, ring[i].x, ring[i].y);
                    if (i == 0)
                        picture.moveTo(p.x, p.y);
                    else
                        picture.lineTo(p.x, p.y);
                }
            }
        }
    }
}

void drawFaultMarks(Surface& picture, const Placement& placement,
                    const std::vector<FaultMark>& marks)
{
    constexpr int kRadius = 7;
    constexpr int kSides = 16;
    for (const FaultMark& mark : marks) {
        const Pixel centre = placePoint(placement, mark.x, mark.y);
        picture.setPenColor(mark.overlap ? kOverlapColour : kGapColour);
        picture.setPenWidth(2);
        // Runs to kSides inclusive: the 17th point, a full turn, rounds onto the first and closes
        // the ring. At i = 2 (45 degrees) both offsets are 4.95, rounded to 5.
        for (int i = 0; i <= kSides; ++i) {
            const double angle = 2 * 3.14159265358979323846 * i / kSides;
            const int x = centre.x + static_cast<int>(std::lround(kRadius * std::cos(angle)));
            const int y = centre.y + static_cast<int>(std::lround(kRadius * std::sin(angle)));
            if (i == 0)
                picture.moveTo(x, y);
            else
                picture.lineTo(x, y);
        }
        // The width is set again for each mark, since this dot leaves the pen at 3.
        picture.setPenWidth(3);
        picture.moveTo(centre.x, centre.y);
        picture.lineTo(centre.x, centre.y);
    }
    picture.setPenWidth(1);
}

Underlay neighbourUnderlay(const geom::NeighbourMap* map, const std::vector<FaultMark>& marks)
{
    return [map, &marks](Surface& picture, const Placement& placement) {
        if (map)
            drawNeighbours(picture, placement, *map);
        drawFaultMarks(picture, placement, marks);
    };
}

Underlay neighbourUnderlay(const geom::NeighbourMap* map)
{
    // The empty function tests false, so dibujaTodos skips the call.
    if (!map)
        return {};
    return [map](Surface& picture, const Placement& placement) {
        drawNeighbours(picture, placement, *map);
    };
}

}  // namespace linderia
