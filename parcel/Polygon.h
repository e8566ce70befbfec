#pragma once

#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The unsigned shoelace area of the ring MX/MY (the last vertex joined to the first), computed
// on the coordinates relative to the first vertex with exact cross products and compensated
// sums: the area of the coordinates as converted, to within a few units of its last digit.
// Throws PlatformError when a line is not a number (the first failing one in use order), or
// platform::kOverflow when the area is past the double range.
double CalculaArea(const ParcelEntry& entry, const NumberSettings& settings);

struct Centroid {
    double x = 0;
    double y = 0;
};

// The area centroid of the ring, unsigned (|Sx / 6A|, |Sy / 6A|), computed as the area is.
// Throws PlatformError when a line is not a number, platform::kDivisionByZero when the area is 0,
// or platform::kInvalidOperation when the area and the sum are both 0.
Centroid CalculaCentroide(const ParcelEntry& entry, const NumberSettings& settings);

}  // namespace linderia
