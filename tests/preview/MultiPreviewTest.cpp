#include "preview/MultiPreview.h"

#include <algorithm>
#include <array>
#include <ostream>

#include <gtest/gtest.h>

#include "GmlFixtures.h"
#include "RecordingSurface.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "preview/ImageSurface.h"
#include "preview/PreviewMessages.h"
#include "support/ForeignGml.h"

namespace linderia {
namespace {

using test::FixtureParcel;
using test::gmlOf;

// A closed square ring as the cadastre writes it (no leading blank).
std::string square(int x0, int y0, int size = 100)
{
    // The corners run from the lower left to the lower right, upper right, upper left and back to
    // the start. That makes five vertices, hence five table rows per square, and the first edge is
    // the bottom one; row indices and pixel checks in the tests count on both.
    const auto s = [](int v) { return std::to_string(v); };
    const int x1 = x0 + size;
    const int y1 = y0 + size;
    return s(x0) + " " + s(y0) + " " + s(x1) + " " + s(y0) + " " + s(x1) + " " + s(y1) + " " +
           s(x0) + " " + s(y1) + " " + s(x0) + " " + s(y0);
}

class MultiPreviewTest : public ::testing::Test {
protected:
    void load(const std::vector<std::string>& paths)
    {
        cargaArchivos(table, document, paths, settings);
    }
    void draw() { dibujaTodos(table, picture); }

    // A column as the window's hidden table shows it.
    std::vector<std::string> column(MultiColumn c) const
    {
        std::vector<std::string> cells;
        for (std::size_t r = 0; r < table.rowCount(); ++r)
            cells.push_back(multiCellText(table, r, c));
        return cells;
    }
    std::string cell(std::size_t r, MultiColumn c) const { return multiCellText(table, r, c); }

    test::FixtureFolder folder;
    MultiTable table;
    xml::Document document;
    NumberSettings settings;
    ImageSurface picture;
};

using Cells = std::vector<std::string>;

TEST_F(MultiPreviewTest, TwoFilesGiveTwoPolygonsPlacedTogether)
{
    const std::string a = folder.write("a.gml", gmlOf({{"A", "100", {square(0, 0)}}}));
    const std::string b = folder.write("b.gml", gmlOf({{"B", "250", {square(200, 0)}}}));
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    cargaArchivos(table, document, {a, b}, settings,
                  [&](std::size_t i, std::size_t n) { progress.emplace_back(i, n); });
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {1, 2}}));

    ASSERT_EQ(table.vertices.size(), 10u);
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(column(kReference), (Cells{"A", "", "", "", "", "B", "", "", "", ""}));
    EXPECT_EQ(column(kArea), (Cells{"100 m2", "", "", "", "", "250 m2", "", "", "", ""}));
    EXPECT_EQ(column(kWorldX),
              (Cells{"0", "100", "100", "0", "0", "200", "300", "300", "200", "200"}));
    EXPECT_EQ(column(kWorldY), (Cells{"0", "0", "100", "100", "0", "0", "0", "100", "100", "0"}));

    draw();
    EXPECT_EQ(column(kRowNumber), (Cells{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The box of both spans 350 pixels across (x 20 to 370) and is centred vertically.
    EXPECT_EQ(column(kPixelX),
              (Cells{"20", "137", "137", "20", "20", "253", "370", "370", "253", "253"}));
    EXPECT_EQ(column(kPixelY),
              (Cells{"253", "253", "136", "136", "253", "253", "253", "136", "136", "253"}));
    // Anchors: the centres of each pixel box, halves to even (78.5 gives 78, 194.5 gives 194).
    EXPECT_EQ(column(kAnchorX), (Cells{"", "", "", "", "78", "", "", "", "", "312"}));
    EXPECT_EQ(column(kAnchorY), (Cells{"", "", "", "", "194", "", "", "", "", "194"}));

    const QImage image = picture.image();
    EXPECT_EQ(image.pixel(20, 200), qRgb(170, 136, 0));
    EXPECT_EQ(image.pixel(370, 200), qRgb(84, 17, 1));
    EXPECT_EQ(image.pixel(195, 200), qRgb(255, 255, 255));
}

// The table keeps what loading read, also when a file fails part-way.
TEST_F(MultiPreviewTest, AnEmptyRingKeepsTheRowsBeforeIt)
{
    const std::string path =
        folder.write("mal.gml", gmlOf({{"A", "100", {square(0, 0)}}, {"B", "250", {""}}}));
    try {
        load({path});
        FAIL() << "an empty ring loads";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("está vacío"), std::string::npos) << error.what();
    }
    // The row prepared for B's first vertex stays, with B's number and texts.
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1", "2"}));
    EXPECT_EQ(column(kReference), (Cells{"A", "", "", "", "", "B"}));
    EXPECT_EQ(column(kArea), (Cells{"100 m2", "", "", "", "", "250 m2"}));
    EXPECT_EQ(column(kWorldY), (Cells{"0", "0", "100", "100", "0", ""}));

    // The next loading empties it.
    load({folder.write("bien.gml", gmlOf({{"C", "1", {square(0, 0)}}}))});
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1"}));
}

TEST_F(MultiPreviewTest, PolygonsStepThroughTheColours)
{
    std::vector<FixtureParcel> parcels;
    for (int i = 0; i < 5; ++i)
        parcels.push_back({"R" + std::to_string(i), "1", {square(200 * i, 0)}});
    load({folder.write("five.gml", gmlOf(parcels))});
    draw();
    const QRgb expected[] = {qRgb(170, 136, 0), qRgb(84, 17, 1), qRgb(254, 153, 1),
                             qRgb(168, 34, 2), qRgb(82, 171, 2)};
    const QImage image = picture.image();
    for (std::size_t polygon = 0; polygon < 5; ++polygon) {
        // The first edge of each square runs along its bottom.
        const Pixel& first = table.pixels[polygon * 5];
        const Pixel& second = table.pixels[polygon * 5 + 1];
        const int x = (first.x + second.x) / 2;
        EXPECT_EQ(image.pixel(x, first.y), expected[polygon]) << " for polygon " << polygon + 1;
    }
    EXPECT_EQ(picture.penColor(), 5u * 34986u);
}

TEST_F(MultiPreviewTest, SurfaceMembersOfOneParcelAreSeparatePolygonsWithTheParcelsTexts)
{
    load({folder.write("two.gml", gmlOf({{"P", "300", {square(0, 0), square(200, 0)}}}))});
    ASSERT_EQ(table.vertices.size(), 10u);
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(column(kReference), (Cells{"P", "", "", "", "", "P", "", "", "", ""}));
    EXPECT_EQ(column(kArea), (Cells{"300 m2", "", "", "", "", "300 m2", "", "", "", ""}));
    draw();
    EXPECT_EQ(cell(4, kAnchorX), "78");
    EXPECT_EQ(cell(9, kAnchorX), "312");
}

struct RingCase {
    const char* name;
    std::string ring;
    // The expected pairs, as the text found in the ring; no number is converted while loading.
    std::vector<std::array<std::string, 2>> vertices;
};

void PrintTo(const RingCase& c, std::ostream* os)
{
    *os << c.name;
}

class RingSplitTest : public MultiPreviewTest, public ::testing::WithParamInterface<RingCase> {};

// Any run of whitespace separates two values, as in an XML list.
TEST_P(RingSplitTest, ValuesPairUpBetweenRunsOfWhitespace)
{
    const RingCase& c = GetParam();
    load({folder.write("ring.gml", gmlOf({{"R", "1", {c.ring}}}))});
    std::vector<std::array<std::string, 2>> vertices;
    for (std::size_t r = 0; r < table.vertices.size(); ++r)
        vertices.push_back({cell(r, kWorldX), cell(r, kWorldY)});
    EXPECT_EQ(vertices, c.vertices);
    EXPECT_EQ(table.rowCount(), std::max<std::size_t>(c.vertices.size(), 1))
        << "a finished loading keeps no prepared row";
}

INSTANTIATE_TEST_SUITE_P(
    MultiPreview, RingSplitTest,
    ::testing::Values(
        RingCase{"LeadingBlank", " 1 2 3 4", {{"1", "2"}, {"3", "4"}}},
        RingCase{"Plain", "1 2 3 4", {{"1", "2"}, {"3", "4"}}},
        RingCase{"TrailingBlank", "1 2 3 4 ", {{"1", "2"}, {"3", "4"}}},
        RingCase{"TwoBlanks", "1  2 3 4", {{"1", "2"}, {"3", "4"}}},
        RingCase{"Tabs", "1\t2\t3\t4", {{"1", "2"}, {"3", "4"}}},
        RingCase{"OnePairPerLine", "1 2\r\n3 4", {{"1", "2"}, {"3", "4"}}},
        RingCase{"IndentedLines", "\n      1 2\n      3 4\n    ", {{"1", "2"}, {"3", "4"}}},
        RingCase{"OddCountDropsTheLastX", "1 2 3", {{"1", "2"}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(MultiPreviewTest, NextPolygonOverwritesTheLeftoverX)
{
    // The unpaired 3 of the first ring must neither get a row nor move the pairs of the next ring:
    // B still starts with 5 and 6.
    load({folder.write("odd.gml", gmlOf({{"A", "1", {"1 2 3"}}, {"B", "1", {"5 6 7 8"}}}))});
    EXPECT_EQ(column(kPolygon), (Cells{"1", "2", "2"}));
    EXPECT_EQ(column(kWorldX), (Cells{"1", "5", "7"}));
    EXPECT_EQ(column(kWorldY), (Cells{"2", "6", "8"}));
    EXPECT_EQ(column(kReference), (Cells{"A", "B", ""}));
}

// The window's table shows each coordinate as the file writes it, whatever number it reads as.
TEST_F(MultiPreviewTest, WorldCellsKeepTheFilesTexts)
{
    load({folder.write(
        "texts.gml", gmlOf({{"A", "1", {"500000.50 4400000.250 500010,5 4400000.250 1e1 +2"}}}))});
    EXPECT_EQ(column(kWorldX), (Cells{"500000.50", "500010,5", "1e1"}));
    EXPECT_EQ(column(kWorldY), (Cells{"4400000.250", "4400000.250", "+2"}));

    // Without any vertex, the one row keeps the last X read alone.
    load({folder.write("lone.gml", gmlOf({{"A", "1", {"7,25"}}})),
          folder.write("none.gml", gmlOf({}))});
    EXPECT_EQ(column(kWorldX), (Cells{"7,25"})) << "kept past the next file's load";
    EXPECT_EQ(column(kWorldY), (Cells{""}));
}

TEST_F(MultiPreviewTest, FileListedTwiceIsDrawnTwiceInTheLaterColour)
{
    const std::string a = folder.write("a.gml", gmlOf({{"A", "1", {square(0, 0)}}}));
    load({a, a});
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}));
    draw();
    // Both copies fall on the same pixels, so the second polygon, drawn later, covers the first. x
    // = 20 is the left side of the square.
    EXPECT_EQ(picture.image().pixel(20, 195), qRgb(84, 17, 1));
}

TEST_F(MultiPreviewTest, FilesWithoutParcelsArePassedOver)
{
    const std::string a = folder.write("a.gml", gmlOf({{"A", "1", {square(0, 0)}}}));
    const std::string none = folder.write("none.gml", "<?xml version=\"1.0\"?><otra><b/></otra>");
    const std::string empty = folder.write("empty.gml", gmlOf({}));
    const std::string b = folder.write("b.gml", gmlOf({{"B", "1", {square(200, 0)}}}));
    // Neither a file of another kind nor an empty collection uses up a polygon number, so A and B
    // are 1 and 2, as if they were the only files.
    load({none, a, empty, b});
    EXPECT_EQ(column(kPolygon), (Cells{"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}));
}

// The cadastre's downloads (WFS members, one pair per line) and GDAL's gml:featureMembers draw
// exactly as the same parcels written in our own files; an interior ring adds its rows to its
// surface's polygon, after the exterior ring.
TEST_F(MultiPreviewTest, DownloadsAndListedFeaturesDrawAsOurOwnFiles)
{
    const test::WfsParcel holed{
        "9872023VH5797S", "1041.63", {{test::wfsSquare(0, 0, 100), {test::wfsSquare(40, 40, 20)}}}};
    const test::WfsParcel plain{"9872024VH5797S", "250", {{test::wfsSquare(200, 0, 100), {}}}};
    const test::WfsParcel listed{"9872025VH5797S", "7", {{test::wfsSquare(400, 0, 100), {}}}};
    load({folder.write("a.gml", test::wfsDownload({holed, plain})),
          folder.write("b.gml", test::ogrFeatureMembers({listed}))});
    draw();
    const MultiTable fromDownloads = table;
    const auto downloaded = [&fromDownloads](std::size_t r, MultiColumn c) {
        return multiCellText(fromDownloads, r, c);
    };

    load({folder.write("own.gml", gmlOf({{"9872023VH5797S", "1041.63", {square(0, 0)}},
                                         {"9872024VH5797S", "250", {square(200, 0)}},
                                         {"9872025VH5797S", "7", {square(400, 0)}}}))});
    draw();
    ASSERT_EQ(fromDownloads.vertices.size(), 20u);
    EXPECT_EQ(downloaded(0, kReference), "9872023VH5797S");
    EXPECT_EQ(downloaded(0, kArea), "1041.63 m2");
    EXPECT_EQ(downloaded(9, kPolygon), "1") << "the hole's rows belong to its polygon";
    EXPECT_EQ(downloaded(5, kWorldX), "40.0000") << "the file's own text";
    EXPECT_EQ(downloaded(19, kPolygon), "3");
    EXPECT_EQ(downloaded(15, kReference), "9872025VH5797S");
    // Past the hole, each row is the own file's row five before it.
    for (std::size_t r = 0; r < table.vertices.size(); ++r) {
        const std::size_t d = r < 4 ? r : r == 4 ? 9 : r + 5;
        for (const MultiColumn c : {kPolygon, kPixelX, kPixelY, kAnchorX, kAnchorY}) {
            if (r == 4 && (c == kPixelX || c == kPixelY))
                continue;  // the hole's closing vertex is not the exterior's
            EXPECT_EQ(downloaded(d, c), cell(r, c)) << "row " << r << ", column " << c;
        }
    }
}

// A polygon's interior ring is drawn as a closed outline of its own, in the polygon's colour,
// and no line joins it to the exterior ring.
TEST_F(MultiPreviewTest, InteriorRingsAreDrawnApart)
{
    const test::WfsParcel courtyard{
        "9872023VH5797S", "1400", {{test::wfsSquare(0, 0, 100), {test::wfsSquare(40, 40, 20)}}}};
    load({folder.write("patio.gml", test::wfsDownload({courtyard}))});
    draw();
    const QRgb colour = qRgb(170, 136, 0);
    // The hole's edge, at x = 40 m, from y = 40 to 60 m.
    const int holeLeft = table.pixels[5].x;
    const int holeBottom = table.pixels[5].y;
    const int holeTop = table.pixels[7].y;
    EXPECT_EQ(picture.image().pixel(holeLeft, (holeBottom + holeTop) / 2), colour);
    // Between the exterior's last vertex (0, 0) and the hole's first (40, 40) nothing is drawn.
    const int fromX = table.pixels[4].x;
    const int fromY = table.pixels[4].y;
    EXPECT_NE(picture.image().pixel((fromX + holeLeft) / 2, (fromY + holeBottom) / 2), colour);
}

// Our own files and the cadastre's write the identifier without a prefix.
TEST_F(MultiPreviewTest, UnprefixedLocalIdIsTheReferenceWhenNoPrefixedOneExists)
{
    load(
        {folder.write("own.gml", gmlOf({{"A1", "1", {square(0, 0)}}, {"B2", "1", {square(200, 0)}}},
                                       /*prefixedIds=*/false))});
    EXPECT_EQ(cell(0, kReference), "A1");
    EXPECT_EQ(cell(5, kReference), "B2");
}

// A grouping round three courtyards: the one polygon's rows hold its exterior ring and then
// each courtyard's, and each courtyard's middle stays blank inside its outline.
TEST_F(MultiPreviewTest, AGroupingWithCourtyardsDrawsEachOne)
{
    load({std::string(LINDERIA_SOURCE_DIR) + "/tests/files/foreign/patios.gml"});
    ASSERT_EQ(table.vertices.size(), 20u);
    EXPECT_EQ(cell(19, kPolygon), "1");
    draw();
    for (const std::size_t first : {5u, 10u, 15u}) {
        const int left = table.pixels[first].x;
        const int right = table.pixels[first + 2].x;
        const int bottom = table.pixels[first].y;
        EXPECT_EQ(picture.image().pixel(left, (bottom + table.pixels[first + 1].y) / 2),
                  qRgb(170, 136, 0))
            << "courtyard from row " << first;
        EXPECT_NE(picture.image().pixel((left + right) / 2, bottom - 1), qRgb(170, 136, 0));
    }
}

// Each parcel's reference and area are its own, never another parcel's: one without them
// leaves the cells empty.
TEST_F(MultiPreviewTest, ReferencesAndAreasAreEachParcelsOwn)
{
    std::vector<FixtureParcel> parcels;
    for (int i = 0; i < 60; ++i) {
        parcels.push_back({i % 7 == 3 ? "" : "REF" + std::to_string(i),
                           i % 5 == 1 ? "" : std::to_string(100 + i),
                           {square(0, 200 * i)}});
    }
    load({folder.write("many.gml", gmlOf(parcels))});
    for (int p = 1; p <= 60; ++p) {
        const int i = p - 1;
        const std::size_t row = static_cast<std::size_t>(i) * 5;
        EXPECT_EQ(cell(row, kPolygon), std::to_string(p));
        EXPECT_EQ(cell(row, kReference), i % 7 == 3 ? "" : "REF" + std::to_string(i))
            << " for parcel " << p;
        EXPECT_EQ(cell(row, kArea), i % 5 == 1 ? "" : std::to_string(100 + i) + " m2")
            << " for parcel " << p;
    }
}

TEST_F(MultiPreviewTest, NonNumberFailsBeforeThePictureIsTouched)
{
    // The bad value ends in a capital letter O, not a zero. Loading accepts it, as cells are kept
    // as text; the error comes when drawing converts them.
    load({folder.write("bad.gml", gmlOf({{"A", "1", {"0 0 10 0 10 1O 0 0"}}}))});
    // A line along the top edge serves as a mark: if drawing cleared the picture before converting
    // the numbers, the pixel tested at the end would no longer be black.
    picture.moveTo(0, 0);
    picture.lineTo(389, 0);
    try {
        draw();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "«1O» no es un número válido.");
    }
    EXPECT_EQ(picture.image().pixel(200, 0), qRgb(0, 0, 0));
}

// The first value in the table's order that is not a number is the one reported, after the
// loading's own errors and before the picture is touched; a last X without its Y is no value.
struct NonNumberCase {
    const char* name;
    std::vector<std::vector<FixtureParcel>> files;
    std::string error;  // the whole message, or empty when the drawing succeeds
};

void PrintTo(const NonNumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class NonNumberTest : public MultiPreviewTest,
                      public ::testing::WithParamInterface<NonNumberCase> {};

TEST_P(NonNumberTest, TheFirstIsReportedByTheDrawing)
{
    const NonNumberCase& c = GetParam();
    std::vector<std::string> paths;
    for (const std::vector<FixtureParcel>& file : c.files)
        paths.push_back(folder.write("f" + std::to_string(paths.size()) + ".gml", gmlOf(file)));
    load(paths);
    test::RecordingSurface recording;
    try {
        dibujaTodos(table, recording);
        EXPECT_EQ(c.error, "") << "drawn";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.what(), c.error);
        EXPECT_EQ(recording.clears, 0);
        EXPECT_TRUE(table.pixels.empty()) << "no pixel is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    MultiPreview, NonNumberTest,
    ::testing::Values(
        NonNumberCase{"YBeforeALaterX",
                      {{{"A", "1", {"0 0 10 0 10 first 0 0"}}, {"B", "1", {"later 0 5 5 0 0"}}}},
                      "«first» no es un número válido."},
        NonNumberCase{
            "XBeforeItsY", {{{"A", "1", {"0 0 10 0 x y 0 0"}}}}, "«x» no es un número válido."},
        NonNumberCase{"InALaterFile",
                      {{{"A", "1", {square(0, 0)}}}, {{"B", "1", {"0 0 10 later 5 5 0 0"}}}},
                      "«later» no es un número válido."},
        NonNumberCase{"ALastXWithoutItsY", {{{"A", "1", {square(0, 0) + " nada"}}}}, ""},
        NonNumberCase{
            "ALoneXOfAnEmptyTable", {{{"A", "1", {"nada"}}}}, "«nada» no es un número válido."},
        NonNumberCase{
            "PastTheDoubleRange", {{{"A", "1", {"0 0 1E400 0 0 0"}}}}, platform::kOverflow}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct BadInputCase {
    const char* name;
    std::string text;   // the file's content; empty: the file does not exist
    std::string error;  // part of the message
};

void PrintTo(const BadInputCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadInputTest : public MultiPreviewTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, EndsWithAClearError)
{
    const BadInputCase& c = GetParam();
    // An empty text stands for a missing file: the path is built but nothing is written there.
    const std::string path =
        c.text.empty() ? folder.path("falta.gml") : folder.write("bad.gml", c.text);
    // Both steps are inside the try because the cases fail at different points: a missing file
    // while loading, but coinciding vertices not until they are drawn.
    try {
        load({path});
        draw();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

const std::string kRing = "0 0 10 0 10 10 0 0";

INSTANTIATE_TEST_SUITE_P(
    MultiPreview, BadInputTest,
    ::testing::Values(BadInputCase{"Missing", "", "falta.gml"},
                      BadInputCase{"NotXml", "<gml:FeatureCollection><sin cerrar>", "bad.gml"},
                      BadInputCase{"EmptyPosList", gmlOf({{"A", "1", {""}}}),
                                   "Error. Un anillo de la parcela «A» del archivo"},
                      BadInputCase{"NoVertex", gmlOf({{"A", "1", {}}}), msg::kNothingToDraw},
                      BadInputCase{"NoParcel", gmlOf({}), msg::kNothingToDraw},
                      BadInputCase{"AllVerticesCoincide", gmlOf({{"A", "1", {"5 5 5 5 5.0 5"}}}),
                                   msg::kNothingToDraw}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace linderia
