#pragma once

#include <vector>

#include "check/Finding.h"
#include "check/detail/ShapeCheck.h"
#include "geom/Geometry.h"

namespace linderia::check {

// Checks the parcels taken together: no two may overlap by more than geom::kOverlapTolerance. The
// candidate pairs come from a GEOS STRtree of the shapes, so the cost grows with the parcels and
// their neighbours, not with every pair. Adds an Error on the later parcel of each overlapping
// pair naming the other and the area, at a point inside the overlap; a Warning when GEOS cannot
// compute an intersection.
void checkOverlaps(const geom::Geos& geos, const std::vector<ParcelShape>& shapes,
                   std::vector<Finding>& findings);

}  // namespace linderia::check
