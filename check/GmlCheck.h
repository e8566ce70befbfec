#pragma once

#include <vector>

#include "check/Finding.h"
#include "check/GmlSource.h"
#include "check/NeighbourMap.h"
#include "check/detail/SchemaCheck.h"

namespace linderia::check {

// Checks GML files against the rules the cadastre applies on upload, offline, taking them
// together: each file (well-formed, namespaces, root, the Cadastral Parcels 4.0 schema), each
// parcel (order of its elements,
// identifier, rings, validity, one surface, declared area, decimals) and the whole set (gml:id
// and references used once, one reference system, no overlapping parcels). A file that is not
// well-formed XML is reported and left out of the rest. Returns the findings, grouped by file in
// the order of `sources`; empty when nothing is wrong. Throws PlatformError only when GEOS
// cannot start. With the municipality's map of `neighbours`, each parcel is then checked against
// it too (see checkNeighbours): overlaps with the cadastre's parcels, strips left between them,
// and the change of a parcel the map already holds.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources, const CadastralSchema& schema,
                              const NeighbourOptions& neighbours = {});

// The same against the installed schema set (CadastralSchema::installed); throws PlatformError
// also when there is none.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources);

// The same against the installed schema set and the map of `neighbours`; the same as checkGml
// without a map.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources,
                              const NeighbourOptions& neighbours);

// The same, taking the sources: the bytes each read from a large file are parsed in place, their
// only copy, and the schema validation reads the file again (GmlSource::file). A file that no
// longer holds what was read from it then gets an Error instead of the schema's findings.
std::vector<Finding> checkGml(std::vector<GmlSource>&& sources,
                              const NeighbourOptions& neighbours = {});

}  // namespace linderia::check
