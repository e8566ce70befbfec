/*
 * Checks scanDxfHatch, which pulls the boundary vertices of one hatch out of an ASCII DXF drawing.
 * Drawings are built in memory with DxfBuilder, handed over through a LineList, and come back as a
 * status with two text lists, one for x and one for y. The accepting tests compare rounded text in
 * order, while the Refused table pairs each unusable drawing with its status and expects both
 * lists to be empty. The last tests cover very large boundaries and a source that throws in the
 * middle of reading.
 */
#include "io/DxfScanner.h"

#include <functional>
#include <ostream>
#include <stdexcept>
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

// Feeds the builder's lines straight to the scanner, so these tests need no file on disk and no
// text decoding takes part.
DxfCoordinates scan(const DxfBuilder& drawing)
{
    LineList source(drawing.lines);
    return scanDxfHatch(source);
}

// Each corner tries a different rounding at the fourth decimal: 450100.123467 goes up to .1235,
// 450200.500000 only loses zeros, and 450100.000060 rises to .0001. Tests that replace one value
// keep the other corners valid, so the replaced value alone decides their result.
const std::vector<DxfPoint> kSquare{{"450100.123467", "4480100.000012"},
                                    {"450200.500000", "4480100.999951"},
                                    {"450200.987664", "4480200.123456"},
                                    {"450100.000060", "4480200.555566"}};
// Results are compared as text, so trailing zeros count: 450200.500000 must come back as
// "450200.5000". The y list holds the one exception, where 4480100.999951 carries into the whole
// part and is expected as "4480101", with no decimals at all.
const Lines kSquareX{"450100.1235", "450200.5000", "450200.9877", "450100.0001"};
// More than half a unit of the fourth decimal rounds up, carrying through the 9s.
const Lines kSquareY{"4480100.0000", "4480101", "4480200.1235", "4480200.5556"};

// What another entity, a seed point or the hatch's elevation point would add if taken.
const DxfPoint kElsewhere{"460000.000000", "4490000.000000"};

// Uses EXPECT rather than ASSERT, so a wrong status still shows which coordinates came back with
// it.
void expectFound(const DxfCoordinates& found, const Lines& xs, const Lines& ys)
{
    EXPECT_EQ(found.status, HatchStatus::Found);
    EXPECT_EQ(found.x, xs);
    EXPECT_EQ(found.y, ys);
}

TEST(ScanDxfHatch, TakesThePolylineBoundaryAloneRoundedToFourDecimals)
{
    // An elevation point written long, a seed point, then a LINE and a TEXT in the section.
    DxfBuilder drawing;
    drawing.header().beginEntities();
    drawing.line(kElsewhere, kElsewhere);
    // The elevation point before the path and the seed point after it use codes 10 and 20, just as
    // the vertices do. The code alone can't tell them apart; only their place in the hatch can.
    // Flags 7 are 1 + 2 + 4, and of these bit 1 marks the path as external and bit 2 as a
    // polyline.
    drawing.hatchStart(1, "1.0", "0.000000000").polylinePath(7, kSquare).hatchEnd({kElsewhere});
    drawing.line(kElsewhere, kElsewhere).text(kElsewhere, "PARCELA 12");
    drawing.endSection().endFile();
    expectFound(scan(drawing), kSquareX, kSquareY);
}

// A boundary of 10 vertices has the count line "10", one of 20 the count line "20"; both look
// like coordinate codes and must lose or shift nothing.
class VertexCount : public testing::TestWithParam<int> {};

// Gives every vertex its own coordinates, so a lost, repeated or shifted one shows up in the
// comparison.
TEST_P(VertexCount, EveryVertexIsTakenOnce)
{
    const int count = GetParam();
    std::vector<DxfPoint> vertices;
    Lines xs;
    Lines ys;
    for (int i = 0; i < count; ++i) {
        // Starting at 10 keeps the number at two digits for all counts used here, up to 10 + 20 =
        // 30, so the values keep one length. For i = 0 the vertex is 450110.123467, 4480110.000012
        // and the expected texts are "450110.1235" and "4480110.0000".
        const std::string n = std::to_string(10 + i);
        vertices.push_back({"4501" + n + ".123467", "44801" + n + ".000012"});
        xs.push_back("4501" + n + ".1235");
        ys.push_back("44801" + n + ".0000");
    }
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(vertices).endSection().endFile();
    expectFound(scan(drawing), xs, ys);
}

// Brackets 10 and 20 with a neighbour on either side; 3 is the smallest polygon. The builder
// writes the count padded to nine columns, so a scanner that trims lines before looking for codes
// sees exactly "10" or "20".
INSTANTIATE_TEST_SUITE_P(Boundaries, VertexCount, testing::Values(3, 9, 10, 11, 19, 20, 21),
                         [](const testing::TestParamInfo<int>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes, and they must be unique within the suite.
                             return "Vertices" + std::to_string(row.param);
                         });

TEST(ScanDxfHatch, TakesTheFirstHatchOnly)
{
    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(kSquare);
    // The second hatch has values found nowhere in the first, so both merging the two and letting
    // the last one win would fail.
    drawing.polylineHatch({{"450021.000001", "4480021.000001"},
                           {"450022.000001", "4480022.000001"},
                           {"450023.000001", "4480023.000001"}});
    drawing.endSection().endFile();
    expectFound(scan(drawing), kSquareX, kSquareY);
}

TEST(ScanDxfHatch, SkipsHatchesOfBlockDefinitions)
{
    DxfBuilder drawing;
    // The block's hatch stands before the one in the entities section, so simply taking the first
    // hatch of the file would give this triangle. The header adds 10 and 20 values ahead of both.
    drawing.header().beginBlock().polylineHatch({{"1.0", "1.0"}, {"2.0", "1.0"}, {"2.0", "2.0"}});
    drawing.endBlock().beginEntities().polylineHatch(kSquare).endSection().endFile();
    expectFound(scan(drawing), kSquareX, kSquareY);
}

// Values are told by their code, whatever their length or the blanks around code and value.
TEST(ScanDxfHatch, ValuesOfAnyLengthAndPaddedLines)
{
    DxfBuilder drawing;
    // The path is written out by hand because polylinePath can't produce the padded lines needed
    // below. Code 72 is 0, so no bulges follow, and code 93 must match the four vertices added
    // after it.
    drawing.beginEntities().hatchStart(1).count(92, 7, 9).count(72, 0, 6).count(73, 1, 6);
    drawing.count(93, 4, 9);
    // Values with fewer than four decimals are expected back as written: "355030" gets no decimal
    // point and "44801.5" no added zeros.
    drawing.pair(10, "355030").pair(20, "4480123");
    drawing.pair(10, "0").pair(20, "44801.5");
    // Four raw lines make two whole pairs, which keeps codes and values in step for the rest of
    // the drawing. Blanks before or after a code and a tab before a value must all be ignored.
    drawing.raw("     10").raw("  355030.123456  ").raw("20   ").raw("\t4480200.5");
    // An exponent is written out in the result even when no rounding is needed: "-3.5e2" becomes
    // "-350".
    drawing.pair(10, "-3.5e2").pair(20, "4480200.123456789");
    drawing.count(97, 0, 9).hatchEnd({}).endSection();
    expectFound(scan(drawing), {"355030", "0", "355030.1235", "-350"},
                {"4480123", "44801.5", "4480200.5", "4480200.1235"});
}

// Values near zero as AutoCAD and GDAL write them, in exponent form: rounded by their value.
TEST(ScanDxfHatch, ValuesWithAnExponentAreRoundedByTheirValue)
{
    DxfBuilder drawing;
    // Rounding the digits without the exponent would turn 7.347880794884119E-15 into 7.3479
    // instead of 0.0000. The small negative value keeps its sign as "-0.0000", 1.2000000000005E+02
    // is 120.00000000005 and gives "120.0000", and 7.6E-05 is 0.000076 and rounds up to "0.0001".
    drawing.beginEntities().polylineHatch({{"120.0", "0.0"},
                                           {"7.347880794884119E-15", "120.0"},
                                           {"-120.0", "1.469576158976824e-14"},
                                           {"-2.204364238465236E-14", "-120.0"},
                                           {"1.2000000000005E+02", "7.6E-05"}});
    drawing.endSection().endFile();
    expectFound(scan(drawing), {"120.0", "0.0000", "-120.0", "-0.0000", "120.0000"},
                {"0.0", "120.0", "0.0000", "-120.0", "0.0001"});
}

TEST(ScanDxfHatch, EdgeBoundaryGivesTheStartOfEachLineEdgeInOrder)
{
    DxfBuilder drawing;
    drawing.beginEntities().hatchStart(1);
    const DxfPoint a{"450000.100000", "4480000.100000"};
    const DxfPoint b{"450100.200000", "4480000.200000"};
    const DxfPoint c{"450100.300000", "4480100.300000"};
    // Each edge ends where the next one starts, so the starts alone give every corner once; adding
    // the ends, written under codes 11 and 21, would double them. Flags 5 are 1 + 4: external,
    // with the polyline bit clear.
    drawing.edgePath(
        5, {DxfBuilder::lineEdge(a, b), DxfBuilder::lineEdge(b, c), DxfBuilder::lineEdge(c, a)});
    drawing.hatchEnd({kElsewhere}).line(kElsewhere, kElsewhere).endSection().endFile();
    expectFound(scan(drawing), {"450000.1000", "450100.2000", "450100.3000"},
                {"4480000.1000", "4480000.2000", "4480100.3000"});
}

// The first path flagged external is taken; islands inside it are not.
TEST(ScanDxfHatch, TakesTheFirstExternalPathOrElseTheFirstPath)
{
    const std::vector<DxfPoint> island{{"450150.000000", "4480150.000000"},
                                       {"450160.000000", "4480150.000000"},
                                       {"450160.000000", "4480160.000000"}};
    const Lines islandX{"450150.0000", "450160.0000", "450160.0000"};
    const Lines islandY{"4480150.0000", "4480150.0000", "4480160.0000"};

    DxfBuilder islandFirst;
    // Flags 2 have no external bit, while 7 and 3 both do. The square must win over the island
    // before it, which rules out taking the first path, and over the external path after it, which
    // rules out taking the last.
    islandFirst.beginEntities().hatchStart(3).polylinePath(2, island).polylinePath(7, kSquare);
    islandFirst.polylinePath(3, island).hatchEnd({}).endSection();
    expectFound(scan(islandFirst), kSquareX, kSquareY);

    DxfBuilder noneExternal;
    // With no external bit on either path the choice falls back to the first one, here the island.
    noneExternal.beginEntities().hatchStart(2).polylinePath(2, island).polylinePath(2, kSquare);
    noneExternal.hatchEnd({}).endSection();
    expectFound(scan(noneExternal), islandX, islandY);

    // A curved island does not matter; only the path taken must be straight.
    DxfBuilder curvedIsland;
    curvedIsland.beginEntities().hatchStart(2).polylinePath(7, kSquare);
    // Flags 0 mark a path of edges that is not external. Its arc would give Curved if the path
    // were the one taken, as the ArcEdge case shows.
    curvedIsland.edgePath(0, {DxfBuilder::arcEdge({"450150.0", "4480150.0"})});
    curvedIsland.hatchEnd({}).endSection();
    expectFound(scan(curvedIsland), kSquareX, kSquareY);
}

TEST(ScanDxfHatch, BulgesOfZeroAreStraight)
{
    DxfBuilder drawing;
    // Passing bulges makes polylinePath set code 72 to 1 and write a code 42 after each vertex.
    // Both "0.0" and "0" must count as zero, so the value has to be compared and not its text.
    drawing.beginEntities().hatchStart(1).polylinePath(7, kSquare, {"0.0", "0", "0.0", "0.0"});
    drawing.hatchEnd({}).endSection();
    expectFound(scan(drawing), kSquareX, kSquareY);
}

// One drawing that must give no vertices, with the status that says why. The name also becomes the
// test's suffix, so it may hold only letters, digits and underscores.
struct RefusedCase {
    const char* name;
    std::vector<std::string> lines;
    HatchStatus status;

    // Without this GoogleTest would print the raw bytes of the struct; the name is enough to find
    // the row.
    friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }
};

class Refused : public testing::TestWithParam<RefusedCase> {};

// Vertices read before the trouble was met must not leak out: a refused drawing gives empty lists
// as well as its status.
TEST_P(Refused, GivesNoVertices)
{
    LineList source(GetParam().lines);
    const DxfCoordinates found = scanDxfHatch(source);
    EXPECT_EQ(found.status, GetParam().status);
    EXPECT_TRUE(found.x.empty());
    EXPECT_TRUE(found.y.empty());
}

// Wraps the callback's hatch in a header and an entities section. With closeEntity true, a LINE
// follows and its code 0 ends the hatch. With false, the drawing stops at the last line the
// callback wrote, which is how the cases of a file cut short are made.
std::vector<std::string> withHatch(const std::function<void(DxfBuilder&)>& hatch,
                                   bool closeEntity = true)
{
    DxfBuilder drawing;
    drawing.header().beginEntities();
    hatch(drawing);
    if (closeEntity)
        drawing.line(kElsewhere, kElsewhere).endSection().endFile();
    return drawing.lines;
}

// Writes one complete square path and lets the callback add lines where hatchEnd would normally
// go, so the trouble comes after good vertices. Capturing by reference is sound because withHatch
// calls the lambda before it returns.
std::vector<std::string> squarePathWith(const std::function<void(DxfBuilder&)>& after)
{
    return withHatch([&](DxfBuilder& d) {
        d.hatchStart(1).polylinePath(7, kSquare);
        after(d);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, Refused,
    testing::Values(
        RefusedCase{"NoHatch",
                    DxfBuilder().header().beginEntities().line(kElsewhere, kElsewhere).lines,
                    HatchStatus::NoHatch},
        RefusedCase{"HatchOnlyInABlock",
                    DxfBuilder().beginBlock().polylineHatch(kSquare).endBlock().lines,
                    HatchStatus::NoHatch},
        RefusedCase{"WordAsAText",
                    DxfBuilder().beginEntities().text(kElsewhere, "HATCH").endSection().lines,
                    HatchStatus::NoHatch},
        RefusedCase{"SubclassMarkerOnly",
                    DxfBuilder().beginEntities().pair(100, "AcDbHatch").pair(10, "4.5").lines,
                    HatchStatus::NoHatch},
        RefusedCase{"LowerCase", DxfBuilder().beginEntities().pair(0, "hatch").lines,
                    HatchStatus::NoHatch},
        RefusedCase{"NotPairs", {"HATCH", "  0", "HATCH"}, HatchStatus::NoHatch},
        RefusedCase{"ArcEdge", withHatch([](DxfBuilder& d) {
                        // The first edge is straight and the path is external, so it is the one
                        // taken and its single arc is enough to refuse it.
                        d.hatchStart(1).edgePath(1, {DxfBuilder::lineEdge(kSquare[0], kSquare[1]),
                                                     DxfBuilder::arcEdge(kSquare[2])});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Curved},
        RefusedCase{"BulgedSegment", withHatch([](DxfBuilder& d) {
                        // One bulge other than zero among four is enough.
                        d.hatchStart(1).polylinePath(7, kSquare, {"0.0", "0.4142", "0.0", "0.0"});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Curved},
        RefusedCase{"MirroredExtrusion", withHatch([](DxfBuilder& d) {
                        // The same square is accepted with an extrusion of 1.0. In DXF a direction
                        // of -1.0 along z mirrors the x axis, so the stored x values would not be
                        // drawing coordinates.
                        d.hatchStart(1, "-1.0").polylinePath(7, kSquare).hatchEnd({});
                    }),
                    HatchStatus::NotFlat},
        RefusedCase{"NoBoundaryPath",
                    withHatch([](DxfBuilder& d) { d.hatchStart(0).hatchEnd({kElsewhere}); }),
                    HatchStatus::Damaged},
        RefusedCase{"FewerPathsThanDeclared", withHatch([](DxfBuilder& d) {
                        d.hatchStart(2).polylinePath(7, kSquare).hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"FewerVerticesThanDeclared", withHatch([](DxfBuilder& d) {
                        // Written by hand because polylinePath always declares the true number of
                        // vertices. Here code 93 says five and only four follow before the code 75
                        // of hatchEnd.
                        d.hatchStart(1).count(92, 7, 9).count(72, 0, 6).count(73, 1, 6);
                        d.count(93, 5, 9);
                        for (const DxfPoint& p : kSquare)
                            d.pair(10, p.x).pair(20, p.y);
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"XWithoutY", withHatch([](DxfBuilder& d) {
                        d.hatchStart(1).count(92, 7, 9).count(72, 0, 6).count(73, 1, 6);
                        // Two x values come in a row, so three x but only two y values follow.
                        // Filling the lists separately would pair the first x with the second
                        // vertex's y.
                        d.count(93, 3, 9).pair(10, kSquare[0].x).pair(10, kSquare[1].x);
                        d.pair(20, kSquare[1].y).pair(10, kSquare[2].x).pair(20, kSquare[2].y);
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        // A vertex value that is not a number once its blanks around are trimmed, in the path
        // taken or in another one.
        RefusedCase{"BlankInsideAValue", withHatch([](DxfBuilder& d) {
                        d.hatchStart(1).polylinePath(
                            7, {kSquare[0], {"440 123.5", kSquare[1].y}, kSquare[2]});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"BlankInsideAY", withHatch([](DxfBuilder& d) {
                        d.hatchStart(1).polylinePath(
                            7, {kSquare[0], {kSquare[1].x, "4480 100.5"}, kSquare[2]});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{
            "EmptyValue", withHatch([](DxfBuilder& d) {
                d.hatchStart(1).polylinePath(7, {kSquare[0], {"", kSquare[1].y}, kSquare[2]});
                d.hatchEnd({});
            }),
            HatchStatus::Damaged},
        RefusedCase{"TwoSeparators", withHatch([](DxfBuilder& d) {
                        d.hatchStart(1).polylinePath(
                            7, {kSquare[0], {"450.200,5", kSquare[1].y}, kSquare[2]});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"LettersInAnEdge", withHatch([](DxfBuilder& d) {
                        // The bad value, with letters O for zeros, is the end of the second edge
                        // and the start of the third.
                        d.hatchStart(1).edgePath(
                            1, {DxfBuilder::lineEdge(kSquare[0], kSquare[1]),
                                DxfBuilder::lineEdge(kSquare[1], {"4501OO.5", kSquare[2].y}),
                                DxfBuilder::lineEdge({"4501OO.5", kSquare[2].y}, kSquare[0])});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"NotANumberInAnIsland", withHatch([](DxfBuilder& d) {
                        d.hatchStart(2).polylinePath(7, kSquare);
                        // The island is not the path taken, yet its bad value refuses the whole
                        // hatch, unlike a curved island, which is ignored. Common number parsers
                        // such as strtod accept "nan", so it needs refusing on purpose.
                        d.polylinePath(2, {kSquare[0], {"nan", "4480150.0"}, kSquare[2]});
                        d.hatchEnd({});
                    }),
                    HatchStatus::Damaged},
        RefusedCase{"CodeLineNotANumber",
                    squarePathWith([](DxfBuilder& d) { d.raw("7x").raw("1"); }),
                    HatchStatus::Damaged},
        RefusedCase{
            "FileEndsInTheBoundary",
            withHatch([](DxfBuilder& d) { d.hatchStart(1).polylinePath(7, {kSquare}); }, false),
            HatchStatus::Damaged},
        RefusedCase{"FileEndsAfterACode",
                    withHatch([](DxfBuilder& d) { d.hatchStart(1).raw(" 92"); }, false),
                    HatchStatus::Damaged}),
    [](const testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.name); });

// A hatch of many vertices comes back whole and in order, values longer than a megabyte too.
TEST(ScanDxfHatch, LargeBoundariesComeBackWholeInOrder)
{
    std::vector<DxfPoint> vertices;
    Lines xs;
    // Each x is a 4 followed by zeros, exactly `length` characters long; the longest has 3 ×
    // 1,048,576 = 3,145,728.
    for (const std::size_t length : {7u, 127u, 128u, 300u, 16'384u, 3u << 20})
        vertices.push_back({"4" + std::string(length - 1, '0'), "4480000.5"});
    for (int i = 0; i < 200'000; ++i)
        vertices.push_back({"45" + std::to_string(1'000'000 + i), "4480000.5"});
    // The x values have no decimals, so they must come back unchanged and can serve as the
    // expected list.
    for (const DxfPoint& vertex : vertices)
        xs.push_back(vertex.x);

    DxfBuilder drawing;
    drawing.beginEntities().polylineHatch(vertices).endSection();
    const DxfCoordinates found = scan(drawing);
    ASSERT_EQ(found.status, HatchStatus::Found);
    ASSERT_EQ(found.x.size(), xs.size());
    // Compares inside EXPECT_TRUE so that a failure does not print megabytes of text, as EXPECT_EQ
    // might.
    EXPECT_TRUE(found.x == xs);
    EXPECT_EQ(found.y, Lines(vertices.size(), "4480000.5"));
}

// A source whose read fails after a few lines, as a disk error would.
class FailingSource : public LineSource {
public:
    explicit FailingSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Never reports the end, so the scanner can't finish quietly on running out of lines and has
    // to meet the throwing read.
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
    // The lines stop after the seed point, with no code 0 to close the hatch, so the next read
    // throws. That must reach the caller as PlatformError and not be turned into a Damaged status.
    drawing.beginEntities().polylineHatch(kSquare);
    FailingSource source(drawing.lines);
    EXPECT_THROW(scanDxfHatch(source), PlatformError);
}

}  // namespace
}  // namespace linderia
