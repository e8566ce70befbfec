#pragma once

// The grouping as a collection: every member that holds a parcel moves into the output.

#include <string>
#include <vector>

#include "gml/GmlMerge.h"
#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"

namespace linderia::merge {

// Moves the members of the files at `paths` that hold a parcel, in order, to the end of the
// output's gml:FeatureCollection, after a message for every earlier parcel of the same
// reference; a file without parcels is named in a message and left out. Throws PlatformError
// for a file that cannot be loaded.
void mergeCollection(const std::vector<std::string>& paths, xml::Document& output, Dialogs& dialogs,
                     const MergeProgress& progress);

}  // namespace linderia::merge
