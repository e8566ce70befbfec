#include "geom/SurfaceUnion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

#include "geom/Geometry.h"
#include "parcel/Errors.h"

namespace linderia::geom {

namespace {

// Overlaps and holes up to this area (square metres) are rounding between neighbours: the
// checker forgives the same.
constexpr double kSliverArea = kOverlapTolerance;

// How many names or pairs a message lists before it says how many more there are.
constexpr std::size_t kListedInMessage = 5;

// A coordinate for a message, to the millimetre.
std::string pointText(double x, double y)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f", x, y);
    return text;
}

std::string areaText(double area)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", area);
    return text;
}

// "A", "A y B", "A, B y C"; past kListedInMessage, "A, B, C, D, E y 3 más".
std::string joinNames(const std::vector<std::string>& names)
{
    std::string text;
    const std::size_t listed = std::min(names.size(), kListedInMessage);
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " y " : ", ";
        text += names[i];
    }
    if (names.size() > listed)
        text += " y " + std::to_string(names.size() - listed) + " más";
    return text;
}

// Every input vertex, with those of later parcels that fall within kSnapTolerance of an earlier
// one replaced by it. The earlier vertex's texts are what the union writes.
class VertexTable {
public:
    // The index of the vertex that stands for `v`: an earlier one within tolerance, else `v`,
    // which is added.
    std::size_t add(const VertexText& v)
    {
        if (const std::optional<std::size_t> near = nearest(v.xValue, v.yValue))
            return *near;
        vertices_.push_back(v);
        cells_[cellOf(v.xValue, v.yValue)].push_back(vertices_.size() - 1);
        return vertices_.size() - 1;
    }

    const VertexText& at(std::size_t i) const { return vertices_[i]; }

    // The vertex at (x, y), or the nearest one within tolerance; nullopt when none is that close.
    std::optional<std::size_t> nearest(double x, double y) const
    {
        const auto [cx, cy] = cellOf(x, y);
        std::optional<std::size_t> best;
        double bestDistance = kSnapTolerance;
        for (const double dx : {-1.0, 0.0, 1.0}) {
            for (const double dy : {-1.0, 0.0, 1.0}) {
                const auto cell = cells_.find({cx + dx, cy + dy});
                if (cell == cells_.end())
                    continue;
                for (const std::size_t i : cell->second) {
                    const double d = std::hypot(vertices_[i].xValue - x, vertices_[i].yValue - y);
                    if (d <= bestDistance && (!best || d < bestDistance || i < *best)) {
                        best = i;
                        bestDistance = d;
                    }
                }
            }
        }
        return best;
    }

private:
    // Cells of the tolerance's size, so that a vertex's neighbours are in its cell and the
    // eight around it. Kept as doubles: a value of any size has a cell, far ones merely share it.
    using Cell = std::pair<double, double>;
    static Cell cellOf(double x, double y)
    {
        return {std::floor(x / kSnapTolerance), std::floor(y / kSnapTolerance)};
    }

    std::vector<VertexText> vertices_;
    std::map<Cell, std::vector<std::size_t>> cells_;
};

// A ring as indexes into the vertex table.
using IndexRing = std::vector<std::size_t>;

Geometry checked(const Geos& geos, GEOSGeometry* geometry, const char* operation)
{
    if (!geometry)
        throw PlatformError(std::string("GEOS no ha podido ") + operation + ": " +
                            geos.lastError());
    return own(geos, geometry);
}

Geometry clone(const Geos& geos, const GEOSGeometry* geometry)
{
    return checked(geos, GEOSGeom_clone_r(geos.handle(), geometry), "copiar una geometría");
}

// A collection that takes the geometries given.
Geometry collection(const Geos& geos, std::vector<Geometry> parts)
{
    std::vector<GEOSGeometry*> raw;
    raw.reserve(parts.size());
    for (Geometry& part : parts)
        raw.push_back(part.release());
    return checked(geos,
                   GEOSGeom_createCollection_r(geos.handle(), GEOS_GEOMETRYCOLLECTION, raw.data(),
                                               static_cast<unsigned>(raw.size())),
                   "reunir geometrías");
}

double areaOrZero(const Geos& geos, const GEOSGeometry* geometry)
{
    return areaOf(geos, geometry).value_or(0.0);
}

// The box of `geometry` widened by the snapping tolerance, to find what could snap to it.
Geometry snappingBox(const Geos& geos, const GEOSGeometry* geometry)
{
    return checked(geos, widenedBox(geos, geometry, kSnapTolerance).release(),
                   "crear un rectángulo");
}

// Twice the signed area of a closed ring: positive when counter-clockwise. Measured from the
// first vertex, so that UTM's millions do not swamp a sliver's square millimetres.
double signedArea2(const VertexTable& table, const IndexRing& ring)
{
    if (ring.empty())
        return 0;
    const VertexText& origin = table.at(ring.front());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const VertexText& a = table.at(ring[i]);
        const VertexText& b = table.at(ring[i + 1]);
        const double ax = a.xValue - origin.xValue;
        const double ay = a.yValue - origin.yValue;
        const double bx = b.xValue - origin.xValue;
        const double by = b.yValue - origin.yValue;
        sum += ax * by - bx * ay;
    }
    return sum;
}

// Drops positions equal to the one before (a closing position included), then closes the ring.
IndexRing withoutRepeats(const IndexRing& ring)
{
    IndexRing open;
    for (const std::size_t i : ring) {
        if (open.empty() || open.back() != i)
            open.push_back(i);
    }
    while (open.size() > 1 && open.back() == open.front())
        open.pop_back();
    if (!open.empty())
        open.push_back(open.front());
    return open;
}

class Uniter {
public:
    explicit Uniter(const std::vector<UnionPart>& parts) : parts_(parts) {}

    SurfaceUnion run()
    {
        Attempt result;
        if (!readParts(result) || !makePolygons(result) || !checkOverlaps(result))
            return result.problem;
        const Geometry united = unite();
        if (!onePiece(united.get(), result))
            return result.problem;
        writeSurface(united.get(), result);
        if (!result.surface)
            return result.problem;
        return std::move(*result.surface);
    }

private:
    // The union as far as it got: its surface once written, or why it stopped.
    struct Attempt {
        std::optional<SurfaceTexts> surface;
        UnionProblem problem;
    };

    // One surface of one parcel, as indexes into the vertex table.
    struct Surface {
        std::size_t part = 0;
        std::vector<IndexRing> rings;
        Geometry polygon;
    };

    static Attempt failure(std::string problem, bool separate = false, bool invalid = false)
    {
        return {std::nullopt, {std::move(problem), separate, invalid}};
    }

    // Checks every ring can be drawn and puts its vertices in the table.
    bool readParts(Attempt& result)
    {
        for (std::size_t p = 0; p < parts_.size(); ++p) {
            const UnionPart& part = parts_[p];
            if (part.surfaces.empty()) {
                result = failure("Error. La parcela " + part.nombre +
                                 " no tiene ningún contorno con coordenadas.");
                return false;
            }
            for (const SurfaceTexts& surface : part.surfaces) {
                Surface read{p, {}, own(geos_, nullptr)};
                for (const RingTexts& ring : surface.rings) {
                    if (ring.size() < 4) {
                        result = failure("Error. Un anillo de la parcela " + part.nombre +
                                         " tiene " + std::to_string(ring.size()) +
                                         " posiciones; hacen falta al menos cuatro (tres vértices "
                                         "y el cierre).");
                        return false;
                    }
                    if (ring.front().xValue != ring.back().xValue ||
                        ring.front().yValue != ring.back().yValue) {
                        result = failure(
                            "Error. Un anillo de la parcela " + part.nombre +
                            " no está cerrado: la última posición no es igual a la primera.");
                        return false;
                    }
                    IndexRing indexes;
                    indexes.reserve(ring.size());
                    for (const VertexText& v : ring)
                        indexes.push_back(table_.add(v));
                    read.rings.push_back(withoutRepeats(indexes));
                }
                if (read.rings.empty()) {
                    result = failure("Error. La parcela " + part.nombre +
                                     " tiene una superficie sin anillo exterior.");
                    return false;
                }
                surfaces_.push_back(std::move(read));
            }
        }
        return true;
    }

    // Each surface on the table's vertices, valid for GEOS; and each parcel as one geometry.
    bool makePolygons(Attempt& result)
    {
        std::vector<std::vector<Geometry>> byPart(parts_.size());
        for (Surface& surface : surfaces_) {
            std::vector<std::vector<Position>> rings;
            for (const IndexRing& ring : surface.rings) {
                std::vector<Position> positions;
                for (const std::size_t i : ring)
                    positions.push_back({table_.at(i).xValue, table_.at(i).yValue});
                rings.push_back(std::move(positions));
            }
            surface.polygon = makePolygon(geos_, rings);
            std::optional<Invalidity> invalid;
            if (surface.polygon)
                invalid = invalidityOf(geos_, surface.polygon.get());
            if (!surface.polygon || invalid) {
                std::string reason = invalid ? invalid->reason : geos_.lastError();
                if (invalid && invalid->where)
                    reason += " en " + pointText(invalid->where->x, invalid->where->y);
                result = failure("Error. El contorno de la parcela " + parts_[surface.part].nombre +
                                     " no es un polígono válido (" + reason + ").",
                                 false, true);
                return false;
            }
            byPart[surface.part].push_back(clone(geos_, surface.polygon.get()));
        }
        for (std::vector<Geometry>& polygons : byPart) {
            if (polygons.size() == 1) {
                wholes_.push_back(std::move(polygons.front()));
                continue;
            }
            const Geometry together = collection(geos_, std::move(polygons));
            wholes_.push_back(checked(geos_, GEOSUnaryUnion_r(geos_.handle(), together.get()),
                                      "unir superficies"));
        }
        std::vector<const GEOSGeometry*> raw;
        for (const Geometry& whole : wholes_)
            raw.push_back(whole.get());
        partTree_ = std::make_unique<GeometryTree>(geos_, raw);
        return true;
    }

    bool checkOverlaps(Attempt& result)
    {
        std::vector<std::string> pairs;
        for (const IndexPair pair : partTree_->overlapCandidates()) {
            const Geometry common =
                checked(geos_,
                        GEOSIntersection_r(geos_.handle(), wholes_[pair.earlier].get(),
                                           wholes_[pair.later].get()),
                        "intersecar parcelas");
            const double area = areaOrZero(geos_, common.get());
            if (area > kSliverArea)
                pairs.push_back(parts_[pair.earlier].nombre + " y " + parts_[pair.later].nombre +
                                " (" + areaText(area) + " m²)");
        }
        if (pairs.empty())
            return true;
        std::string listed;
        for (std::size_t k = 0; k < std::min(pairs.size(), kListedInMessage); ++k)
            listed += (k == 0 ? "" : "; ") + pairs[k];
        if (pairs.size() > kListedInMessage)
            listed += "; y " + std::to_string(pairs.size() - kListedInMessage) + " pares más";
        result = failure("Error. Se solapan las parcelas " + listed +
                             ": una parcela única no puede contar dos veces la misma superficie.",
                         true);
        return false;
    }

    // Adds to each surface the vertices of its neighbours that lie on its edges, then unites
    // them. Snapping only inserts vertices of the table (its vertex moves find none: the table
    // already joined them), so every position of the union is an input vertex.
    Geometry unite()
    {
        std::vector<const GEOSGeometry*> raw;
        for (const Surface& surface : surfaces_)
            raw.push_back(surface.polygon.get());
        const GeometryTree tree(geos_, raw);
        std::vector<Geometry> snapped;
        snapped.reserve(surfaces_.size());
        for (std::size_t k = 0; k < surfaces_.size(); ++k) {
            const GEOSGeometry* polygon = surfaces_[k].polygon.get();
            std::vector<Geometry> neighbours;
            for (const std::size_t n : tree.query(snappingBox(geos_, polygon).get())) {
                if (n != k)
                    neighbours.push_back(clone(geos_, surfaces_[n].polygon.get()));
            }
            Geometry moved;
            if (!neighbours.empty()) {
                const Geometry targets = collection(geos_, std::move(neighbours));
                moved =
                    own(geos_, GEOSSnap_r(geos_.handle(), polygon, targets.get(), kSnapTolerance));
            }
            // A snap that spoils the polygon (a very thin one) is not worth having.
            if (moved && !invalidityOf(geos_, moved.get()))
                snapped.push_back(std::move(moved));
            else
                snapped.push_back(clone(geos_, polygon));
        }
        const Geometry all = collection(geos_, std::move(snapped));
        return checked(geos_, GEOSUnaryUnion_r(geos_.handle(), all.get()), "unir las parcelas");
    }

    // The parcels whose surface lies in `piece`, in order; a corner they share with another
    // piece does not count.
    std::vector<std::size_t> partsIn(const GEOSGeometry* piece) const
    {
        std::vector<std::size_t> inside;
        for (const std::size_t p : partTree_->query(piece)) {
            if (GEOSRelatePattern_r(geos_.handle(), wholes_[p].get(), piece, "T********") == 1)
                inside.push_back(p);
        }
        return inside;
    }

    bool onePiece(const GEOSGeometry* united, Attempt& result)
    {
        const int type = GEOSGeomTypeId_r(geos_.handle(), united);
        const int count = GEOSGetNumGeometries_r(geos_.handle(), united);
        if (type == GEOS_POLYGON || (type == GEOS_MULTIPOLYGON && count == 1))
            return true;
        if (type != GEOS_MULTIPOLYGON)
            throw PlatformError("GEOS ha devuelto una unión que no es un polígono.");
        // The pieces in the order of their first parcel, each with its parcels in list order.
        std::vector<std::vector<std::size_t>> pieces;
        for (int n = 0; n < count; ++n)
            pieces.push_back(partsIn(GEOSGetGeometryN_r(geos_.handle(), united, n)));
        std::sort(pieces.begin(), pieces.end());
        std::string listed;
        for (std::size_t n = 0; n < std::min(pieces.size(), kListedInMessage); ++n) {
            std::vector<std::string> names;
            for (const std::size_t p : pieces[n])
                names.push_back(parts_[p].nombre);
            listed += (n == 0 ? "" : " | ") + joinNames(names);
        }
        if (pieces.size() > kListedInMessage)
            listed += " | …";
        result = failure("Error. Las parcelas que se agrupan no forman una sola pieza: quedan " +
                             std::to_string(count) + " partes separadas (" + listed + ").",
                         true);
        return false;
    }

    // The positions of a ring of the union as table vertices, nullopt after setting the problem
    // when one is no input vertex.
    std::optional<IndexRing> tableRing(const GEOSGeometry* ring, Attempt& result) const
    {
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(geos_.handle(), ring);
        unsigned size = 0;
        if (!sequence || GEOSCoordSeq_getSize_r(geos_.handle(), sequence, &size) != 1)
            throw PlatformError("GEOS no ha podido leer un anillo de la unión: " +
                                geos_.lastError());
        std::vector<double> values(std::size_t{size} * 2);
        if (GEOSCoordSeq_copyToBuffer_r(geos_.handle(), sequence, values.data(), 0, 0) != 1)
            throw PlatformError("GEOS no ha podido leer un anillo de la unión: " +
                                geos_.lastError());
        IndexRing indexes;
        indexes.reserve(size);
        for (std::size_t i = 0; i < values.size(); i += 2) {
            const std::optional<std::size_t> vertex = table_.nearest(values[i], values[i + 1]);
            if (!vertex) {
                crossing(values[i], values[i + 1], result);
                return std::nullopt;
            }
            indexes.push_back(*vertex);
        }
        return withoutRepeats(indexes);
    }

    // Boundaries that cross between vertices give a position no file wrote.
    void crossing(double x, double y, Attempt& result) const
    {
        const Geometry point =
            checked(geos_, GEOSGeom_createPointFromXY_r(geos_.handle(), x, y), "crear un punto");
        std::vector<std::string> names;
        for (const std::size_t p : partTree_->query(snappingBox(geos_, point.get()).get())) {
            double distance = 0;
            if (GEOSDistance_r(geos_.handle(), wholes_[p].get(), point.get(), &distance) == 1 &&
                distance <= kSnapTolerance)
                names.push_back(parts_[p].nombre);
        }
        result = failure(
            "Error. Los contornos de las parcelas " + joinNames(names) + " se cruzan en (" +
            pointText(x, y) +
            "), donde ninguna tiene un vértice: la parcela unida necesitaría una coordenada "
            "que no está en los archivos. Corrija los contornos para que compartan sus vértices.");
    }

    // The first parcel's first vertex, when the ring passes through it, starts the ring.
    void startAtFirstVertex(IndexRing& ring) const
    {
        const std::size_t first = surfaces_.front().rings.front().front();
        const auto at = std::find(ring.begin(), ring.end() - 1, first);
        if (at == ring.end() - 1 || at == ring.begin())
            return;
        ring.pop_back();
        std::rotate(ring.begin(), at, ring.end());
        ring.push_back(ring.front());
    }

    void writeSurface(const GEOSGeometry* united, Attempt& result)
    {
        const GEOSGeometry* polygon = GEOSGeomTypeId_r(geos_.handle(), united) == GEOS_POLYGON
                                          ? united
                                          : GEOSGetGeometryN_r(geos_.handle(), united, 0);
        std::optional<IndexRing> exterior =
            tableRing(GEOSGetExteriorRing_r(geos_.handle(), polygon), result);
        if (!exterior)
            return;
        if (signedArea2(table_, *exterior) < 0)
            std::reverse(exterior->begin(), exterior->end());
        startAtFirstVertex(*exterior);
        std::vector<IndexRing> rings{std::move(*exterior)};
        const int holes = GEOSGetNumInteriorRings_r(geos_.handle(), polygon);
        for (int h = 0; h < holes; ++h) {
            std::optional<IndexRing> hole =
                tableRing(GEOSGetInteriorRingN_r(geos_.handle(), polygon, h), result);
            if (!hole)
                return;
            const double area2 = signedArea2(table_, *hole);
            if (std::abs(area2) / 2 <= kSliverArea)
                continue;
            if (area2 > 0)
                std::reverse(hole->begin(), hole->end());
            rings.push_back(std::move(*hole));
        }
        SurfaceTexts surface;
        for (const IndexRing& ring : rings) {
            RingTexts texts;
            texts.reserve(ring.size());
            for (const std::size_t i : ring)
                texts.push_back(table_.at(i));
            surface.rings.push_back(std::move(texts));
        }
        result.surface = std::move(surface);
    }

    const std::vector<UnionPart>& parts_;
    Geos geos_;
    VertexTable table_;
    std::vector<Surface> surfaces_;
    std::vector<Geometry> wholes_;  // each parcel's surfaces as one geometry
    std::unique_ptr<GeometryTree> partTree_;
};

}  // namespace

SurfaceUnion uneSuperficies(const std::vector<UnionPart>& parts)
{
    if (parts.empty())
        return UnionProblem{"Error. No hay ninguna parcela que unir."};
    return Uniter(parts).run();
}

}  // namespace linderia::geom
