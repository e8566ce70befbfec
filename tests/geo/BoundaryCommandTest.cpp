// The DXF button with GIS files: a hatch keeps the hatch import, anything else gives its closed
// rings, one taken, several chosen from.

#include "geo/BoundaryCommand.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeoFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace {

using linderia::Lines;
using linderia::Outcome;
using linderia::ParcelEntry;
using linderia::geo::BoundaryCandidate;
using linderia::geo::cargaContorno;
using linderia::test::DxfText;

// Every test starts with empty dialogs and lists. Within one test load can run several times: it
// resets the two coordinate lists, while the messages, archivo_ and offered_ carry over from the
// earlier call.
class BoundaryCommandTest : public testing::Test {
protected:
    // Runs the command on `file` with lists that already hold one vertex; the chooser answers
    // `choice` and records what it was shown.
    Outcome load(const std::string& file, std::optional<std::size_t> choice = std::nullopt)
    {
        // The vertex already present tells appending from replacing: a successful load leaves it
        // in front of the new ones, and a cancelled or stopped one leaves it alone.
        entry_.MX = {"1"};
        entry_.MY = {"2"};
        dialogs_.fileAnswers.push_back(file);
        return cargaContorno(entry_, archivo_, dialogs_,
                             [this, choice](const std::vector<BoundaryCandidate>& shown) {
                                 // Set only when the chooser is called, so a 0 after the first
                                 // load means the user was not asked.
                                 offered_ = shown.size();
                                 return choice;
                             });
    }

    linderia::test::TempFolder folder_{"linderia-geo-command-"};
    linderia::test::ScriptedDialogs dialogs_;
    ParcelEntry entry_;
    std::string archivo_;
    std::size_t offered_ = 0;
};

TEST_F(BoundaryCommandTest, DrawingWithAHatchKeepsTheHatchImport)
{
    // A closed polyline too: the hatch wins, as the button always did.
    DxfText dxf;
    dxf.polyline("PARCELA", {{"10.0", "10.0"}, {"20.0", "10.0"}, {"20.0", "20.0"}}, true);
    // A solid hatch with one external polyline boundary of three vertices, as AutoCAD writes it.
    dxf.code(0, "HATCH").code(8, "SOMBREADO").code(100, "AcDbHatch");
    dxf.code(10, "0.0").code(20, "0.0").code(30, "0.0");
    dxf.code(210, "0.0").code(220, "0.0").code(230, "1.0");
    dxf.code(2, "SOLID").code(70, "1").code(71, "0").code(91, "1");
    dxf.code(92, "3").code(72, "0").code(73, "1").code(93, "3");
    dxf.code(10, "452310.251234").code(20, "4478120.501267");
    dxf.code(10, "452330.0").code(20, "4478120.5");
    dxf.code(10, "452330.0").code(20, "4478140.5");
    dxf.code(97, "0").code(75, "0").code(76, "1").code(98, "0");
    const std::string path = folder_.write("h.dxf", dxf.text());
    EXPECT_EQ(load(path), Outcome::Done);
    // Coordinates are cut to four decimals, 452310.251234 giving 452310.2512 and 4478120.501267
    // giving 4478120.5013. This import keeps the text "452330.0", whereas the rings in the next
    // test lose their ".0".
    EXPECT_EQ(entry_.MX, (Lines{"1", "452310.2512", "452330.0", "452330.0"}));
    EXPECT_EQ(entry_.MY, (Lines{"2", "4478120.5013", "4478120.5", "4478140.5"}));
    EXPECT_EQ(archivo_, path);
    EXPECT_EQ(offered_, 0u);
}

TEST_F(BoundaryCommandTest, DrawingWithoutHatchOffersItsClosedPolylines)
{
    DxfText dxf;
    dxf.polyline("PARCELA", {{"10.0", "10.0"}, {"20.0", "10.0"}, {"20.0", "20.0"}}, true);
    dxf.polyline("EDIFICIO", {{"12.0", "12.0"}, {"14.0", "12.0"}, {"14.0", "14.0"}}, true);
    const std::string path = folder_.write("dos.dxf", dxf.text());
    // The choice is an index from zero, so 1 takes the second ring, EDIFICIO, whose first x is 12.
    EXPECT_EQ(load(path, 1), Outcome::Done);
    EXPECT_EQ(offered_, 2u);
    EXPECT_EQ(entry_.MX, (Lines{"1", "12", "14", "14"}));
    EXPECT_EQ(entry_.MY, (Lines{"2", "12", "12", "14"}));
    EXPECT_TRUE(dialogs_.messages.empty());

    // No choice means cancelled. The lists were reset by load, so a lone "1" shows that nothing
    // was appended.
    EXPECT_EQ(load(path, std::nullopt), Outcome::Cancelled);
    EXPECT_EQ(entry_.MX, (Lines{"1"}));
}

TEST_F(BoundaryCommandTest, GisFileWithOneRingIsTakenAfterSayingItWasProjected)
{
    entry_.CBHuso = "30";
    const std::string path = folder_.write(
        "p.geojson", linderia::test::geoJson({{{{-3.0, 40.0}, {-2.999, 40.0}, {-2.999, 40.001}}}}));
    // No choice is supplied, which would cancel if the chooser ran; Done therefore shows that a
    // single ring is taken without asking.
    EXPECT_EQ(load(path), Outcome::Done);
    EXPECT_EQ(offered_, 0u);
    // One vertex from load plus the three corners; the closing point that geoJson repeats is not
    // kept.
    ASSERT_EQ(entry_.MX.size(), 4u);
    EXPECT_EQ(entry_.MX[1], "500000");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("huso 30"), std::string::npos) << dialogs_.messages[0];
}

// The DXF that GDAL writes for a circle at the origin holds a hatch whose values near zero are
// in exponent form: the hatch import reads them by their value.
TEST_F(BoundaryCommandTest, HatchOfACircleDrawnAtTheOriginHasNoSpike)
{
    const std::string table = folder_.write(
        "c.csv", linderia::test::wktTable({{linderia::test::circleWkt(120, 360), "PARCELA"}}));
    linderia::test::drawingOfTable(table, folder_.file("circulo.dxf"));
    EXPECT_EQ(load(folder_.file("circulo.dxf")), Outcome::Done);
    EXPECT_EQ(offered_, 0u);
    // The first vertex is repeated at the end, as the hatch holds it.
    ASSERT_EQ(entry_.MX.size(), 1u + 361u);
    EXPECT_EQ(entry_.MX[1 + 90], "0.0000");
    EXPECT_EQ(entry_.MY[1 + 180], "0.0000");
    EXPECT_EQ(entry_.MX[1 + 270], "-0.0000");
    for (std::size_t k = 1; k < entry_.MX.size(); ++k)
        EXPECT_NEAR(std::hypot(std::stod(entry_.MX[k]), std::stod(entry_.MY[k])), 120.0, 1e-4)
            << entry_.MX[k] << " " << entry_.MY[k];
}

TEST_F(BoundaryCommandTest, RingsWithoutAreaAreNamedWhenTheRingIsTaken)
{
    const std::string path = folder_.write(
        "dos.csv",
        linderia::test::wktTable(
            {{"POLYGON((440000 4470000,440010 4470010,440020 4470020,440000 4470000))", "LINDE"},
             {"POLYGON((440000 4470000,440020 4470000,440020 4470020,440000 4470000))",
              "PARCELA"}}));
    EXPECT_EQ(load(path), Outcome::Done);
    EXPECT_EQ(offered_, 0u);
    EXPECT_EQ(entry_.MX, (Lines{"1", "440000", "440020", "440020"}));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages[0].find("capa «dos», 3 vértices desde (440000, 4470000)"),
              std::string::npos)
        << dialogs_.messages[0];
}

TEST_F(BoundaryCommandTest, NothingToTakeOrNothingToOpenStopsWithAMessage)
{
    DxfText open;
    open.polyline("EJES", {{"0.0", "0.0"}, {"50.0", "0.0"}}, false);
    EXPECT_EQ(load(folder_.write("ejes.dxf", open.text())), Outcome::Stopped);
    EXPECT_EQ(load(folder_.file("falta.dxf")), Outcome::Stopped);
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_NE(dialogs_.messages[0].find("ningún contorno cerrado"), std::string::npos);
    // A position of 0 means the message begins with this text; what follows it is free.
    EXPECT_EQ(dialogs_.messages[1].rfind("Error al cargar el fichero.", 0), 0u)
        << dialogs_.messages[1];
    // The chosen path is stored even though the file could not be opened.
    EXPECT_EQ(archivo_, folder_.file("falta.dxf"));
    EXPECT_EQ(entry_.MX, (Lines{"1"}));
}

}  // namespace
