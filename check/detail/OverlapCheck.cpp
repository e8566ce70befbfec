/*
 * Finds parcels that overlap one another within the checked set. checkOverlaps gives the shapes to
 * a tree that proposes candidate pairs, and checkPair computes the exact intersection of each.
 * Results go to the later parcel and name the earlier one with its file, since the two may come
 * from different files.
 */
#include "check/detail/OverlapCheck.h"

#include <cstdio>

namespace linderia::check {

namespace {

std::string parcelName(const Subject& subject)
{
    return subject.parcel.empty() ? "sin gml:id" : subject.parcel;
}

void checkPair(const geom::Geos& geos, const ParcelShape& earlier, const ParcelShape& later,
               std::vector<Finding>& findings)
{
    const geom::Geometry common = geom::own(
        geos, GEOSIntersection_r(geos.handle(), earlier.geometry.get(), later.geometry.get()));
    const std::optional<double> area = common ? geom::areaOf(geos, common.get()) : std::nullopt;
    // A failed computation is a Warning, so that it is not mistaken for a pair without overlap.
    if (!area) {
        findings.push_back(makeFinding(Severity::Warning, later.subject,
                                       "No se ha podido calcular si se solapa con la parcela " +
                                           parcelName(earlier.subject) + " de " +
                                           earlier.subject.file + ": " + geos.lastError() + "."));
        return;
    }
    // Parcels sharing just an edge have an intersection of area 0 and leave here.
    if (*area <= geom::kOverlapTolerance)
        return;
    char areaText[64];
    std::snprintf(areaText, sizeof areaText, "%.2f", *area);
    Finding finding = makeFinding(Severity::Error, later.subject,
                                  "Se solapa con la parcela " + parcelName(earlier.subject) +
                                      " de " + earlier.subject.file + " en " + areaText + " m².");
    finding.position = toCentimetres(geom::pointInside(geos, common.get()));
    finding.area = *area;
    findings.push_back(std::move(finding));
}

}  // namespace

void checkOverlaps(const geom::Geos& geos, const std::vector<ParcelShape>& shapes,
                   std::vector<Finding>& findings)
{
    // A pair needs two shapes, so no tree is built for fewer.
    if (shapes.size() < 2)
        return;
    std::vector<const GEOSGeometry*> geometries;
    // Filled in the order of shapes, so that the positions in each pair index shapes directly.
    geometries.reserve(shapes.size());
    for (const ParcelShape& shape : shapes)
        geometries.push_back(shape.geometry.get());
    // Each pair once, reported on the later parcel.
    for (const geom::IndexPair pair :
         geom::GeometryTree(geos, std::move(geometries)).overlapCandidates())
        checkPair(geos, shapes[pair.earlier], shapes[pair.later], findings);
}

}  // namespace linderia::check
