#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/Finding.h"
#include "check/NeighbourMap.h"
#include "gml/DocumentMemory.h"

namespace linderia::check {

// A GML file to check: the name findings give it and its whole text, given as a string or as
// the bytes read from the file (check/FileCheck.h reads them).
struct GmlSource {
    GmlSource() = default;
    GmlSource(std::string fileName, std::string whole)
        : name(std::move(fileName)), text(std::move(whole))
    {
    }

    std::string name;
    std::string text;
    xml::TextBuffer read;

    std::string_view content() const
    {
        return read.data() ? std::string_view(read.data(), read.size()) : text;
    }
};

// Checks GML files against the rules the cadastre applies on upload, offline, taking them
// together: each file (well-formed, namespaces, root, the Cadastral Parcels 4.0 schema), each
// parcel (order of its elements, identifier, rings, validity, one surface, declared area,
// decimals) and the whole set (gml:id and references used once, one reference system, no
// overlapping parcels). A file that is not well-formed XML is reported and left out of the rest.
// Returns the findings, grouped by file in the order of `sources`; empty when nothing is wrong.
// With the municipality's map of `neighbours`, each parcel is then checked against it too:
// overlaps with the cadastre's parcels, strips left between them, and the change of a parcel the
// map already holds. Validates against the installed schema set; throws PlatformError when
// there is none, or when GEOS cannot start.
std::vector<Finding> checkGml(const std::vector<GmlSource>& sources,
                              const NeighbourOptions& neighbours = {});

}  // namespace linderia::check
