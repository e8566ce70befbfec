// The numbers a sheet prints: roundings of the decimal text, the plan's scale, the measures of a
// parcel with a hole, and the reading of the parcels from the files users bring.

#include "report/SheetMeasures.h"

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "support/ForeignGml.h"
#include "support/TempFolder.h"

namespace {

using namespace linderia::report;
namespace test = linderia::test;

// One row of the rounding table. `name` becomes the last part of the test's name, so it must be
// unique within the table and hold only letters, digits and underscores, which GoogleTest
// requires.
struct DecimalCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, RoundsTheWrittenDecimals)
{
    EXPECT_EQ(decimalText(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, DecimalTextTest,
    ::testing::Values(
        // 435058.905 is 435058.90499999997... in binary; the file wrote a 5.
        DecimalCase{"HalfOfTheWrittenTextRoundsUp", 435058.905, 2, "435058.91"},
        DecimalCase{"BelowHalfStays", 4471003.2049, 2, "4471003.20"},
        DecimalCase{"PadsToTheDecimalsAsked", 4471003.2, 2, "4471003.20"},
        DecimalCase{"WholeNumber", 400, 4, "400.0000"},
        DecimalCase{"CarryThroughNines", 9.995, 2, "10.00"},
        DecimalCase{"CarryIntoANewDigit", 999.9999, 0, "1000"},
        DecimalCase{"HalfAwayFromZeroWhenWhole", 2106.5, 0, "2107"},
        DecimalCase{"NegativeHalf", -0.125, 2, "-0.13"},
        DecimalCase{"NegativeThatRoundsToZero", -0.004, 2, "0.00"},
        DecimalCase{"TinyValueInFixedNotation", 1e-7, 4, "0.0000"}),
    [](const testing::TestParamInfo<DecimalCase>& row) { return std::string(row.param.name); });

// `width` and `height` are metres on the ground. `scale` is the denominator, so a larger scale is
// a smaller number.
struct ScaleCase {
    const char* name;
    double width;
    double height;
    int scale;
};

class ChooseScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ChooseScaleTest, TakesTheLargestStandardScaleThatFits)
{
    // The frame is 150 by 120 mm of paper. A side fits when its metres × 1000 / scale is no more
    // than the frame's side.
    EXPECT_EQ(chooseScale(GetParam().width, GetParam().height, 150, 120), GetParam().scale);
}

// Both sides must fit, and an exact fit counts: 30 × 24 m at 1:200 is 150 × 120 mm. One centimetre
// more of width gives 150.05 mm and moves on to 1:250. A height of 60.5 m is 121 mm at 1:500, so
// it needs 1:1000 although the width is small. The last row fits nowhere and gets the end of the
// series, not an error.
INSTANTIATE_TEST_SUITE_P(
    Sheet, ChooseScaleTest,
    ::testing::Values(ScaleCase{"SmallYardAtOneToHundred", 8, 5, 100},
                      ScaleCase{"ExactlyTheFrameAtOneToTwoHundred", 30, 24, 200},
                      ScaleCase{"JustOverGoesToTwoHundredFifty", 30.01, 10, 250},
                      ScaleCase{"HeightDecides", 10, 60.5, 1000},
                      ScaleCase{"UrbanBlockAtTwentyFiveHundred", 350, 200, 2500},
                      ScaleCase{"RuralParcelAtFiveThousand", 700, 500, 5000},
                      ScaleCase{"BeyondEveryScaleTakesTheSmallest", 1e7, 1e7, 1000000}),
    [](const testing::TestParamInfo<ScaleCase>& row) { return std::string(row.param.name); });

TEST(SheetScales, AreTheStandardSeriesLargestFirst)
{
    const std::vector<int> expected{100,   200,   250,   500,   1000,   2000,   2500,   5000,
                                    10000, 20000, 25000, 50000, 100000, 200000, 500000, 1000000};
    EXPECT_EQ(standardScales(), expected);
    // A value that is itself a step comes back unchanged, as 20 does. 40 goes down to 20, not 25,
    // so the 25s among the scales are not steps.
    EXPECT_EQ(roundStepAtLeast(12.5), 20);
    EXPECT_EQ(roundStepAtLeast(20), 20);
    EXPECT_EQ(roundStepAtLeast(0.3), 0.5);
    EXPECT_EQ(roundStepAtMost(40), 20);
    EXPECT_EQ(roundStepAtMost(4), 2);
    EXPECT_EQ(roundStepAtMost(0.7), 0.5);
}

TEST(SheetMeasures, AHoleTakesItsAreaAndMovesTheCentroid)
{
    // Surfaces hold rings and rings hold points, the exterior ring first. These rings are open:
    // the last point does not repeat the first.
    SheetParcel parcel;
    parcel.epsg = 25830;
    // A 20 m square with a 5 m hole in one corner; either orientation.
    parcel.surfaces = {
        {{{500000, 4400000}, {500020, 4400000}, {500020, 4400020}, {500000, 4400020}},
         {{500005, 4400005}, {500005, 4400010}, {500010, 4400010}, {500010, 4400005}}}};
    // The hole's area is taken off, 400 − 25 = 375, but its boundary is added, 80 + 20 = 100.
    const ParcelMeasures measures = measureParcel(parcel);
    EXPECT_DOUBLE_EQ(measures.area, 375);
    EXPECT_DOUBLE_EQ(measures.perimeter, 100);
    ASSERT_EQ(measures.sides.size(), 2u);
    // Four lengths from four points: the side from the last point back to the first is measured
    // too.
    EXPECT_EQ(measures.sides[1], (std::vector<double>{5, 5, 5, 5}));
    // (400·10 − 25·7.5) / 375 from the square's corner.
    EXPECT_NEAR(measures.centroid.x, 500000 + (4000 - 187.5) / 375, 1e-9);
    // The centroid moves from 10 to about 10.17 m, away from the hole. Doubles near 4,400,000 lie
    // about 9.3e-10 apart, so this tolerance leaves room for a single step.
    EXPECT_NEAR(measures.centroid.y, 4400000 + (4000 - 187.5) / 375, 1e-9);

    // Three points on one line enclose no area to divide by for a centroid, so the measures are
    // refused.
    parcel.surfaces = {{{{0, 0}, {1, 1}, {2, 2}}}};
    EXPECT_THROW(measureParcel(parcel), linderia::PlatformError);
}

TEST(SheetParcels, ReadTheCadastresDownloadWithItsHolesAndKinds)
{
    test::TempFolder folder("linderia-sheet-");
    // The same square and hole as in the measures test, but written as closed rings of five pairs,
    // so the area read back must again be 375.
    test::WfsSurface surface{test::wfsSquare(500000, 4400000),
                             {test::wfsSquare(500005, 4400005, 5)}};
    const std::string path =
        folder.write("descarga.gml",
                     test::wfsDownload({test::WfsParcel{"1111111AA1111A", "375.00", {surface}}}));
    const std::vector<SheetParcel> parcels = readSheetParcels(path, "descarga.gml");
    ASSERT_EQ(parcels.size(), 1u);
    const SheetParcel& parcel = parcels.front();
    EXPECT_EQ(parcel.reference, "1111111AA1111A");
    EXPECT_EQ(parcel.kind, linderia::ReferenceKind::Cadastral);
    // The declared area stays as the file's text, decimals included, apart from the area measured
    // from the rings.
    EXPECT_EQ(parcel.declaredArea, "375.00");
    EXPECT_EQ(parcel.epsg, 25830);
    EXPECT_EQ(parcel.file, "descarga.gml");
    EXPECT_EQ(parcel.gmlId, "ES.SDGC.CP.1111111AA1111A");
    ASSERT_EQ(parcel.surfaces.size(), 1u);
    ASSERT_EQ(parcel.surfaces.front().size(), 2u);
    EXPECT_EQ(parcel.surfaces.front()[1].size(), 4u) << "the closing vertex is left out";
    EXPECT_DOUBLE_EQ(measureParcel(parcel).area, 375);

    EXPECT_EQ(referenceSystemName(25830), "ETRS89 / UTM huso 30N, EPSG:25830");
    EXPECT_EQ(referenceSystemName(32628), "WGS 84 / UTM huso 28N, EPSG:32628");
    // 4258 is ETRS89 in degrees, with no UTM zone to name.
    EXPECT_EQ(referenceSystemName(4258), std::nullopt);
    EXPECT_STREQ(referenceKindName(linderia::ReferenceKind::Local), "Nueva/Otra Referencia");

    // A well-formed collection without parcels is refused with the same exception type as a file
    // that does not exist.
    const std::string empty = folder.write("vacio.gml", test::ogrFeatureMembers({}));
    EXPECT_THROW(readSheetParcels(empty, "vacio.gml"), linderia::PlatformError);
    EXPECT_THROW(readSheetParcels(folder.file("falta.gml"), "falta.gml"), linderia::PlatformError);
}

// The download of one square parcel with every `from` written as `to`.
std::string downloadWith(const std::string& from = {}, const std::string& to = {})
{
    std::string text = test::wfsDownload(
        {test::WfsParcel{"1111111AA1111A", "400", {{test::wfsSquare(500000, 4400000), {}}}}});
    // An empty `from` must skip the loop: it matches at every position, and with an empty `to` the
    // search would not move on. Searching resumes after the inserted text, so a `to` that contains
    // `from` is not replaced again.
    for (std::size_t at = from.empty() ? std::string::npos : text.find(from);
         at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The same download with its srsName attributes (the gml:MultiSurface's, the gml:Surface's,
// the reference point's) written as `attributes` gives them, in that order.
std::string downloadWithSrs(const std::vector<std::string>& attributes)
{
    // This must match what wfsParcel writes byte for byte, leading blank included. If it is not
    // found, replace throws std::out_of_range.
    const std::string written = " srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"";
    std::string text = downloadWith();
    std::size_t at = 0;
    // A list shorter than three leaves the later attributes as they were. An empty string removes
    // the attribute altogether, unlike one written as srsName="".
    for (const std::string& attribute : attributes) {
        at = text.find(written, at);
        text.replace(at, written.size(), attribute);
        at += attribute.size();
    }
    return text;
}

struct SrsCase {
    const char* name;
    std::string text;
    int epsg;          // 0 when the file is refused
    std::string said;  // the refusal, PATH for the file's path
};

class SheetReferenceSystem : public ::testing::TestWithParam<SrsCase> {};

// The geometry's own srsName holds: the gml:MultiSurface's over its surfaces', the first that
// states one when it states none; a form the cadastre does not write, or none, refuses the file.
TEST_P(SheetReferenceSystem, IsTheOneTheGeometryDeclares)
{
    test::TempFolder folder("linderia-sheet-");
    const std::string path = folder.write("descarga.gml", GetParam().text);
    if (GetParam().epsg != 0) {
        const std::vector<SheetParcel> parcels = readSheetParcels(path, "descarga.gml");
        ASSERT_EQ(parcels.size(), 1u);
        EXPECT_EQ(parcels.front().epsg, GetParam().epsg);
        return;
    }
    std::string said = GetParam().said;
    // The scratch folder's path is known only at run time, so it is filled in here. Each refused
    // row must contain PATH, or replace throws.
    said.replace(said.find("PATH"), 4, path);
    try {
        readSheetParcels(path, "descarga.gml");
        ADD_FAILURE() << "read";
    } catch (const linderia::PlatformError& error) {
        // Only the start is compared, so a row may stop before the message's details, as the
        // ring's row does.
        EXPECT_EQ(std::string(error.what()).substr(0, said.size()), said);
    }
}

// Left open inside the quotation marks: each row adds the srsName as the file states it, then the
// closing.
const std::string kRefused =
    "La parcela «1111111AA1111A» del archivo «PATH» no indica un sistema de "
    "referencia EPSG (srsName «";

// With no srsName in the geometry the reference point still states 25830, yet the file is refused,
// so the point's does not count. An empty srsName on the gml:MultiSurface counts as stated and
// does not fall back to the surface's. The overlong code exceeds 64 bits. The last row changes
// only the namespace bound to cp, so elements with the same prefix and name are no longer parcels.
INSTANTIATE_TEST_SUITE_P(
    SheetParcels, SheetReferenceSystem,
    ::testing::Values(
        SrsCase{"AsTheCadastreWritesIt", downloadWith(), 25830, {}},
        SrsCase{"TheMultiSurfacesOverItsSurfaces",
                downloadWithSrs({" srsName=\"EPSG:25829\""}),
                25829,
                {}},
        SrsCase{"TheSurfacesWhenTheMultiSurfaceStatesNone",
                downloadWithSrs({"", " srsName=\"urn:ogc:def:crs:EPSG::25831\""}),
                25831,
                {}},
        SrsCase{"NoneInTheGeometry", downloadWithSrs({"", ""}), 0, kRefused + "»)."},
        SrsCase{"OverHttps",
                downloadWith("http://www.opengis.net/def", "https://www.opengis.net/def"), 0,
                kRefused + "https://www.opengis.net/def/crs/EPSG/0/25830»)."},
        SrsCase{"EmptyOnTheMultiSurface", downloadWithSrs({" srsName=\"\""}), 0, kRefused + "»)."},
        SrsCase{"ACodeTooLongForANumber",
                downloadWithSrs({" srsName=\"EPSG:258300000000000000000\""}), 0,
                kRefused + "EPSG:258300000000000000000»)."},
        SrsCase{"ARingThatIsNotNumbers", downloadWith("500020.0000 4400000.0000", "500020.0000 x"),
                0, "La parcela «1111111AA1111A» del archivo «PATH»: el anillo "},
        SrsCase{"CadastralParcelsThree",
                downloadWith("http://inspire.ec.europa.eu/schemas/cp/4.0",
                             "http://inspire.ec.europa.eu/schemas/cp/3.0"),
                0, "El archivo «PATH» no contiene ninguna parcela (cp:CadastralParcel)."}),
    [](const testing::TestParamInfo<SrsCase>& row) { return std::string(row.param.name); });

TEST(SheetParcels, TheCoordinateListsGiveTheWritersReferenceSystem)
{
    linderia::ParcelEntry entry;
    entry.ERefCatas = "FINCA";
    entry.kind = linderia::ReferenceKind::Local;
    entry.CBHuso = "28";
    // The last pair repeats the first, so four lines give three vertices. The "," passed below
    // makes "0,5" read as 0.5.
    entry.MX = {"0,5", "10", "10", "0,5"};
    entry.MY = {"0", "0", "10", "0"};
    const SheetParcel parcel = sheetParcelFromEntry(entry, {","});
    EXPECT_EQ(parcel.epsg, 32628);
    EXPECT_EQ(parcel.kind, linderia::ReferenceKind::Local);
    EXPECT_EQ(parcel.surfaces.front().front().size(), 3u);
    EXPECT_DOUBLE_EQ(parcel.surfaces.front().front()[0].x, 0.5);
    // Four X against three Y must be refused, not cut to the shorter list.
    entry.MY.pop_back();
    EXPECT_THROW(sheetParcelFromEntry(entry, {","}), linderia::PlatformError);
}

}  // namespace
