// The neighbours of a municipality's map drawn beneath both previews: where they land, what is
// left out, and that the parcels keep their place and their colours over them.

#include "preview/NeighbourLayer.h"

#include <gtest/gtest.h>

#include "RecordingSurface.h"
#include "preview/ImageSurface.h"
#include "preview/MultiPreview.h"
#include "preview/SinglePreview.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"

namespace linderia {
namespace {

constexpr QRgb kGrey = 0xFFC8C8C8;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

geom::MapParcel rectangle(double x0, double y0, double x1, double y1)
{
    geom::MapParcel parcel;
    parcel.surfaces = {{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}}}};
    parcel.minX = x0;
    parcel.minY = y0;
    parcel.maxX = x1;
    parcel.maxY = y1;
    return parcel;
}

// Around the square (0, 0)-(100, 100), which the preview draws from pixel (20, 370) to (370, 20):
// a neighbour to the east sharing its side, one to the north-west meeting its corner, and one
// far outside the picture.
geom::NeighbourMap neighbours()
{
    geom::NeighbourMap map;
    map.parcels = {rectangle(100, 0, 150, 100), rectangle(-50, 100, 0, 150),
                   rectangle(1000, 1000, 1100, 1100)};
    return map;
}

ParcelEntry square()
{
    return test::entryOf({"0", "100", "100", "0", "0"}, {"0", "0", "100", "100", "0"});
}

TEST(NeighbourLayerTest, SinglePreviewDrawsNeighboursInGreyBeneathTheParcel)
{
    const geom::NeighbourMap map = neighbours();
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    ImageSurface picture;
    const SingleDrawing drawing =
        DibujaGML(entry, settings, dialogs, picture, neighbourUnderlay(&map));
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(380, 20), kGrey);    // the eastern neighbour's top, past the parcel
    EXPECT_EQ(image.pixel(380, 370), kGrey);   // and its bottom
    EXPECT_EQ(image.pixel(10, 20), kGrey);     // the north-western one's bottom
    EXPECT_EQ(image.pixel(370, 200), kBlack);  // the shared side is the parcel's, drawn over it
    EXPECT_EQ(image.pixel(200, 200), kWhite);
    // The map does not move the parcel.
    EXPECT_EQ(drawing.SGAux[1].px, 370);
    EXPECT_EQ(drawing.SGAux[1].py, 370);
}

TEST(NeighbourLayerTest, OnlyNeighboursWithinThePictureAreDrawn)
{
    const geom::NeighbourMap map = neighbours();
    ParcelEntry entry = square();
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    test::RecordingSurface picture;
    DibujaGML(entry, settings, dialogs, picture, neighbourUnderlay(&map));
    int grey = 0;
    for (const auto& line : picture.lines)
        grey += line.color == kNeighbourColour;
    EXPECT_EQ(grey, 8);  // two rectangles of four sides; the far one is left out
    // The grey comes first, beneath, and the parcel's lines after it are black.
    ASSERT_EQ(picture.lines.size(), 12u);
    EXPECT_EQ(picture.lines.front().color, kNeighbourColour);
    EXPECT_EQ(picture.lines.back().color, 0u);
}

TEST(NeighbourLayerTest, MultiPreviewKeepsItsColoursOverTheNeighbours)
{
    const geom::NeighbourMap map = neighbours();
    MultiTable table;
    table.vertices = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    table.polygons.resize(1);
    table.polygons[0].number = 1;
    table.polygons[0].end = 5;
    test::RecordingSurface picture;
    dibujaTodos(table, picture, neighbourUnderlay(&map));
    ASSERT_EQ(picture.lines.size(), 12u);
    EXPECT_EQ(picture.lines.front().color, kNeighbourColour);
    // The first polygon is still 1 × 34986, as without a map.
    EXPECT_EQ(picture.lines.back().color, 34986u);
    EXPECT_EQ(table.pixels[1].x, 370);
}

}  // namespace
}  // namespace linderia
