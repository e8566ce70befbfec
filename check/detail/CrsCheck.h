#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// The EPSG code an srsName names: "http://www.opengis.net/def/crs/EPSG/0/25830",
// "urn:ogc:def:crs:EPSG::25830" and "EPSG:25830" all give "25830"; nullopt for any other form.
std::optional<std::string> epsgCodeOf(std::string_view srsName);

// Checks every srsName of the documents taken together: a code the cadastre accepts (25829,
// 25830, 25831, 32628) and the same code everywhere. Adds, once per parcel (or file) and value,
// an Error for a value refused and for a code other than the first one met.
void checkCrs(const std::vector<const CheckedDocument*>& documents, std::vector<Finding>& findings);

}  // namespace linderia::check
