// The Cadastral Parcels 4.0 schema, checked offline with the project's copy: what the schema
// refuses and the checker's own rules do not see is an Error on its line, in Spanish for the
// common cases; what the own rules already say is not said twice.

#include "check/detail/SchemaCheck.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "CheckFixture.h"

namespace linderia::check {
namespace {

struct SchemaCase {
    const char* name;
    const char* from;
    const char* to;
    const char* fragment;  // in the one finding expected
    const char* lineOf;    // the text of the edited file whose line the finding names
};

void PrintTo(const SchemaCase& c, std::ostream* out)
{
    *out << c.name;
}

int lineOfText(const std::string& text, const std::string& what)
{
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return static_cast<int>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
           1;
}

class SchemaTest : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(SchemaTest, ViolationIsOneErrorOnItsLine)
{
    const SchemaCase& c = GetParam();
    const std::string text = test::replaced(test::cleanParcel(), c.from, c.to);
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << test::describe(findings);
    EXPECT_EQ(findings[0].severity, Severity::Error);
    EXPECT_NE(findings[0].message.find(c.fragment), std::string::npos) << test::describe(findings);
    EXPECT_EQ(findings[0].line, lineOfText(text, c.lineOf)) << test::describe(findings);
    EXPECT_EQ(findings[0].parcel, "ES.SDGC.CP.9872023VH5797S");
}

// A text libxml2 refuses where the checker's own parse took it: Spanish words, libxml2's own
// following in brackets.
TEST(SchemaRefusal, IsWordedInSpanishWithLibxml2sTextInBrackets)
{
    const std::string text =
        test::replaced(test::cleanParcel(), "<gml:LinearRing>", "<gml:LinearRing xmlns:q=\"\">");
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << test::describe(findings);
    EXPECT_EQ(findings[0].message, "El archivo no cumple las reglas de los espacios de nombres XML "
                                   "(libxml2: «xmlns:q: Empty XML namespace is not allowed»).");
    EXPECT_EQ(findings[0].line, lineOfText(text, "<gml:LinearRing"));
}

const std::string kNilDate =
    "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>";

const SchemaCase kSchemaCases[] = {
    {"DateWithoutTime", kNilDate.c_str(),
     "<cp:beginLifespanVersion>2024-05-01</cp:beginLifespanVersion>",
     "cp:beginLifespanVersion tiene «2024-05-01», que no es una fecha con hora: debe escribirse "
     "AAAA-MM-DDThh:mm:ss",
     "<cp:beginLifespanVersion>"},
    {"VersionGivenTwice", "<namespace>ES.SDGC.CP</namespace>",
     "<namespace>ES.SDGC.CP</namespace><versionId>1</versionId>\n<versionId>2</versionId>",
     "base:versionId está repetido dentro de base:Identifier", "<versionId>2"},
    {"IdentifierPartsOutOfOrder",
     "<localId>9872023VH5797S</localId>\n          <namespace>ES.SDGC.CP</namespace>",
     "<namespace>ES.SDGC.CP</namespace>\n          <localId>9872023VH5797S</localId>",
     "base:namespace no va en ese lugar de base:Identifier (sobra o está fuera de orden): se "
     "esperaba base:localId",
     "<namespace>"},
    {"ReferencePointWithoutPosition", "<gml:pos>435033.1 4471030.2</gml:pos>", "",
     "Falta un elemento dentro de gml:Point: se esperaba ", "<gml:Point"},
    {"AttributeTheSchemaDoesNotKnow", "<gml:LinearRing>", "<gml:LinearRing orientacion=\"+\">",
     "gml:LinearRing tiene el atributo «orientacion», que el esquema de Parcelas Catastrales 4.0 "
     "no admite ahí (libxml2: «Element 'gml:LinearRing', attribute 'orientacion'",
     "<gml:LinearRing"},
    // The rings' coordinates have rules of their own; the reference point's have only the
    // schema's.
    {"ReferencePointNotANumber", "<gml:pos>435033.1 4471030.2</gml:pos>",
     "<gml:pos>435033.1 4.4e+06.2</gml:pos>",
     "gml:pos tiene «4.4e+06.2», que no es un número (libxml2: «Element 'gml:pos': '4.4e+06.2' "
     "is not a valid value of the atomic type 'xs:double'»).",
     "<gml:pos>"},
    // Found when the element ends, named where its start tag ends.
    {"PointOverSeveralLinesWithoutPosition",
     "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\">\n          <gml:pos>435033.1 "
     "4471030.2</gml:pos>",
     "srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\"\n    >",
     "Falta un elemento dentro de gml:Point: se esperaba ", "    >"},
    // The value is the element's whole text, a comment left out.
    {"DateSplitByAComment", kNilDate.c_str(),
     "<cp:beginLifespanVersion>2024-05<!-- día -->-01</cp:beginLifespanVersion>",
     "cp:beginLifespanVersion tiene «2024-05-01», que no es una fecha con hora",
     "<cp:beginLifespanVersion>"},
};

// Past line 65535, where libxml2's tree stops counting lines, the line is still the element's.
TEST_P(SchemaTest, ViolationFarDownIsOnItsLine)
{
    const SchemaCase& c = GetParam();
    const std::string text =
        test::replaced(test::replaced(test::cleanParcel(), c.from, c.to), "<!-- One",
                       "<!--" + std::string(70000, '\n') + "-->\n<!-- One");
    const std::vector<Finding> findings = test::checkOne(text);
    ASSERT_EQ(findings.size(), 1u) << test::describe(findings);
    EXPECT_NE(findings[0].message.find(c.fragment), std::string::npos) << test::describe(findings);
    EXPECT_EQ(findings[0].line, lineOfText(text, c.lineOf)) << test::describe(findings);
}

INSTANTIATE_TEST_SUITE_P(Schema, SchemaTest, ::testing::ValuesIn(kSchemaCases),
                         [](const ::testing::TestParamInfo<SchemaCase>& instance) {
                             return std::string(instance.param.name);
                         });

// The validation made from the text before the tree is parsed says what the validation after
// it says, whatever the text holds: a violation, a namespace fault libxml2 refuses, a DOCTYPE the
// stream leaves to libxml2's tree, or a root other than gml:FeatureCollection.
TEST(EarlyValidationTest, SaysWhatTheValidationAfterTheParseSays)
{
    const std::string clean = test::cleanParcel();
    const std::string texts[] = {
        clean,
        test::replaced(clean, kNilDate,
                       "<cp:beginLifespanVersion>2024-05-01</cp:beginLifespanVersion>"),
        test::replaced(clean, "<gml:LinearRing>",
                       "<gml:LinearRing xmlns:a=\"urn:x\" xmlns:c=\"urn:x\" a:b=\"1\" c:b=\"2\">"),
        "<!DOCTYPE gml:FeatureCollection>\n" +
            test::replaced(clean, "<gml:pos>435033.1", "<gml:pos>x"),
        test::readText(LINDERIA_TESTS_DIR "/data/descarga_wfs.gml"),
        test::replaced(clean, "gml:FeatureCollection", "gml:Collection"),
    };
    const CadastralSchema& schema = CadastralSchema::installed();
    for (const std::string& text : texts) {
        const GmlSource source{"parcela.gml", text};
        std::vector<Finding> parsing;
        const std::unique_ptr<CheckedDocument> document = CheckedDocument::parse(source, parsing);
        ASSERT_TRUE(document) << test::describe(parsing);
        std::vector<Finding> after;
        checkSchema(*document, schema, after);
        std::vector<Finding> early;
        const EarlyValidationPtr made = validateEarly(text, "parcela.gml", schema);
        checkSchema(*document, schema, early, made.get());
        EXPECT_EQ(test::describe(early), test::describe(after)) << text.substr(0, 300);
    }
}

}  // namespace
}  // namespace linderia::check
