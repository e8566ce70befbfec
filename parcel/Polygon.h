#pragma once

#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The unsigned shoelace area of the ring MX/MY (the last vertex joined to the first), with each
// term formed in 80-bit extended precision and the sums stored as doubles after each term.
// Throws PlatformError when a line is not a number (the first failing one in use order).
double CalculaArea(const ParcelEntry& entry, const NumberSettings& settings);

struct Centroid {
    double x = 0;
    double y = 0;
};

// The area centroid of the ring, |Sx / 6A| and |Sy / 6A|. Throws PlatformError when a line is
// not a number, platform::kDivisionByZero when the area is 0, or platform::kInvalidOperation
// when the area and the sum are both 0.
Centroid CalculaCentroide(const ParcelEntry& entry, const NumberSettings& settings);

}  // namespace linderia
