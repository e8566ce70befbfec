#pragma once

#include <optional>
#include <vector>

#include "check/Finding.h"
#include "check/detail/ParcelReading.h"
#include "check/detail/RingCheck.h"
#include "geom/Geometry.h"

namespace linderia::check {

// A parcel's boundary as one valid geometry, with its area.
struct ParcelShape {
    Subject subject;
    geom::Geometry geometry;
    double area = 0;
};

// Checks a parcel's surfaces: one surface only (several are "varios recintos"), each ring
// readable and drawable, each surface valid for GEOS (no ring crossing or touching itself, holes
// inside the exterior). Adds an Error for each problem, with the place GEOS names. Returns the
// shape when every surface is valid, nullopt otherwise.
// Values with more than two decimals are noted in `fine`, for one Warning per file.
std::optional<ParcelShape> checkShape(const geom::Geos& geos,
                                      const std::vector<SurfaceSource>& surfaces,
                                      const Subject& subject, FineCoordinates& fine,
                                      std::vector<Finding>& findings);

}  // namespace linderia::check
