#pragma once

#include <vector>

#include "check/Finding.h"
#include "check/Geos.h"
#include "check/ShapeCheck.h"

namespace linderia::check {

// Overlaps up to this area (square metres) are rounding between neighbours, not a conflict.
inline constexpr double kOverlapTolerance = 0.01;

// Checks the parcels taken together: no two may overlap by more than kOverlapTolerance. The
// candidate pairs come from a GEOS STRtree of the shapes, so the cost grows with the parcels and
// their neighbours, not with every pair. Adds an Error on the later parcel of each overlapping
// pair naming the other and the area, at a point inside the overlap; a Warning when GEOS cannot
// compute an intersection.
void checkOverlaps(const Geos& geos, const std::vector<ParcelShape>& shapes,
                   std::vector<Finding>& findings);

}  // namespace linderia::check
