/*
 * Drives creaGML and borradorGML, which fill an XML template with a parcel's reference, area, zone
 * and ring, and checks the XML, the messages and the state left behind. The fixture loads the
 * template, queues an answer for the save dialog, runs creaGML and reloads the saved file, so
 * assertions read what reached the disk. The entry and the template are passed by reference and
 * changed in place, which is why several tests compare them before and after a run. Refused input
 * ends in one of two ways: a failed check shows a message and returns Stopped, while an unreadable
 * number or an unusable template throws PlatformError. The draft tests at the end expect the same
 * text and checks from borradorGML, without dialogs or changes to the caller's objects.
 */
#include "gml/GmlWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "support/SchemaValidation.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/XmlValues.h"

namespace linderia {
namespace {

namespace fs = std::filesystem;
using test::ScriptedDialogs;

const NumberSettings kPoint{"."};
const NumberSettings kComma{","};
const std::string kRef = "1234567AB1234C";
const std::string kCrs30 = "http://www.opengis.net/def/crs/EPSG/0/25830";
// This text and the next are compared whole with what the dialogs recorded, so a change of wording
// in the writer must be made here too.
const char* kCommas = "Se han sustituido las comas por puntos. (Formato de coordenada correcto)";
const char* kClosed = "Se ha cerrado el polígono añadiendo la primera coordenada.";

std::string readFile(const fs::path& path)
{
    // Binary mode keeps line endings as they are on disk, so two reads compare the exact bytes of
    // the file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template is loaded afresh for each test because creaGML writes into it, and one
        // test's values would otherwise show up in the next.
        plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    }

    // The ring is left open on purpose: its last vertex (20, 20) differs from the first (10, 10),
    // so a run has to close it and says so. Its area is 10 * 10 / 2 = 50, the same as ESup. Kind
    // and zone keep their defaults, which give ES.SDGC.CP identifiers and EPSG 25830.
    ParcelEntry triangle() const
    {
        ParcelEntry entry;
        entry.ERefCatas = kRef;
        entry.ESup = "50";
        entry.MX = {"10", "20", "20"};
        entry.MY = {"10", "10", "20"};
        return entry;
    }

    // Runs "Crear GML" answering the save dialog with `name` and reloads what was saved.
    Outcome create(ParcelEntry& entry, const NumberSettings& settings = kPoint,
                   const std::string& name = "out.gml")
    {
        // The answer has to be queued before the call, since creaGML asks for the path while it
        // runs.
        dialogs.fileAnswers.push_back((dir / name).string());
        const Outcome outcome = creaGML(entry, plantilla, settings, dialogs);
        if (outcome == Outcome::Done)
            written.loadFile((dir / name).string());
        // After any outcome but Done, `written` still holds what it held before, so callers assert
        // Done before they read values from it.
        return outcome;
    }

    std::string text(const char* name)
    {
        return test::toText(test::readValue(buscaNodo(name, written)));
    }
    std::string attr(const char* name, const char* attribute)
    {
        return test::toText(test::readAttribute(buscaNodo(name, written), attribute));
    }

    xml::Document plantilla;
    xml::Document written;
    ScriptedDialogs dialogs;
    // Must stay declared before `dir`: members are initialised in order of declaration, and `dir`
    // takes its path from this folder.
    test::TempFolder folder{"linderia-writer-"};
    const fs::path dir = folder.path();
};

TEST_F(GmlWriterTest, WritesTheTriangleElementByElement)
{
    ParcelEntry entry = triangle();
    ASSERT_EQ(create(entry), Outcome::Done);

    // Comparing the whole list also proves that no other message was shown, such as the one about
    // commas.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kClosed});
    // The closing vertex is added to the caller's entry as well as to the file, so the window can
    // show the ring that was saved.
    EXPECT_EQ(entry.MX, (Lines{"10", "20", "20", "10"}));
    EXPECT_EQ(entry.MY, (Lines{"10", "10", "20", "10"}));
    EXPECT_EQ(attr("cp:CadastralParcel", "gml:id"), "ES.SDGC.CP." + kRef);
    EXPECT_EQ(text("cp:areaValue"), "50");
    EXPECT_EQ(attr("cp:areaValue", "uom"), "m2");
    EXPECT_EQ(attr("gml:MultiSurface", "gml:id"), "Multisurface_ES.SDGC.CP." + kRef);
    EXPECT_EQ(attr("gml:Surface", "gml:id"), "Surface_ES.SDGC.CP." + kRef);
    EXPECT_EQ(attr("gml:Point", "gml:id"), "ReferencePoint_ES.SDGC.CP." + kRef);
    for (const char* name : {"gml:MultiSurface", "gml:Surface", "gml:Point"})
        EXPECT_EQ(attr(name, "srsName"), kCrs30) << name;
    // The centroid of a triangle is the mean of its corners: (10 + 20 + 20) / 3 = 16.67 and (10 +
    // 10 + 20) / 3 = 13.33, written here with 15 significant digits.
    EXPECT_EQ(text("gml:pos"), "16.6666666666667 13.3333333333333");
    // Each vertex is written with a space in front of it, hence the leading space before the first
    // one.
    EXPECT_EQ(text("gml:posList"), " 10 10 20 10 20 20 10 10");
    EXPECT_EQ(attr("gml:posList", "srsDimension"), "2");
    EXPECT_EQ(text("localId"), kRef);
    EXPECT_EQ(text("namespace"), "ES.SDGC.CP");
}

TEST_F(GmlWriterTest, LocalReferenceUsesTheLocalIdentifiers)
{
    ParcelEntry entry = triangle();
    // The kind alone switches the prefix from ES.SDGC.CP to ES.LOCAL.CP, in the four ids and in
    // the namespace. The reference also shows that an underscore and a hyphen pass the check on
    // special characters.
    entry.kind = ReferenceKind::Local;
    entry.ERefCatas = "FINCA_2-B";
    ASSERT_EQ(create(entry), Outcome::Done);

    EXPECT_EQ(attr("cp:CadastralParcel", "gml:id"), "ES.LOCAL.CP.FINCA_2-B");
    EXPECT_EQ(attr("gml:MultiSurface", "gml:id"), "Multisurface_ES.LOCAL.CP.FINCA_2-B");
    EXPECT_EQ(attr("gml:Surface", "gml:id"), "Surface_ES.LOCAL.CP.FINCA_2-B");
    EXPECT_EQ(attr("gml:Point", "gml:id"), "ReferencePoint_ES.LOCAL.CP.FINCA_2-B");
    EXPECT_EQ(text("namespace"), "ES.LOCAL.CP");
    EXPECT_EQ(text("localId"), "FINCA_2-B");
}

TEST(ZoneTable, MapsTheTypedTextExactly)
{
    // The text is matched without trimming: "28" gives 32628 but " 28" falls back to 25830, as do
    // "32" and the empty text. creaGML therefore has to refuse such zones itself, which the check
    // cases below cover.
    const std::pair<const char*, const char*> cases[] = {
        {"28", "32628"}, {"29", "25829"}, {"30", "25830"},  {"31", "25831"},
        {"32", "25830"}, {"", "25830"},   {"30 ", "25830"}, {" 28", "25830"},
    };
    for (const auto& [zone, epsg] : cases)
        EXPECT_EQ(epsgForZone(zone), epsg) << "zone '" << zone << "'";
    EXPECT_EQ(crsUri("32628"), "http://www.opengis.net/def/crs/EPSG/0/32628");
}

TEST_F(GmlWriterTest, ZoneTwentyEightIsWrittenOnEveryElement)
{
    ParcelEntry entry = triangle();
    entry.CBHuso = "28";
    ASSERT_EQ(create(entry), Outcome::Done);
    for (const char* name : {"gml:MultiSurface", "gml:Surface", "gml:Point"})
        EXPECT_EQ(attr(name, "srsName"), "http://www.opengis.net/def/crs/EPSG/0/32628") << name;
}

TEST_F(GmlWriterTest, DecimalCommasAreReplacedBeforeTheRingMessage)
{
    ParcelEntry entry = triangle();
    // The first and last X are both "10,5", so the ring is already closed and the message about
    // commas is the only one expected.
    entry.MX = {"10,5", "20", "20", "10,5"};
    entry.MY = {"10", "10", "20", "10"};
    ASSERT_EQ(create(entry), Outcome::Done);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kCommas});
    EXPECT_EQ(text("gml:posList"), " 10.5 10 20 10 20 20 10.5 10");
}

TEST_F(GmlWriterTest, AreaIsNormalisedAndRoundedUnderEitherLocale)
{
    // Both passes must give the same result: the comma becomes a point and 123.56789 is rounded to
    // four decimals, 123.5679, whichever separator the settings name. The second pass also refills
    // a template that the first has already filled.
    for (const NumberSettings& settings : {kPoint, kComma}) {
        ParcelEntry entry = triangle();
        entry.ESup = "123,56789";
        ASSERT_EQ(create(entry, settings), Outcome::Done) << settings.decimalSeparator;
        EXPECT_EQ(entry.ESup, "123.5679") << settings.decimalSeparator;
        EXPECT_EQ(text("cp:areaValue"), "123.5679") << settings.decimalSeparator;
    }
}

// One refused entry and the single message it must produce. The zone comes last with a valid
// default, so rows about other checks can leave it out.
struct CheckCase {
    const char* name;
    Lines mx;
    Lines my;
    std::string area;
    std::string reference;
    std::string message;
    std::string zone = "30";

    // Lets GoogleTest print the row's name in a failure instead of the bytes of the struct.
    friend void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.name; }
};

class GmlWriterChecks : public GmlWriterTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GmlWriterChecks, StopWithTheFirstFailingMessage)
{
    const CheckCase& c = GetParam();
    ParcelEntry entry;
    entry.MX = c.mx;
    entry.MY = c.my;
    entry.ESup = c.area;
    entry.ERefCatas = c.reference;
    entry.CBHuso = c.zone;
    const std::string before = plantilla.saveString();

    // An answer is queued although no dialog should open: if a check were skipped, the run would
    // save this file and the assertions below would notice.
    dialogs.fileAnswers.push_back((dir / "never.gml").string());
    EXPECT_EQ(creaGML(entry, plantilla, kComma, dialogs), Outcome::Stopped);

    // Exactly one message is allowed, so the checks must stop at the first failure and come before
    // the ring is closed: most rows hold an open ring, which would otherwise add its own message.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
    EXPECT_FALSE(fs::exists(dir / "never.gml"));
    EXPECT_EQ(plantilla.saveString(), before) << "a stopped run must not touch the template";
}

// Used for both X and Y, this gives (1,1), (2,2), (3,3), a line without area. That does no harm in
// these rows, because the checks stop the run before a centroid is needed.
const Lines kThree{"1", "2", "3"};
const Lines kFour{"1", "2", "3", "4"};

// Rows with several faults fix the order of the checks. The first has two X, four Y and no area,
// and must report too few coordinates rather than unequal counts or the missing area; the last has
// a bad reference and a bad zone, and must report the reference.
INSTANTIATE_TEST_SUITE_P(
    GmlWriter, GmlWriterChecks,
    ::testing::Values(
        CheckCase{"TooFewBeforeEmptyArea",
                  {"1", "2"},
                  kFour,
                  "",
                  "R",
                  "Error. Debe haber al menos tres coordenadas X e Y."},
        CheckCase{"UnequalCounts", kThree, kFour, "5", "R",
                  "Error. Debe haber el mismo número de coordenadas X que Y"},
        CheckCase{
            "BlankArea", kThree, kThree, " \t", "R",
            "Error. Debe rellenar la superficie con el área del polígono representado por las "
            "coordenadas. Pulse el botón \"Cal. Área\" para rellenarlo"},
        CheckCase{"AreaWithGrouping", kThree, kThree, "1.234,5", "R",
                  "Debe rellenar la superficie con un número. Asegúrese de no haber escrito letras "
                  "ni símbolos."},
        CheckCase{"AreaWithLetters", kThree, kThree, "12a", "R",
                  "Debe rellenar la superficie con un número. Asegúrese de no haber escrito letras "
                  "ni símbolos."},
        CheckCase{"ReferenceWithBlank", kThree, kThree, "5", "12 34",
                  "Error. No puede haber espacios o caracteres especiales en la referencia."},
        CheckCase{"ReferenceWithEnye", kThree, kThree, "5", "ESPAÑA",
                  "Error. No puede haber espacios o caracteres especiales en la referencia."},
        // A zone the cadastre does not take would be written as zone 30, hundreds of
        // kilometres from the parcel: it is refused, after every other check.
        CheckCase{"ZoneTwentySeven", kThree, kThree, "5", "R",
                  "Error. El huso «27» no es uno de los que admite el Catastro: indique 28, 29, "
                  "30 o 31.",
                  "27"},
        CheckCase{"ZoneThirtyTwo", kThree, kThree, "5", "R",
                  "Error. El huso «32» no es uno de los que admite el Catastro: indique 28, 29, "
                  "30 o 31.",
                  "32"},
        CheckCase{"ZoneWithABlank", kThree, kThree, "5", "R",
                  "Error. El huso «30 » no es uno de los que admite el Catastro: indique 28, 29, "
                  "30 o 31.",
                  "30 "},
        CheckCase{"EmptyZone", kThree, kThree, "5", "R",
                  "Error. Falta el huso: indique 28, 29, 30 o 31.", ""},
        CheckCase{"ReferenceBeforeZone", kThree, kThree, "5", "12 34",
                  "Error. No puede haber espacios o caracteres especiales en la referencia.",
                  "27"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GmlWriterTest, RefusedAreaStaysNormalisedInTheWindow)
{
    ParcelEntry entry = triangle();
    entry.ESup = "1.234,5";
    EXPECT_EQ(creaGML(entry, plantilla, kComma, dialogs), Outcome::Stopped);
    // The comma is replaced before the text is tested as a number, and the replacement is kept
    // after the refusal: "1.234,5" becomes "1.234.5", which has two points and is no number.
    EXPECT_EQ(entry.ESup, "1.234.5");
}

TEST_F(GmlWriterTest, CoordinateThatIsNotANumberStopsBeforeSaving)
{
    ParcelEntry entry = triangle();
    // The second character is a capital letter O, not a zero. Unlike a bad area, a bad coordinate
    // is reported by an exception and not by a message with Stopped.
    entry.MY[1] = "1O";
    dialogs.fileAnswers.push_back((dir / "never.gml").string());
    try {
        creaGML(entry, plantilla, kPoint, dialogs);
        FAIL() << "expected a conversion error";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "«1O» no es un número válido.");
    }
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
    EXPECT_FALSE(fs::exists(dir / "never.gml"));
}

TEST_F(GmlWriterTest, ZeroAreaFailsInTheCentroid)
{
    ParcelEntry entry = triangle();
    // Three equal vertices count as a closed ring, since first and last match, and pass the count
    // check. The failure comes only when the centroid of a ring with no area is needed.
    entry.MX = {"5", "5", "5"};
    entry.MY = {"7", "7", "7"};
    EXPECT_THROW(creaGML(entry, plantilla, kPoint, dialogs), PlatformError);
}

TEST_F(GmlWriterTest, TemplateWithoutPointWritesTheRestWithoutCentroid)
{
    // This template has no gml:Point or gml:pos, nor the surface elements. Elements that are
    // absent are skipped, and without a point the ring with no area that fails in the test above
    // is saved.
    plantilla.loadString(R"(<r xmlns:gml="g" xmlns:cp="c"><cp:CadastralParcel/><cp:areaValue/>)"
                         R"(<gml:posList/><localId/><namespace/></r>)");
    ParcelEntry entry = triangle();
    entry.MX = {"5", "5", "5"};
    entry.MY = {"7", "7", "7"};
    ASSERT_EQ(create(entry), Outcome::Done);
    EXPECT_EQ(text("gml:posList"), " 5 7 5 7 5 7");
    EXPECT_EQ(attr("cp:CadastralParcel", "gml:id"), "ES.SDGC.CP." + kRef);
}

TEST_F(GmlWriterTest, TemplateWithoutPointStillRefusesACoordinateThatIsNotANumber)
{
    plantilla.loadString(R"(<r xmlns:gml="g"><gml:posList/></r>)");
    ParcelEntry entry = triangle();
    // Two bad values show the reading order. Going vertex by vertex, "1O" in the second vertex is
    // met before "2x" in the third; reading all X first would report "2x".
    entry.MX[2] = "2x";
    entry.MY[1] = "1O";
    try {
        creaGML(entry, plantilla, kPoint, dialogs);
        FAIL() << "expected a conversion error";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "«1O» no es un número válido.") << "vertex by vertex";
    }
    EXPECT_TRUE(dialogs.fileDialogsShown.empty());
}

TEST_F(GmlWriterTest, TemplateElementWithChildrenFails)
{
    // The area can only replace a single text, so an element that holds a child is refused with an
    // error naming it instead of losing its content.
    plantilla.loadString(R"(<r xmlns:cp="c"><cp:areaValue><x/></cp:areaValue></r>)");
    ParcelEntry entry = triangle();
    try {
        creaGML(entry, plantilla, kPoint, dialogs);
        FAIL() << "expected the single-text failure";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "El elemento «cp:areaValue» no contiene un único texto.");
    }
}

TEST_F(GmlWriterTest, TemplateNeverLoadedFailsFirst)
{
    xml::Document empty;
    ParcelEntry entry = triangle();
    // The comma is a probe: it would be replaced, with a message, if the entry were normalised
    // before the template is found to be empty.
    entry.MX[0] = "1,5";
    try {
        creaGML(entry, empty, kPoint, dialogs);
        FAIL() << "expected no document";
    } catch (const PlatformError& error) {
        EXPECT_STREQ(error.what(), "No hay ningún documento XML cargado.");
    }
    EXPECT_EQ(entry.MX[0], "1,5") << "nothing changes before the template is reached";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GmlWriterTest, CancelledSecondRunLeavesTheFirstFileAndKeepsTheNewValues)
{
    ParcelEntry first = triangle();
    ASSERT_EQ(create(first), Outcome::Done);
    const std::string firstFile = readFile(dir / "out.gml");

    ParcelEntry second = triangle();
    second.ERefCatas = "OTRA";
    // An empty answer stands for a cancelled save dialog. By then the template has been filled, so
    // it keeps "OTRA" even though nothing was saved.
    dialogs.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(creaGML(second, plantilla, kPoint, dialogs), Outcome::Cancelled);

    EXPECT_EQ(readFile(dir / "out.gml"), firstFile);
    EXPECT_EQ(test::toText(test::readValue(buscaNodo("localId", plantilla))), "OTRA");
}

TEST_F(GmlWriterTest, FailedSaveLeavesTheEarlierFileIntact)
{
    ParcelEntry entry = triangle();
    ASSERT_EQ(create(entry), Outcome::Done);
    const std::string before = readFile(dir / "out.gml");

    ParcelEntry again = triangle();
    // The folder does not exist, so the save itself fails after a path has been chosen, and the
    // error reaches the caller as an exception.
    dialogs.fileAnswers.push_back((dir / "missing-folder" / "out.gml").string());
    EXPECT_THROW(creaGML(again, plantilla, kPoint, dialogs), PlatformError);
    EXPECT_EQ(readFile(dir / "out.gml"), before);
}

TEST_F(GmlWriterTest, WrittenFileValidatesAgainstTheSchema)
{
    ParcelEntry entry = triangle();
    entry.MX = {"435012.12", "435100.5", "435090.25", "435012.12"};
    entry.MY = {"4471023.4", "4471030", "4471110.75", "4471023.4"};
    entry.ESup = "3790";
    ASSERT_EQ(create(entry), Outcome::Done);
    EXPECT_EQ(test::schemaErrors((dir / "out.gml").string()), "");
}

}  // namespace
}  // namespace linderia

namespace linderia {
namespace {

TEST(GmlDraft, GivesTheSavedTextWithoutTouchingEntryTemplateOrUser)
{
    xml::Document plantilla;
    plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    const std::string pristine = plantilla.saveString();
    ParcelEntry entry;
    entry.ERefCatas = "R1";
    entry.ESup = "50";
    // One decimal comma and an open ring, the two things a run corrects, so the draft must show
    // both corrections while the entry shows neither.
    entry.MX = {"10", "20,0", "20"};
    entry.MY = {"10", "10", "20"};

    const GmlDraft draft = borradorGML(entry, plantilla, kPoint);

    ASSERT_TRUE(draft) << draft.problem().text;
    EXPECT_NE(draft->find("> 10 10 20.0 10 20 20 10 10</gml:posList>"), std::string::npos)
        << *draft;
    EXPECT_EQ(entry.MX.size(), 3u) << "the caller's entry is not closed";
    EXPECT_EQ(entry.MX[1], "20,0");
    EXPECT_EQ(plantilla.saveString(), pristine);

    test::ScriptedDialogs dialogs;
    // Cancelling is enough for the comparison: creaGML fills the template before it asks for a
    // path, so the template then holds the text that would have been saved.
    dialogs.fileAnswers.push_back(std::nullopt);
    creaGML(entry, plantilla, kPoint, dialogs);
    EXPECT_EQ(plantilla.saveString(), *draft) << "the draft is what Crear GML would save";
}

TEST(GmlDraft, ReportsTheCheckThatWouldStop)
{
    xml::Document plantilla;
    plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    ParcelEntry entry;
    // Area and reference are unset too, but the count of vertices is checked first and gives the
    // problem.
    entry.MX = {"1", "2"};
    entry.MY = {"1", "2"};
    GmlDraft draft = borradorGML(entry, plantilla, kPoint);
    EXPECT_FALSE(draft);
    EXPECT_EQ(draft.problem().text, "Error. Debe haber al menos tres coordenadas X e Y.");

    entry.ESup = "5";
    entry.MX = {"1", "2", "2"};
    entry.MY = {"1", "1", "2"};
    // With enough vertices and an area, the run gets as far as the zone, the last check. The
    // reference is still at its default, so that default must pass its own check.
    entry.CBHuso = "27";
    draft = borradorGML(entry, plantilla, kPoint);
    EXPECT_FALSE(draft);
    EXPECT_NE(draft.problem().text.find("«27»"), std::string::npos) << draft.problem().text;
}

}  // namespace
}  // namespace linderia
