#pragma once

// A municipality's map read from its text, as readNeighbourMap reads it from a file: for the
// tests, which write maps of their own.

#include <string>

#include "check/NeighbourMap.h"

namespace linderia::check {

// As readNeighbourMap, for a map's text.
NeighbourMap parseNeighbourMap(std::string text, const std::string& name);

}  // namespace linderia::check
