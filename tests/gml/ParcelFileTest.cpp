/*
 * Reads cadastral parcels from GML and checks their fields, rings, counts and Spanish warnings,
 * and the UTM zone taken from the name of a reference system. The input comes from files in the
 * source tree, from downloads made by the test support and from text written here. It goes through
 * readers that take a path, a text or a parsed tree. Where several readers take the same text,
 * their results are compared with each other, so a change in one has to be matched in the others.
 */
#include "gml/ParcelFile.h"

#include <ostream>

#include <gtest/gtest.h>

#include "gml/XmlDocument.h"
#include "gml/detail/ParcelTrees.h"
#include "parcel/Errors.h"
#include "support/ForeignGml.h"
#include "support/TempFolder.h"

namespace linderia {
namespace {

const std::string kForeign = std::string(LINDERIA_SOURCE_DIR) + "/tests/files/foreign/";

// A rectangle of 40 by 25 metres, which gives the 1000 the parcels state as their area; the fifth
// point repeats the first to close the ring. It is compared as text, so decimals and spacing
// count.
constexpr const char* kRing = "500000.00 4400000.00 500040.00 4400000.00 500040.00 4400025.00 "
                              "500000.00 4400025.00 500000.00 4400000.00";

// The second argument is the name that messages show: passing the bare name keeps the folder,
// which differs between machines, out of the expected warnings.
ParcelFile readForeign(const std::string& name)
{
    return readParcelFile(kForeign + name, name);
}

// A row of the zone table. With a zone, named is not looked at; without one, named is the wording
// the refusal must contain.
struct ZoneCase {
    const char* name;
    const char* srsName;
    const char* zone;   // nullptr: none
    const char* named;  // how the message names the system

    // GoogleTest finds this function through the type of its argument and prints the name of the
    // row instead of its bytes.
    friend void PrintTo(const ZoneCase& row, std::ostream* out) { *out << row.name; }
};

class ZoneOfReferenceSystem : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneOfReferenceSystem, ComesFromTheWholeEpsgCode)
{
    const ZoneCase& c = GetParam();
    const Result<std::string> read = zoneFromSrsName(c.srsName);
    // Rows with a zone end inside this branch; the checks after it are for refusals.
    if (c.zone) {
        ASSERT_TRUE(read) << read.problem().text;
        EXPECT_EQ(*read, c.zone);
        return;
    }
    ASSERT_FALSE(read);
    // Position 0 means that the message begins with this wording; more text may follow it.
    EXPECT_EQ(read.problem().text.find(std::string("El sistema de referencia ") + c.named +
                                       " no es una proyección UTM que acepte el Catastro"),
              0u)
        << read.problem().text;
}

// Codes are taken from a URL, from a URN with or without a version and from the short form: 25829,
// 25830 and 25831 give 29, 30 and 31, and 32628 gives 28. The last digits are not enough, since
// 125830 ends in 25830 and is refused. Where there is no EPSG code to quote, the message shows the
// whole name between « ».
INSTANTIATE_TEST_SUITE_P(
    ParcelFile, ZoneOfReferenceSystem,
    testing::Values(
        ZoneCase{"Http25830", "http://www.opengis.net/def/crs/EPSG/0/25830", "30", ""},
        ZoneCase{"Https25829", "https://www.opengis.net/def/crs/EPSG/0/25829", "29", ""},
        ZoneCase{"Urn25831", "urn:ogc:def:crs:EPSG::25831", "31", ""},
        ZoneCase{"UrnWithVersion", "urn:ogc:def:crs:EPSG:6.6:25830", "30", ""},
        ZoneCase{"Short32628", "EPSG:32628", "28", ""},
        ZoneCase{"Etrs89Geographic", "urn:ogc:def:crs:EPSG::4258", nullptr, "EPSG:4258"},
        ZoneCase{"Wgs84Geographic", "EPSG:4326", nullptr, "EPSG:4326"},
        ZoneCase{"DutchRd", "http://www.opengis.net/def/crs/EPSG/0/28992", nullptr, "EPSG:28992"},
        ZoneCase{"CodeEndingLikeAZone", "EPSG:125830", nullptr, "EPSG:125830"},
        ZoneCase{"NoCode", "EPSG:", nullptr, "«EPSG:»"},
        ZoneCase{"OtherAuthority", "urn:ogc:def:crs:OGC:1.3:CRS84", nullptr,
                 "«urn:ogc:def:crs:OGC:1.3:CRS84»"}),
    [](const testing::TestParamInfo<ZoneCase>& row) { return std::string(row.param.name); });

// Beside its parcel the file holds a boundary (localId "1") and a property unit (area "1000.0"):
// every value comes from the parcel, and the others are named.
TEST(ParcelFile, TakesEveryValueFromTheParcelItselfAndNamesTheOtherFeatures)
{
    const ParcelFile file = readForeign("limites-y-unidades.gml");
    ASSERT_EQ(file.parcels.size(), 1u);
    const ParcelFeature& parcel = file.parcels.front();
    EXPECT_EQ(parcel.localId, "ParcelaSiete");
    EXPECT_EQ(parcel.idNamespace, "ES.LOCAL.CP");
    EXPECT_EQ(parcel.areaValue, "1000");
    EXPECT_EQ(parcel.label, "7");
    EXPECT_EQ(parcel.gmlId, "ES.LOCAL.CP.ParcelaSiete");
    // Members count from 0, so 2 is the last of the three in the file, while lines count from 1.
    EXPECT_EQ(parcel.member, 2u);
    EXPECT_EQ(parcel.line, 28);
    EXPECT_EQ(parcel.zone, "30");
    ASSERT_EQ(parcel.surfaces.size(), 1u);
    ASSERT_EQ(parcel.surfaces.front().rings.size(), 1u);
    EXPECT_EQ(parcel.surfaces.front().rings.front().positions, kRing);
    EXPECT_EQ(file.members, 3u);
    // Both kinds of foreign feature share one warning, each with its count, so the list holds a
    // single text.
    EXPECT_EQ(file.warnings,
              std::vector<std::string>{
                  "Aviso. El archivo «limites-y-unidades.gml» contiene 1 cp:BasicPropertyUnit y 1 "
                  "cp:CadastralBoundary, que no son parcelas catastrales (cp:CadastralParcel): no "
                  "se leen."});
}

struct ForeignCase {
    const char* name;
    const char* file;
    const char* localId;
    const char* srsName;
    const char* zone;
    CpVersion version;

    friend void PrintTo(const ForeignCase& row, std::ostream* out) { *out << row.name; }
};

class ForeignParcel : public testing::TestWithParam<ForeignCase> {};

// Each of these files holds one parcel of the same ring, which is read whole and without a
// warning whatever prefixes, version or place of the reference system the file uses.
TEST_P(ForeignParcel, IsReadByNamespaceWithItsReferenceSystem)
{
    const ForeignCase& c = GetParam();
    const ParcelFile file = readForeign(c.file);
    ASSERT_EQ(file.parcels.size(), 1u);
    const ParcelFeature& parcel = file.parcels.front();
    EXPECT_EQ(parcel.version, c.version);
    EXPECT_EQ(parcel.localId, c.localId);
    EXPECT_EQ(parcel.areaValue, "1000");
    EXPECT_EQ(parcel.srsName, c.srsName);
    EXPECT_EQ(parcel.zone, c.zone);
    ASSERT_EQ(parcel.surfaces.size(), 1u);
    // The surface carries the reference system too, so it must have reached both levels from
    // wherever the file states it.
    EXPECT_EQ(parcel.surfaces.front().srsName, c.srsName);
    ASSERT_EQ(parcel.surfaces.front().rings.size(), 1u);
    EXPECT_EQ(parcel.surfaces.front().rings.front().positions, kRing);
    // The message after << is evaluated when the check fails, that is, when the list has an
    // element, so front() does not read an empty vector.
    EXPECT_TRUE(file.warnings.empty()) << file.warnings.front();
}

// The cp30.gml row alone expects V3, so a reader that took one version for granted would fail
// there. The zones again follow the last two digits of the codes: 25829, 25831 and 25830.
INSTANTIATE_TEST_SUITE_P(
    ParcelFile, ForeignParcel,
    testing::Values(ForeignCase{"SrsNameOnTheMultiSurfaceOnly", "srs-en-multisurface.gml", "Huerta",
                                "urn:ogc:def:crs:EPSG::25829", "29", CpVersion::V4},
                    ForeignCase{"SrsNameOnTheCollectionsEnvelope", "conjunto-holandes.gml",
                                "AMR03N1234", "urn:ogc:def:crs:EPSG::25831", "31", CpVersion::V4},
                    ForeignCase{"OurFileWithOtherPrefixes", "prefijos-propios.gml", "Prefijos",
                                "http://www.opengis.net/def/crs/EPSG/0/25830", "30", CpVersion::V4},
                    ForeignCase{"CadastralParcelsThree", "cp30.gml", "Antigua",
                                "http://www.opengis.net/def/crs/EPSG/0/25830", "30",
                                CpVersion::V3}),
    [](const testing::TestParamInfo<ForeignCase>& row) { return std::string(row.param.name); });

// The cadastre's download: unprefixed WFS members, the identifier in base as the default
// namespace, interior rings after the exterior of their surface, each surface apart.
TEST(ParcelFile, ReadsEachSurfaceOfADownloadWithItsInteriorRings)
{
    const std::vector<std::string> outer = test::wfsSquare(500000, 4400000);
    const std::vector<std::string> hole = test::wfsSquare(500005, 4400005, 5);
    // The first parcel has a surface with a hole and another without, the second parcel has one
    // surface: two parcels and three surfaces, the totals expected below.
    const std::string text = test::wfsDownload(
        {{"9872023VH5797S", "375", {{outer, {hole}}, {test::wfsSquare(500100, 4400000), {}}}},
         {"9872024VH5797S", "400", {{test::wfsSquare(500200, 4400000), {}}}}});
    const ParcelFile file = readParcelText(text, "descarga.gml");
    ASSERT_EQ(file.parcels.size(), 2u);
    const ParcelFeature& first = file.parcels.front();
    EXPECT_EQ(first.localId, "9872023VH5797S");
    EXPECT_EQ(first.idNamespace, "ES.SDGC.CP");
    ASSERT_EQ(first.surfaces.size(), 2u);
    ASSERT_EQ(first.surfaces[0].rings.size(), 2u);
    EXPECT_TRUE(first.surfaces[0].rings[0].exterior);
    EXPECT_FALSE(first.surfaces[0].rings[1].exterior);
    EXPECT_EQ(first.surfaces[1].rings.size(), 1u);
    EXPECT_EQ(file.parcels[1].localId, "9872024VH5797S");
    EXPECT_EQ(file.parcels[1].member, 1u);
    EXPECT_EQ(file.parcelCount, 2u);
    EXPECT_EQ(file.surfaceCount, 3u);

    // Reading the first parcel alone lists it whole and counts the rest.
    const test::TempFolder folder;
    // This reader takes a path, so the same text is written to a file first and the two results
    // can be compared.
    const ParcelFile alone = readFirstParcel(folder.write("descarga.gml", text), "descarga.gml");
    ASSERT_EQ(alone.parcels.size(), 1u);
    EXPECT_EQ(alone.parcels.front().surfaces.size(), 2u);
    EXPECT_EQ(alone.parcels.front().surfaces[0].rings[1].positions,
              file.parcels.front().surfaces[0].rings[1].positions);
    EXPECT_EQ(alone.parcelCount, 2u);
    // The full reading gave 3 for the same text. The count of this reading must not be taken for
    // the total of the file, although its parcelCount is.
    EXPECT_EQ(alone.surfaceCount, 2u) << "counted up to two";
}

// The element of each parcel, and the outline the map reads, come from the same reading as the
// parcels themselves: they can never disagree on which features are parcels.
TEST(ParcelFile, ElementsAndOutlinesAreThoseOfTheParcelsRead)
{
    const std::vector<std::string> outer = test::wfsSquare(500000, 4400000);
    const std::vector<std::string> hole = test::wfsSquare(500005, 4400005, 5);
    const std::string text = test::wfsDownload(
        {{"9872023VH5797S", "375", {{outer, {hole}}, {test::wfsSquare(500100, 4400000), {}}}},
         {"9872024VH5797S", "400", {{test::wfsSquare(500200, 4400000), {}}}}});
    // The nodes in root, in the element lists and in the callback below are handles into this
    // document, which has to outlive them.
    xml::Document document;
    document.loadString(text, "El archivo «descarga.gml»");
    const pugi::xml_node root = document.rootElement();
    const ParcelFile whole = readParcelTree(root, text, "descarga.gml");
    // The element at index i belongs to the parcel at index i; the loop proves the pairing through
    // the gml:id.
    const ParcelTree withElements = readParcelElements(root, text, "descarga.gml");
    ASSERT_EQ(whole.parcels.size(), 2u);
    ASSERT_EQ(withElements.elements.size(), whole.parcels.size());
    for (std::size_t i = 0; i < whole.parcels.size(); ++i) {
        EXPECT_EQ(withElements.file.parcels[i].localId, whole.parcels[i].localId);
        // pugixml gives an empty string for a missing attribute, so "?" makes a parcel without an
        // id fail instead of matching nothing with nothing.
        EXPECT_EQ(std::string(withElements.elements[i].attribute("gml:id").value()),
                  whole.parcels[i].gmlId.value_or("?"));
    }

    std::vector<ParcelFeature> outlines;
    std::vector<pugi::xml_node> visited;
    // The parcels go to the callback one at a time and are not kept in the result, which is why
    // its list is empty while parcelCount is 2. The callback copies what the later checks need.
    const ParcelFile counted =
        visitParcelTree(root, "descarga.gml", ParcelContent::Outline,
                        [&](const ParcelFeature& parcel, pugi::xml_node element) {
                            outlines.push_back(parcel);
                            visited.push_back(element);
                        });
    EXPECT_TRUE(counted.parcels.empty());
    EXPECT_EQ(counted.parcelCount, 2u);
    // Comparing pugixml nodes compares what they point to and not their content, so these have to
    // be the very same elements in the same order.
    EXPECT_EQ(visited, withElements.elements);
    ASSERT_EQ(outlines.size(), 2u);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        EXPECT_EQ(outlines[i].localId, whole.parcels[i].localId);
        EXPECT_FALSE(outlines[i].areaValue) << "an outline takes no area";
        ASSERT_EQ(outlines[i].surfaces.size(), whole.parcels[i].surfaces.size());
        for (std::size_t s = 0; s < outlines[i].surfaces.size(); ++s) {
            const auto& rings = outlines[i].surfaces[s].rings;
            ASSERT_EQ(rings.size(), whole.parcels[i].surfaces[s].rings.size());
            for (std::size_t r = 0; r < rings.size(); ++r) {
                // An outline gives its coordinates through text() and a full parcel through
                // positions; the characters must be equal.
                EXPECT_EQ(rings[r].text(), whole.parcels[i].surfaces[s].rings[r].positions);
                EXPECT_EQ(rings[r].exterior, whole.parcels[i].surfaces[s].rings[r].exterior);
            }
        }
    }
}

TEST(ParcelFile, NamesAParcelWithoutReferenceSystemAndOneWithoutAZone)
{
    const std::string ring = std::string("<gml:posList>") + kRing + "</gml:posList>";
    const auto parcel = [&](const std::string& id, const std::string& srs) {
        return "<gml:featureMember><cp:CadastralParcel gml:id=\"" + id +
               "\"><cp:geometry><gml:MultiSurface" + srs +
               "><gml:surfaceMember><gml:Surface><gml:patches><gml:PolygonPatch><gml:exterior>"
               "<gml:LinearRing>" +
               ring +
               "</gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
               "</gml:surfaceMember></gml:MultiSurface></cp:geometry></cp:CadastralParcel>"
               "</gml:featureMember>\n";
    };
    const std::string text = "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                             "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n" +
                             parcel("A", "") +
                             parcel("B", " srsName=\"urn:ogc:def:crs:EPSG::4258\"") +
                             "</gml:FeatureCollection>";
    const ParcelFile file = readParcelText(text, "f.gml");
    ASSERT_EQ(file.parcels.size(), 2u);
    // Neither fault stops the reading: both parcels are listed, A with an empty name and B with a
    // name that gives no zone, and each adds a warning in file order.
    EXPECT_EQ(file.parcels[0].srsName, "");
    EXPECT_EQ(file.parcels[1].zone, std::nullopt);
    ASSERT_EQ(file.warnings.size(), 2u);
    EXPECT_EQ(file.warnings[0], "Aviso. La geometría de la parcela «A» (línea 2) del archivo "
                                "«f.gml» no indica su sistema de referencia (srsName).");
    EXPECT_EQ(file.warnings[1].find("Aviso. El sistema de referencia EPSG:4258 no es una "
                                    "proyección UTM que acepte el Catastro"),
              0u);
    EXPECT_NE(file.warnings[1].find("la parcela «B» (línea 3) del archivo «f.gml»"),
              std::string::npos);
}

TEST(ParcelFile, AFileThatCannotBeReadNamesIt)
{
    EXPECT_THROW(readParcelText("<a><b></a>", "roto.gml"), PlatformError);
    try {
        readParcelFile(kForeign + "no-existe.gml", "no-existe.gml");
        // Reached when the reading returned without throwing. The catch then checks that the
        // message holds the file name.
        FAIL();
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find("no-existe.gml"), std::string::npos);
    }
}

}  // namespace
}  // namespace linderia
