#include "cli/LeaveToExit.h"

#include <vector>

namespace linderia::cli {

void keepToExit(std::shared_ptr<void> built)
{
    // Reachable from here to the end, so no leak checker counts it.
    static auto* const kept = new std::vector<std::shared_ptr<void>>;
    kept->push_back(std::move(built));
}

}  // namespace linderia::cli
