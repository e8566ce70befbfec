#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <geos_c.h>

#include "check/Finding.h"

namespace linderia::check {

// A GEOS context of its own (the reentrant API), which keeps the last error GEOS reported.
class Geos {
public:
    // Throws PlatformError when GEOS cannot start.
    Geos();
    ~Geos();
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    // The context every GEOS call of a check passes.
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

// The bounding box of a geometry.
struct Box {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The bounding box of a non-empty geometry; an empty box when GEOS fails.
Box boxOf(const Geos& geos, const GEOSGeometry* geometry);

}  // namespace linderia::check
