#pragma once

#include <vector>

#include "check/Finding.h"
#include "check/GmlSource.h"
#include "check/SchemaCheck.h"

namespace linderia::check {

// Checks GML files against the rules the cadastre applies on upload, offline, taking them
// together: each file (well-formed, namespaces, root, the Cadastral Parcels 4.0 schema), each
// parcel (order of its elements,
// identifier, rings, validity, one surface, declared area, decimals) and the whole set (gml:id
// and references used once, one reference system, no overlapping parcels). A file that is not
// well-formed XML is reported and left out of the rest. Returns the findings, grouped by file in
// the order of `sources`; empty when nothing is wrong. Throws PlatformError only when GEOS
// cannot start.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources, const CadastralSchema& schema);

// The same against the installed schema set (CadastralSchema::installed); throws PlatformError
// also when there is none.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources);

}  // namespace linderia::check
