#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geom/Position.h"
#include "parcel/Result.h"

namespace linderia {

// The positions of a ring read from its coordinate text.
struct RingValues {
    std::vector<geom::Position> points;
    std::string finestValue;  // the first value with more than two decimals, as written
    int finestVertex = 0;     // its vertex, when there is one
};

// Why a ring's coordinate text cannot be read.
struct RingProblem {
    std::string text;           // what is wrong, to follow "El anillo ..."
    std::optional<int> vertex;  // the vertex at fault, when one is
};

using RingReading = Result<RingValues, RingProblem>;

// Reads "X Y X Y ..." with any XML blanks between the values. Each value must be a finite
// decimal number with "." as separator and their count must be even; otherwise the problem says
// which value or why.
RingReading readRingValues(std::string_view text);

}  // namespace linderia
