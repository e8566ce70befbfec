/*
 * Builds reference systems from EPSG codes or UTM zones and transforms geometries between them.
 * Every system made here passes through referenceForEpsg, which fixes the axis order, and
 * Projection fixes it again on its own copies. GDAL's errors are caught in a scope of each
 * operation and thrown as PlatformError.
 */
#include "geo/Projection.h"

#include <ogr_geometry.h>

#include "geo/Gdal.h"
#include "gml/GmlWriter.h"
#include "parcel/Errors.h"

namespace linderia::geo {

OGRSpatialReference referenceForEpsg(int code)
{
    ensureGdal();
    const GdalErrorScope errors;
    OGRSpatialReference reference;
    if (reference.importFromEPSG(code) != OGRERR_NONE)
        errors.fail("No se conoce el sistema de referencia EPSG " + std::to_string(code));
    // EPSG defines 4326 with latitude first; without this, a point given as (-3.7, 40.4) would be
    // taken as latitude -3.7.
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return reference;
}

OGRSpatialReference zoneReference(const std::string& zone)
{
    // Tested first so that std::stoi sees only the code of a known zone.
    if (!isKnownZone(zone))
        throw PlatformError("Error. El huso «" + zone +
                            "» no es 28, 29, 30 ni 31: no se sabe a qué huso proyectar.");
    return referenceForEpsg(std::stoi(epsgForZone(zone)));
}

std::string zoneName(const std::string& zone)
{
    // Does not check the zone: anything but "28" is labelled ETRS89.
    const std::string datum = zone == "28" ? "WGS 84" : "ETRS89";
    return datum + " / UTM " + zone + "N, EPSG " + epsgForZone(zone);
}

OGRSpatialReference wgs84()
{
    return referenceForEpsg(4326);
}

Projection::Projection(const OGRSpatialReference& from, const OGRSpatialReference& to)
{
    ensureGdal();
    const GdalErrorScope errors;
    // Copies, so the axis order can be set without touching the caller's objects.
    OGRSpatialReference source(from);
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference target(to);
    target.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    transformation_.reset(OGRCreateCoordinateTransformation(&source, &target));
    if (!transformation_)
        errors.fail("No se pueden transformar las coordenadas entre los sistemas de referencia");
}

Projection::~Projection() = default;

void Projection::apply(OGRGeometry& geometry, const std::string& what) const
{
    const GdalErrorScope errors;
    // The pointer is never null here, since the constructor throws when no transformation is
    // found.
    if (geometry.transform(transformation_.get()) != OGRERR_NONE)
        errors.fail(what);
}

}  // namespace linderia::geo
