#pragma once

#include <cstdint>
#include <functional>

#include "check/NeighbourMap.h"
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
void drawNeighbours(Surface& picture, const Placement& placement, const check::NeighbourMap& map);

// The underlay that draws `map`'s neighbours; an empty one (nothing drawn) without a map. The
// map must outlive it.
Underlay neighbourUnderlay(const check::NeighbourMap* map);

}  // namespace linderia
