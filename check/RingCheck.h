#pragma once

#include <string>
#include <vector>

#include "check/Finding.h"
#include "check/RingValues.h"

namespace linderia::check {

// Which ring of a parcel a message is about.
struct RingName {
    int surface = 1;       // 1-based
    int surfaceCount = 1;
    int hole = 0;          // 0 for the exterior ring, otherwise 1-based among the holes
};

// "anillo exterior", "anillo interior 2", "anillo exterior del recinto 3": without article, to
// follow "El " or "del ".
std::string ringNameText(const RingName& name);

// Checks a ring's positions as the cadastre does before it draws the ring: readable values, at
// least four positions, closed, no vertex equal to the one before it, not all on one line. Adds
// an Error for each problem and a Warning for values with more than two decimals. True when the
// ring can be drawn: read, four positions or more, closed and not on one line.
bool checkRing(const RingValues& ring, const RingName& name, const Subject& subject,
               std::vector<Finding>& findings);

}  // namespace linderia::check
