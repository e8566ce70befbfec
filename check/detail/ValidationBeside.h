#pragma once

// The size from which checkGml validates beside the parse, given: for comparing the check on one
// thread with the check on two on the same files (the tests and the benchmarks of the split).

#include <cstddef>
#include <vector>

#include "check/GmlCheck.h"

namespace linderia::check {

// checkGml with the schema validation on a thread of its own once the files reach `besideFrom`
// bytes together (checkGml: parallel::kValidationBesideFrom), on the caller's thread below.
std::vector<Finding> checkGmlBesideFrom(const std::vector<GmlSource>& sources,
                                        const NeighbourOptions& neighbours, std::size_t besideFrom);

}  // namespace linderia::check
