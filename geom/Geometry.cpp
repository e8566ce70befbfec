/*
 * Wraps the GEOS C API so that callers hold owned geometries and get failures as null, nullopt or
 * PlatformError. Each call goes through the context of one Geos object, whose error callback
 * stores the message that callers read after a failure. Builders pass raw GEOS pointers to own(),
 * which ties them to that context, so the Geos must outlive each Geometry and GeometryTree made
 * with it. The tree narrows pairs of geometries by their boxes, leaving the exact intersection to
 * the caller.
 */
#include "geom/Geometry.h"

#include <algorithm>

#include "parcel/Errors.h"

namespace linderia::geom {

namespace {

// GEOS calls this once for each hit of a tree query; `item` is the address of an element of
// indexes_, and `found` the vector query() is filling.
void collect(void* item, void* found)
{
    static_cast<std::vector<std::size_t>*>(found)->push_back(
        *static_cast<const std::size_t*>(item));
}

}  // namespace

double sharedArea(const Box& a, const Box& b)
{
    const double width = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
    const double height = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
    // Both signs are tested because boxes apart on both axes give two negatives: squares 0..1 and
    // 3..4 give -2 and -2, whose product 4 would pass for an overlap.
    return width > 0 && height > 0 ? width * height : 0;
}

Geos::Geos() : handle_(GEOS_init_r())
{
    if (!handle_)
        throw PlatformError("No se ha podido iniciar la biblioteca de geometría GEOS.");
    // GEOS keeps this address for its callbacks, so the object must not move while the context
    // lives.
    GEOSContext_setErrorMessageHandler_r(handle_, &Geos::keepError, this);
}

Geos::~Geos()
{
    GEOS_finish_r(handle_);
}

void Geos::keepError(const char* message, void* self)
{
    // A later success does not clear the text, so it explains a failure only when read right after
    // it.
    static_cast<Geos*>(self)->lastError_ = message ? message : "";
}

Geometry own(const Geos& geos, GEOSGeometry* geometry)
{
    return Geometry(geometry, GeometryDeleter{geos.handle()});
}

Geometry makePolygon(const Geos& geos, const std::vector<std::vector<Position>>& rings)
{
    GEOSContextHandle_t handle = geos.handle();
    std::vector<GEOSGeometry*> made;
    for (const std::vector<Position>& ring : rings) {
        std::vector<double> values;
        values.reserve(ring.size() * 2);
        for (const Position& p : ring) {
            values.push_back(p.x);
            values.push_back(p.y);
        }
        // The ring takes the sequence, whether or not it is made.
        GEOSCoordSequence* sequence = GEOSCoordSeq_copyFromBuffer_r(
            handle, values.data(), static_cast<unsigned>(ring.size()), 0, 0);
        GEOSGeometry* linearRing =
            sequence ? GEOSGeom_createLinearRing_r(handle, sequence) : nullptr;
        if (!linearRing) {
            // The finished rings are still raw pointers with no owner, so they are released by
            // hand.
            for (GEOSGeometry* done : made)
                GEOSGeom_destroy_r(handle, done);
            return own(geos, nullptr);
        }
        made.push_back(linearRing);
    }
    if (made.empty())
        return own(geos, nullptr);
    // The first ring is the exterior and the rest are holes: three rings pass a count of 2. GEOS
    // takes over the rings, but not the array.
    return own(geos, GEOSGeom_createPolygon_r(handle, made.front(), made.data() + 1,
                                              static_cast<unsigned>(made.size() - 1)));
}

Geometry makeMultiPolygon(const Geos& geos, std::vector<Geometry> polygons)
{
    std::vector<GEOSGeometry*> parts;
    for (Geometry& polygon : polygons)
        parts.push_back(polygon.release());
    return own(geos, GEOSGeom_createCollection_r(geos.handle(), GEOS_MULTIPOLYGON, parts.data(),
                                                 static_cast<unsigned>(parts.size())));
}

std::optional<Invalidity> invalidityOf(const Geos& geos, const GEOSGeometry* geometry)
{
    char* reason = nullptr;
    GEOSGeometry* location = nullptr;
    const char valid = GEOSisValidDetail_r(geos.handle(), geometry, 0, &reason, &location);
    if (valid == 1)
        return std::nullopt;
    Invalidity invalidity;
    // GEOS answers 2 when the check itself fails, which also ends here, perhaps with no reason;
    // the context's last error then stands in.
    invalidity.reason = reason ? reason : geos.lastError();
    // GEOS allocated the text, so it is freed through GEOS, after the copy above.
    GEOSFree_r(geos.handle(), reason);
    const Geometry where = own(geos, location);
    double x = 0;
    double y = 0;
    if (where && GEOSGeomGetX_r(geos.handle(), where.get(), &x) == 1 &&
        GEOSGeomGetY_r(geos.handle(), where.get(), &y) == 1)
        invalidity.where = Position{x, y};
    return invalidity;
}

std::optional<double> areaOf(const Geos& geos, const GEOSGeometry* geometry)
{
    double area = 0;
    if (GEOSArea_r(geos.handle(), geometry, &area) != 1)
        return std::nullopt;
    return area;
}

std::optional<Position> pointInside(const Geos& geos, const GEOSGeometry* geometry)
{
    // Unlike a centroid, this point stays on the surface of an L-shaped or holed polygon.
    const Geometry point = own(geos, GEOSPointOnSurface_r(geos.handle(), geometry));
    double x = 0;
    double y = 0;
    if (!point || GEOSGeomGetX_r(geos.handle(), point.get(), &x) != 1 ||
        GEOSGeomGetY_r(geos.handle(), point.get(), &y) != 1)
        return std::nullopt;
    return Position{x, y};
}

Box boxOf(const Geos& geos, const GEOSGeometry* geometry)
{
    Box box;
    if (GEOSGeom_getExtent_r(geos.handle(), geometry, &box.minX, &box.minY, &box.maxX, &box.maxY) !=
        1)
        return {};
    return box;
}

Geometry widenedBox(const Geos& geos, const GEOSGeometry* geometry, double margin)
{
    const Box box = boxOf(geos, geometry);
    return own(geos, GEOSGeom_createRectangle_r(geos.handle(), box.minX - margin, box.minY - margin,
                                                box.maxX + margin, box.maxY + margin));
}

GeometryTree::GeometryTree(const Geos& geos, std::vector<const GEOSGeometry*> geometries)
    : geos_(geos), tree_(GEOSSTRtree_create_r(geos.handle(), 10)),
      geometries_(std::move(geometries)), indexes_(geometries_.size())
{
    if (!tree_)
        throw PlatformError("GEOS no ha podido crear un índice espacial: " + geos.lastError());
    for (std::size_t i = 0; i < geometries_.size(); ++i) {
        // The tree stores the address of this element, so indexes_ gets its full size beforehand
        // and must not be resized later.
        indexes_[i] = i;
        if (geometries_[i])
            GEOSSTRtree_insert_r(geos.handle(), tree_, geometries_[i], &indexes_[i]);
    }
}

GeometryTree::~GeometryTree()
{
    GEOSSTRtree_destroy_r(geos_.handle(), tree_);
}

std::vector<std::size_t> GeometryTree::query(const GEOSGeometry* geometry) const
{
    std::vector<std::size_t> found;
    // The first query builds the tree, after which GEOS accepts no more insertions; the
    // constructor has made them all.
    GEOSSTRtree_query_r(geos_.handle(), tree_, geometry, &collect, &found);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<IndexPair> GeometryTree::overlapCandidates() const
{
    std::vector<Box> boxes(geometries_.size());
    for (std::size_t i = 0; i < geometries_.size(); ++i) {
        if (geometries_[i])
            boxes[i] = boxOf(geos_, geometries_[i]);
    }
    std::vector<IndexPair> pairs;
    for (std::size_t later = 0; later < geometries_.size(); ++later) {
        if (!geometries_[later])
            continue;
        for (const std::size_t earlier : query(geometries_[later])) {
            // Each geometry also finds itself, and a pair turns up from both sides. If 0 and 2
            // overlap, the query for 0 adds nothing and the query for 2 adds {0, 2}.
            if (earlier < later && sharedArea(boxes[earlier], boxes[later]) > kOverlapTolerance)
                pairs.push_back({earlier, later});
        }
    }
    return pairs;
}

}  // namespace linderia::geom
