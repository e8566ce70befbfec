#pragma once

#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// Checks a parcel's cp:areaValue: a number, in "m2", equal to `polygonArea` rounded to the
// square metre. Adds an Error when it is not a number, has another unit or differs, and a
// Warning when it has decimals (the cadastre compares whole square metres). Without a polygon
// area (the boundary could not be drawn) only the value itself is checked. A parcel without
// cp:areaValue gets no finding here: the order of its elements is checked elsewhere.
void checkArea(const CheckedDocument& document, pugi::xml_node parcel,
               std::optional<double> polygonArea, const Subject& subject,
               std::vector<Finding>& findings);

}  // namespace linderia::check
