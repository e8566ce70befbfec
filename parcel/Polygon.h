#pragma once

#include <string>

#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The unsigned shoelace area of the ring MX/MY (the last vertex joined to the first), computed
// on the coordinates relative to the first vertex with exact cross products and compensated
// sums: the area of the coordinates as converted, to within a few units of its last digit.
// Throws PlatformError when a line is not a number (the first failing one in use order), or
// platform::kOverflow when the area is past the double range.
double CalculaArea(const ParcelEntry& entry, const NumberSettings& settings);

// The text of an area from CalculaArea as "Cal. Área" shows it: the general number format, its
// digits cut to those the computation holds (10^-6 m², a part in 10^12 above 10^6 m²; below
// that the conversion of the coordinates to binary leaves its traces) and then rounded to 4
// decimals by redondeaCadena. So the exact 20.49945 m² of a parcel, computed as 20.4994500010531,
// gives 20.4994 as its text does; an area past the general format's plain range is rounded by
// its value (7.6E-7 gives 0.0000).
std::string formatArea(double area, const NumberSettings& settings);

struct Centroid {
    double x = 0;
    double y = 0;
};

// The area centroid of the ring, unsigned (|Sx / 6A|, |Sy / 6A|), computed as the area is.
// Throws PlatformError when a line is not a number, platform::kDivisionByZero when the area is 0,
// or platform::kInvalidOperation when the area and the sum are both 0.
Centroid CalculaCentroide(const ParcelEntry& entry, const NumberSettings& settings);

}  // namespace linderia
