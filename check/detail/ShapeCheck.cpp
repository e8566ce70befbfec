/*
 * Turns a parcel's surfaces into a single GEOS geometry with its area, collecting Spanish findings
 * for what stops it. Each surface passes through two stages: its rings are read and checked one by
 * one, and only if they can all be drawn is a polygon built and handed to GEOS for validity.
 * GEOS's reason and place are then translated back into the ring and vertex numbers a reader can
 * look up. Findings pile up in the caller's vector across surfaces, so one bad surface does not
 * hide the problems of the next.
 */
#include "check/detail/ShapeCheck.h"

#include "check/detail/RingCheck.h"
#include "gml/RingValues.h"

namespace linderia::check {

namespace {

using Rings = std::vector<std::vector<Position>>;

// The ring and vertex at `where`, when GEOS's place is one of the vertices.
struct VertexPlace {
    // Index into the rings, counted from 0; it becomes RingName's hole, where 0 is the surface's
    // first ring.
    int ring = 0;
    int vertex = 0;
};

// Compares coordinates exactly, with no tolerance, so a crossing in the middle of two edges
// normally matches nothing. The first match wins: a point shared by two rings is put down to the
// earlier one. A match at rings[1][2] gives ring 1, vertex 3, since vertices are counted from 1.
std::optional<VertexPlace> vertexAt(const Rings& rings, const Position& where)
{
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (std::size_t v = 0; v < rings[r].size(); ++v) {
            if (rings[r][v].x == where.x && rings[r][v].y == where.y)
                return VertexPlace{static_cast<int>(r), static_cast<int>(v) + 1};
        }
    }
    return std::nullopt;
}

// GEOS's reason as a sentence. `ring` names the ring when the place is one of its vertices or
// the surface has only one ring; `surface` is " en el recinto N" when there are several.
std::string invalidityMessage(const std::string& reason, const std::string& ring,
                              const std::string& surface)
{
    if (reason == "Self-intersection") {
        if (!ring.empty())
            return "El " + ring + " se corta a sí mismo.";
        return "Los anillos se cortan entre sí" + surface + ".";
    }
    if (reason == "Ring Self-intersection") {
        if (!ring.empty())
            return "El " + ring + " se toca a sí mismo en un vértice y forma un lazo.";
        return "Un anillo se toca a sí mismo en un vértice y forma un lazo" + surface + ".";
    }
    if (reason == "Hole lies outside shell")
        return "Un anillo interior (hueco) queda fuera del anillo exterior" + surface + ".";
    if (reason == "Holes are nested")
        return "Un anillo interior (hueco) está dentro de otro" + surface + ".";
    if (reason == "Interior is disconnected")
        return "Los anillos interiores (huecos) parten la superficie en trozos separados" +
               surface + ".";
    if (reason == "Too few points in geometry component")
        return "Un anillo tiene menos de tres vértices distintos" + surface + ".";
    if (reason == "Duplicate Rings")
        return "Hay dos anillos iguales" + surface + ".";
    // A reason not worded above keeps GEOS's own text in brackets.
    return "La geometría no es válida" + surface + " (" + reason + ").";
}

// Adds an Error when GEOS finds the surface invalid; true when it is valid.
bool checkValidity(const geom::Geos& geos, const GEOSGeometry* polygon, const Rings& rings,
                   RingName name, const Subject& subject, std::vector<Finding>& findings)
{
    const std::optional<geom::Invalidity> invalid = geom::invalidityOf(geos, polygon);
    if (!invalid)
        return true;
    std::optional<VertexPlace> place;
    if (invalid->where)
        place = vertexAt(rings, *invalid->where);
    std::string ring;
    // With a single ring there is no doubt which one is meant, even when the place is not a
    // vertex. With several rings and no matching vertex, `ring` stays empty and the message speaks
    // of the rings in general.
    if (place || rings.size() == 1) {
        name.hole = place ? place->ring : 0;
        ring = ringNameText(name);
    }
    const std::string surface =
        name.surfaceCount > 1 ? " en el recinto " + std::to_string(name.surface) : "";
    Finding finding =
        makeFinding(Severity::Error, subject, invalidityMessage(invalid->reason, ring, surface));
    if (place)
        finding.vertex = place->vertex;
    // A matched vertex keeps the coordinates as they were read; any other place, or none, goes
    // through toCentimetres.
    finding.position = place ? invalid->where : toCentimetres(invalid->where);
    findings.push_back(std::move(finding));
    return false;
}

// Reads and checks the rings of one surface and makes its polygon; null when a ring cannot be
// drawn or the polygon is invalid.
geom::Geometry checkSurface(const geom::Geos& geos, const SurfaceSource& surface, RingName name,
                            const Subject& subject, FineCoordinates& fine,
                            std::vector<Finding>& findings)
{
    Rings rings;
    // An incomplete surface still has its rings checked for findings, but never gets a polygon.
    bool drawable = surface.complete;
    for (std::size_t r = 0; r < surface.rings.size(); ++r) {
        name.hole = static_cast<int>(r);
        RingReading values = readRingValues(surface.rings[r].coordinates);
        // checkRing stands before `&&` so that it runs for every ring; the other way round, the
        // first bad ring would silence the rest.
        drawable = checkRing(values, name, subject, fine, findings) && drawable;
        // The points are moved out only after checkRing has used them. An unreadable ring leaves
        // an empty entry, so that indexes keep matching the surface's rings.
        rings.push_back(values ? std::move(values->points) : std::vector<Position>());
    }
    if (!drawable)
        return geom::own(geos, nullptr);
    geom::Geometry polygon = geom::makePolygon(geos, rings);
    if (!polygon) {
        findings.push_back(
            makeFinding(Severity::Error, subject,
                        "No se ha podido formar el polígono: " + geos.lastError() + "."));
        return polygon;
    }
    name.hole = 0;
    if (!checkValidity(geos, polygon.get(), rings, name, subject, findings))
        return geom::own(geos, nullptr);
    return polygon;
}

}  // namespace

// A shape can come back together with the Error about several surfaces, so callers cannot take a
// result as meaning no findings. Nor does nullopt promise a finding from here: no surfaces at all,
// or an area GEOS cannot give, return it silently.
std::optional<ParcelShape> checkShape(const geom::Geos& geos,
                                      const std::vector<SurfaceSource>& surfaces,
                                      const Subject& subject, FineCoordinates& fine,
                                      std::vector<Finding>& findings)
{
    const int count = static_cast<int>(surfaces.size());
    if (count > 1)
        findings.push_back(makeFinding(
            Severity::Error, subject,
            "La parcela tiene " + std::to_string(count) +
                " superficies (varios recintos): el Catastro solo admite una por parcela."));
    std::vector<geom::Geometry> polygons;
    for (int s = 0; s < count; ++s) {
        // Surfaces are numbered from 1 for the messages: the first of two is RingName{1, 2, 0}.
        geom::Geometry polygon = checkSurface(geos, surfaces[static_cast<std::size_t>(s)],
                                              RingName{s + 1, count, 0}, subject, fine, findings);
        if (polygon)
            polygons.push_back(std::move(polygon));
    }
    // One surface lost means no shape at all: with 3 surfaces and 2 polygons, an area of the
    // remaining two would be misleading.
    if (count == 0 || static_cast<int>(polygons.size()) != count)
        return std::nullopt;
    // A lone polygon is used as it is, already validated by checkSurface; only a combined one
    // needs the second validity test below.
    geom::Geometry shape = count == 1 ? std::move(polygons.front())
                                      : geom::makeMultiPolygon(geos, std::move(polygons));
    // Recintos that overlap each other make no valid whole; they are already an error.
    if (!shape || (count > 1 && geom::invalidityOf(geos, shape.get())))
        return std::nullopt;
    const std::optional<double> area = geom::areaOf(geos, shape.get());
    if (!area)
        return std::nullopt;
    return ParcelShape{subject, std::move(shape), *area};
}

}  // namespace linderia::check
