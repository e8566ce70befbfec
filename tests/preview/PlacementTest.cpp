/*
 * Tests the step that fits a bounding box into a square picture and maps world points to pixels.
 * boxOf gathers points into a box, placePreview derives offsets and centre from the box and the
 * picture's width, and placePoint applies that result to single points. The result can be empty,
 * so the tests check it before using it.
 */
#include "preview/Placement.h"

#include <gtest/gtest.h>

#include "parcel/Errors.h"

namespace linderia {
namespace {

// Starts from the default box and widens it point by point, so the order of the points does not
// matter for finite coordinates.
BoundingBox boxOf(std::initializer_list<std::pair<double, double>> points)
{
    BoundingBox box;
    for (const auto& [x, y] : points)
        extendBox(box, x, y);
    return box;
}

TEST(PlacementTest, SquareSpans350PixelsCentredInThePicture)
{
    const auto p = placePreview(boxOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 390);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->offX, 20);
    EXPECT_EQ(p->offY, 20);
    EXPECT_EQ(p->centreX, 195);
    EXPECT_EQ(p->centreY, 195);
    // Pixel y grows downwards while world y grows upwards, so (0, 0) lands at the bottom, y 370,
    // and (0, 100) at the top, y 20. The scale is 350 / 100 = 3.5.
    const Pixel corners[] = {placePoint(*p, 0, 0), placePoint(*p, 100, 0), placePoint(*p, 100, 100),
                             placePoint(*p, 0, 100)};
    const Pixel expected[] = {{20, 370}, {370, 370}, {370, 20}, {20, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].x, expected[i].x) << " in corner " << i;
        EXPECT_EQ(corners[i].y, expected[i].y) << " in corner " << i;
    }
}

// The half pixels of the rectangle go to the even neighbour: RY = round(87.5) = 88 and the
// centre round(-67 + 262.5) = 196.
TEST(PlacementTest, RectangleRoundsItsHalvesToEven)
{
    const auto p = placePreview(boxOf({{0, 0}, {100, 50}}), 390);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->offY, -67);
    EXPECT_EQ(placePoint(*p, 0, 0).y, 283);
    EXPECT_EQ(placePoint(*p, 0, 50).y, 108);
    EXPECT_EQ(p->centreX, 195);
    EXPECT_EQ(p->centreY, 196);
}

TEST(PlacementTest, UtmCoordinatesKeepTheirScale)
{
    // 200 by 100 units has the same shape as the rectangle above, so the pixels must be the same
    // despite the large coordinates.
    const auto p = placePreview(boxOf({{440000, 4474000}, {440200, 4474100}}), 390);
    ASSERT_TRUE(p);
    EXPECT_EQ(placePoint(*p, 440000, 4474000).x, 20);
    EXPECT_EQ(placePoint(*p, 440200, 4474000).x, 370);
    EXPECT_EQ(placePoint(*p, 440000, 4474000).y, 283);
    EXPECT_EQ(placePoint(*p, 440000, 4474100).y, 108);
}

TEST(PlacementTest, LineAlongOneAxisUsesTheOtherExtent)
{
    // The height is zero, so the scale comes from the width alone and the line is centred at y
    // 195; the vertical line mirrors this.
    const auto horizontal = placePreview(boxOf({{0, 10}, {100, 10}}), 390);
    ASSERT_TRUE(horizontal);
    EXPECT_EQ(placePoint(*horizontal, 0, 10).x, 20);
    EXPECT_EQ(placePoint(*horizontal, 100, 10).x, 370);
    EXPECT_EQ(placePoint(*horizontal, 0, 10).y, 195);

    const auto vertical = placePreview(boxOf({{10, 0}, {10, 100}}), 390);
    ASSERT_TRUE(vertical);
    EXPECT_EQ(placePoint(*vertical, 10, 0).y, 370);
    EXPECT_EQ(placePoint(*vertical, 10, 100).y, 20);
    EXPECT_EQ(placePoint(*vertical, 10, 0).x, 195);
}

TEST(PlacementTest, ScaleFollowsThePictureWidth)
{
    // A margin of 20 on both sides leaves 240 - 40 = 200 pixels for the box.
    const auto p = placePreview(boxOf({{0, 0}, {100, 100}}), 240);
    ASSERT_TRUE(p);
    EXPECT_EQ(placePoint(*p, 100, 0).x - placePoint(*p, 0, 0).x, 200);
}

TEST(PlacementTest, CoincidingPointsHaveNoPlacement)
{
    EXPECT_FALSE(placePreview(boxOf({{5, 7}}), 390));
    EXPECT_FALSE(placePreview(boxOf({{5, 7}, {5, 7}, {5, 7}}), 390));
    EXPECT_FALSE(placePreview(boxOf({{0, 0}}), 390));
}

// A box that saw no point keeps its start values; its negative extent still places.
TEST(PlacementTest, EmptyBoxPlacesWithoutFailing)
{
    EXPECT_TRUE(placePreview(BoundingBox{}, 390));
}

TEST(PlacementTest, CoordinatesPastTheArithmeticRangeFail)
{
    // The first extent, 2e308, is beyond the range of a double. The second, 1e307, is still finite
    // but must fail as well, so checking the extent alone would not be enough.
    EXPECT_THROW(placePreview(boxOf({{-1e308, 0}, {1e308, 1}}), 390), PlatformError);
    EXPECT_THROW(placePreview(boxOf({{1.7e308, 0}, {1.6e308, 1}}), 390), PlatformError);
}

}  // namespace
}  // namespace linderia
