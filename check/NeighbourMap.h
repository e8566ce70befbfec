#pragma once

#include <string>
#include <vector>

#include "check/Finding.h"

namespace linderia::check {

// The widest strip between a parcel and its neighbours taken for a gap, in metres.
inline constexpr double kDefaultGapTolerance = 0.5;

// One parcel of the cadastre's map of a municipality.
struct MapParcel {
    std::string reference;  // base:localId, or cp:nationalCadastralReference when it has none
    // Each surface: the exterior ring, then its holes; every ring closed as the file gives it.
    std::vector<std::vector<std::vector<Position>>> surfaces;
    double minX = 0;  // the box of its exterior rings
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The parcels of a municipality as the cadastre publishes them for download.
struct NeighbourMap {
    std::string name;                // the file's name, as findings give it
    std::vector<MapParcel> parcels;  // in file order, those whose boundary could be read
    int unreadable = 0;              // parcels left out: a ring without readable coordinates
};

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

// As readNeighbourMap, for a map's text.
NeighbourMap parseNeighbourMap(std::string text, const std::string& name);

}  // namespace linderia::check
