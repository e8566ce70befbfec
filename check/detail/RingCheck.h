#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "gml/RingValues.h"

namespace linderia::check {

// Which ring of a parcel a message is about.
struct RingName {
    int surface = 1;  // 1-based
    int surfaceCount = 1;
    int hole = 0;  // 0 for the exterior ring, otherwise 1-based among the holes
};

// "anillo exterior", "anillo interior 2", "anillo exterior del recinto 3": without article, to
// follow "El " or "del ".
std::string ringNameText(const RingName& name);

// The rings of a file whose coordinates have more than two decimals: one Warning per file, not one
// per ring, pointing at the first value met.
class FineCoordinates {
public:
    // Notes a ring whose `value` (as written) at `vertex` has more than two decimals.
    void note(const std::string& ring, const std::string& value, int vertex, const Position& where,
              const Subject& subject);

    // Adds the file's Warning, when some ring was noted, and starts over for the next file.
    void flush(std::vector<Finding>& findings);

private:
    std::optional<Finding> first_;
    std::string ring_;
    std::string value_;
    int rings_ = 0;
};

// Checks a ring's positions as the cadastre does before it draws the ring: readable values, at
// least four positions, closed, not all on one line. Adds an Error for each problem, a Warning
// for a vertex equal to the one before it (the cadastre's own downloads have them), and notes in
// `fine` values with more than two decimals. True when the ring can be drawn: read, four
// positions or more, closed and not on one line.
bool checkRing(const RingReading& ring, const RingName& name, const Subject& subject,
               FineCoordinates& fine, std::vector<Finding>& findings);

}  // namespace linderia::check
