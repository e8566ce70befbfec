#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <geos_c.h>

#include "geom/Position.h"

namespace linderia::geom {

// Overlaps up to this area (square metres) are rounding between neighbours, not a conflict; holes
// as small are the slivers such boundaries leave.
inline constexpr double kOverlapTolerance = 0.01;

// A GEOS context of its own (the reentrant API), which keeps the last error GEOS reported.
class Geos {
public:
    // Throws PlatformError when GEOS cannot start.
    Geos();
    ~Geos();
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // The context every GEOS call on this thread's geometries passes.
    GEOSContextHandle_t handle() const { return handle_; }

    // The last error GEOS reported on this context, for the message of a failed operation.
    const std::string& lastError() const { return lastError_; }

private:
    static void keepError(const char* message, void* self);

    GEOSContextHandle_t handle_ = nullptr;
    std::string lastError_;
};

// Destroys a geometry through the context that made it.
struct GeometryDeleter {
    GEOSContextHandle_t handle = nullptr;
    void operator()(GEOSGeometry* geometry) const { GEOSGeom_destroy_r(handle, geometry); }
};

// A geometry owned by the program.
using Geometry = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

// Takes ownership of a geometry GEOS returned; null stays null.
Geometry own(const Geos& geos, GEOSGeometry* geometry);

// A polygon of its exterior ring and its holes, each closed and of four positions or more;
// null when GEOS refuses them (see lastError).
Geometry makePolygon(const Geos& geos, const std::vector<std::vector<Position>>& rings);

// One geometry of several polygons, which it takes; null when GEOS refuses them.
Geometry makeMultiPolygon(const Geos& geos, std::vector<Geometry> polygons);

// Why GEOS finds a geometry invalid, with the place it names when it names one.
struct Invalidity {
    std::string reason;
    std::optional<Position> where;
};

// Nullopt when the geometry is valid by the OGC rules GEOS applies; GEOS's reason otherwise.
std::optional<Invalidity> invalidityOf(const Geos& geos, const GEOSGeometry* geometry);

// The area of a geometry, holes subtracted; nullopt when GEOS fails.
std::optional<double> areaOf(const Geos& geos, const GEOSGeometry* geometry);

// A point inside a geometry, to say where something is; nullopt when GEOS fails.
std::optional<Position> pointInside(const Geos& geos, const GEOSGeometry* geometry);

// The bounding box of a non-empty geometry; an empty box when GEOS fails.
Box boxOf(const Geos& geos, const GEOSGeometry* geometry);

// The rectangle of the box of `geometry` widened by `margin` on every side; null when GEOS fails.
Geometry widenedBox(const Geos& geos, const GEOSGeometry* geometry, double margin);

// Two geometries of a list by their indexes, the earlier first.
struct IndexPair {
    std::size_t earlier = 0;
    std::size_t later = 0;
};

// A GEOS STRtree over geometries that outlive it, answering with their indexes in the list it
// was made from; null entries are left out of it.
class GeometryTree {
public:
    // Throws PlatformError when GEOS cannot make the tree.
    GeometryTree(const Geos& geos, std::vector<const GEOSGeometry*> geometries);
    ~GeometryTree();
    GeometryTree(const GeometryTree&) = delete;
    GeometryTree& operator=(const GeometryTree&) = delete;

    // The indexes of the geometries whose boxes meet the box of `geometry`, in rising order.
    std::vector<std::size_t> query(const GEOSGeometry* geometry) const;

    // The pairs of the tree's geometries whose boxes share more than kOverlapTolerance, so that
    // they may overlap by more (neighbours that only touch share a box of no area and need no
    // intersection): each pair once, by the later index, then by the earlier.
    std::vector<IndexPair> overlapCandidates() const;

private:
    const Geos& geos_;
    GEOSSTRtree* tree_ = nullptr;
    std::vector<const GEOSGeometry*> geometries_;
    std::vector<std::size_t> indexes_;  // the tree hands back these addresses
};

}  // namespace linderia::geom
