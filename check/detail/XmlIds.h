#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// Why `value` cannot be an XML ID (a name without colon, not starting with a digit, "-" or
// "."), as words to follow "no es un identificador XML válido: "; empty when it can.
std::string xmlIdProblem(std::string_view value);

// Checks the gml:id of the documents taken together: present on each parcel and on each of its
// GML geometries, a valid XML ID, never used twice. Adds an Error for each missing or invalid
// one and, for each parcel (or file) that reuses identifiers, one Error listing them.
void checkXmlIds(const std::vector<const CheckedDocument*>& documents,
                 std::vector<Finding>& findings);

}  // namespace linderia::check
