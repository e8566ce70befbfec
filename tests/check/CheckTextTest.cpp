// The readings of text the checks rely on: numbers and their decimals, reference systems, XML
// identifiers, and how a place is shown.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "check/Finding.h"
#include "check/detail/CrsCheck.h"
#include "check/detail/XmlIds.h"
#include "gml/DecimalText.h"

namespace linderia::check {
namespace {

// The whole text must be a number: "12 " and "435000,12" give no value instead of the 12 or 435000
// a prefix reading would return.
TEST(CheckTextTest, ReadsOnlyFiniteDecimalNumbers)
{
    // An empty optional marks a refused text, which keeps a refusal distinct from a reading of 0.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"435000.12", 435000.12},
        {"+7", 7.0},
        {"-3.5", -3.5},
        {"4.35e5", 435000.0},
        {"435000,12", {}},
        {"", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x10", {}},
        {"12 ", {}},
        {"+-1", {}},
        {"1.2.3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDecimal(c.text), c.value) << "in case «" << c.text << "»";
}

// Decimals are counted after the exponent is applied and without trailing zeros: "4.35001e2" is
// 435.001 and has three, "1.5E+1" is 15 and has none, "1.5e-1" is 0.15 and has two.
TEST(CheckTextTest, CountsTheDecimalsThatChangeTheValue)
{
    const struct {
        const char* text;
        int decimals;
    } cases[] = {
        {"435000", 0},     {"435000.1", 1},  {"435000.12", 2}, {"435000.120", 2},
        {"435000.125", 3}, {"4.35001e2", 3}, {"1.5E+1", 0},    {"1.5e-1", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(significantDecimals(c.text), c.decimals) << "in case «" << c.text << "»";
}

// The form must match exactly, so https for http, a trailing space or a missing code yields
// nothing. The URN's version may be empty or given, as in "6.6".
TEST(CheckTextTest, ReadsTheEpsgCodeOfEachSrsNameForm)
{
    const struct {
        const char* srsName;
        std::optional<std::string> code;
    } cases[] = {
        {"http://www.opengis.net/def/crs/EPSG/0/25830", "25830"},
        {"urn:ogc:def:crs:EPSG::25829", "25829"},
        {"urn:ogc:def:crs:EPSG:6.6:32628", "32628"},
        {"EPSG:25831", "25831"},
        {"http://www.opengis.net/def/crs/EPSG/0/", {}},
        {"https://www.opengis.net/def/crs/EPSG/0/25830", {}},
        {"http://www.opengis.net/gml/srs/epsg.xml#25830", {}},
        {"EPSG:25830 ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epsgCodeOf(c.srsName), c.code) << "in case «" << c.srsName << "»";
}

// An empty problem means the id is valid. A bare reference such as "9872023VH5797S" fails for its
// leading digit, yet passes behind the "ES.SDGC.CP." prefix.
TEST(CheckTextTest, KnowsWhichTextsAreXmlIds)
{
    const struct {
        const char* id;
        const char* problem;
    } cases[] = {
        {"ES.SDGC.CP.9872023VH5797S", ""},
        {"Surface_ES.LOCAL.CP.A-1", ""},
        {"_1", ""},
        {"Parcela_Ñ", ""},
        {"", "está vacío"},
        {"9872023VH5797S", "empieza por una cifra"},
        {"-a", "empieza por «-»"},
        {"a b", "contiene espacios"},
        {"ES:SDGC", "contiene «:»"},
        {"a/b", "contiene «/»"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlIdProblem(c.id), c.problem) << "in case «" << c.id << "»";
}

// One finding is altered step by step, so each expectation depends on the fields set or cleared
// above it.
TEST(CheckTextTest, ShowsPlacesAsWrittenWithTheirLine)
{
    Finding finding;
    EXPECT_EQ(placeText(finding), "");
    finding.vertex = 3;
    EXPECT_EQ(placeText(finding), "vértice 3");
    finding.position = Position{435000.12, 4471000.5};
    EXPECT_EQ(placeText(finding), "vértice 3 (435000.12 4471000.5)");
    // Set last but shown first: the line precedes the vertex whatever the order of assignment.
    finding.line = 40;
    EXPECT_EQ(placeText(finding), "línea 40, vértice 3 (435000.12 4471000.5)");
    finding.line.reset();
    finding.vertex.reset();
    // Not rounded: two vertices a tenth of a millimetre apart must not read the same.
    finding.position = Position{435000.1234, -0.0001};
    EXPECT_EQ(placeText(finding), "(435000.1234 -0.0001)");
    // Negative zero equals zero but usually prints with its sign; the place must show a plain 0.
    finding.position = Position{435000, -0.0};
    EXPECT_EQ(placeText(finding), "(435000 0)");
}

}  // namespace
}  // namespace linderia::check
