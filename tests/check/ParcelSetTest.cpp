// Several parcels and files checked together: surfaces of one parcel, overlaps, references,
// identifiers and reference systems across files.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"

namespace linderia::check {
namespace {

using test::cleanParcel;
using test::describe;
using test::replaced;

// The next two constants must repeat the clean file's own text to the letter, because parcelFile
// searches for them there and puts its own reference and ring in their place.
const std::string kCleanRef = "9872023VH5797S";
// A closed ring: five corners and the first one again. The shoelace formula gives 2106.31 m²,
// which the clean file declares as 2106; the tests below rely on both numbers.
const std::string kCleanPosList = "435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 "
                                  "435031.05 4471060.43 435008.62 4471037.18 "
                                  "435012.34 4471005.67";

// Two fixed decimals make one centimetre the finest step a ring in these tests can have. The
// depths given to notched are whole centimetres for that reason: 435010 - 0.04 is written
// 435009.96.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A 14-character cadastral reference made from a number.
std::string referenceOf(int n)
{
    // The first seven digits hold all of n, so references stay distinct and 14 characters long up
    // to 9999999; the last four digits repeat after 10000. For n = 530 the result is
    // 0000530AB0530C.
    char text[32];
    std::snprintf(text, sizeof text, "%07dAB%04dC", n, n % 10000);
    return text;
}

// Writes x and y in turn, separated by single spaces as gml:posList wants them. The ring is not
// closed here: the caller has to give the first point again at the end.
std::string ringText(const std::vector<std::pair<double, double>>& points)
{
    // The separator depends on whether anything has been written yet, so the list neither starts
    // nor ends with a space.
    std::string text;
    for (const auto& [x, y] : points)
        text += (text.empty() ? "" : " ") + number(x) + " " + number(y);
    return text;
}

// The point (x, y) is the lower left corner. The corners run counterclockwise and the first is
// repeated, so ringText can write the result as a closed ring.
std::vector<std::pair<double, double>> square(double x, double y, double side)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// The clean file with another reference, ring and declared area.
std::string parcelFile(const std::string& reference, const std::string& ring,
                       const std::string& area)
{
    // The area is given apart from the ring and not computed, so a caller can declare a wrong one
    // on purpose. When it should raise no finding it has to agree with the ring, as 100 does for a
    // square of 10 m.
    std::string text = replaced(cleanParcel(), kCleanRef, reference);
    text = replaced(text, kCleanPosList, ring);
    return replaced(text, ">2106</cp:areaValue>", ">" + area + "</cp:areaValue>");
}

// One file holding the featureMember of each parcel file, as a grouped collection.
std::string collectionOf(const std::vector<std::string>& parcelFiles)
{
    // The list must not be empty, since front() is taken from it, and each file needs a
    // featureMember. What comes before the first member, root start tag included, is taken from
    // the first file alone.
    const std::string open = "<gml:featureMember>";
    const std::string close = "</gml:featureMember>";
    const std::string& first = parcelFiles.front();
    std::string text = first.substr(0, first.find(open));
    for (const std::string& file : parcelFiles) {
        // Copies from the opening tag to the end of the closing tag. Both searches find the first
        // occurrence, so a file with several members would give just its first.
        const std::size_t begin = file.find(open);
        text += file.substr(begin, file.find(close) + close.size() - begin) + "\n";
    }
    return text + "</gml:FeatureCollection>\n";
}

// Counts findings, not occurrences: a message holding the fragment twice still adds one. Tests use
// it where the order of the findings is not what they check.
std::size_t countContaining(const std::vector<Finding>& findings, const std::string& fragment)
{
    std::size_t count = 0;
    for (const Finding& f : findings)
        count += f.message.find(fragment) != std::string::npos;
    return count;
}

TEST(ParcelSetTest, ParcelOfTwoSurfacesHasSeveralRecintos)
{
    // The square starts at x = 435100, well to the right of the clean ring, which ends at
    // 435058.77, so the two surfaces do not overlap. Its gml:id begins with Surface2_ to differ
    // from the first surface's.
    const std::string second =
        "<gml:surfaceMember><gml:Surface gml:id=\"Surface2_ES.SDGC.CP.9872023VH5797S\" "
        "srsName=\"http://www.opengis.net/def/crs/EPSG/0/"
        "25830\"><gml:patches><gml:PolygonPatch><gml:exterior>"
        "<gml:LinearRing><gml:posList srsDimension=\"2\">" +
        ringText(square(435100, 4471000, 10)) +
        "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></"
        "gml:Surface>"
        "</gml:surfaceMember>";
    // The second member goes right after the first, inside the same multisurface. Its 100 m² are
    // why the declared area rises from 2106 to 2206.
    std::string text =
        replaced(cleanParcel(), "</gml:surfaceMember>", "</gml:surfaceMember>" + second);
    // The declared area is that of both surfaces, so that the surfaces are the one fault.
    text = replaced(text, ">2106</cp:areaValue>", ">2206</cp:areaValue>");
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_NE(findings[0].message.find("2 superficies (varios recintos)"), std::string::npos)
        << describe(findings);
    EXPECT_EQ(findings[0].parcel, "ES.SDGC.CP.9872023VH5797S");
}

// One placement of a second parcel against a fixed first one, with the overlap it must give.
struct OverlapCase {
    const char* name;
    std::string secondRing;    // the first parcel is the square of 10 m at (435000, 4471000)
    const char* secondArea;    // declared, in whole square metres
    const char* reportedArea;  // nullptr when nothing may be reported
};

// GoogleTest calls this to show the parameter when a case fails; without it the message would hold
// the raw bytes of the struct.
void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.name;
}

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Puts both parcels in one file, the fixed square first, so a finding must fall on the second
// parcel and name the first. The exact count also proves that the rings and declared areas raise
// nothing else.
TEST_P(OverlapTest, ReportsOverlapsAboveOneHundredthOfASquareMetre)
{
    const OverlapCase& c = GetParam();
    const std::string a = parcelFile(referenceOf(1), ringText(square(435000, 4471000, 10)), "100");
    const std::string b = parcelFile(referenceOf(2), c.secondRing, c.secondArea);
    const std::vector<Finding> findings = test::checkOne(collectionOf({a, b}), "conjunto.gml");
    // The cases of parcels that touch, or overlap too little, end here, before the finding is
    // read.
    if (!c.reportedArea) {
        EXPECT_TRUE(findings.empty()) << describe(findings);
        return;
    }
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    const Finding& overlap = findings[0];
    EXPECT_EQ(overlap.severity, Severity::Error);
    EXPECT_EQ(overlap.parcel, "ES.SDGC.CP." + referenceOf(2));
    EXPECT_EQ(overlap.message, "Se solapa con la parcela ES.SDGC.CP." + referenceOf(1) +
                                   " de conjunto.gml en " + c.reportedArea + " m².");
    // An assertion that stops the test, because the position is dereferenced next. The point must
    // lie in the first parcel's square, which contains the overlap in all the cases.
    ASSERT_TRUE(overlap.position);
    EXPECT_GE(overlap.position->x, 435000);
    EXPECT_LE(overlap.position->x, 435010);
    EXPECT_GE(overlap.position->y, 4471000);
    EXPECT_LE(overlap.position->y, 4471010);
}

// A notch of the second parcel into the first: a triangle of 1 m along their common side and
// `depth` across it.
std::string notched(double depth)
{
    // The last three points form the notch: base 1 m, height depth, so its area is depth / 2. A
    // depth of 0.01 gives 0.005 m², under the limit, and 0.04 gives 0.02 m², over it. The parcel
    // grows by the same amount, so 100 is still its area in whole square metres.
    return ringText({{435010, 4471000},
                     {435020, 4471000},
                     {435020, 4471010},
                     {435010, 4471010},
                     {435010, 4471001},
                     {435010 - depth, 4471000.5},
                     {435010, 4471000}});
}

// The shifted square starts at 435008 and the first ends at 435010, so they share 2 m x 10 m = 20
// m². The inside square has no side crossing the first one's, and its whole 25 m² must still be
// reported.
INSTANTIATE_TEST_SUITE_P(
    ParcelSet, OverlapTest,
    ::testing::Values(
        OverlapCase{"Touching", ringText(square(435010, 4471000, 10)), "100", nullptr},
        OverlapCase{"TouchingAtACorner", ringText(square(435010, 4471010, 10)), "100", nullptr},
        OverlapCase{"NotchOfHalfAHundredth", notched(0.01), "100", nullptr},
        OverlapCase{"NotchOfTwoHundredths", notched(0.04), "100", "0.02"},
        OverlapCase{"ShiftedTwoMetres", ringText(square(435008, 4471000, 10)), "100", "20.00"},
        OverlapCase{"Inside", ringText(square(435002, 4471002, 5)), "25", "25.00"}),
    [](const ::testing::TestParamInfo<OverlapCase>& instance) {
        // GoogleTest builds the test's name from this, so names must be unique and made of
        // letters, digits or underscores.
        return std::string(instance.param.name);
    });

TEST(ParcelSetTest, FindsEveryOverlapInAGridOfNeighbours)
{
    // 30 x 30 squares that only touch, and two of them moved: each overlaps the neighbours it
    // moved onto, and nothing else may be reported.
    std::vector<std::string> parcels;
    for (int row = 0; row < 30; ++row) {
        for (int column = 0; column < 30; ++column) {
            // Numbers run along the rows: the neighbour to the right is n + 1 and the one above is
            // n + 30. That is why 100 moves onto 101 and 500 onto 530.
            const int n = row * 30 + column;
            double x = 435000 + 10.0 * column;
            double y = 4471000 + 10.0 * row;
            if (n == 100)
                x += 3;  // onto parcel 101 by 3 m x 10 m
            if (n == 500)
                y += 0.5;  // onto parcel 530 by 10 m x 0.5 m
            parcels.push_back(parcelFile(referenceOf(n), ringText(square(x, y, 10)), "100"));
        }
    }
    const std::vector<Finding> findings = test::checkOne(collectionOf(parcels), "rejilla.gml");
    // The findings come in the order of the parcels in the file, so 101 precedes 530 and they can
    // be checked by index.
    ASSERT_EQ(findings.size(), 2u) << describe(findings);
    // Each pair is reported once, on its later parcel.
    EXPECT_EQ(findings[0].parcel, "ES.SDGC.CP." + referenceOf(101));
    EXPECT_EQ(findings[0].message, "Se solapa con la parcela ES.SDGC.CP." + referenceOf(100) +
                                       " de rejilla.gml en 30.00 m².");
    EXPECT_EQ(findings[1].parcel, "ES.SDGC.CP." + referenceOf(530));
    EXPECT_EQ(findings[1].message, "Se solapa con la parcela ES.SDGC.CP." + referenceOf(500) +
                                       " de rejilla.gml en 5.00 m².");
}

TEST(ParcelSetTest, SameParcelInTwoFilesIsRepeatedAndOverlaps)
{
    const std::string text = cleanParcel();
    // Identical texts under two names, so whatever clashes must be told on b.gml, the later file,
    // and point back to a.gml.
    const std::vector<Finding> findings = checkGml({{"a.gml", text}, {"b.gml", text}});
    ASSERT_EQ(findings.size(), 3u) << describe(findings);
    for (const Finding& f : findings) {
        EXPECT_EQ(f.file, "b.gml") << describe(findings);
        EXPECT_EQ(f.parcel, "ES.SDGC.CP.9872023VH5797S") << describe(findings);
    }
    // The four repeated identifiers are gathered in one finding, not given as four.
    EXPECT_EQ(
        countContaining(findings,
                        "Los gml:id «ES.SDGC.CP.9872023VH5797S», «Multisurface_ES.SDGC.CP."
                        "9872023VH5797S», «Surface_ES.SDGC.CP.9872023VH5797S» y «ReferencePoint_"
                        "ES.SDGC.CP.9872023VH5797S» ya están usados en a.gml"),
        1u)
        << describe(findings);
    EXPECT_EQ(countContaining(findings, "La referencia ES.SDGC.CP.9872023VH5797S está repetida: ya "
                                        "la tiene otra parcela de a.gml"),
              1u)
        << describe(findings);
    // The parcel overlaps its copy entirely, so the overlap is the whole area measured from the
    // coordinates, 2106.31, and not the declared 2106.
    EXPECT_EQ(countContaining(findings, "de a.gml en 2106.31 m²"), 1u) << describe(findings);
}

TEST(ParcelSetTest, FilesInDifferentZonesDisagree)
{
    const std::string a = parcelFile(referenceOf(1), ringText(square(435000, 4471000, 10)), "100");
    // The squares are 90 m apart in plain coordinates, so the reference system is the one thing
    // that can be reported. The first file sets the system and the second is told that it differs.
    const std::string b =
        replaced(parcelFile(referenceOf(2), ringText(square(435100, 4471000, 10)), "100"),
                 "EPSG/0/25830", "EPSG/0/25831");
    const std::vector<Finding> findings = checkGml({{"a.gml", a}, {"b.gml", b}});
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].file, "b.gml");
    EXPECT_NE(findings[0].message.find("EPSG:25831 no coincide con el EPSG:25830 que usa a.gml"),
              std::string::npos)
        << describe(findings);
}

// The parcels are the cp:CadastralParcel features of the collection's members, as every reader of
// parcels takes them: one written straight into the collection, or held inside another feature,
// is none, and the file holds no parcel the cadastre would read.
struct StrayParcel {
    const char* name;
    const char* open;   // what replaces the parcel's <gml:featureMember>
    const char* close;  // and its </gml:featureMember>
};

class StrayParcelTest : public testing::TestWithParam<StrayParcel> {};

// Looks for this one message and leaves the total free, since the changed structure may raise
// other findings too.
TEST_P(StrayParcelTest, IsNoParcelOfTheFile)
{
    std::string text = replaced(cleanParcel(), "<gml:featureMember>", GetParam().open);
    text = replaced(text, "</gml:featureMember>", GetParam().close);
    const std::vector<Finding> findings = test::checkOne(text);
    EXPECT_EQ(countContaining(findings, "El archivo no contiene ninguna parcela"), 1u)
        << describe(findings);
}

// Empty strings remove the member's tags and leave the parcel directly in the collection. The
// other case keeps the member but puts a cp:CadastralZoning between it and the parcel.
INSTANTIATE_TEST_SUITE_P(
    ParcelSetTest, StrayParcelTest,
    testing::Values(StrayParcel{"InTheCollection", "", ""},
                    StrayParcel{"InsideAnotherFeature",
                                "<gml:featureMember><cp:CadastralZoning gml:id=\"Z1\">",
                                "</cp:CadastralZoning></gml:featureMember>"}),
    [](const testing::TestParamInfo<StrayParcel>& param) { return std::string(param.param.name); });

TEST(ParcelSetTest, FileThatIsNotXmlLeavesTheOthersChecked)
{
    const std::string good = cleanParcel();
    // Half of the text leaves elements open, so it cannot be parsed.
    const std::string bad = good.substr(0, good.size() / 2);
    // Despite the variable's name, this text is complete. It declares 2150 m² for a ring of
    // 2106.31, so its finding proves that it was checked after the broken file.
    const std::string unclosed = replaced(good, ">2106</cp:areaValue>", ">2150</cp:areaValue>");
    const std::vector<Finding> findings = checkGml({{"roto.gml", bad}, {"malo.gml", unclosed}});
    // Both texts come from the same parcel, so the count of two also shows that the broken file
    // leaves no identifier, reference or surface for the second to clash with.
    ASSERT_EQ(findings.size(), 2u) << describe(findings);
    EXPECT_EQ(findings[0].file, "roto.gml");
    EXPECT_NE(findings[0].message.find("no es XML bien formado"), std::string::npos)
        << describe(findings);
    EXPECT_EQ(findings[1].file, "malo.gml");
    EXPECT_NE(findings[1].message.find("es 2150 m²"), std::string::npos) << describe(findings);
}

TEST(ParcelSetTest, FindingsFollowTheOrderOfTheFiles)
{
    // The overlap is found after both files were read; it still comes with the second file.
    const std::string a = parcelFile(referenceOf(1), ringText(square(435000, 4471000, 10)), "150");
    // Both squares measure 100 m² but declare 150, which gives a finding in each file. They share
    // 5 m x 10 m, which gives the third, expected after the second file's own area finding.
    const std::string b = parcelFile(referenceOf(2), ringText(square(435005, 4471000, 10)), "150");
    const std::vector<Finding> findings = checkGml({{"a.gml", a}, {"b.gml", b}});
    ASSERT_EQ(findings.size(), 3u) << describe(findings);
    EXPECT_EQ(findings[0].file, "a.gml");
    EXPECT_EQ(findings[1].file, "b.gml");
    EXPECT_EQ(findings[2].file, "b.gml");
    EXPECT_NE(findings[2].message.find("Se solapa"), std::string::npos) << describe(findings);
}

}  // namespace
}  // namespace linderia::check
