// Parcels compared with a municipality's map as the cadastre publishes it for download: reading
// the map, overlaps with the neighbours, narrow strips left between them, and a parcel the map
// already holds.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "check/NeighbourMap.h"
#include "check/detail/MapText.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace linderia::check {
namespace {

using test::cleanParcel;
using test::describe;
using test::readText;
using test::replaced;

const std::string kCleanRef = "9872023VH5797S";

std::string metres(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The clean parcel redrawn as a square of 20 m with its south-west corner at (x, 4400000); the
// map's parcels are drawn around the one at 500000.
std::string squareParcel(const std::string& reference = kCleanRef, double x = 500000)
{
    const std::string west = metres(x);
    const std::string east = metres(x + 20);
    std::string text = replaced(cleanParcel(),
                                "435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 "
                                "435031.05 4471060.43 435008.62 4471037.18 435012.34 4471005.67",
                                west + " 4400000.00 " + east + " 4400000.00 " + east +
                                    " 4400020.00 " + west + " 4400020.00 " + west + " 4400000.00");
    text = replaced(text, ">2106</cp:areaValue>", ">400</cp:areaValue>");
    text = replaced(text, "435033.1 4471030.2", metres(x + 10) + " 4400010");
    return replaced(text, kCleanRef, reference);
}

// The map written for these tests, in the download form: around the square, the cadastre's
// former shape of it (20 × 19 m), a neighbour to the east touching it along half its side, one
// to the north 0.3 m away, one to the west 0.5 m over it, and far off a parcel of two surfaces,
// one with a hole.
NeighbourMap municipality()
{
    return parseNeighbourMap(readText(LINDERIA_TESTS_DIR "/data/municipio.gml"), "municipio.gml");
}

// A map of the given members, in the download form.
std::string wfsCollection(const std::string& members)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--Parcela Catastral-->\n"
           "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
           "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
           "numberMatched=\"1\" numberReturned=\"1\">\n" +
           members + "</FeatureCollection>\n";
}

std::string wfsMember(const std::string& identifier, const std::string& posList)
{
    return "<member><cp:CadastralParcel "
           "gml:id=\"p\"><cp:geometry><gml:MultiSurface><gml:surfaceMember>"
           "<gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:"
           "posList>" +
           posList +
           "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></"
           "gml:Surface>"
           "</gml:surfaceMember></gml:MultiSurface></cp:geometry>" +
           identifier + "</cp:CadastralParcel></member>\n";
}

const std::string kSquare = "0 0\n  10 0\n  10 10\n  0 10\n  0 0";

const MapParcel* parcelNamed(const NeighbourMap& map, const std::string& reference)
{
    for (const MapParcel& parcel : map.parcels) {
        if (parcel.reference == reference)
            return &parcel;
    }
    return nullptr;
}

TEST(NeighbourMapTest, ReadsEveryParcelOfADownloadWithItsSurfacesAndHoles)
{
    const NeighbourMap map = municipality();
    ASSERT_EQ(map.parcels.size(), 5u);
    EXPECT_EQ(map.unreadable, 0);
    EXPECT_EQ(map.name, "municipio.gml");
    const MapParcel* west = parcelNamed(map, "3333333AA3333A");
    ASSERT_NE(west, nullptr);
    ASSERT_EQ(west->surfaces.size(), 1u);
    ASSERT_EQ(west->surfaces[0].size(), 1u);
    ASSERT_EQ(west->surfaces[0][0].size(), 5u);
    EXPECT_DOUBLE_EQ(west->surfaces[0][0][1].x, 500000.5);
    EXPECT_DOUBLE_EQ(west->minX, 499980.0);
    EXPECT_DOUBLE_EQ(west->maxY, 4400020.0);
    const MapParcel* far = parcelNamed(map, "4444444AA4444A");
    ASSERT_NE(far, nullptr);
    ASSERT_EQ(far->surfaces.size(), 2u);
    EXPECT_EQ(far->surfaces[0].size(), 2u);  // the exterior ring and its hole
    EXPECT_EQ(far->surfaces[1].size(), 1u);
    EXPECT_DOUBLE_EQ(far->maxX, 500170.0);
}

TEST(NeighbourMapTest, ReferenceIsTheLocalIdOrElseTheNationalReference)
{
    const std::string base =
        "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">"
        "<localId>1234567AB1234C</localId></Identifier></cp:inspireId>";
    const std::string national =
        "<cp:nationalCadastralReference> 7654321AB1234C </cp:nationalCadastralReference>";
    // A localId outside the base namespace is not the parcel's identifier.
    const std::string foreign =
        "<cp:inspireId><Identifier xmlns=\"urn:other\"><localId>X</localId></Identifier>"
        "</cp:inspireId>";
    const NeighbourMap map =
        parseNeighbourMap(wfsCollection(wfsMember(base + national, kSquare) +
                                        wfsMember(national, kSquare) + wfsMember(foreign, kSquare)),
                          "m.gml");
    ASSERT_EQ(map.parcels.size(), 3u);
    EXPECT_EQ(map.parcels[0].reference, "1234567AB1234C");
    EXPECT_EQ(map.parcels[1].reference, "7654321AB1234C");
    EXPECT_EQ(map.parcels[2].reference, "");
}

TEST(NeighbourMapTest, ParcelWithUnreadableRingIsCountedNotKept)
{
    const NeighbourMap map = parseNeighbourMap(
        wfsCollection(wfsMember("", kSquare) + wfsMember("", "0 0 10 0 10,5 10 0 10 0 0") +
                      wfsMember("", "0 0 1 1")),
        "m.gml");
    EXPECT_EQ(map.parcels.size(), 1u);
    EXPECT_EQ(map.unreadable, 2);
}

struct BadMap {
    const char* name;
    std::string text;
    const char* message;
};

class BadMapTest : public testing::TestWithParam<BadMap> {};

TEST_P(BadMapTest, IsRefusedWithTheReason)
{
    try {
        parseNeighbourMap(GetParam().text, "m.gml");
        FAIL() << "accepted";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NeighbourMapTest, BadMapTest,
    testing::Values(
        BadMap{"NotWellFormed", "<FeatureCollection><member>",
               "El mapa «m.gml» no es un XML válido"},
        // The loader's own gate: a character XML does not allow.
        BadMap{"ControlCharacter", wfsCollection(wfsMember("<cp:label>&#1;</cp:label>", kSquare)),
               "El mapa «m.gml» no es un XML válido"},
        BadMap{"NoParcel", wfsCollection("<member/>"), "no contiene ninguna parcela catastral"}),
    [](const testing::TestParamInfo<BadMap>& param) { return std::string(param.param.name); });

// A map a user still holds in Cadastral Parcels 3.0 gives its parcels, as every reader does.
TEST(NeighbourMapTest, ReadsAMapInCadastralParcelsThree)
{
    const NeighbourMap map = parseNeighbourMap(
        replaced(wfsCollection(wfsMember("", kSquare)), "cp/4.0", "cp/3.0"), "m.gml");
    ASSERT_EQ(map.parcels.size(), 1u);
    EXPECT_EQ(map.parcels[0].surfaces[0][0].size(), 5u);
}

// The map's parcels are the features of its members: a parcel held inside another feature (here
// a zoning that embeds one) is none of them, as for every reader of parcels.
TEST(NeighbourMapTest, ParcelInsideAnotherFeatureIsNotOnTheMap)
{
    const auto identifier = [](const std::string& reference) {
        return "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">"
               "<localId>" +
               reference + "</localId></Identifier></cp:inspireId>";
    };
    std::string embedded = wfsMember(identifier("2222222AA2222A"), kSquare);
    embedded = replaced(embedded, "<member>", "<member><cp:CadastralZoning gml:id=\"z\">");
    embedded = replaced(embedded, "</member>", "</cp:CadastralZoning></member>");
    const NeighbourMap map = parseNeighbourMap(
        wfsCollection(wfsMember(identifier("1111111AA1111A"), kSquare) + embedded), "m.gml");
    ASSERT_EQ(map.parcels.size(), 1u);
    EXPECT_EQ(map.parcels[0].reference, "1111111AA1111A");
    EXPECT_EQ(map.unreadable, 0);
}

TEST(NeighbourMapTest, MissingFileNamesIt)
{
    try {
        readNeighbourMap("/nonexistent/municipio.gml", "municipio.gml");
        FAIL() << "read";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/municipio.gml"), std::string::npos)
            << error.what();
    }
}

// A download broken off is refused with the line and column where the map file breaks off.
TEST(NeighbourMapTest, MapCutShortNamesWhereItBreaksOff)
{
    const linderia::test::TempFolder folder("linderia-map-");
    const std::string whole = wfsCollection(wfsMember("", kSquare));
    const std::string path =
        folder.write("municipio.gml", whole.substr(0, whole.find("<member>")) + "<memb");
    try {
        readNeighbourMap(path, "municipio.gml");
        FAIL() << "read";
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "El mapa «municipio.gml» no es un XML válido: el texto se acaba antes de cerrar "
                  "sus elementos: parece cortado (línea 4, columna 5)");
    }
}

// What the tests look for in a finding.
struct Expected {
    Severity severity;
    std::string fragment;
    std::optional<double> area;
    std::optional<double> distance;
    std::optional<Position> inside;  // the finding's position lies within 0.5 m of this point
};

void expectFindings(const std::vector<Finding>& findings, const std::vector<Expected>& expected)
{
    ASSERT_EQ(findings.size(), expected.size()) << describe(findings);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Finding& f = findings[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(describe({f}));
        EXPECT_EQ(f.severity, e.severity);
        EXPECT_NE(f.message.find(e.fragment), std::string::npos);
        EXPECT_EQ(f.parcel, "ES.SDGC.CP." + kCleanRef);
        EXPECT_EQ(f.area.has_value(), e.area.has_value());
        if (f.area && e.area) {
            EXPECT_NEAR(*f.area, *e.area, 0.005);
        }
        EXPECT_EQ(f.distance.has_value(), e.distance.has_value());
        if (f.distance && e.distance) {
            EXPECT_NEAR(*f.distance, *e.distance, 0.005);
        }
        EXPECT_EQ(f.position.has_value(), e.inside.has_value());
        if (f.position && e.inside) {
            EXPECT_NEAR(f.position->x, e.inside->x, 0.5);
            EXPECT_NEAR(f.position->y, e.inside->y, 0.5);
        }
    }
}

std::vector<Finding> checkAgainstMap(const std::string& parcel,
                                     double tolerance = kDefaultGapTolerance)
{
    const NeighbourMap map = municipality();
    return checkGml({{"parcela.gml", parcel}}, NeighbourOptions{&map, tolerance});
}

TEST(NeighboursTest, ParcelTheMapHoldsGivesItsChangeOverlapsAndGaps)
{
    expectFindings(
        checkAgainstMap(squareParcel()),
        {{Severity::Warning,
          "La parcela 9872023VH5797S ya figura en el mapa municipio.gml: superficie en el mapa "
          "380.00 m², ahora "
          "400.00 m²; el lindero se desplaza hasta 1.00 m.",
          400.0, 1.0, std::nullopt},
         {Severity::Error,
          "Se solapa con la parcela vecina 3333333AA3333A del mapa municipio.gml en 10.00 m².",
          10.0, std::nullopt, Position{500000.25, 4400010}},
         // Between the square's top and the northern neighbour; the eastern neighbour, which meets
         // the square along half its side, leaves no strip in the corner they make.
         {Severity::Warning, "queda una franja de 6.00 m² más estrecha que 0.5 m", 6.0,
          std::nullopt, Position{500010, 4400020.15}}});
}

TEST(NeighboursTest, StripWiderThanTheToleranceIsNoGap)
{
    const std::vector<Finding> findings = checkAgainstMap(squareParcel(), 0.2);
    ASSERT_EQ(findings.size(), 2u) << describe(findings);
    EXPECT_EQ(findings[1].severity, Severity::Error);
}

TEST(NeighboursTest, MapParcelOfAnotherReferenceIsANeighbourLikeAnyOther)
{
    // A new parcel over the cadastre's 9872023VH5797S, which then overlaps it by its 380 m².
    const std::vector<Finding> findings = checkAgainstMap(squareParcel("7777777AB7777C"));
    ASSERT_EQ(findings.size(), 3u) << describe(findings);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_NE(findings[0].message.find("vecina 9872023VH5797S del mapa municipio.gml en 380.00 m²"),
              std::string::npos)
        << describe(findings);
    ASSERT_TRUE(findings[0].area);
    EXPECT_NEAR(*findings[0].area, 380.0, 0.005);
    EXPECT_NE(findings[1].message.find("3333333AA3333A"), std::string::npos) << describe(findings);
    EXPECT_NE(findings[2].message.find("franja de 6.00 m²"), std::string::npos)
        << describe(findings);
}

TEST(NeighboursTest, ParcelsCheckedTogetherAreEachOthersNeighbours)
{
    // Two new parcels east of the map's parcels, 0.2 m apart: the strip between them is a gap.
    const NeighbourMap map = municipality();
    const std::vector<Finding> findings =
        checkGml({{"a.gml", squareParcel("5555555AB5555C", 500300)},
                  {"b.gml", squareParcel("6666666AB6666C", 500320.2)}},
                 NeighbourOptions{&map});
    // Both lie beyond the map's parcels, which each is told, and still face each other.
    ASSERT_EQ(findings.size(), 4u) << describe(findings);
    EXPECT_EQ(findings[0].file, "a.gml");
    EXPECT_EQ(findings[2].file, "b.gml");
    for (std::size_t i : {0u, 2u})
        EXPECT_NE(findings[i].message.find("fuera del mapa"), std::string::npos)
            << describe(findings);
    for (std::size_t i : {1u, 3u}) {
        ASSERT_TRUE(findings[i].area) << describe(findings);
        EXPECT_NEAR(*findings[i].area, 4.0, 0.005);
        ASSERT_TRUE(findings[i].position);
        EXPECT_EQ(coordinateText(findings[i].position->x).size(), std::string("500320.1").size())
            << "a computed point is given to the centimetre at most";
    }
}

// A map of another municipality compares with nothing: the parcel is told, not "Sin problemas".
TEST(NeighboursTest, AParcelOutsideTheMapIsToldSo)
{
    const NeighbourMap map = municipality();
    const std::vector<Finding> findings =
        checkGml({{"lejos.gml", squareParcel("5555555AB5555C", 700000)}}, NeighbourOptions{&map});
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].severity, Severity::Warning);
    EXPECT_EQ(findings[0].message,
              "La parcela queda fuera del mapa municipio.gml: no se ha comparado con ninguna "
              "vecina del mapa. ¿Es el mapa de otro municipio?");
}

TEST(NeighboursTest, WithoutMapNothingIsCompared)
{
    EXPECT_TRUE(checkGml({{"parcela.gml", squareParcel()}}, NeighbourOptions{}).empty());
}

}  // namespace
}  // namespace linderia::check
