#pragma once

#include <optional>
#include <string>
#include <vector>

#include "parcel/Result.h"

namespace linderia::geom {

// One vertex as a file wrote it: the texts are what is written back, the values what is
// computed with.
struct VertexText {
    std::string x;
    std::string y;
    double xValue = 0;
    double yValue = 0;
};

// A ring's positions in file order; a closed ring repeats its first position at the end.
using RingTexts = std::vector<VertexText>;

// One surface: its exterior ring, then its holes.
struct SurfaceTexts {
    std::vector<RingTexts> rings;
};

// A parcel taking part in a union: the name messages call it by, and its surfaces.
struct UnionPart {
    std::string nombre;
    std::vector<SurfaceTexts> surfaces;
};

// Vertices closer than this (metres) are one vertex, and a vertex this close to another
// parcel's edge lies on it: the cadastre keeps centimetres, so a millimetre only joins what was
// meant to be the same point.
inline constexpr double kSnapTolerance = 0.001;

// Why parcels do not unite: what is wrong, and what kind of wrong, for the front end to say what
// the user can do about it.
struct UnionProblem {
    std::string text;              // a Spanish sentence naming the parcels
    bool separateParcels = false;  // the parcels are sound but do not make one parcel
    bool invalidContour = false;   // a parcel's contour is not a valid polygon (its file is wrong)
};

// The outcome of uniting parcels: one surface, or why there is none.
using SurfaceUnion = Result<SurfaceTexts, UnionProblem>;

// Unites the surfaces of `parts` into one surface, as the cadastre wants a parcel: one closed
// exterior ring counter-clockwise, holes clockwise, every position written with the texts of an
// input vertex (the first parcel's first vertex first, when it is on the boundary). Vertices
// within kSnapTolerance of an earlier one become that one, and a vertex within it of
// another parcel's edge is added to that edge, so neighbours whose common boundary differs by
// rounding or by an extra vertex on one side (a T-junction) still unite. Holes of 0.01 m² or
// less are the slivers such boundaries leave, not courtyards, and are left out.
// Fails when a ring cannot be drawn (fewer than four positions, open, or a polygon GEOS finds
// invalid: `invalidContour`), when two parcels overlap by more than 0.01 m² or the union falls
// in several pieces (`separateParcels` for these two), and when the boundaries cross where
// neither has a vertex, which no written coordinate could express. Throws PlatformError when
// GEOS cannot start or fails.
SurfaceUnion uneSuperficies(const std::vector<UnionPart>& parts);

}  // namespace linderia::geom
