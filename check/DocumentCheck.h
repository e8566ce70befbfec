#pragma once

#include <vector>

#include "check/CheckedDocument.h"
#include "check/Finding.h"

namespace linderia::check {

// Checks what concerns a whole file: one root element, gml:FeatureCollection of GML 3.2, every
// prefix declared, Cadastral Parcels 4.0 (3.0 is no longer accepted), xlink declared on the
// root, at least one parcel. Adds an Error for each problem.
void checkDocument(const CheckedDocument& document, std::vector<Finding>& findings);

}  // namespace linderia::check
