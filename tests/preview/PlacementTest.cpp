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

// A picture of another size keeps the designed one's proportions: margins of 20 pixels per 390
// of its shorter side (never fewer than 20), the box centred, and on an oblong picture the extent
// that fills its side first spanning it.
struct SizedCase {
    const char* name;
    int width, height;
    double x0, y0, x1, y1;         // the world box
    int left, right, top, bottom;  // the pixels of its edges
    int centreX, centreY;
};

class PlacementSizeTest : public testing::TestWithParam<SizedCase> {};

TEST_P(PlacementSizeTest, BoxFitsBetweenTheMarginsAndIsCentred)
{
    const SizedCase& c = GetParam();
    const auto p = placePreview(boxOf({{c.x0, c.y0}, {c.x1, c.y1}}), c.width, c.height);
    ASSERT_TRUE(p);
    const Pixel lowLeft = placePoint(*p, c.x0, c.y0);
    const Pixel highRight = placePoint(*p, c.x1, c.y1);
    EXPECT_EQ(lowLeft.x, c.left);
    EXPECT_EQ(highRight.x, c.right);
    EXPECT_EQ(highRight.y, c.top);
    EXPECT_EQ(lowLeft.y, c.bottom);
    EXPECT_EQ(p->centreX, c.centreX);
    EXPECT_EQ(p->centreY, c.centreY);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlacementSizeTest,
    testing::Values(
        // The designed picture, as the square and the rectangle above place it.
        SizedCase{"Designed", 390, 390, 0, 0, 100, 100, 20, 370, 20, 370, 195, 195},
        // Twice as large: everything doubles, margins of 40.
        SizedCase{"Doubled", 780, 780, 0, 0, 100, 100, 40, 740, 40, 740, 390, 390},
        // 800 × 500, margins of round(20 · 500 / 390) = 26: the square spans the 448 rows.
        SizedCase{"WideSquare", 800, 500, 0, 0, 100, 100, 176, 624, 26, 474, 400, 250},
        SizedCase{"TallSquare", 500, 800, 0, 0, 100, 100, 26, 474, 176, 624, 250, 400},
        // A 200 × 50 rectangle fills the 748 columns; RY = round(93.5) = 94 and the centre
        // round(250.5) = 250, halves to even.
        SizedCase{"WideRectangleOnWidePicture", 800, 500, 0, 0, 200, 50, 26, 774, 157, 344, 400,
                  250},
        // A 50 × 200 rectangle on the same picture fills its rows instead.
        SizedCase{"TallRectangleOnWidePicture", 800, 500, 0, 0, 50, 200, 344, 456, 26, 474, 400,
                  250},
        // Smaller than designed, the margins stay 20.
        SizedCase{"Smaller", 240, 240, 0, 0, 100, 100, 20, 220, 20, 220, 120, 120}),
    [](const testing::TestParamInfo<SizedCase>& row) { return std::string(row.param.name); });

TEST(PlacementTest, SquarePlacementIsTheSquarePictureOfThatWidth)
{
    const BoundingBox box = boxOf({{0, 0}, {100, 50}});
    const auto one = placePreview(box, 390);
    const auto both = placePreview(box, 390, 390);
    ASSERT_TRUE(one && both);
    EXPECT_EQ(one->offX, both->offX);
    EXPECT_EQ(one->offY, both->offY);
    EXPECT_EQ(one->S, both->S);
    EXPECT_EQ(one->E, both->E);
}

// worldAt undoes placePoint, to the half pixel its rounding takes.
TEST(PlacementTest, WorldAtIsThePixelsWorldPoint)
{
    for (const auto& [width, height] : {std::pair{390, 390}, std::pair{800, 500}}) {
        const auto p = placePreview(boxOf({{440000, 4474000}, {440200, 4474100}}), width, height);
        ASSERT_TRUE(p);
        const double halfPixel = metresPerPixel(*p) / 2;
        for (const auto& [x, y] : {std::pair{440000.0, 4474000.0}, std::pair{440123.4, 4474056.7},
                                   std::pair{440200.0, 4474100.0}}) {
            const Pixel pixel = placePoint(*p, x, y);
            const WorldPoint back = worldAt(*p, pixel.x, pixel.y);
            EXPECT_NEAR(back.x, x, halfPixel) << " at " << width << " x " << height;
            EXPECT_NEAR(back.y, y, halfPixel) << " at " << width << " x " << height;
        }
    }
}

}  // namespace
}  // namespace linderia
