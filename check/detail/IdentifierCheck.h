#pragma once

#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// Checks a parcel's cp:inspireId: a base:Identifier with localId and namespace, the namespace
// ES.SDGC.CP or ES.LOCAL.CP, a reference of letters, digits, "-" and "_" (14 characters for a
// cadastral one), and a parcel gml:id equal to namespace + "." + localId. Adds an Error for each
// problem. Returns "namespace.localId" when both are present, to find repeated references.
std::optional<std::string> checkIdentifier(const CheckedDocument& document, pugi::xml_node parcel,
                                           const Subject& subject, std::vector<Finding>& findings);

}  // namespace linderia::check
