#include "preview/ViewBox.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace linderia {
namespace {

// A 200 × 100 m parcel in UTM, placed whole on pictures of the designed size and larger.
constexpr BoundingBox kParcel{440000, 440200, 4474000, 4474100};
constexpr std::pair<int, int> kSizes[] = {{390, 390}, {800, 500}, {500, 800}};

Placement placed(const BoundingBox& box, int width, int height)
{
    const std::optional<Placement> p = placePreview(box, width, height);
    EXPECT_TRUE(p);
    return p.value_or(Placement{});
}

// The view a zoom gives, placed on the same picture, keeps the world point under the pointer and
// shows it `factor` times larger.
TEST(ViewBoxTest, ZoomKeepsThePointUnderThePointer)
{
    for (const auto& [width, height] : kSizes) {
        const Placement whole = placed(kParcel, width, height);
        const Pixel pointer{width / 3, height * 2 / 3};
        const WorldPoint under = worldAt(whole, pointer.x, pointer.y);
        const Placement zoomed = placed(zoomedView(whole, pointer, 4.0, 0.0, 1e9), width, height);
        const Pixel after = placePoint(zoomed, under.x, under.y);
        EXPECT_LE(std::abs(after.x - pointer.x) + std::abs(after.y - pointer.y), 2)
            << " at " << width << " x " << height;
        EXPECT_NEAR(metresPerPixel(zoomed), metresPerPixel(whole) / 4, 1e-9)
            << " at " << width << " x " << height;
    }
}

TEST(ViewBoxTest, ZoomStaysWithinItsScales)
{
    const Placement whole = placed(kParcel, 800, 500);
    const double scale = metresPerPixel(whole);
    const Placement in =
        placed(zoomedView(whole, {400, 250}, 1000.0, scale / 10, scale * 8), 800, 500);
    EXPECT_NEAR(metresPerPixel(in), scale / 10, 1e-9);
    const Placement out =
        placed(zoomedView(whole, {400, 250}, 0.001, scale / 10, scale * 8), 800, 500);
    EXPECT_NEAR(metresPerPixel(out), scale * 8, 1e-9);
}

// Dragged by (30, −12) pixels, every world point moves by as much on the picture, at the scale
// it had.
TEST(ViewBoxTest, PanMovesTheDrawingWithThePointer)
{
    for (const auto& [width, height] : kSizes) {
        const Placement whole = placed(kParcel, width, height);
        const Placement panned = placed(pannedView(whole, {30, -12}), width, height);
        EXPECT_NEAR(metresPerPixel(panned), metresPerPixel(whole), 1e-9);
        for (const auto& [x, y] :
             {std::pair{440000.0, 4474000.0}, std::pair{440200.0, 4474100.0}}) {
            const Pixel before = placePoint(whole, x, y);
            const Pixel after = placePoint(panned, x, y);
            EXPECT_LE(std::abs(after.x - before.x - 30) + std::abs(after.y - before.y + 12), 2)
                << " at " << width << " x " << height;
        }
    }
}

// The view around a point fills the picture between its margins at that scale, whatever the
// picture's shape.
TEST(ViewBoxTest, ViewAroundCentresThePointAtTheScale)
{
    for (const auto& [width, height] : kSizes) {
        const Placement whole = placed(kParcel, width, height);
        const Placement view = placed(viewAround(whole, {440050, 4474020}, 0.05), width, height);
        EXPECT_NEAR(metresPerPixel(view), 0.05, 1e-9);
        const Pixel centre = placePoint(view, 440050, 4474020);
        EXPECT_EQ(centre.x, width / 2);
        EXPECT_EQ(centre.y, height / 2);
    }
}

}  // namespace
}  // namespace linderia
