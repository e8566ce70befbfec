/*
 * Compares checked parcels with a municipality's map and appends what it finds to the caller's
 * list. checkNeighbours builds a NeighbourCheck for one call; its run first pairs parcels with the
 * map parcels they redraw, then indexes the boxes of both sets, then takes each parcel that has a
 * shape through the redrawn report, the overlaps with the map and the search for gaps. Box queries
 * pick candidates cheaply and an exact distance test decides which are neighbours. Map shapes are
 * built when first needed and kept, since several parcels may share a neighbour. A failed overlap
 * or gap computation becomes a Warning and the run goes on.
 */
#include "check/detail/Neighbours.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "geom/Geometry.h"

namespace linderia::check {

namespace {

// A gap's piece lies along the parcel and a neighbour when it comes this close to each (metres):
// the pieces share their edges with them, up to the arithmetic's noise.
constexpr double kTouching = 1e-3;

// The buffers that close the strips use mitred corners, so that closing gives back every corner
// of the parcels exactly and only the strips remain; rounded corners would leave a fillet of
// more than 0.01 m² in every inner corner between neighbours.
constexpr double kMitreLimit = 5.0;
// Segments per quarter circle, which GEOS asks for to draw rounded corners; the joins used here
// are mitred.
constexpr int kQuadrantSegments = 8;

// The Hausdorff distance is computed on boundaries cut into this fraction of each segment, so
// that the largest displacement found along a segment is not only at its vertices.
constexpr double kDensify = 0.01;

// The closing dot is part of the prefix, so that what follows these 11 characters is the local
// part alone.
const std::string_view kCadastralNamespace = "ES.SDGC.CP.";

// GEOS's reentrant calls need the context handle to free an object, so the deleter carries it. A
// prepared geometry refers to the geometry it was made from, which must outlive it; here that is
// the parcel's shape, held by the caller.
struct PreparedDeleter {
    GEOSContextHandle_t handle = nullptr;
    void operator()(const GEOSPreparedGeometry* prepared) const
    {
        GEOSPreparedGeom_destroy_r(handle, prepared);
    }
};

using Prepared = std::unique_ptr<const GEOSPreparedGeometry, PreparedDeleter>;

// For messages: the comparisons with tolerances use the unrounded values. snprintf cuts the text
// at the end of the buffer instead of writing past it.
std::string twoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The local part of a cadastral reference ("ES.SDGC.CP.1234567AB1234C" gives "1234567AB1234C"):
// the map names its parcels so. Empty for local references, which the cadastre's map never holds.
std::string cadastralLocalId(const std::string& reference)
{
    // A reference that is nothing but the prefix has no local part, so it counts as not cadastral.
    if (reference.size() <= kCadastralNamespace.size() ||
        !reference.starts_with(kCadastralNamespace))
        return {};
    return reference.substr(kCadastralNamespace.size());
}

// Boxes in a GEOS STRtree, answering which of them a box meets; a null box is in no answer.
class BoxIndex {
public:
    BoxIndex(const geom::Geos& geos, std::vector<geom::Geometry> boxes)
        : geos_(geos), boxes_(std::move(boxes)), tree_(geos, pointersTo(boxes_))
    {
    }

    // The indexes of the boxes that meet the box of `geometry` widened by `margin`, in rising
    // order.
    std::vector<std::size_t> near(const GEOSGeometry* geometry, double margin) const
    {
        const geom::Geometry query = geom::widenedBox(geos_, geometry, margin);
        return query ? tree_.query(query.get()) : std::vector<std::size_t>{};
    }

private:
    static std::vector<const GEOSGeometry*> pointersTo(const std::vector<geom::Geometry>& boxes)
    {
        std::vector<const GEOSGeometry*> pointers;
        pointers.reserve(boxes.size());
        for (const geom::Geometry& box : boxes)
            pointers.push_back(box.get());
        return pointers;
    }

    // boxes_ must stay declared before tree_: members are initialised in declaration order, and
    // tree_ is built from pointers to the geometries boxes_ owns. It also makes the tree go before
    // those geometries on destruction.
    const geom::Geos& geos_;
    std::vector<geom::Geometry> boxes_;
    geom::GeometryTree tree_;
};

// Holds the state of one run. Positions tie its tables together: i and j count in parcels_, m
// counts in map_.parcels, and the box indexes, geometries_, made_, redrawn_ and redrawnBy_ all use
// those same positions. Neither input may therefore change or be reordered while a run lasts.
class NeighbourCheck {
public:
    // Keeps references to its arguments, which must outlive the object. The cache of map shapes
    // gets its full size here and does not grow later, so mapGeometry can use m as an index
    // directly.
    NeighbourCheck(const geom::Geos& geos, const NeighbourMap& map,
                   const std::vector<CheckedParcel>& parcels, double tolerance,
                   std::vector<Finding>& findings)
        : geos_(geos), map_(map), parcels_(parcels), tolerance_(tolerance), findings_(findings),
          geometries_(map.parcels.size()), made_(map.parcels.size())
    {
    }

    // findRedrawn has to come first, because checkParcel reads its result both to report a redrawn
    // parcel and to leave its former shape out of the neighbours. Both box indexes must also exist
    // before the first parcel is checked.
    void run()
    {
        findRedrawn();
        std::vector<geom::Geometry> mapBoxes;
        mapBoxes.reserve(map_.parcels.size());
        for (const MapParcel& parcel : map_.parcels)
            mapBoxes.push_back(rectangle(parcel.minX, parcel.minY, parcel.maxX, parcel.maxY));
        mapIndex_.emplace(geos_, std::move(mapBoxes));
        std::vector<geom::Geometry> parcelBoxes;
        parcelBoxes.reserve(parcels_.size());
        for (const CheckedParcel& parcel : parcels_) {
            if (parcel.shape) {
                const geom::Box box = geom::boxOf(geos_, parcel.shape->geometry.get());
                parcelBoxes.push_back(rectangle(box.minX, box.minY, box.maxX, box.maxY));
            } else {
                // A parcel without a shape still takes a place, so that positions in the index
                // equal positions in parcels_. Being null, it is in no answer, which is why
                // checkParcelFindings can use the shape of each parcel it gets back without
                // testing it.
                parcelBoxes.push_back(geom::own(geos_, nullptr));
            }
        }
        parcelIndex_.emplace(geos_, std::move(parcelBoxes));
        for (std::size_t i = 0; i < parcels_.size(); ++i) {
            if (parcels_[i].shape)
                checkParcel(i);
        }
        // Said once for the run, however many parcels were checked, and under the map's name
        // because it concerns none of them.
        if (map_.unreadable > 0) {
            const std::string count = std::to_string(map_.unreadable);
            findings_.push_back(makeFinding(
                Severity::Warning, {map_.name, {}},
                map_.unreadable == 1
                    ? "Una parcela del mapa no tiene un contorno legible y no se compara."
                    : count +
                          " parcelas del mapa no tienen un contorno legible y no se comparan."));
        }
    }

private:
    geom::Geometry rectangle(double minX, double minY, double maxX, double maxY) const
    {
        return geom::own(geos_, GEOSGeom_createRectangle_r(geos_.handle(), minX, minY, maxX, maxY));
    }

    // The map parcels that a checked parcel redraws: they are the cadastre's former shape of it.
    void findRedrawn()
    {
        std::unordered_map<std::string, std::size_t> checked;
        for (std::size_t i = 0; i < parcels_.size(); ++i) {
            const std::string localId = cadastralLocalId(parcels_[i].reference);
            // emplace keeps the first parcel when two share a reference, so the redrawn report
            // goes to that one. The map's former shape is left out of the comparisons of both.
            if (!localId.empty())
                checked.emplace(localId, i);
        }
        if (checked.empty())
            return;
        // Sized only when some parcel has a cadastral reference. Otherwise it stays empty, and
        // checkParcelFindings tests its size before indexing it.
        redrawnBy_.resize(parcels_.size());
        for (std::size_t m = 0; m < map_.parcels.size(); ++m) {
            const auto found = checked.find(map_.parcels[m].reference);
            if (found == checked.end())
                continue;
            // One parcel may collect several map parcels, when the map repeats a reference. This
            // happens even if the checked parcel has no shape, so its former outline is not taken
            // for a neighbour of the others.
            redrawn_.insert(m);
            redrawnBy_[found->second].push_back(m);
        }
    }

    // The map parcel's shape, made valid when the map's own is not; null when GEOS cannot make it.
    const GEOSGeometry* mapGeometry(std::size_t m)
    {
        if (made_[m])
            return geometries_[m].get();
        // Marked before the attempt, so that a shape that cannot be made is remembered as null and
        // not tried again for the next parcel. The pointer returned belongs to geometries_ and
        // lasts as long as this object.
        made_[m] = true;
        std::vector<geom::Geometry> polygons;
        for (const auto& surface : map_.parcels[m].surfaces) {
            if (geom::Geometry polygon = geom::makePolygon(geos_, surface))
                polygons.push_back(std::move(polygon));
        }
        if (polygons.empty())
            return nullptr;
        geom::Geometry shape = polygons.size() == 1
                                   ? std::move(polygons.front())
                                   : geom::makeMultiPolygon(geos_, std::move(polygons));
        // GEOS answers 1 for valid, 0 for invalid and 2 for an exception, so anything but 1 is
        // repaired. Intersections and unions can fail on an invalid polygon, such as one whose
        // ring crosses itself.
        if (shape && GEOSisValid_r(geos_.handle(), shape.get()) != 1)
            shape = geom::own(geos_, GEOSMakeValid_r(geos_.handle(), shape.get()));
        geometries_[m] = std::move(shape);
        return geometries_[m].get();
    }

    // True when the box lies wholly outside the box of every parcel of the map.
    bool outsideMap(const geom::Box& box)
    {
        // Needs a map with at least one parcel, which the caller tests. The extent is computed
        // once and then reused. With a tolerance of 0.5 and a map ending at x = 100, a box
        // starting at 100.4 is not outside and one starting at 100.6 is.
        if (!extent_) {
            geom::Box all{map_.parcels.front().minX, map_.parcels.front().minY,
                          map_.parcels.front().maxX, map_.parcels.front().maxY};
            for (const MapParcel& parcel : map_.parcels) {
                all.minX = std::min(all.minX, parcel.minX);
                all.minY = std::min(all.minY, parcel.minY);
                all.maxX = std::max(all.maxX, parcel.maxX);
                all.maxY = std::max(all.maxY, parcel.maxY);
            }
            extent_ = all;
        }
        return box.maxX < extent_->minX - tolerance_ || box.minX > extent_->maxX + tolerance_ ||
               box.maxY < extent_->minY - tolerance_ || box.minY > extent_->maxY + tolerance_;
    }

    void cannotCompare(const Subject& subject, const std::string& neighbour)
    {
        findings_.push_back(makeFinding(Severity::Warning, subject,
                                        "No se ha podido comparar con la parcela vecina " +
                                            neighbour + " del mapa " + map_.name + ": " +
                                            geos_.lastError() + "."));
    }

    // Stamps the parcel's line on all the findings it produced, so that the functions below need
    // not carry it. This relies on them adding at the end of the list and leaving earlier findings
    // in place.
    void checkParcel(std::size_t i)
    {
        const std::size_t before = findings_.size();
        checkParcelFindings(i);
        for (std::size_t f = before; f < findings_.size(); ++f)
            findings_[f].line = parcels_[i].line;
    }

    void checkParcelFindings(std::size_t i)
    {
        const ParcelShape& shape = *parcels_[i].shape;
        // Prepared once because the same shape is measured against many candidates, and GEOS
        // answers repeated distance tests faster that way.
        const Prepared prepared(GEOSPrepare_r(geos_.handle(), shape.geometry.get()),
                                PreparedDeleter{geos_.handle()});
        if (!prepared)
            return;
        if (i < redrawnBy_.size() && !redrawnBy_[i].empty())
            reportRedrawn(parcels_[i], redrawnBy_[i]);
        // A map of another municipality has no neighbour to compare with: saying nothing would
        // read as a parcel without problems.
        if (!map_.parcels.empty() && outsideMap(geom::boxOf(geos_, shape.geometry.get()))) {
            // The check goes on after this warning: the map gives no candidates at this distance,
            // but other checked parcels may still be near enough to leave a gap.
            findings_.push_back(makeFinding(
                Severity::Warning, shape.subject,
                "La parcela queda fuera del mapa " + map_.name +
                    ": no se ha comparado con ninguna vecina del mapa. ¿Es el mapa de otro "
                    "municipio?"));
        }
        std::vector<const GEOSGeometry*> neighbours;
        // The index compares boxes, so it also returns parcels that are not near: one standing in
        // the hollow of an L-shaped parcel meets its box without coming close to it. The exact
        // distance test below discards those.
        for (std::size_t m : mapIndex_->near(shape.geometry.get(), tolerance_)) {
            if (redrawn_.count(m) > 0)
                continue;
            const GEOSGeometry* neighbour = mapGeometry(m);
            if (!neighbour) {
                cannotCompare(shape.subject, map_.parcels[m].reference);
                continue;
            }
            if (GEOSPreparedDistanceWithin_r(geos_.handle(), prepared.get(), neighbour,
                                             tolerance_) != 1)
                continue;
            // A neighbour that overlaps is kept for the gap search too, since it can overlap at
            // one end and leave a strip at the other.
            neighbours.push_back(neighbour);
            checkOverlap(shape, map_.parcels[m].reference, neighbour);
        }
        // The other checked parcels count as neighbours for gaps, but overlaps with them are not
        // looked for here. The parcel's own box is in the answer as well, hence the test that j is
        // not i.
        for (std::size_t j : parcelIndex_->near(shape.geometry.get(), tolerance_)) {
            const GEOSGeometry* other = parcels_[j].shape->geometry.get();
            if (j != i && GEOSPreparedDistanceWithin_r(geos_.handle(), prepared.get(), other,
                                                       tolerance_) == 1)
                neighbours.push_back(other);
        }
        if (!neighbours.empty())
            checkGaps(shape, neighbours);
    }

    void reportRedrawn(const CheckedParcel& parcel, const std::vector<std::size_t>& former)
    {
        const ParcelShape& shape = *parcel.shape;
        std::vector<geom::Geometry> parts;
        for (std::size_t m : former) {
            if (const GEOSGeometry* geometry = mapGeometry(m))
                parts.push_back(geom::own(geos_, GEOSGeom_clone_r(geos_.handle(), geometry)));
        }
        // The former parcels are dissolved into one, so that a line shared by two of them is not
        // taken for boundary and land they have in common is not counted twice in the area.
        const geom::Geometry before = unionOf(std::move(parts));
        const geom::Geometry oldBoundary =
            before ? geom::own(geos_, GEOSBoundary_r(geos_.handle(), before.get())) : nullptr;
        const geom::Geometry newBoundary =
            geom::own(geos_, GEOSBoundary_r(geos_.handle(), shape.geometry.get()));
        double displacement = 0;
        const std::optional<double> areaBefore =
            before ? geom::areaOf(geos_, before.get()) : std::nullopt;
        // A failure in any step above arrives here as a null geometry or an empty area, so one
        // test covers them all. The Hausdorff call comes last because it needs both boundaries.
        if (!areaBefore || !oldBoundary || !newBoundary ||
            GEOSHausdorffDistanceDensify_r(geos_.handle(), oldBoundary.get(), newBoundary.get(),
                                           kDensify, &displacement) != 1) {
            cannotCompare(shape.subject, cadastralLocalId(parcel.reference));
            return;
        }
        // Added whatever the displacement, 0.00 m included: it also tells the reader that the
        // former shape was left out of the comparisons.
        Finding finding = makeFinding(
            Severity::Warning, shape.subject,
            "La parcela " + cadastralLocalId(parcel.reference) + " ya figura en el mapa " +
                map_.name + ": superficie en el mapa " + twoDecimals(*areaBefore) + " m², ahora " +
                twoDecimals(shape.area) + " m²; el lindero se desplaza hasta " +
                twoDecimals(displacement) + " m. Su forma anterior no se compara con las vecinas.");
        finding.area = shape.area;
        finding.distance = displacement;
        findings_.push_back(std::move(finding));
    }

    void checkOverlap(const ParcelShape& shape, const std::string& reference,
                      const GEOSGeometry* neighbour)
    {
        const geom::Geometry common =
            geom::own(geos_, GEOSIntersection_r(geos_.handle(), shape.geometry.get(), neighbour));
        const std::optional<double> area =
            common ? geom::areaOf(geos_, common.get()) : std::nullopt;
        // No area means that GEOS failed, which is not the same as no overlap: neighbours that
        // merely share an edge have an intersection of area 0 and leave at the next test.
        if (!area) {
            cannotCompare(shape.subject, reference);
            return;
        }
        if (*area <= geom::kOverlapTolerance)
            return;
        Finding finding =
            makeFinding(Severity::Error, shape.subject,
                        "Se solapa con la parcela vecina " + reference + " del mapa " + map_.name +
                            " en " + twoDecimals(*area) + " m².");
        finding.position = toCentimetres(geom::pointInside(geos_, common.get()));
        finding.area = *area;
        findings_.push_back(std::move(finding));
    }

    // Closes the union of the parcel and its neighbours (a buffer out and back by half the
    // tolerance): what the closing adds are the strips narrower than the tolerance. The pieces
    // that lie along the parcel and a neighbour are land that would belong to nobody.
    void checkGaps(const ParcelShape& shape, const std::vector<const GEOSGeometry*>& neighbours)
    {
        std::vector<geom::Geometry> parts;
        for (const GEOSGeometry* neighbour : neighbours)
            parts.push_back(geom::own(geos_, GEOSGeom_clone_r(geos_.handle(), neighbour)));
        const geom::Geometry around = unionOf(std::move(parts));
        const geom::Geometry all =
            around
                ? geom::own(geos_, GEOSUnion_r(geos_.handle(), shape.geometry.get(), around.get()))
                : nullptr;
        // With a tolerance of 0.10 each side grows by 0.05. A strip 0.06 wide is covered from both
        // sides and stays filled when the outline shrinks back by 0.05; one 0.20 wide keeps 0.10
        // open in the middle and returns to its full width. Subtracting the original union leaves
        // the filled strips.
        const geom::Geometry out = all ? buffered(all.get(), tolerance_ / 2) : nullptr;
        const geom::Geometry closed = out ? buffered(out.get(), -tolerance_ / 2) : nullptr;
        const geom::Geometry gaps =
            closed ? geom::own(geos_, GEOSDifference_r(geos_.handle(), closed.get(), all.get()))
                   : nullptr;
        // Each step passes a null on to the next, so this single test catches a failure in any of
        // them. Past it, around and all are known to hold a geometry.
        if (!gaps) {
            findings_.push_back(
                makeFinding(Severity::Warning, shape.subject,
                            "No se ha podido buscar franjas sin parcela junto a las vecinas: " +
                                geos_.lastError() + "."));
            return;
        }
        // GEOS counts a lone polygon as one geometry, so the loop also serves when there is a
        // single strip. The pieces belong to gaps and must not be freed on their own.
        const int count = GEOSGetNumGeometries_r(geos_.handle(), gaps.get());
        for (int n = 0; n < count; ++n) {
            const GEOSGeometry* piece = GEOSGetGeometryN_r(geos_.handle(), gaps.get(), n);
            const std::optional<double> area = geom::areaOf(geos_, piece);
            if (!area || *area <= geom::kOverlapTolerance)
                continue;
            // Closing also fills narrow notches inside one parcel and strips between two
            // neighbours away from this parcel. Asking for contact with both the parcel and the
            // neighbours drops these. A strip between two checked parcels can be reported on each,
            // as each is checked in turn.
            double toParcel = 0;
            double toNeighbours = 0;
            if (GEOSDistance_r(geos_.handle(), piece, shape.geometry.get(), &toParcel) != 1 ||
                GEOSDistance_r(geos_.handle(), piece, around.get(), &toNeighbours) != 1 ||
                toParcel > kTouching || toNeighbours > kTouching)
                continue;
            Finding finding =
                makeFinding(Severity::Warning, shape.subject,
                            "Entre esta parcela y sus vecinas queda una franja de " +
                                twoDecimals(*area) + " m² más estrecha que " +
                                coordinateText(tolerance_) + " m: terreno que no sería de nadie.");
            finding.position = toCentimetres(geom::pointInside(geos_, piece));
            finding.area = *area;
            findings_.push_back(std::move(finding));
        }
    }

    // A positive width grows the geometry and a negative one shrinks it; checkGaps needs the same
    // style both ways for corners to return to their place.
    geom::Geometry buffered(const GEOSGeometry* geometry, double width) const
    {
        return geom::own(geos_,
                         GEOSBufferWithStyle_r(geos_.handle(), geometry, width, kQuadrantSegments,
                                               GEOSBUF_CAP_FLAT, GEOSBUF_JOIN_MITRE, kMitreLimit));
    }

    // One geometry of all `parts`, dissolved; null when there is none or GEOS fails.
    geom::Geometry unionOf(std::vector<geom::Geometry> parts) const
    {
        if (parts.empty())
            return geom::own(geos_, nullptr);
        // The collection takes ownership of its members, so they are released first; otherwise
        // they would be freed twice. The collection itself is freed on return, once the union has
        // been made from it.
        std::vector<GEOSGeometry*> raw;
        for (geom::Geometry& part : parts)
            raw.push_back(part.release());
        const geom::Geometry collection = geom::own(
            geos_, GEOSGeom_createCollection_r(geos_.handle(), GEOS_GEOMETRYCOLLECTION, raw.data(),
                                               static_cast<unsigned>(raw.size())));
        return collection ? geom::own(geos_, GEOSUnaryUnion_r(geos_.handle(), collection.get()))
                          : geom::own(geos_, nullptr);
    }

    const geom::Geos& geos_;
    const NeighbourMap& map_;
    const std::vector<CheckedParcel>& parcels_;
    const double tolerance_;
    std::vector<Finding>& findings_;
    std::optional<BoxIndex> mapIndex_;
    std::optional<BoxIndex> parcelIndex_;
    std::vector<geom::Geometry> geometries_;  // the map's shapes, made when first needed
    std::vector<bool> made_;
    std::optional<geom::Box> extent_;  // the box of the whole map, once needed
    std::unordered_set<std::size_t> redrawn_;
    std::vector<std::vector<std::size_t>> redrawnBy_;
};

}  // namespace

void checkNeighbours(const geom::Geos& geos, const NeighbourMap& map,
                     const std::vector<CheckedParcel>& parcels, double tolerance,
                     std::vector<Finding>& findings)
{
    // A fresh object per call: a second run on the same one would add the same map parcels to
    // redrawnBy_ again.
    NeighbourCheck(geos, map, parcels, tolerance, findings).run();
}

}  // namespace linderia::check
