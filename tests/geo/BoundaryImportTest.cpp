// Closed rings read from drawings and GIS files: what the candidates hold, how one is picked.

#include "geo/BoundaryImport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GeoFixtures.h"
#include "parcel/Errors.h"
#include "support/TempFolder.h"

namespace {

using linderia::Lines;
using linderia::PlatformError;
using linderia::geo::BoundaryFile;
using linderia::geo::pickBoundary;
using linderia::geo::readBoundaries;
using linderia::test::DxfText;
using linderia::test::TempFolder;

// Reads closed rings from DXF, CSV, GeoJSON, shapefile and KML files made on the spot and checks
// what comes out. Each test writes its input into the fixture's folder, some convert it with GDAL,
// and readBoundaries then turns the file and a zone into a list of candidates plus texts on
// projection and on rings left out. That result goes to pickBoundary, which gives one ring or a
// problem text. Unreadable input ends in a PlatformError instead. Most messages are compared word
// for word or by fragment, so rewording one means changing it here too.
class BoundaryImportTest : public testing::Test {
protected:
    TempFolder folder_{"linderia-geo-"};
};

TEST_F(BoundaryImportTest, ClosedPolylineGivesItsVerticesRoundedOnceWithTheirLayer)
{
    DxfText dxf;
    dxf.polyline("PARCELA",
                 {{"355080.123456", "4110030.75"},
                  {"355120.500049", "4110030.75"},
                  {"355120.5", "4110070.999999"},
                  {"355080.123456", "4110070.25"}},
                 true);
    const BoundaryFile file = readBoundaries(folder_.write("a.dxf", dxf.text()), "30");
    ASSERT_EQ(file.candidates.size(), 1u);
    const auto& ring = file.candidates[0];
    EXPECT_EQ(ring.capa, "PARCELA");
    EXPECT_EQ(ring.elemento, 1);
    // More than half a unit of the fourth decimal rounds up; less, as 0.000049, does not.
    EXPECT_EQ(ring.x, (Lines{"355080.1235", "355120.5", "355120.5", "355080.1235"}));
    // Rounding carries into the whole metres: 4110070.999999 becomes 4110071, written without a
    // decimal point or trailing zeros.
    EXPECT_EQ(ring.y, (Lines{"4110030.75", "4110030.75", "4110071", "4110070.25"}));
    EXPECT_TRUE(ring.aviso.empty());
    // Coordinates of this drawing are taken as they stand, so the zone passed in leaves no
    // projection text.
    EXPECT_TRUE(file.proyeccion.empty());
}

// GDAL's doubles become plain decimals rounded as the hatch import rounds: an exponent is never
// lost nor written, and every dropped digit counts.
TEST_F(BoundaryImportTest, NumbersFromGdalKeepTheirExponentAndRoundAsTheHatchImport)
{
    const std::string table = folder_.write(
        "n.csv", linderia::test::wktTable({{"POLYGON((7.3e-15 4216598.106355899,1e7 "
                                            "4216598.106355899,1e7 4216700,7.6e-05 4216700,-0.0 "
                                            "4216650,7.3e-15 4216598.106355899))",
                                            "NUMEROS"}}));
    const BoundaryFile file = readBoundaries(table, "30");
    ASSERT_EQ(file.candidates.size(), 1u);
    // The x values in turn: 7.3e-15 gives 0, 1e7 is written out in full, 7.6e-05 is 0.000076 and
    // rounds up to 0.0001, and -0.0 loses its sign. The sixth point closes the ring and is
    // dropped.
    EXPECT_EQ(file.candidates[0].x, (Lines{"0", "10000000", "10000000", "0.0001", "0"}));
    // 4216598.106355899 has 55899 after its fourth decimal, just over half a unit, so .1063 goes
    // up to .1064.
    EXPECT_EQ(file.candidates[0].y,
              (Lines{"4216598.1064", "4216598.1064", "4216700", "4216700", "4216650"}));
}

// A circle drawn at the origin: the points on the axes are 7.3e-15 and the like in the drawing,
// and must land on the axes, not 7.35 m off them.
TEST_F(BoundaryImportTest, CircleDrawnAtTheOriginHasNoSpike)
{
    const std::string table = folder_.write(
        "c.csv", linderia::test::wktTable({{linderia::test::circleWkt(120, 360), "PARCELA"}}));
    linderia::test::drawingOfTable(table, folder_.file("circulo.dxf"));
    const BoundaryFile file = readBoundaries(folder_.file("circulo.dxf"), "30");
    ASSERT_EQ(file.candidates.size(), 1u);
    const auto& ring = file.candidates[0];
    EXPECT_EQ(ring.capa, "PARCELA");
    // One vertex per degree, without the repeated closing point.
    ASSERT_EQ(ring.x.size(), 360u);
    // Vertices start at (120, 0) and go anticlockwise, so 90, 180 and 270 are the other points on
    // the axes: (0, 120), (-120, 0) and (0, -120). They are compared as text, so a stray sign or
    // decimal fails.
    for (const int at : {90, 180, 270}) {
        const std::size_t k = static_cast<std::size_t>(at);
        EXPECT_EQ(ring.x[k], at == 180 ? "-120" : "0") << at;
        EXPECT_EQ(ring.y[k], at == 90 ? "120" : at == 270 ? "-120" : "0") << at;
    }
    // Rounding moves each coordinate by at most 0.00005, hence the radius by less than 0.0001. A
    // vertex 7.35 off its axis would give a radius of about 120.225 and fail.
    for (std::size_t k = 0; k < ring.x.size(); ++k)
        EXPECT_NEAR(std::hypot(std::stod(ring.x[k]), std::stod(ring.y[k])), 120.0, 1e-4) << k;
    // The area of the 360-gon, 180 r² sin 1°.
    EXPECT_NEAR(ring.area, 180 * 120.0 * 120.0 * std::sin(3.14159265358979323846 / 180), 0.01);
}

// A cadastre layer of multipolygons: every polygon is a ring of its own, in file order; a
// courtyard is named as a hole, a part of one point repeated is left out and named.
TEST_F(BoundaryImportTest, EveryPolygonOfAMultipolygonIsACandidateOfItsOwn)
{
    const std::string table = folder_.write("parcelas.csv", linderia::test::cadastreLayerCsv());
    linderia::test::cadastreLayerFiles(table, folder_.file("parcelas.shp"),
                                       folder_.file("parcelas.geojson"));
    const BoundaryFile shapefile = readBoundaries(folder_.file("parcelas.shp"), "30");
    const BoundaryFile geojson = readBoundaries(folder_.file("parcelas.geojson"), "30");
    // Both formats go through the same checks, so the order, numbering and texts may not depend on
    // the driver that read the file.
    for (const BoundaryFile* file : {&shapefile, &geojson}) {
        ASSERT_EQ(file->candidates.size(), 7u);
        const std::vector<std::size_t> vertices{4, 4, 4, 3, 4, 4, 4};
        for (std::size_t k = 0; k < 7; ++k) {
            const auto& ring = file->candidates[k];
            // Numbers start at 1 and run on without a gap, although one part of the layer was left
            // out: a ring without area takes no number.
            EXPECT_EQ(ring.elemento, static_cast<int>(k) + 1);
            EXPECT_EQ(ring.capa, "parcelas");
            EXPECT_EQ(ring.x.size(), vertices[k]) << k;
            // Index 2 is element 3, the polygon with the courtyard. The hole does not reject the
            // ring; it adds a notice, and the other candidates must have none.
            if (k == 2)
                EXPECT_EQ(ring.aviso, "El elemento 3 (capa «parcelas») tiene 1 hueco: solo se "
                                      "toma su contorno exterior.");
            else
                EXPECT_EQ(ring.aviso, "") << k;
        }
        // The two halves of parcel 14, about 34 by 33 m each.
        EXPECT_NEAR(file->candidates[0].area, 1130.07, 0.01);
        EXPECT_NEAR(file->candidates[1].area, 1130.07, 0.01);
        // One ring left out gives the singular wording; the next test covers the plural. The line
        // below it identifies the ring by layer, vertex count and first vertex, since it has no
        // element number.
        EXPECT_EQ(file->sinArea, "Se deja fuera un contorno sin superficie (0 m² con cuatro "
                                 "decimales: sus vértices están repetidos o en línea recta):\n"
                                 "  capa «parcelas», 3 vértices desde (440955.0036, 4474607.3394)");
    }
    // The same rings, the shapefile's turned clockwise, the GeoJSON's projected here.
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_NEAR(shapefile.candidates[k].area, geojson.candidates[k].area, 1e-3) << k;
    // The GeoJSON holds longitudes and latitudes, so reading it has to report the zone it was
    // projected to.
    EXPECT_NE(geojson.proyeccion.find("huso 30"), std::string::npos);
}

// Rings without area are no candidates: all vertices on one line, or one point repeated.
TEST_F(BoundaryImportTest, RingsWithoutAreaAreLeftOutAndNamed)
{
    // The first ring lies on a 45 degree line and the second never leaves its point, so both
    // enclose 0 m² although they are flagged as closed.
    DxfText dxf;
    dxf.polyline("LINDE",
                 {{"440000.0", "4470000.0"}, {"440010.0", "4470010.0"}, {"440020.0", "4470020.0"}},
                 true);
    dxf.polyline("PUNTO",
                 {{"440005.5", "4470005.5"},
                  {"440005.5", "4470005.5"},
                  {"440005.5", "4470005.5"},
                  {"440005.5", "4470005.5"}},
                 true);
    const std::string path = folder_.write("sin-area.dxf", dxf.text());
    const BoundaryFile none = readBoundaries(path, "30");
    EXPECT_TRUE(none.candidates.empty());
    // PUNTO is drawn with four points but named with three: its last equals its first and counts
    // as the closing point. LINDE ends elsewhere and keeps its three.
    const std::string named = "Se dejan fuera 2 contornos sin superficie (0 m² con cuatro "
                              "decimales: sus vértices están repetidos o en línea recta):\n"
                              "  capa «LINDE», 3 vértices desde (440000, 4470000)\n"
                              "  capa «PUNTO», 3 vértices desde (440005.5, 4470005.5)";
    EXPECT_EQ(none.sinArea, named);
    // With no candidates the pick fails, and the list of rings left out follows the general
    // message on a new line, so the user learns why a drawing with closed lines gave nothing.
    const auto refused = pickBoundary(none, std::nullopt, std::nullopt);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.problem().text,
              "No se ha encontrado ningún contorno cerrado (polilínea cerrada, sombreado "
              "o polígono) en el archivo.\n" +
                  named);

    // The same drawing gains a proper ring and is written again under another name, so the two
    // flat rings still come first in the file.
    dxf.polyline("PARCELA",
                 {{"440000.0", "4470000.0"}, {"440020.0", "4470000.0"}, {"440020.0", "4470020.0"}},
                 true);
    const BoundaryFile one = readBoundaries(folder_.write("una.dxf", dxf.text()), "30");
    ASSERT_EQ(one.candidates.size(), 1u);
    // Third in the file but number 1, because numbers are given to candidates and not to the rings
    // left out.
    EXPECT_EQ(one.candidates[0].elemento, 1);
    EXPECT_EQ(one.candidates[0].capa, "PARCELA");
    EXPECT_EQ(one.sinArea, named);
    // A single candidate is taken without asking for layer or number, and the rings left out do
    // not prevent it.
    EXPECT_TRUE(pickBoundary(one, std::nullopt, std::nullopt));
}

TEST_F(BoundaryImportTest, TwoClosedPolylinesAreNumberedAndAnOpenOneIsNotACandidate)
{
    DxfText dxf;
    // Three corners that do not return to the start and no closed flag: this one must take no
    // number, so PARCELA below is element 1.
    dxf.polyline("EJES", {{"0.0", "0.0"}, {"50.0", "0.0"}, {"50.0", "50.0"}}, false);
    dxf.polyline(
        "PARCELA",
        {{"1000.0", "2000.0"}, {"1040.0", "2000.0"}, {"1040.0", "2030.0"}, {"1000.0", "2030.0"}},
        true);
    // Closed by repeating its first point, as many drawings do without the flag.
    dxf.polyline(
        "EDIFICIO",
        {{"1010.0", "2010.0"}, {"1020.0", "2010.0"}, {"1020.0", "2020.0"}, {"1010.0", "2010.0"}},
        false);
    const BoundaryFile file = readBoundaries(folder_.write("b.dxf", dxf.text()), "30");
    ASSERT_EQ(file.candidates.size(), 2u);
    EXPECT_EQ(file.candidates[0].capa, "PARCELA");
    EXPECT_EQ(file.candidates[0].elemento, 1);
    // 40 by 30 m.
    EXPECT_DOUBLE_EQ(file.candidates[0].area, 1200.0);
    EXPECT_EQ(file.candidates[1].capa, "EDIFICIO");
    EXPECT_EQ(file.candidates[1].elemento, 2);
    // The fourth point repeats the first and is dropped, which leaves a right triangle with legs
    // of 10 m and an area of 50 m².
    EXPECT_EQ(file.candidates[1].x, (Lines{"1010", "1020", "1020"}));
    EXPECT_DOUBLE_EQ(file.candidates[1].area, 50.0);

    // The front end that asks says how it picks one; the listing follows its words.
    const auto several = pickBoundary(file, std::nullopt, std::nullopt, "; elija uno");
    // Two candidates and neither layer nor number given: nothing is chosen by default, and the
    // problem text lists what can be chosen.
    ASSERT_FALSE(several);
    std::string problem = several.problem().text;
    EXPECT_EQ(problem.find("Hay 2 contornos cerrados; elija uno:\n"), 0u) << problem;
    EXPECT_NE(problem.find("1: capa «PARCELA», 4 vértices, 1200.00 m²"), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("2: capa «EDIFICIO», 3 vértices, 50.00 m²"), std::string::npos)
        << problem;

    // The number alone is enough, as it counts over the whole file and not within a layer.
    EXPECT_EQ(pickBoundary(file, std::nullopt, 2)->capa, "EDIFICIO");
    // The layer alone is enough here because it holds a single ring.
    EXPECT_EQ(pickBoundary(file, std::string("PARCELA"), std::nullopt)->elemento, 1);

    // Element 2 exists, but in EDIFICIO. Layer and number must both match the same ring, so
    // neither is ignored in favour of the other.
    const auto noSuchNumber = pickBoundary(file, std::string("PARCELA"), 2);
    EXPECT_FALSE(noSuchNumber);
    problem = noSuchNumber.problem().text;
    EXPECT_NE(problem.find("No hay ningún elemento 2 en la capa «PARCELA»"), std::string::npos)
        << problem;
    const auto noSuchLayer = pickBoundary(file, std::string("VIAL"), std::nullopt);
    EXPECT_FALSE(noSuchLayer);
    EXPECT_NE(noSuchLayer.problem().text.find("capa «VIAL»"), std::string::npos)
        << noSuchLayer.problem().text;
}

TEST_F(BoundaryImportTest, HatchBoundaryOfLineEdgesGivesEachCornerOnce)
{
    DxfText dxf;
    // Each corner ends one edge and starts the next, so the edges name it twice. The ring must
    // hold four vertices, not eight, and no closing repeat.
    dxf.hatchOfEdges("RECINTO", {{100, 200}, {150, 200}, {150, 260}, {100, 260}});
    const BoundaryFile file = readBoundaries(folder_.write("h.dxf", dxf.text()), "30");
    ASSERT_EQ(file.candidates.size(), 1u);
    EXPECT_EQ(file.candidates[0].capa, "RECINTO");
    EXPECT_EQ(file.candidates[0].x, (Lines{"100", "150", "150", "100"}));
    EXPECT_EQ(file.candidates[0].y, (Lines{"200", "200", "260", "260"}));
}

TEST_F(BoundaryImportTest, DrawingWithoutClosedRingsGivesNoCandidateAndSaysSo)
{
    DxfText dxf;
    dxf.polyline("EJES", {{"0.0", "0.0"}, {"50.0", "0.0"}, {"50.0", "50.0"}}, false);
    const BoundaryFile file = readBoundaries(folder_.write("c.dxf", dxf.text()), "30");
    EXPECT_TRUE(file.candidates.empty());
    const auto refused = pickBoundary(file, std::nullopt, std::nullopt);
    EXPECT_FALSE(refused);
    // An open line is not reported as a ring without area, so the message ends here, with no list
    // after it.
    EXPECT_EQ(refused.problem().text,
              "No se ha encontrado ningún contorno cerrado (polilínea cerrada, sombreado o "
              "polígono) en el archivo.");
}

// Longitude -3 is the central meridian of zone 30: a vertex there must land on easting 500000,
// which fails at once if latitude and longitude are swapped or the zone is wrong.
TEST_F(BoundaryImportTest, GeographicGeoJsonIsProjectedToTheZoneAndHolesAreNamed)
{
    // Positions are longitude first, then latitude. The second ring of the polygon is a hole of
    // three corners inside the first.
    const std::string path = folder_.write(
        "p.geojson",
        linderia::test::geoJson({{{{-3.0, 40.0}, {-2.999, 40.0}, {-2.999, 40.001}, {-3.0, 40.001}},
                                  {{-2.9996, 40.0004}, {-2.9995, 40.0004}, {-2.9995, 40.0005}}}}));
    const BoundaryFile file = readBoundaries(path, "30");
    ASSERT_EQ(file.candidates.size(), 1u);
    const auto& ring = file.candidates[0];
    // The layer takes its name from the file, p.geojson.
    EXPECT_EQ(ring.capa, "p");
    ASSERT_EQ(ring.x.size(), 4u);
    EXPECT_EQ(ring.x[0], "500000");
    EXPECT_NEAR(std::stod(ring.y[0]), 4427757.2186, 1e-4);
    // At latitude 40 a thousandth of a degree is about 85.4 m east and 111 m north, some 9479 m²
    // in all. The margin of 200 covers these round figures and is there to catch gross errors, not
    // small ones.
    EXPECT_NEAR(ring.area, 85.4 * 111.0, 200.0);
    EXPECT_NE(file.proyeccion.find("huso 30 (ETRS89 / UTM 30N, EPSG 25830)"), std::string::npos)
        << file.proyeccion;
    EXPECT_NE(ring.aviso.find("1 hueco"), std::string::npos) << ring.aviso;

    // The same file with zone 27 must throw rather than be projected to some other zone.
    EXPECT_THROW(readBoundaries(path, "27"), PlatformError);
}

TEST_F(BoundaryImportTest, ShapefileAndKmlWrittenByGdalAreRead)
{
    const std::string source = folder_.write(
        "s.geojson", linderia::test::geoJson(
                         {{{{-15.5, 28.0}, {-15.499, 28.0}, {-15.499, 28.001}, {-15.5, 28.001}}}}));
    // The shapefile is projected to metres while being written, but the KML keeps degrees. The
    // same parcel thus reaches the reader once ready to use and once still to be projected.
    linderia::test::ogr2ogr("-t_srs EPSG:32628 '" + folder_.file("lindes.shp") + "' '" + source +
                            "'");
    linderia::test::ogr2ogr("-f KML '" + folder_.file("lindes.kml") + "' '" + source + "'");

    // A projected shapefile is taken as it stands, nothing projected; a zone box that does not
    // match its system is pointed out.
    const BoundaryFile shapefile = readBoundaries(folder_.file("lindes.shp"), "28");
    ASSERT_EQ(shapefile.candidates.size(), 1u);
    EXPECT_EQ(shapefile.candidates[0].capa, "lindes");
    EXPECT_TRUE(shapefile.proyeccion.empty()) << shapefile.proyeccion;
    const BoundaryFile otherZone = readBoundaries(folder_.file("lindes.shp"), "30");
    // The zone chosen does not move coordinates that are already projected; the mismatch is only
    // reported in the projection text.
    EXPECT_EQ(otherZone.candidates[0].x, shapefile.candidates[0].x);
    EXPECT_NE(otherZone.proyeccion.find("EPSG 32628 y el huso elegido es 30"), std::string::npos)
        << otherZone.proyeccion;
    // Longitude -15.5 is half a degree west of the zone's central meridian, -15, so the easting
    // falls some 49 km short of 500000.
    EXPECT_NEAR(std::stod(shapefile.candidates[0].x[0]), 450838.3869, 1e-4);

    // A shapefile turns its exterior rings clockwise: the same corners, the other way round.
    const BoundaryFile kml = readBoundaries(folder_.file("lindes.kml"), "28");
    ASSERT_EQ(kml.candidates.size(), 1u);
    Lines x = kml.candidates[0].x;
    Lines y = kml.candidates[0].y;
    // The first vertex stays in place and the rest are turned round: a, b, c, d becomes a, d, c,
    // b. The comparison then is exact, to the fourth decimal, between GDAL's projection on writing
    // and the one done on reading.
    std::reverse(x.begin() + 1, x.end());
    std::reverse(y.begin() + 1, y.end());
    EXPECT_EQ(x, shapefile.candidates[0].x);
    EXPECT_EQ(y, shapefile.candidates[0].y);
    // Zone 28 goes with WGS 84 and EPSG 32628, whereas zone 30 above goes with ETRS89 and EPSG
    // 25830.
    EXPECT_NE(kml.proyeccion.find("WGS 84 / UTM 28N, EPSG 32628"), std::string::npos);
}

TEST_F(BoundaryImportTest, FilesThatCannotBeReadThrowNamingThem)
{
    // One path does not exist and the other exists but is no drawing; both errors must carry the
    // full path.
    for (const std::string& path :
         {folder_.file("missing.dxf"), folder_.write("text.dxf", "no es un dibujo\n")}) {
        try {
            readBoundaries(path, "30");
            ADD_FAILURE() << path;
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

// Files damaged, cut short or of no known format are refused in Spanish, naming the file (and
// the drawing's line), GDAL's own text following in brackets without the place in GDAL's
// sources some drivers put in front. A shapefile cut after its first polygon once gave that
// polygon alone, without a word.
TEST_F(BoundaryImportTest, DamagedFilesAreRefusedInSpanishWithGdalsTextInBrackets)
{
    // Two separate triangles, so that the shapefile has a second record that can be cut while the
    // first stays whole.
    const std::string source = folder_.write(
        "dos.geojson",
        linderia::test::geoJson({{{{-3.0, 40.0}, {-2.999, 40.0}, {-2.999, 40.001}}},
                                 {{{-3.1, 40.0}, {-3.099, 40.0}, {-3.099, 40.001}}}}));
    linderia::test::ogr2ogr("-t_srs EPSG:25830 '" + folder_.file("dos.shp") + "' '" + source + "'");
    const std::string shp = linderia::test::readBytes(folder_.file("dos.shp"));
    // Writes the given bytes as a shapefile under a new name, with copies of the good side files,
    // and returns its path. Leaving out the .shx is a case of its own. Names must differ between
    // cases, as copy_file throws when the target exists.
    const auto shapefile = [&](const std::string& name, const std::string& bytes, bool withShx) {
        if (withShx)
            std::filesystem::copy_file(folder_.file("dos.shx"), folder_.file(name + ".shx"));
        std::filesystem::copy_file(folder_.file("dos.dbf"), folder_.file(name + ".dbf"));
        return folder_.write(name + ".shp", bytes);
    };
    std::string corrupted = shp;
    corrupted[148] = '\x40';  // the first polygon's count of points, now over four million
    DxfText drawing;
    drawing.polyline("PARCELA", {{"0", "0"}, {"10", "0"}, {"10", "10"}}, true);
    const std::string drawn = drawing.text();

    // The cases cover a cut record, a bad count, a missing index, plain text, a cut drawing and a
    // GeoJSON in metres. In that last one 500000 is read as a longitude in degrees, so it opens
    // well and fails when projected.
    const struct {
        std::string path;
        // How the message must start; a % stands for the path wherever it appears. Most of these
        // stop inside GDAL's own text, so its remaining words are not compared.
        std::string reason;
    } cases[] = {
        {shapefile("cortado", shp.substr(0, shp.size() - 30), true),
         "No se puede leer el archivo «%»: el archivo está dañado o incompleto (GDAL: «Error in "
         "fread()"},
        {shapefile("corrupto", corrupted, true),
         "No se puede leer el archivo «%»: el archivo está dañado o incompleto (GDAL: «Corrupted "
         ".shp file"},
        {shapefile("sinindice", shp, false),
         "No se puede abrir el archivo «%» como dibujo DXF ni como archivo SIG: su archivo .shx "
         "falta o está dañado, y un shapefile necesita a su lado sus archivos .shx y .dbf (GDAL: "
         "«Unable to open"},
        {folder_.write("texto.shp", "esto no es un shapefile\n"),
         "No se puede abrir el archivo «%» como dibujo DXF ni como archivo SIG: no es de ningún "
         "formato de dibujo ni de SIG que se sepa leer (GDAL: «`%' not recognized as a supported "
         "file format»)."},
        {folder_.write("cortado.dxf", drawn.substr(0, drawn.find(" 10\n0\n") + 4)),
         "No se puede leer el archivo «%»: el dibujo está dañado o cortado en la línea 18 (GDAL: "
         "«error at line 18 of %»)."},
        {folder_.write("utm.geojson",
                       R"({"type":"FeatureCollection","features":[{"type":"Feature",)"
                       R"("properties":{},"geometry":{"type":"Polygon","coordinates":)"
                       R"([[[500000,4400000],[500020,4400000],[500020,4400020],)"
                       R"([500000,4400000]]]}}]})"),
         "No se puede proyectar el archivo «%» al huso 30 (ETRS89 / UTM 30N, EPSG 25830): hay "
         "coordenadas que no son una longitud y una latitud válidas (GDAL: «Invalid coordinate»)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string expected = c.reason;
        // Puts the path in for every %, searching from the start each time. The path itself must
        // hold no %, or the loop would not end.
        for (std::size_t at; (at = expected.find('%')) != std::string::npos;)
            expected.replace(at, 1, c.path);
        try {
            readBoundaries(c.path, "30");
            ADD_FAILURE() << "read";
        } catch (const PlatformError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.substr(0, expected.size()), expected);
            // The expected start may break off inside GDAL's text, so the closing quote and
            // bracket are checked apart.
            EXPECT_TRUE(message.ends_with("»).")) << message;
            // A source file name here would mean that GDAL's text still carries the place in its
            // sources.
            EXPECT_EQ(message.find(".cpp"), std::string::npos);
        }
    }
}

}  // namespace
