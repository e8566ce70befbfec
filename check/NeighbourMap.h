#pragma once

#include <string>
#include <vector>

#include "geom/MapParcels.h"

namespace linderia::check {

// The widest strip between a parcel and its neighbours taken for a gap, in metres.
inline constexpr double kDefaultGapTolerance = 0.5;

// The map's parcels and their boxes, as the previews draw them.
using geom::MapParcel;
using geom::NeighbourMap;

// What a check compares the parcels with: a map (none to leave the neighbours out) and the
// widest strip between a parcel and its neighbours that counts as a gap.
struct NeighbourOptions {
    const NeighbourMap* map = nullptr;
    double tolerance = kDefaultGapTolerance;
};

// Reads a municipality's map: every parcel the parcel reader finds in the file (gml/ParcelFile.h:
// the cp:CadastralParcel features of Cadastral Parcels 4.0 or 3.0, in a WFS member, a
// gml:featureMember or gml:featureMembers), with its reference and the rings of each of its
// surfaces (gml:posList or gml:pos). The file passes the same XML checks as every
// file the program loads. Throws PlatformError when the file cannot be read, is not well-formed
// XML or holds no cadastral parcel. `name` is how findings call the map.
NeighbourMap readNeighbourMap(const std::string& path, const std::string& name);

}  // namespace linderia::check
