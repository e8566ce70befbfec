#pragma once

#include <string>
#include <vector>

#include "geom/Position.h"

namespace linderia::geom {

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

}  // namespace linderia::geom
