#pragma once

#include <string_view>

#include "io/LineSource.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The X and Y texts a DXF drawing's hatch gives, in file order, each rounded to 4 decimals.
struct DxfCoordinates {
    Lines x;
    Lines y;
};

// True when `line` starts the scan: its first "HATCH" begins within its first four characters.
bool startsHatch(std::string_view line);

// Reads lines up to the first that starts the scan, then collects every value of 7 or more
// characters that follows a "10" (to x) or "20" (to y) code line, up to the first line holding
// "ENDSEC" or the end of the lines. Code and value lines are read with their blanks removed; the
// look-ahead lines taken after a vertex count of 10 or 20 keep them. Nothing is collected when
// no line starts the scan. Throws PlatformError when the source fails to read.
DxfCoordinates scanDxfHatch(LineSource& source);

}  // namespace linderia
