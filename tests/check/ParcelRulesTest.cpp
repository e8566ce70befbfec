// Each rule of the cadastre on one parcel: the clean parcel passes, and each case edits it so
// that it breaks exactly one rule and must get exactly the findings listed.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixture.h"

namespace linderia::check {
namespace {

using test::cleanParcel;
using test::describe;
using test::replaced;

// The ring of the clean parcel, five corners with the first repeated to close it: 6 positions, 12
// values, 2106.31 m². It serves as search text, so it must match the clean file character for
// character. Cases also cut it up: dropping everything from the last space leaves 11 values, an
// odd count, and cutting at the last "435012.34" removes the closing position, so that ending at
// 435012.35 instead leaves the ring open by one centimetre.
const std::string kPosList = "435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 "
                             "435031.05 4471060.43 435008.62 4471037.18 "
                             "435012.34 4471005.67";
// A square hole of 10 m by 10 m inside the clean ring, so the parcel with it measures 2106.31 -
// 100 = 2006.31 m². It runs counter-clockwise like the exterior, so adding up signed areas would
// enlarge the parcel instead of reducing it. Changing "4350" to "4351" moves it 100 m east, to x
// 435125-435135, beyond the ring's easternmost corner at 435058.77.
const std::string kHole =
    "<gml:interior><gml:LinearRing><gml:posList srsDimension=\"2\">435025 4471020 435035 4471020 "
    "435035 4471030 "
    "435025 4471030 435025 4471020</gml:posList></gml:LinearRing></gml:interior>";
// Just the value of srsName, without quotes, so that a case can widen the search text to what it
// needs. CrsMissing adds the attribute name and both quotes to remove the attribute whole;
// CrsMixed starts at the gml:Point tag, so that only the reference point changes system and then
// disagrees with the rest of the file.
const std::string kCrs30 = "http://www.opengis.net/def/crs/EPSG/0/25830";
// The start tag declares a default namespace, which the unprefixed localId and namespace inside it
// inherit. Changing this tag alone therefore moves the children too, as the 3.2 case does;
// switching to the base: prefix means renaming the children and the end tags as well.
const std::string kIdentifier =
    "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">";

using Edit = std::pair<std::string, std::string>;

// One finding a case must produce. The severity must be equal, while the fragment need only occur
// somewhere in the message, so the wording around it may change without breaking the case.
struct Expected {
    Severity severity;
    const char* fragment;
    // Counted from 1 along the ring's positions, the closing one included: the second position,
    // 435052.10, is vertex 2, and a ring of six that fails to close is reported at 6. Left empty,
    // it means that the test does not look at the vertex, not that the finding must have none.
    std::optional<int> vertex = std::nullopt;
};

// One row of the table: the edits that turn the clean parcel into the file to check, and what the
// checker must say about it. An edit often has to touch a second place so that no other rule is
// broken along the way.
struct RuleCase {
    // Also becomes part of the test's name, so GoogleTest requires it to be unique in the table
    // and made of letters, digits and underscores.
    const char* name;
    // Pairs of search text and replacement, applied in order, each to the result of the one
    // before. AreaAfterLifespan depends on that: it removes cp:areaValue first and then writes it
    // before cp:geometry; the other way round, the removal could take the new copy too.
    std::vector<Edit> edits;
    std::vector<Expected> expected;  // in the order reported; empty for a file that must pass
};

// GoogleTest finds this overload through the namespace of RuleCase, so it must stay in the same
// one. With it a failure shows the case's name instead of a dump of the object.
void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

// Builds the file of one case from a fresh clean parcel, so no case sees the edits of another.
std::string edited(const RuleCase& c)
{
    std::string text = cleanParcel();
    // The text between two edits need not be valid. PrefixesSpelledOtherwise renames the
    // declaration, then the start tags, then the end tags, and the file is well formed again only
    // after the third.
    for (const auto& [from, to] : c.edits)
        text = replaced(text, from, to);
    return text;
}

// The baseline for the table below: its cases list only the findings their own edits cause, so a
// finding on the unedited parcel would upset them as well.
TEST(ParcelRulesTest, CleanParcelPasses)
{
    const std::vector<Finding> findings = test::checkOne(cleanParcel());
    // Warnings count too: passing means no finding of any severity.
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// Needs no state of its own; it ties the tests to the parameter type.
class RuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleTest, ReportsExactlyTheBrokenRule)
{
    const RuleCase& c = GetParam();
    // An extra finding fails a case just as a missing one does. That also pins down what must stay
    // silent: the crossed ring of SelfIntersection no longer measures the 2106 m² still declared,
    // yet the crossing must be the one finding, with none about the area.
    const std::vector<Finding> findings = test::checkOne(edited(c));
    // Fatal on purpose: the loop indexes the expected list by the position of each finding and
    // would read past its end if there were more findings than expected.
    ASSERT_EQ(findings.size(), c.expected.size()) << describe(findings);
    // Findings are matched by position, so their order is part of the expectation. It matters in
    // NamespaceUnknown, where one edit gives two: the unknown namespace itself, then the gml:id,
    // which still begins with ES.SDGC.CP and so no longer agrees with the identifier.
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Expected& want = c.expected[i];
        EXPECT_EQ(findings[i].severity, want.severity) << describe(findings);
        EXPECT_NE(findings[i].message.find(want.fragment), std::string::npos)
            << "expected «" << want.fragment << "» in finding " << i << "\n"
            << describe(findings);
        // The name the text is checked under when checkOne is given none. Some messages quote it
        // as well, such as the one for a repeated gml:id.
        EXPECT_EQ(findings[i].file, "parcela.gml");
        if (want.vertex) {
            EXPECT_EQ(findings[i].vertex, want.vertex) << describe(findings);
        }
    }
}

const Severity E = Severity::Error;
const Severity W = Severity::Warning;

// Rows with an empty expected list are variants that must be accepted, such as a URN for the
// reference system or 435052.1000, whose extra zeros are no decimals. Where the shape is the
// point, the declared area is set wrong on purpose, 2000 against 2106.31, because a silent pass
// would not prove that the ring was read. The table is filled during static initialization, which
// runs from top to bottom in a source file, so the strings it cuts and joins must stay defined
// above it.
const RuleCase kRuleCases[] = {
    // The file as a whole.
    {"NotWellFormed", {{"<cp:label/>", "<cp:label>"}}, {{E, "no es XML bien formado"}}},
    {"UnboundPrefix",
     {{"<cp:label/>", "<cp:label ext:origen=\"x\"/>"}},
     {{E, "prefijo «ext» se usa sin declarar"}}},
    // A declaration holds only inside the element that makes it, not in the elements after it.
    {"PrefixDeclaredOnlyInAnEarlierElement",
     {{"<cp:label/>", "<cp:label xmlns:ext=\"urn:x\" ext:origen=\"x\"/>"},
      {"<cp:nationalCadastralReference/>", "<cp:nationalCadastralReference ext:origen=\"y\"/>"}},
     {{E, "«ext» se usa sin declarar su espacio de nombres (línea 33, en "
          "<cp:nationalCadastralReference>)"}}},
    {"CadastralParcels30",
     {{"http://inspire.ec.europa.eu/schemas/cp/4.0", "http://inspire.ec.europa.eu/schemas/cp/3.0"}},
     {{E, "Parcelas Catastrales 3.0"}}},
    {"XlinkNotDeclared",
     {{" xmlns:xlink=\"http://www.w3.org/1999/xlink\"", ""}},
     {{E, "no declara xlink"}}},
    {"RootNotAGmlCollection",
     {{"<gml:FeatureCollection ",
       "<wfs:FeatureCollection xmlns:wfs=\"http://www.opengis.net/wfs\" "},
      {"</gml:FeatureCollection>", "</wfs:FeatureCollection>"}},
     {{E, "El elemento raíz es <wfs:FeatureCollection>"}}},
    {"PrefixesSpelledOtherwise",
     {{"xmlns:cp=", "xmlns:parcela="}, {"<cp:", "<parcela:"}, {"</cp:", "</parcela:"}},
     {}},

    // The order of a parcel's elements.
    {"AreaAfterLifespan",
     {{"<cp:areaValue uom=\"m2\">2106</cp:areaValue>", ""},
      {"<cp:geometry>", "<cp:areaValue uom=\"m2\">2106</cp:areaValue><cp:geometry>"}},
     {{E, "cp:areaValue está fuera de orden: debe ir antes de cp:beginLifespanVersion"}}},
    {"LabelMissing", {{"<cp:label/>", ""}}, {{E, "Falta cp:label"}}},
    {"AreaMissing",
     {{"<cp:areaValue uom=\"m2\">2106</cp:areaValue>", ""}},
     {{E, "Falta cp:areaValue"}}},
    {"UnknownElement",
     {{"<cp:label/>", "<cp:label/><cp:notas/>"}},
     {{E, "<cp:notas> no es un elemento"}}},
    {"LifespanEmptyWithoutNil",
     {{"<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>",
       "<cp:beginLifespanVersion/>"}},
     {{E, "cp:beginLifespanVersion está vacío"}}},

    // gml:id.
    {"GmlIdRepeated",
     {{"gml:id=\"Surface_ES.SDGC.CP.9872023VH5797S\"",
       "gml:id=\"Multisurface_ES.SDGC.CP.9872023VH5797S\""}},
     {{E, "El gml:id «Multisurface_ES.SDGC.CP.9872023VH5797S» ya está usado en parcela.gml"}}},
    {"GmlIdStartsWithDigit",
     {{"ReferencePoint_ES.SDGC.CP.9872023VH5797S", "1_ES.SDGC.CP.9872023VH5797S"}},
     {{E, "no es un identificador XML válido: empieza por una cifra"}}},
    {"GmlIdMissingOnSurface",
     {{"<gml:Surface gml:id=\"Surface_ES.SDGC.CP.9872023VH5797S\"", "<gml:Surface"}},
     {{E, "Falta el gml:id de <gml:Surface>"}}},
    {"GmlIdMissingOnMultiSurface",
     {{"<gml:MultiSurface gml:id=\"Multisurface_ES.SDGC.CP.9872023VH5797S\"", "<gml:MultiSurface"}},
     {{E, "Falta el gml:id de <gml:MultiSurface>"}}},
    {"GmlIdMissingOnReferencePoint",
     {{"<gml:Point gml:id=\"ReferencePoint_ES.SDGC.CP.9872023VH5797S\"", "<gml:Point"}},
     {{E, "Falta el gml:id de <gml:Point>"}}},

    // Reference systems.
    {"CrsNotAccepted",
     {{kCrs30, "http://www.opengis.net/def/crs/EPSG/0/4326"}},
     {{E, "«http://www.opengis.net/def/crs/EPSG/0/4326» no es de los que admite el Catastro"}}},
    {"CrsMixed",
     {{"<gml:Point gml:id=\"ReferencePoint_ES.SDGC.CP.9872023VH5797S\" srsName=\"" + kCrs30,
       "<gml:Point gml:id=\"ReferencePoint_ES.SDGC.CP.9872023VH5797S\" "
       "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25831"}},
     {{E, "EPSG:25831 no coincide con el EPSG:25830 que usa parcela.gml"}}},
    {"CrsAsUrn", {{kCrs30, "urn:ogc:def:crs:EPSG::25830"}}, {}},
    {"CrsMissing",
     {{" srsName=\"" + kCrs30 + "\"", ""}},
     {{E, "no indica su sistema de referencia"}}},

    // Rings.
    {"ValueWithComma",
     {{"435052.10", "435052,10"}},
     {{E, "no es un número: «435052,10» (el separador", 2}}},
    {"OddValueCount",
     {{kPosList, kPosList.substr(0, kPosList.rfind(' '))}},
     {{E, "11 valores, un número impar"}}},
    {"ThreePositions",
     {{kPosList, "435012.34 4471005.67 435052.10 4471003.21 435012.34 4471005.67"}},
     {{E, "tiene 3 posiciones; hacen falta al menos cuatro"}}},
    {"NotClosed",
     {{kPosList, kPosList.substr(0, kPosList.rfind("435012.34")) + "435012.35 4471005.67"}},
     {{E, "no está cerrado", 6}}},
    {"RepeatedVertex",
     {{"435052.10 4471003.21", "435052.10 4471003.21 435052.10 4471003.21"}},
     {{W, "repite en el vértice 3 el vértice anterior", 3}}},
    {"AllOnOneLine",
     {{kPosList, "435000 4471000 435010 4471005 435020.02 4471010.01 435000 4471000"}},
     {{E, "están todos en línea recta"}}},
    {"SelfIntersection",
     {{kPosList, "435000 4471000 435010 4471010 435010 4471000 435000 4471010 435000 4471000"}},
     {{E, "El anillo exterior se corta a sí mismo"}}},
    {"RingTouchesItselfAtAVertex",
     {{kPosList, "435000 4471000 435010 4471000 435005 4471005 435010 4471010 435000 4471010 "
                 "435005 4471005 435000 4471000"}},
     {{E, "se toca a sí mismo en un vértice", 3}}},
    {"SurfaceAsPolygon",
     {{"<gml:Surface ", "<gml:Polygon "},
      {"</gml:Surface>", "</gml:Polygon>"},
      {"<gml:patches>", ""},
      {"</gml:patches>", ""},
      {"<gml:PolygonPatch>", ""},
      {"</gml:PolygonPatch>", ""},
      {">2106</cp:areaValue>", ">2000</cp:areaValue>"}},
     // The area shows that the polygon was read.
     {{E, "es 2000 m², pero el polígono mide 2106.31 m²"}}},
    {"RingAsPositions",
     {{"<gml:posList srsDimension=\"2\">" + kPosList + "</gml:posList>",
       "<gml:pos>435012.34 4471005.67</gml:pos><gml:pos>435052.10 4471003.21</gml:pos>"
       "<gml:pos>435058.77 4471041.90</gml:pos><gml:pos>435031.05 4471060.43</gml:pos>"
       "<gml:pos>435008.62 4471037.18</gml:pos><gml:pos>435012.34 4471005.67</gml:pos>"},
      {">2106</cp:areaValue>", ">2000</cp:areaValue>"}},
     {{E, "es 2000 m², pero el polígono mide 2106.31 m²"}}},
    {"ThreeDimensions",
     {{"srsDimension=\"2\"", "srsDimension=\"3\""}},
     {{E, "srsDimension=\"3\""}}},
    {"HoleSubtractedFromArea",
     {{"</gml:exterior>", "</gml:exterior>" + kHole},
      {">2106</cp:areaValue>", ">2006</cp:areaValue>"}},
     {}},
    {"HoleIgnoredInDeclaredArea",
     {{"</gml:exterior>", "</gml:exterior>" + kHole}},
     {{E, "es 2106 m², pero el polígono mide 2006.31 m² (2006 m² redondeado)"}}},
    {"HoleOutsideExterior",
     {{"</gml:exterior>", "</gml:exterior>" + replaced(kHole, "4350", "4351")}},
     {{E, "queda fuera del anillo exterior"}}},

    // Declared area.
    {"AreaDiffers",
     {{">2106</cp:areaValue>", ">2150</cp:areaValue>"}},
     {{E, "es 2150 m², pero el polígono mide 2106.31 m²"}}},
    {"AreaWithDecimals",
     {{">2106</cp:areaValue>", ">2106.31</cp:areaValue>"}},
     {{W, "tiene decimales"}}},
    {"AreaWithComma",
     {{">2106</cp:areaValue>", ">2106,31</cp:areaValue>"}},
     {{E, "«2106,31» no es un número"}}},
    {"AreaInHectares", {{"uom=\"m2\"", "uom=\"ha\""}}, {{E, "La unidad de cp:areaValue es «ha»"}}},

    // Identifier.
    {"NamespaceUnknown",
     {{"ES.SDGC.CP</namespace>", "ES.CATASTRO.CP</namespace>"}},
     {{E, "El namespace del identificador es «ES.CATASTRO.CP»"},
      {E, "debería ser «ES.CATASTRO.CP.9872023VH5797S»"}}},
    {"CadastralReferenceTooShort",
     {{"9872023VH5797S", "9872023VH579"}},
     {{E, "tiene 12 caracteres; debe tener 14"}}},
    {"ReferenceWithEnye", {{"9872023VH5797S", "9872023VH5797Ñ"}}, {{E, "contiene «Ñ»"}}},
    {"GmlIdDisagreesWithReference",
     {{"gml:id=\"ES.SDGC.CP.9872023VH5797S\"", "gml:id=\"ES.SDGC.CP.9872023VH5797X\""}},
     {{E, "debería ser «ES.SDGC.CP.9872023VH5797S»"}}},
    {"LocalReferenceOfAnyLength",
     {{"ES.SDGC.CP", "ES.LOCAL.CP"}, {"9872023VH5797S", "SEGREGADA-1"}},
     {}},
    {"IdentifierWithBasePrefix",
     {{kIdentifier, "<base:Identifier>"},
      {"</Identifier>", "</base:Identifier>"},
      {"<localId>", "<base:localId>"},
      {"</localId>", "</base:localId>"},
      {"<namespace>", "<base:namespace>"},
      {"</namespace>", "</base:namespace>"}},
     {}},
    {"IdentifierOfAnotherBaseVersion",
     {{kIdentifier, "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.2\">"}},
     {{E, "cp:inspireId no contiene un Identifier de base 3.3"}}},

    // Decimals.
    {"ThreeDecimals",
     {{"435052.10", "435052.104"}},
     {{W, "más de dos decimales (435052.104 es la primera)", 2}}},
    {"TrailingZeroIsNotADecimal", {{"435052.10", "435052.1000"}}, {}},
};

// Gives one test per row, named like
// ParcelRules/RuleTest.ReportsExactlyTheBrokenRule/LabelMissing, which is also what a test filter
// has to match.
INSTANTIATE_TEST_SUITE_P(ParcelRules, RuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& instance) {
                             // Without this the rows would be numbered, and inserting one would
                             // rename those after it.
                             return std::string(instance.param.name);
                         });

TEST(ParcelRulesTest, SelfIntersectionIsReportedWhereTheSidesCross)
{
    // A bow tie: the first side, from (435000, 4471000) to (435010, 4471010), meets the third,
    // from (435010, 4471000) to (435000, 4471010), halfway along both, at (435005, 4471005). No
    // corner lies there, so the finding can be located only by its position.
    const std::string text =
        replaced(cleanParcel(), kPosList,
                 "435000 4471000 435010 4471010 435010 4471000 435000 4471010 435000 4471000");
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    // Fatal, because the next lines dereference the position.
    ASSERT_TRUE(findings[0].position) << describe(findings);
    EXPECT_DOUBLE_EQ(findings[0].position->x, 435005);
    EXPECT_DOUBLE_EQ(findings[0].position->y, 4471005);
    EXPECT_FALSE(findings[0].vertex) << "the crossing is no vertex of the ring";
    // The parcel is named by its namespace and local id joined with a dot, the same text as its
    // gml:id.
    EXPECT_EQ(findings[0].parcel, "ES.SDGC.CP.9872023VH5797S");
}

TEST(ParcelRulesTest, CollectionWithoutParcelsIsRefused)
{
    // The root declares xlink although nothing uses it, because its absence is a finding of its
    // own and would hide whether the missing parcels give exactly one.
    const std::string text = "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                             "xmlns:xlink=\"http://www.w3.org/1999/xlink\"/>";
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_NE(findings[0].message.find("no contiene ninguna parcela"), std::string::npos)
        << describe(findings);
}

// The loader's nesting limit: a file nested deeper is refused at once instead of being checked
// for minutes, one nested just within it is checked as any other.
TEST(ParcelRulesTest, FileNestedBeyondTheLoadLimitIsRefusedAtOnce)
{
    // Wraps the inner text in the given number of nested <a> elements, so the inner text sits at
    // that depth and elements in it lie one level deeper.
    const auto nested = [](std::size_t levels, const std::string& inner) {
        std::string text;
        for (std::size_t i = 0; i < levels; ++i)
            text += "<a>";
        text += inner;
        for (std::size_t i = 0; i < levels; ++i)
            text += "</a>";
        return text;
    };
    // Compared whole, so the limit of 256 named in the message is tested too.
    const std::string tooDeep = "El archivo tiene demasiados niveles de anidamiento (más de 256).";
    // 257 is the first depth over the limit; 20,000 shows that a far deeper file gets the same
    // single finding.
    for (const std::size_t levels : {257u, 20'000u}) {
        const std::vector<Finding> findings = test::checkOne("<!-- x -->" + nested(levels, "t"));
        ASSERT_EQ(findings.size(), 1u) << levels << " levels: " << describe(findings);
        EXPECT_EQ(findings[0].message, tooDeep);
    }
    // Text, comments and siblings on the way down and up do not count as levels.
    const std::string within = nested(255, "<b/>text<!-- c --><c>t</c>") + "<!-- after -->";
    // 255 levels of <a> plus the <b/> or <c> inside make 256, exactly the limit. Other findings
    // are allowed here, since <a> is no GML collection; only the nesting message must be absent.
    for (const Finding& finding : test::checkOne(within))
        EXPECT_NE(finding.message, tooDeep);
}

TEST(ParcelRulesTest, EmptyFileIsNotXml)
{
    // Empty input must come back as an ordinary finding, with the reason spelled out in the
    // message.
    const std::vector<Finding> findings = test::checkOne("");
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].message,
              "El archivo no es XML bien formado: no contiene ningún elemento.");
}

}  // namespace
}  // namespace linderia::check
