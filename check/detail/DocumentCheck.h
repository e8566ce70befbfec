#pragma once

#include <vector>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// Checks what concerns a whole file: gml:FeatureCollection of GML 3.2 as root, every prefix
// declared, Cadastral Parcels 4.0 (3.0 is no longer accepted), xlink declared on the root, at
// least one parcel. Adds an Error for each problem. A download of the cadastre (a WFS 2.0
// FeatureCollection whose parcels sit in member elements) is checked like the others, with a
// Warning that the upload needs the other root.
void checkDocument(const CheckedDocument& document, std::vector<Finding>& findings);

}  // namespace linderia::check
