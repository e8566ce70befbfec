#include "io/DxfScanner.h"

#include <stdexcept>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "io/DxfFixture.h"
#include "parcel/Errors.h"

namespace linderia {
namespace {

using test::DxfBuilder;
using test::DxfPoint;

DxfCoordinates scan(const DxfBuilder& drawing)
{
    LineList source(drawing.lines);
    return scanDxfHatch(source);
}

const std::vector<DxfPoint> kSquare{{"450100.123467", "4480100.000012"},
                                    {"450200.500000", "4480100.999951"},
                                    {"450200.987664", "4480200.123456"},
                                    {"450100.000060", "4480200.555566"}};

TEST(ScanDxfHatch, PolylineBoundaryGivesItsVerticesRoundedToFourDecimals)
{
    DxfBuilder drawing;
    drawing.header().beginEntities().polylineHatch(kSquare).endSection().endFile();
    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"450100.1235", "450200.5000", "450200.9877", "450100.0001"}));
    EXPECT_EQ(found.y, (Lines{"4480100.0000", "4480100.9999", "4480200.1234", "4480200.5556"}));
}

// A boundary of 10 vertices has the count line "10", one of 20 the count line "20"; both look
// like coordinate codes and must lose or shift nothing.
class VertexCount : public testing::TestWithParam<int> {};

TEST_P(VertexCount, EveryVertexIsTakenOnce)
{
    const int count = GetParam();
    std::vector<DxfPoint> vertices;
    Lines xs;
    Lines ys;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(10 + i);
        vertices.push_back({"4501" + n + ".123467", "44801" + n + ".000012"});
        xs.push_back("4501" + n + ".1235");
        ys.push_back("44801" + n + ".0000");
    }
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(vertices).endSection().endFile();
    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, xs);
    EXPECT_EQ(found.y, ys);
}

INSTANTIATE_TEST_SUITE_P(DxfScanner, VertexCount, testing::Values(3, 9, 10, 11, 19, 20, 21),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Vertices" + std::to_string(row.param);
                         });

TEST(ScanDxfHatch, TwoHatchesAndTheirSeedPointsUpToTheEndOfTheSection)
{
    DxfBuilder drawing;
    drawing.header().beginEntities();
    drawing.line({"440000.000001", "4470000.000001"}, {"440001.000001", "4470001.000001"});
    drawing.polylineHatch({{"450001.000001", "4480001.000001"},
                           {"450002.000001", "4480002.000001"},
                           {"450003.000001", "4480003.000001"}},
                          {{"450002.500001", "4480002.400001"}});
    drawing.line({"450010.000001", "4480010.000001"}, {"450011.000001", "4480011.000001"});
    drawing.polylineHatch({{"450021.000001", "4480021.000001"},
                           {"450022.000001", "4480022.000001"},
                           {"450023.000001", "4480023.000001"}},
                          {{"450022.500001", "4480022.400001"}});
    drawing.endSection();
    drawing.pair(0, "SECTION").pair(2, "OBJECTS");
    drawing.polylineHatch({{"460000.000001", "4490000.000001"}});
    drawing.endSection().endFile();

    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"450001.0000", "450002.0000", "450003.0000", "450002.5000",
                              "450010.0000", "450021.0000", "450022.0000", "450023.0000",
                              "450022.5000"}));
    EXPECT_EQ(found.y, (Lines{"4480001.0000", "4480002.0000", "4480003.0000", "4480002.4000",
                              "4480010.0000", "4480021.0000", "4480022.0000", "4480023.0000",
                              "4480022.4000"}));
}

TEST(ScanDxfHatch, EdgeBoundaryGivesLineStartsAndArcCentres)
{
    DxfBuilder drawing;
    drawing.beginEntities().hatchStart(1).count(93, 3, 9);
    drawing.count(72, 1, 6).pair(10, "450000.100000").pair(20, "4480000.100000");
    drawing.pair(11, "450100.200000").pair(21, "4480000.200000");
    drawing.count(72, 2, 6).pair(10, "450100.300000").pair(20, "4480050.300000");
    drawing.pair(40, "50.123456").pair(50, "270.000000").pair(51, "90.000000").count(73, 1, 6);
    drawing.count(72, 1, 6).pair(10, "450100.400000").pair(20, "4480100.400000");
    drawing.pair(11, "450000.500000").pair(21, "4480000.500000");
    drawing.hatchEnd({}).endSection().endFile();

    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"450000.1000", "450100.3000", "450100.4000"}));
    EXPECT_EQ(found.y, (Lines{"4480000.1000", "4480050.3000", "4480100.4000"}));
}

TEST(ScanDxfHatch, ValueLinesLoseTheirBlanksButALookAheadLineKeepsThem)
{
    std::vector<DxfPoint> vertices;
    for (int i = 0; i < 10; ++i)
        vertices.push_back({"4501" + std::to_string(10 + i) + ".5", "44801" + std::to_string(10 + i) + ".5"});
    // The first X of a 10-vertex boundary is read as a look-ahead line: its blanks stay and
    // count towards its length. The same text after a plain code loses them and is too short.
    vertices[0].x = "  4501.5";
    vertices[1].x = "  4501.5";
    vertices[2].x = "4501 12.5";
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(vertices).endSection();
    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"  4501.5", "450112.5", "450113.5", "450114.5", "450115.5",
                              "450116.5", "450117.5", "450118.5", "450119.5"}));
    EXPECT_EQ(found.y.size(), 10u);
}

TEST(ScanDxfHatch, ValuesNeedSevenCharacters)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch({{"450123", "4480123"},
                                           {"450123.0", "448012"},
                                           {"4501.23", "ñññññ1"},
                                           {"ñññññ12", "4480123.00"}});
    drawing.endSection();
    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"450123.0", "4501.23", "ñññññ12"}));
    EXPECT_EQ(found.y, (Lines{"4480123", "4480123.00"}));
}

// Values of any length come back whole and in order, however many there are: short ones, ones
// whose length takes more than one byte to note, and ones longer than a megabyte.
TEST(ScanDxfHatch, ValuesOfAnyLengthAndNumberComeBackWholeInOrder)
{
    Lines xs;
    for (const std::size_t length : {7u, 127u, 128u, 300u, 16'384u, 3u << 20})
        xs.push_back("4" + std::string(length - 1, 'x'));
    for (int i = 0; i < 200'000; ++i)
        xs.push_back("45" + std::to_string(1'000'000 + i));

    DxfBuilder drawing;
    drawing.beginEntities().pair(0, "HATCH");
    for (const std::string& x : xs)
        drawing.pair(10, x);
    drawing.endSection();
    const DxfCoordinates found = scan(drawing);
    ASSERT_EQ(found.x.size(), xs.size());
    EXPECT_TRUE(found.x == xs);
    EXPECT_TRUE(found.y.empty());
}

TEST(ScanDxfHatch, NothingWithoutALineThatStartsTheScan)
{
    const std::vector<DxfPoint> vertex{{"450000.123456", "4480000.123456"}};
    DxfBuilder noHatch;
    noHatch.header().beginEntities().line(vertex[0], vertex[0]).endSection().endFile();
    DxfBuilder farHatch;
    farHatch.beginEntities().raw("  0").raw("     HATCH").pair(10, vertex[0].x).endSection();
    DxfBuilder onlySubclass;
    onlySubclass.beginEntities().pair(100, "AcDbHatch").pair(10, vertex[0].x).endSection();
    DxfBuilder lowerCase;
    lowerCase.beginEntities().pair(0, "hatch").pair(10, vertex[0].x).endSection();

    int n = 0;
    for (const DxfBuilder* drawing : {&noHatch, &farHatch, &onlySubclass, &lowerCase}) {
        const DxfCoordinates found = scan(*drawing);
        EXPECT_TRUE(found.x.empty() && found.y.empty()) << " in case " << n;
        ++n;
    }
}

// After an X code, a short value that reads "20" is taken for a Y code.
TEST(ScanDxfHatch, ShortValueReadingTwentyAfterAnXCodeStartsAY)
{
    DxfBuilder drawing;
    drawing.beginEntities().pair(0, "HATCH").pair(10, "20").raw("4480000.123467").endSection();
    const DxfCoordinates found = scan(drawing);
    EXPECT_TRUE(found.x.empty());
    EXPECT_EQ(found.y, (Lines{"4480000.1235"}));
}

TEST(ScanDxfHatch, EndOfLinesWithoutEndsecKeepsWhatWasFound)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(kSquare);
    drawing.pair(10, "450300.000000");
    EXPECT_EQ(scan(drawing).x.size(), 5u);

    DxfBuilder cutAfterCode;
    cutAfterCode.beginEntities().polylineHatch(kSquare).raw(" 20");
    const DxfCoordinates found = scan(cutAfterCode);
    EXPECT_EQ(found.x.size(), 4u);
    EXPECT_EQ(found.y.size(), 4u);
}

TEST(ScanDxfHatch, EndsecAnywhereInALineEndsTheScan)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch({kSquare[0]}).raw("xxENDSECxx");
    drawing.pair(10, "450300.000000").pair(20, "4480300.000000");
    const DxfCoordinates found = scan(drawing);
    EXPECT_EQ(found.x, (Lines{"450100.1235"}));
    EXPECT_EQ(found.y, (Lines{"4480100.0000"}));
}

struct HatchLineCase {
    const char* name;
    std::string line;
    bool starts;

    friend void PrintTo(const HatchLineCase& row, std::ostream* out) { *out << row.name; }
};

class StartsHatch : public testing::TestWithParam<HatchLineCase> {};

TEST_P(StartsHatch, NeedsTheWordWithinTheFirstFourCharacters)
{
    EXPECT_EQ(startsHatch(GetParam().line), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(
    DxfScanner, StartsHatch,
    testing::Values(HatchLineCase{"Plain", "HATCH", true},
                    HatchLineCase{"ThreeBlanks", "   HATCH", true},
                    HatchLineCase{"ThreeLetters", "abcHATCH", true},
                    HatchLineCase{"FourBlanks", "    HATCH", false},
                    HatchLineCase{"FiveBlanks", "     HATCH", false},
                    HatchLineCase{"LongerWord", "HATCHED", true},
                    HatchLineCase{"ThreeTwoByteCharacters", "ñññHATCH", true},
                    HatchLineCase{"FourTwoByteCharacters", "ññññHATCH", false},
                    HatchLineCase{"SubclassMarker", "AcDbHatch", false},
                    HatchLineCase{"LowerCase", "hatch", false},
                    HatchLineCase{"SplitWord", "HAT CH", false},
                    HatchLineCase{"Empty", "", false}),
    [](const testing::TestParamInfo<HatchLineCase>& row) { return std::string(row.param.name); });

// A source whose read fails after a few lines, as a disk error would.
class FailingSource : public LineSource {
public:
    explicit FailingSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool atEnd() override { return false; }
    bool nextView(std::string_view& line) override
    {
        if (lines_.atEnd())
            throw PlatformError("read failed");
        return lines_.nextView(line);
    }

private:
    LineList lines_;
};

TEST(ScanDxfHatch, ReadFailurePropagates)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(kSquare);
    FailingSource source(drawing.lines);
    EXPECT_THROW(scanDxfHatch(source), PlatformError);
}

}  // namespace
}  // namespace linderia
