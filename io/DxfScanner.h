#pragma once

#include "io/LineSource.h"
#include "io/PackedLines.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// What reading a drawing's hatch came to.
enum class HatchStatus {
    Found,    // the boundary's vertices are in x and y
    NoHatch,  // the drawing has no HATCH entity outside block definitions
    Damaged,  // the hatch's boundary data are cut short or do not add up
    NotFlat,  // the hatch lies in a plane other than the drawing's XY plane (extrusion not 0,0,1)
    Curved,   // the chosen boundary has arcs, elliptic arcs, splines or bulged segments
};

// The X and Y texts of a hatch boundary's vertices in order, each rounded to 4 decimals; both
// empty unless the status is Found.
struct DxfCoordinates {
    HatchStatus status = HatchStatus::NoHatch;
    Lines x;
    Lines y;
};

// Reads an ASCII drawing as group-code / value pairs (a code line, blanks around the number
// allowed, then its value line) up to its first HATCH entity outside the BLOCKS section, whose
// coordinates are relative to a block and not the drawing's. From that entity alone, up to the
// next code 0, takes the vertices of the first boundary path flagged external (bit 0 of code
// 92), or of the first path when none is: a polyline path gives its vertices (codes 10/20), a
// path of edges the start point of each line edge. A vertex value that is not a number (as
// isNumberText reads it, blanks inside such as "440 123.5" included) damages the hatch. The
// hatch's elevation point, its seed points and every other entity are never read as vertices. A
// code line that is not a whole number ends the reading as the end of the lines does. Throws
// PlatformError when the source fails to read.
DxfCoordinates scanDxfHatch(LineSource& source);

// The same texts as scanDxfHatch finds, left packed: for callers that only pass them on.
struct DxfHatchTexts {
    HatchStatus status = HatchStatus::NoHatch;
    PackedLines x;
    PackedLines y;
};

// scanDxfHatch without the lists of strings; fails as it does.
DxfHatchTexts scanDxfHatchTexts(LineSource& source);

}  // namespace linderia
