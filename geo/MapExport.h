#pragma once

#include <string>
#include <vector>

#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia::geo {

// A point of a ring in the coordinates of its parcel's reference system.
struct MapPoint {
    double x = 0;
    double y = 0;
};

using MapRing = std::vector<MapPoint>;

// One surface: its exterior ring, then its holes.
using MapSurface = std::vector<MapRing>;

// A parcel to put on a map.
struct MapParcel {
    std::string referencia;  // the reference (localId)
    std::string superficie;  // the declared area in square metres, as written
    int epsg = 0;            // the reference system of its coordinates
    std::vector<MapSurface> surfaces;
};

enum class MapFormat { Kml, GeoJson };

// Every parcel of a GML file, ours, the cadastre's (a WFS collection of members) or another
// producer's, Cadastral Parcels 4.0 or 3.0, as readParcelFile finds them, with its reference,
// area, reference system (from its geometry, else the collection's envelope) and the rings of
// each surface. Throws PlatformError when the file cannot be read or is not well-formed, when a
// parcel's geometry has no srsName with an EPSG code, or a ring's coordinates cannot be read;
// the message names the parcel.
std::vector<MapParcel> readMapParcels(const std::string& path);

// The parcel of the coordinate lists: the zone gives the reference system as the GML writer
// codes it, the ring is closed when it is not. Throws PlatformError when the lists differ in
// length or hold fewer than 3 vertices, when a line is not a number, or when the zone is not one
// from 28 to 31.
MapParcel parcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings);

// Writes the parcels in longitude and latitude on WGS 84 (EPSG 4326) as KML or GeoJSON, with the
// reference and the area as attributes ("referencia", "superficie"; the reference names each KML
// placemark). The file is replaced only when complete: it is written beside `path` and then
// takes its name, so a failure leaves an earlier file as it was. Throws PlatformError naming
// the file when it cannot be written or a point cannot be transformed.
void writeMap(const std::vector<MapParcel>& parcels, MapFormat format, const std::string& path);

}  // namespace linderia::geo
