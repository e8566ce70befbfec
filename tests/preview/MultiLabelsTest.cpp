#include "preview/MultiLabels.h"

#include <gtest/gtest.h>

#include "GmlFixtures.h"
#include "RecordingSurface.h"
#include "preview/MultiPreview.h"

namespace linderia {
namespace {

using test::FixtureParcel;
using test::gmlOf;
using test::RecordingSurface;

constexpr const char* kCourier = "Courier New";

// A closed ring of five pairs, the last repeating the first, so each square takes five table rows:
// with two squares the first polygon has rows 0 to 4 and the second rows 5 to 9.
const std::string kSquareA = "0 0 100 0 100 100 0 100 0 0";
const std::string kSquareB = "200 0 300 0 300 100 200 100 200 0";

class MultiLabelsTest : public ::testing::Test {
protected:
    void show(const std::vector<FixtureParcel>& parcels)
    {
        cargaArchivos(table, document, {folder.write("f.gml", gmlOf(parcels))}, settings);
        dibujaTodos(table, picture);
    }

    test::FixtureFolder folder;
    MultiTable table;
    xml::Document document;
    NumberSettings settings;
    RecordingSurface picture;
    MultiLabelSpace labels;
};

// Each polygon counts its vertices from 1, on the vertex pixel itself; its last vertex (the
// closing one) gets none.
TEST_F(MultiLabelsTest, VerticesAreNumberedWithinEachPolygonOnTheirPixel)
{
    show({{"A", "1", {kSquareA}}, {"B", "1", {kSquareB}}});
    ASSERT_EQ(table.vertices.size(), 10u);
    drawPolygonVertexNumbers(picture, table);
    const std::size_t numbered[] = {0, 1, 2, 3, 5, 6, 7, 8};
    const char* numbers[] = {"1", "2", "3", "4", "1", "2", "3", "4"};
    ASSERT_EQ(picture.texts.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const Pixel& pixel = table.pixels[numbered[i]];
        EXPECT_EQ(picture.texts[i].text, numbers[i]) << " for row " << numbered[i];
        EXPECT_EQ(picture.texts[i].x, pixel.x) << " for row " << numbered[i];
        EXPECT_EQ(picture.texts[i].y, pixel.y) << " for row " << numbered[i];
        EXPECT_EQ(picture.texts[i].face, RecordingSurface::kDefaultFace);
    }
}

// When the first parcel read gives no vertex, the first polygon in the table is number 2; its
// vertices are still numbered from 1 on its first.
TEST_F(MultiLabelsTest, NumberingStartsAtTheFirstPolygonInTheTable)
{
    show({{"VACIA", "1", {}}, {"A", "1", {kSquareA}}, {"B", "1", {kSquareB}}});
    ASSERT_EQ(table.polygons[0].number, 2);
    drawPolygonVertexNumbers(picture, table);
    ASSERT_EQ(picture.texts.size(), 8u);
    EXPECT_EQ(picture.texts[0].text, "1");
    EXPECT_EQ(picture.texts[0].x, table.pixels[0].x);
    EXPECT_EQ(picture.texts[3].text, "4");
    EXPECT_EQ(picture.texts[4].text, "1");
    EXPECT_EQ(picture.texts[4].x, table.pixels[5].x);
}

// Anchors (78, 194) and (312, 194): "A" is 1 character (a = round(0.5) = 0), "1 m2" is 4.
TEST_F(MultiLabelsTest, ReferenceAboveAndAreaBelowEachPolygonsAnchor)
{
    show({{"A", "1", {kSquareA}}, {"BBBBBBB", "12345", {kSquareB}}});
    drawReferenceLabels(picture, table, labels);
    drawAreaLabels(picture, table, labels);
    ASSERT_EQ(picture.texts.size(), 4u);
    const RecordingSurface::Text expected[] = {{78, 184, "A", kCourier},
                                               {312 - 24, 184, "BBBBBBB", kCourier},
                                               {78 - 12, 204, "1 m2", kCourier},
                                               {312 - 24, 204, "12345 m2", kCourier}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(picture.texts[i].text, expected[i].text);
        EXPECT_EQ(picture.texts[i].x, expected[i].x) << " for " << expected[i].text;
        EXPECT_EQ(picture.texts[i].y, expected[i].y) << " for " << expected[i].text;
        EXPECT_EQ(picture.texts[i].face, expected[i].face);
    }
}

// Parcels drawn on the same spot: the second reference moves a line down, the third a line up,
// and the fourth, with no room left, is left out instead of written over the others.
TEST_F(MultiLabelsTest, LabelsThatWouldOverlapMoveOrAreLeftOut)
{
    show({{"AAAA", "1", {kSquareA}},
          {"BBBB", "1", {kSquareA}},
          {"CCCC", "1", {kSquareA}},
          {"DDDD", "1", {kSquareA}},
          {"EEEE", "1", {kSquareB}}});
    drawReferenceLabels(picture, table, labels);
    ASSERT_EQ(picture.texts.size(), 4u);
    const struct {
        const char* text;
        int y;
    } expected[] = {{"AAAA", 184}, {"BBBB", 184 + 13}, {"CCCC", 184 - 13}, {"EEEE", 184}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(picture.texts[i].text, expected[i].text);
        EXPECT_EQ(picture.texts[i].y, expected[i].y) << " for " << expected[i].text;
    }
}

// The areas keep clear of the references: the second reference, moved a line down out of the
// first's way, would stand where the first area goes, so that area moves a line further down,
// and the second area, with no room left, is left out.
TEST_F(MultiLabelsTest, AreasKeepClearOfReferencesMovedOutOfTheWay)
{
    show({{"AAAA", "1", {kSquareA}}, {"BBBB", "2", {kSquareA}}});
    drawReferenceLabels(picture, table, labels);
    drawAreaLabels(picture, table, labels);
    ASSERT_EQ(picture.texts.size(), 3u);
    const int top = picture.texts[0].y;  // the first reference stands where it belongs
    const struct {
        const char* text;
        int y;
    } expected[] = {{"AAAA", top}, {"BBBB", top + 13}, {"1 m2", top + 20 + 13}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(picture.texts[i].text, expected[i].text);
        EXPECT_EQ(picture.texts[i].y, expected[i].y) << " for " << expected[i].text;
    }
}

TEST_F(MultiLabelsTest, ParcelOfTwoSurfacesShowsItsTextsTwice)
{
    show({{"P", "9", {kSquareA, kSquareB}}});
    drawReferenceLabels(picture, table, labels);
    ASSERT_EQ(picture.texts.size(), 2u);
    EXPECT_EQ(picture.texts[0].text, "P");
    EXPECT_EQ(picture.texts[0].x, 78);
    EXPECT_EQ(picture.texts[1].text, "P");
    EXPECT_EQ(picture.texts[1].x, 312);
}

// A file whose parcels have no localId at all leaves the polygons' references empty: they carry
// the last reference met before them in the table.
TEST_F(MultiLabelsTest, PolygonWithoutReferenceCarriesTheLastOneAbove)
{
    cargaArchivos(table, document,
                  {folder.write("a.gml", gmlOf({{"A", "1", {kSquareA}}})),
                   folder.write("b.gml", gmlOf({{"", "1", {kSquareB}}}))},
                  settings);
    dibujaTodos(table, picture);
    ASSERT_EQ(table.polygons[1].reference, "");
    drawReferenceLabels(picture, table, labels);
    ASSERT_EQ(picture.texts.size(), 2u);
    EXPECT_EQ(picture.texts[1].text, "A");
    EXPECT_EQ(picture.texts[1].x, 312);
}

TEST_F(MultiLabelsTest, VertexNumbersAfterAReferenceLabelAreInCourier)
{
    show({{"A", "1", {kSquareA}}});
    drawReferenceLabels(picture, table, labels);
    drawPolygonVertexNumbers(picture, table);
    ASSERT_EQ(picture.texts.size(), 5u);
    EXPECT_EQ(picture.texts[1].face, kCourier);
    EXPECT_EQ(picture.texts[4].face, kCourier);
}

}  // namespace
}  // namespace linderia
