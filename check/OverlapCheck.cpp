/*
 * Finds the parcels that overlap and reports each such pair once. checkOverlaps puts the shapes in
 * a GEOS spatial tree, keeps the box of each beside it and asks the tree what lies near each
 * parcel. Pairs whose boxes share too little area are dropped by arithmetic alone; the rest go to
 * checkPair, which has GEOS intersect the two shapes and measures the result. Tree, boxes and
 * indexes belong to one call, so only the findings outlive it.
 */
#include "check/OverlapCheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace linderia::check {

namespace {

// Carries the GEOS context because the tree has to be destroyed through a handle, which unique_ptr
// does not pass.
struct TreeDeleter {
    GEOSContextHandle_t handle = nullptr;
    void operator()(GEOSSTRtree* tree) const { GEOSSTRtree_destroy_r(handle, tree); }
};

// The area two boxes share; an overlap can never be larger.
double sharedBoxArea(const Box& a, const Box& b)
{
    // Both sides are tested for sign below, since boxes apart in both directions would multiply
    // two negatives into a positive area. Boxes with x from 0 to 10 and from 9.5 to 20, both with
    // y from 0 to 4, share 0.5 × 4 = 2.
    const double width = std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX);
    const double height = std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY);
    return width > 0 && height > 0 ? width * height : 0;
}

std::string parcelName(const Subject& subject)
{
    return subject.parcel.empty() ? "sin gml:id" : subject.parcel;
}

void collect(void* item, void* candidates)
{
    static_cast<std::vector<std::size_t>*>(candidates)
        ->push_back(*static_cast<const std::size_t*>(item));
}

void checkPair(const Geos& geos, const ParcelShape& earlier, const ParcelShape& later,
               std::vector<Finding>& findings)
{
    const Geometry common =
        own(geos, GEOSIntersection_r(geos.handle(), earlier.geometry.get(), later.geometry.get()));
    const std::optional<double> area = common ? areaOf(geos, common.get()) : std::nullopt;
    // A failed intersection and a failed area end alike, in a warning, so that the pair is not
    // passed over as free of overlap.
    if (!area) {
        findings.push_back(makeFinding(Severity::Warning, later.subject,
                                       "No se ha podido calcular si se solapa con la parcela " +
                                           parcelName(earlier.subject) + " de " +
                                           earlier.subject.file + ": " + geos.lastError() + "."));
        return;
    }
    if (*area <= kOverlapTolerance)
        return;
    char areaText[64];
    std::snprintf(areaText, sizeof areaText, "%.2f", *area);
    Finding finding = makeFinding(Severity::Error, later.subject,
                                  "Se solapa con la parcela " + parcelName(earlier.subject) +
                                      " de " + earlier.subject.file + " en " + areaText + " m².");
    finding.position = toCentimetres(pointInside(geos, common.get()));
    finding.area = *area;
    findings.push_back(std::move(finding));
}

}  // namespace

void checkOverlaps(const Geos& geos, const std::vector<ParcelShape>& shapes,
                   std::vector<Finding>& findings)
{
    if (shapes.size() < 2)
        return;
    const std::unique_ptr<GEOSSTRtree, TreeDeleter> tree(GEOSSTRtree_create_r(geos.handle(), 10),
                                                         TreeDeleter{geos.handle()});
    // The tree hands back the address it was given; these indexes stay put while it lives.
    std::vector<std::size_t> indexes(shapes.size());
    std::vector<Box> boxes(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        indexes[i] = i;
        boxes[i] = boxOf(geos, shapes[i].geometry.get());
        GEOSSTRtree_insert_r(geos.handle(), tree.get(), shapes[i].geometry.get(), &indexes[i]);
    }
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        candidates.clear();
        GEOSSTRtree_query_r(geos.handle(), tree.get(), shapes[i].geometry.get(), &collect,
                            &candidates);
        // The tree answers in its own order, and with shape i itself among the candidates; sorting
        // makes the findings follow the order of `shapes`.
        std::sort(candidates.begin(), candidates.end());
        for (std::size_t j : candidates) {
            // Each pair once, reported on the later parcel; neighbours that only touch share
            // a box of no area and need no intersection.
            if (j >= i || sharedBoxArea(boxes[i], boxes[j]) <= kOverlapTolerance)
                continue;
            checkPair(geos, shapes[j], shapes[i], findings);
        }
    }
}

}  // namespace linderia::check
