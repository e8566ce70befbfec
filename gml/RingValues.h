#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geom/Position.h"

namespace linderia {

// The positions of a ring read from its coordinate text, or why they cannot be read.
struct RingValues {
    std::vector<geom::Position> points;
    std::string problem;  // what is wrong, to follow "El anillo ..."; empty when read
    std::optional<int> problemVertex;
    std::string finestValue;  // the first value with more than two decimals, as written
    int finestVertex = 0;     // its vertex, when there is one
};

// Reads "X Y X Y ..." with any XML blanks between the values. Each value must be a finite
// decimal number with "." as separator and their count must be even; otherwise `problem` says
// which value or why, and `points` is empty.
RingValues readRingValues(std::string_view text);

}  // namespace linderia
