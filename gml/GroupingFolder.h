#pragma once

#include <string>
#include <vector>

namespace linderia {

// The paths of the grouping list's bare names: each name is looked for in the folder of the
// file last chosen in "Cargar GMLs" (`lastChosenFile`, the first file of that choice), whatever
// folder it was added from. With no choice made yet the names stay bare. Never fails.
std::vector<std::string> resolveInLastFolder(const std::vector<std::string>& names,
                                             const std::string& lastChosenFile);

}  // namespace linderia
