#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "check/NeighbourMap.h"
#include "check/detail/ShapeCheck.h"
#include "geom/Geometry.h"

namespace linderia::check {

// A parcel being checked, with its reference ("namespace.localId"; empty when it has none).
struct CheckedParcel {
    std::string reference;
    const ParcelShape* shape = nullptr;
    std::optional<int> line;  // where the parcel starts in its file, for the findings
};

// Compares each parcel with the municipality's map:
// - a parcel whose reference the map holds is the cadastre's parcel redrawn: a Warning gives the
//   area in the map and now and the largest displacement of the boundary (the Hausdorff distance
//   between both boundaries), and that map parcel takes no part in the checks below;
// - each map parcel overlapping a parcel by more than kOverlapTolerance is an Error naming the
//   neighbour's reference and the area, at a point inside the overlap;
// - each strip narrower than `tolerance` and larger than kOverlapTolerance left between a parcel
//   and its neighbours (the map's and the other parcels checked) is a Warning with its area, at
//   a point inside it.
// The map parcels near each parcel come from a GEOS STRtree of the map. Adds a Warning when GEOS
// cannot compare a parcel with a neighbour, and one naming the map's unreadable parcels.
void checkNeighbours(const geom::Geos& geos, const NeighbourMap& map,
                     const std::vector<CheckedParcel>& parcels, double tolerance,
                     std::vector<Finding>& findings);

}  // namespace linderia::check
