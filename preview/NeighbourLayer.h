#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "geom/MapParcels.h"
#include "preview/Placement.h"
#include "preview/Surface.h"

namespace linderia {

// The colour of the neighbours' outlines, 0x00BBGGRR: light grey (200, 200, 200).
inline constexpr std::uint32_t kNeighbourColour = 0xC8C8C8;

// What a preview draws on the fresh picture before its parcels, with the placement of the
// parcels; the preview then sets its own pen again.
using Underlay = std::function<void(Surface& picture, const Placement& placement)>;

// Draws every ring of the map's parcels whose box meets the picture, one pixel wide in
// kNeighbourColour, without labels. The picture's placement is that of the parcels drawn over
// them, so the neighbours never move the parcels. Never fails.
void drawNeighbours(Surface& picture, const Placement& placement, const geom::NeighbourMap& map);

// The colours of the places the check found at fault, 0x00BBGGRR: an overlap red (220, 0, 0), a
// strip left between parcels orange (255, 140, 0).
inline constexpr std::uint32_t kOverlapColour = 0x0000DC;
inline constexpr std::uint32_t kGapColour = 0x008CFF;

// A place the check found at fault, in world coordinates.
struct FaultMark {
    double x = 0;
    double y = 0;
    bool overlap = true;  // an overlap; else a strip left between parcels
};

// Draws each mark as a ring of 7 pixels' radius, 2 pixels wide, in its colour, with a dot at its
// centre. Never fails.
void drawFaultMarks(Surface& picture, const Placement& placement,
                    const std::vector<FaultMark>& marks);

// The underlay that draws `map`'s neighbours; an empty one (nothing drawn) without a map. The
// map must outlive it.
Underlay neighbourUnderlay(const geom::NeighbourMap* map);

// The underlay that draws `map`'s neighbours (none without a map), then `marks` over them. Both
// must outlive it.
Underlay neighbourUnderlay(const geom::NeighbourMap* map, const std::vector<FaultMark>& marks);

}  // namespace linderia
