// The STRtree that the checker and the grouping share: which geometries it hands back for a
// box, and which pairs it offers as possible overlaps.

#include <vector>

#include <gtest/gtest.h>

#include "geom/Geometry.h"

namespace linderia::geom {
namespace {

// A square of side `size` with its lower left corner at (x, y), in UTM-sized coordinates.
Geometry square(const Geos& geos, double x, double y, double size)
{
    const double x0 = 435000 + x;
    const double y0 = 4471000 + y;
    return makePolygon(
        geos, {{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}}});
}

std::vector<const GEOSGeometry*> pointersTo(const std::vector<Geometry>& geometries)
{
    std::vector<const GEOSGeometry*> pointers;
    for (const Geometry& geometry : geometries)
        pointers.push_back(geometry.get());
    return pointers;
}

std::vector<std::pair<std::size_t, std::size_t>> asPairs(const std::vector<IndexPair>& pairs)
{
    std::vector<std::pair<std::size_t, std::size_t>> plain;
    for (const IndexPair& pair : pairs)
        plain.emplace_back(pair.earlier, pair.later);
    return plain;
}

TEST(GeometryTree, OffersEachPairWhoseBoxesShareMoreThanTheToleranceOnceByTheLaterIndex)
{
    const Geos geos;
    std::vector<Geometry> shapes;
    shapes.push_back(square(geos, 0, 0, 10));     // 0
    shapes.push_back(square(geos, 10, 0, 10));    // 1: touches 0 along an edge
    shapes.push_back(square(geos, 5, 5, 10));     // 2: overlaps 0 and 1
    shapes.push_back(square(geos, 100, 100, 1));  // 3: far from all
    // 4: shares a box of 0.05 m x 0.1 m with 0, less than the rounding an overlap may be.
    shapes.push_back(square(geos, -9.95, -9.9, 10));
    shapes.push_back(own(geos, nullptr));     // 5: no geometry, in no answer
    shapes.push_back(square(geos, 1, 1, 2));  // 6: inside 0
    const GeometryTree tree(geos, pointersTo(shapes));

    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 2}, {1, 2}, {0, 6}};
    EXPECT_EQ(asPairs(tree.overlapCandidates()), expected);
}

TEST(GeometryTree, AnswersABoxWithTheIndexesItMeetsInRisingOrder)
{
    const Geos geos;
    std::vector<Geometry> shapes;
    shapes.push_back(square(geos, 30, 0, 10));
    shapes.push_back(own(geos, nullptr));
    shapes.push_back(square(geos, 0, 0, 10));
    shapes.push_back(square(geos, 15, 0, 10));
    const GeometryTree tree(geos, pointersTo(shapes));

    // A box that only touches the first square's edge still meets it.
    const Geometry probe = square(geos, 9, 2, 21);
    EXPECT_EQ(tree.query(probe.get()), (std::vector<std::size_t>{0, 2, 3}));
    // Widened by two millimetres, a box reaches a neighbour a millimetre away.
    const Geometry near = square(geos, 10.001, 0, 4);
    EXPECT_EQ(tree.query(near.get()), (std::vector<std::size_t>{}));
    const Geometry widened = widenedBox(geos, near.get(), 0.002);
    ASSERT_TRUE(widened);
    EXPECT_EQ(tree.query(widened.get()), (std::vector<std::size_t>{2}));
}

TEST(SharedArea, IsTheAreaOfTheBoxesCommonPartAndNoneWhenTheyOnlyTouch)
{
    EXPECT_DOUBLE_EQ(sharedArea({0, 0, 4, 4}, {2, 1, 6, 3}), 4.0);
    EXPECT_DOUBLE_EQ(sharedArea({0, 0, 4, 4}, {4, 0, 8, 4}), 0.0);
    EXPECT_DOUBLE_EQ(sharedArea({0, 0, 4, 4}, {5, 5, 8, 8}), 0.0);
}

}  // namespace
}  // namespace linderia::geom
