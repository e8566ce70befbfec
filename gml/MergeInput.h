#pragma once

// The grouping's input files: each loaded with its feature members and the parcel the reader
// finds in each, and the words that tell the user a file was left out.

#include <cstddef>
#include <string>
#include <vector>

#include "gml/FeatureMembers.h"
#include "gml/GmlMerge.h"
#include "gml/ParcelFile.h"
#include "gml/XmlDocument.h"

namespace linderia::merge {

// An input file, its feature members in document order, listed before any member moves, and
// the parcel the reader finds in each.
struct InputFile {
    xml::Document doc;
    std::vector<FeatureMember> members;
    ParcelFile parcels;
    std::vector<const ParcelFeature*> parcelOf;  // by member; null for one that holds no parcel
    const ParcelFeature* firstParcel = nullptr;
};

// Loads the file at `path` (namespaces checked, Cadastral Parcels 3.0 upgraded to 4.0) and reads
// its parcels with `content`. Throws PlatformError when the file cannot be loaded.
InputFile loadInput(const std::string& path, ParcelContent content);

// Tells `progress`, when there is one, that file `i` (0-based) of `total` is read next.
void report(const MergeProgress& progress, std::size_t i, std::size_t total);

// The message for an input file without parcels, which is left out.
std::string withoutParcelMessage(const std::string& path);

}  // namespace linderia::merge
