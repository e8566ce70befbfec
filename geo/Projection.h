#pragma once

#include <memory>
#include <string>

#include <ogr_spatialref.h>

class OGRCoordinateTransformation;
class OGRGeometry;

namespace linderia::geo {

// The reference system of an EPSG code, with coordinates in the order GIS files use (easting or
// longitude first). Throws PlatformError when PROJ does not know the code.
OGRSpatialReference referenceForEpsg(int code);

// The reference system of a UTM zone as the GML writer codes it: "28" WGS 84 / UTM 28N (EPSG
// 32628), "29" to "31" ETRS89 / UTM 29N to 31N (25829 to 25831). Throws PlatformError for any
// other zone text, since a guess would put the parcel hundreds of kilometres away.
OGRSpatialReference zoneReference(const std::string& zone);

// "ETRS89 / UTM 30N, EPSG 25830" for a zone zoneReference accepts.
std::string zoneName(const std::string& zone);

// Longitude and latitude on WGS 84 (EPSG 4326), longitude first.
OGRSpatialReference wgs84();

// A transformation between two reference systems, made once and applied to many geometries.
class Projection {
public:
    // Throws PlatformError when PROJ finds no way between the two.
    Projection(const OGRSpatialReference& from, const OGRSpatialReference& to);
    ~Projection();
    Projection(const Projection&) = delete;
    Projection& operator=(const Projection&) = delete;

    // Transforms the geometry in place. Throws PlatformError, `what` followed by the reason,
    // when a point does not transform.
    void apply(OGRGeometry& geometry,
               const std::string& what = "No se pueden transformar las coordenadas") const;

private:
    std::unique_ptr<OGRCoordinateTransformation> transformation_;
};

}  // namespace linderia::geo
