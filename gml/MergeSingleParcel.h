#pragma once

// The grouping as one parcel: the parcels' areas, boxes and surfaces summed and united into the
// first file's first parcel.

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gml/GmlMerge.h"
#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/Outcome.h"

namespace linderia::merge {

// Groups the parcels of the files at `paths` as one parcel named `name`, appended to
// `collection` as a gml:featureMember. Stopped after its message when the first file holds no
// parcel, a parcel declares no area, a ring's values do not pair up or the parcels cannot be
// united; throws PlatformError for a file that cannot be loaded, a number that is not one or a
// failure of GEOS.
Outcome mergeSingleParcel(const std::vector<std::string>& paths, const std::string& name,
                          pugi::xml_node collection, const NumberSettings& settings,
                          Dialogs& dialogs, const MergeProgress& progress,
                          const MergeWording& wording);

}  // namespace linderia::merge
