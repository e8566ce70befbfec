// linderia-cli's ways in from drawings and GIS files: importar, and --desde as the coordinate
// source of crear, area and vista.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geo/GeoFixtures.h"
#include "support/CliFolder.h"
#include "support/SchemaValidation.h"

namespace {

using linderia::test::CliRun;
using linderia::test::DxfText;

// Drives the command-line program through whole commands in a temporary folder and judges it by
// exit code, standard output, standard error and the files left behind. Drawings or GIS files are
// written first, a ring is taken from them with importar or --desde, and what crear writes is
// often passed on to comprobar and the schema. The exit codes expected throughout are 0 for
// success, 1 when no single usable ring can be taken, 2 when a file cannot be read and 64 for
// wrong usage.
const std::string kPlantilla = " --plantilla '" LINDERIA_DATA_DIR "/BASE_PARCELAS.XML'";

// The numbers of the first gml:posList of a GML text.
std::vector<double> posListOf(const std::string& gml)
{
    // Going on to the next '>' skips whatever attributes the tag carries. With no posList both
    // finds fail, the start wraps to 0 and the whole text is parsed: XML opens with '<', so the
    // list comes back empty and a size assertion catches it.
    const std::size_t open = gml.find("<gml:posList");
    const std::size_t from = gml.find('>', open) + 1;
    std::istringstream values(gml.substr(from, gml.find("</gml:posList>") - from));
    std::vector<double> numbers;
    // Reading stops at the end of the text or at the first thing that is not a number, so a
    // malformed list comes back short rather than throwing.
    for (double value = 0; values >> value;)
        numbers.push_back(value);
    return numbers;
}

// The numbers quoted in a JSON text of coordinate lists.
std::vector<double> quotedNumbersOf(const std::string& json)
{
    std::vector<double> numbers;
    for (std::size_t at = json.find("[\""); at != std::string::npos; at = json.find('"', at)) {
        const std::size_t end = json.find('"', at + 1);
        const std::string text = json.substr(at + 1, end - at - 1);
        if (!text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos)
            numbers.push_back(std::stod(text));
        at = end + 1;
    }
    return numbers;
}

// Every test starts with dos.dxf already in its folder, so a test that names it needs no setup of
// its own.
class CliGeoTest : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
        // The order of the two polylines fixes their numbers: PARCELA is elemento 1, a square of
        // 20 by 20 = 400 m², and EDIFICIO is elemento 2, a right triangle of 5 * 5 / 2 = 12.5 m².
        // Adding or swapping a ring here changes the lists, areas and choices expected by the
        // other tests.
        DxfText two;
        two.polyline("PARCELA",
                     {{"500000.0", "4400000.0"},
                      {"500020.0", "4400000.0"},
                      {"500020.0", "4400020.0"},
                      {"500000.0", "4400020.0"}},
                     true);
        two.polyline(
            "EDIFICIO",
            {{"500005.0", "4400005.0"}, {"500010.0", "4400005.0"}, {"500010.0", "4400010.0"}},
            true);
        write("dos.dxf", two.text());
    }
};

TEST_F(CliGeoTest, ImportarListsSeveralRingsAndTakesTheOneChosen)
{
    // Two rings and no choice is a stop, not a guess: the rings are listed on standard error, and
    // standard output stays empty so that a script reading it gets no coordinates.
    CliRun r = run("importar dos.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("1: capa «PARCELA», 4 vértices, 400.00 m²"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2: capa «EDIFICIO», 3 vértices, 12.50 m²"), std::string::npos) << r.err;

    // Asked for with --lista, the same listing is the result itself, so it goes to standard output
    // as JSON with exit code 0.
    r = run("importar dos.dxf --lista");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "[{\"capa\": \"PARCELA\", \"elemento\": 1, \"vertices\": 4, \"area\": 400},\n"
              " {\"capa\": \"EDIFICIO\", \"elemento\": 2, \"vertices\": 3, \"area\": 12.5}]\n");

    // Both ways of choosing lead to the same ring. The drawing's "500000.0" comes out as "500000",
    // and the four vertices are given without repeating the first.
    for (const char* choice : {"--elemento 1", "--capa PARCELA"}) {
        r = run(std::string("importar dos.dxf ") + choice);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "{\"x\": [\"500000\", \"500020\", \"500020\", \"500000\"], "
                         "\"y\": [\"4400000\", \"4400000\", \"4400020\", \"4400020\"]}\n")
            << choice;
    }
    // A number past the last ring is a matter of the drawing's content (1), while a word in place
    // of a number is wrong usage (64).
    r = run("importar dos.dxf --elemento 3");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No hay ningún elemento 3"), std::string::npos) << r.err;
    r = run("importar dos.dxf --elemento cero");
    EXPECT_EQ(r.exitCode, 64);
    r = run("importar nada.dxf");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("nada.dxf"), std::string::npos) << r.err;
    // The extension promises a shapefile but the content is plain text, so the file exists and
    // still cannot be opened: exit code 2, with GDAL's own reason quoted inside the message.
    write("texto.shp", "no es un shapefile\n");
    r = run("importar texto.shp");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "No se puede abrir el archivo «texto.shp» como dibujo DXF ni como archivo SIG: "
              "no es de ningún formato de dibujo ni de SIG que se sepa leer (GDAL: "
              "«`texto.shp' not recognized as a supported file format»).\n");
}

TEST_F(CliGeoTest, GeographicFileIsProjectedToTheZoneGivenAndSaysSo)
{
    // Longitude -3 is the central meridian of zone 30, where UTM eastings are 500000, so the first
    // x can be checked exactly without repeating the projection.
    write("p.geojson",
          linderia::test::geoJson({{{{-3.0, 40.0}, {-2.999, 40.0}, {-2.999, 40.001}}}}));
    CliRun r = run("importar p.geojson --huso 30");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\"x\": [\"500000\", ", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("se ha proyectado al huso 30"), std::string::npos) << r.err;
}

// A zone the cadastre does not take is wrong usage in every command that takes one, before
// anything is read or written: with a projected drawing it was taken without a word, with a
// geographic file it failed only once the file was read, and crear wrote zone 27 as zone 30.
TEST_F(CliGeoTest, ZoneOutsideTwentyEightToThirtyOneIsWrongUsageInEveryCommand)
{
    // The inputs exist and agree with the options, so that the zone is the only thing wrong. The
    // triangle in x.txt and y.txt, for instance, measures 20 * 20 / 2 = 200, the --sup given with
    // it.
    write("p.geojson",
          linderia::test::geoJson({{{{-3.0, 40.0}, {-2.999, 40.0}, {-2.999, 40.001}}}}));
    write("x.txt", "500000\n500020\n500020\n");
    write("y.txt", "4400000\n4400000\n4400020\n");
    const std::string plantilla = " --plantilla '" LINDERIA_DATA_DIR "/BASE_PARCELAS.XML'";
    const std::string commands[] = {
        "crear --ref R --sup 200 --x x.txt --y y.txt -o salida.gml" + plantilla,
        "crear --ref R --sup 400 --desde dos.dxf --elemento 1 -o salida.gml" + plantilla,
        "area --desde dos.dxf --elemento 1",
        "area --desde p.geojson",
        "guardar --desde p.geojson -o salida.txt",
        "vista --desde dos.dxf --elemento 1 -o salida.png",
        "importar dos.dxf --lista",
        "importar p.geojson",
        "exportar --kml -o salida.kml --x x.txt --y y.txt",
        "exportar --geojson -o salida.geojson --desde dos.dxf --elemento 1",
    };
    // 27 and 32 lie just outside the range; "3O" ends in a letter, and the last one has a leading
    // space, quoted so that the shell keeps it. Both would pass as 30 or 3 under a lenient number
    // parser.
    for (const char* zone : {"27", "32", "3O", "' 30'"}) {
        for (const std::string& command : commands) {
            SCOPED_TRACE(command + " --huso " + zone);
            const CliRun r = run(command + " --huso " + zone);
            EXPECT_EQ(r.exitCode, 64) << r.err;
            const std::string name = command.substr(0, command.find(' '));
            // The shell removes the quotes before the program sees the argument, so the message
            // shows the space but not the quotes.
            const std::string shown = zone[0] == '\'' ? " 30" : zone;
            EXPECT_EQ(r.err.rfind("linderia-cli " + name +
                                      ": --huso toma el huso UTM 28, 29, 30 o 31, no «" + shown +
                                      "»\n",
                                  0),
                      0u)
                << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
            // Checked after each run, so an output created before the zone was refused is caught
            // with the command that made it.
            for (const char* output :
                 {"salida.gml", "salida.txt", "salida.png", "salida.kml", "salida.geojson"})
                EXPECT_FALSE(exists(output)) << output;
        }
    }
}

TEST_F(CliGeoTest, DesdeFeedsCrearAreaAndVista)
{
    CliRun r = run("area --desde dos.dxf --capa EDIFICIO");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "12.5\n");

    // The square has four vertices, but the posList expected below has five positions: crear
    // closes the ring by repeating the first.
    r = run("crear --ref 1111111AA1111A --sup 400 --desde dos.dxf --elemento 1 -o out.gml "
            "--plantilla '" LINDERIA_DATA_DIR "/BASE_PARCELAS.XML'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("out.gml").find("500000 4400000 500020 4400000 500020 4400020 500000 4400020 "
                                   "500000 4400000</gml:posList>"),
              std::string::npos);
    r = run("comprobar out.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

    // Without a choice between the two rings vista must stop before it creates the image.
    r = run("vista --desde dos.dxf -o out.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Hay 2 contornos"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out.png"));

    // Whichever binary reads the ring (the program, or vista's module through it), a ring that
    // cannot be taken stops the command and a file that cannot be read fails it, each in its
    // own words and exit code.
    for (const char* command : {"area", "vista -o otra.png", "exportar --kml -o m.kml"}) {
        r = run(std::string(command) + " --desde dos.dxf --capa VIAL");
        EXPECT_EQ(r.exitCode, 1) << command << ": " << r.err;
        EXPECT_EQ(r.err.rfind("No hay ningún contorno cerrado en la capa «VIAL»", 0), 0u)
            << command << ": " << r.err;
        r = run(std::string(command) + " --desde falta.dxf");
        EXPECT_EQ(r.exitCode, 2) << command << ": " << r.err;
        EXPECT_EQ(r.err.rfind("No se puede abrir el archivo «falta.dxf»: el archivo o la carpeta "
                              "no existe.",
                              0),
                  0u)
            << command << ": " << r.err;
    }
    EXPECT_FALSE(exists("otra.png"));
    EXPECT_FALSE(exists("m.kml"));

    // The coordinate sources exclude each other, and --elemento only goes with --desde. This test
    // never writes a.txt, yet 64 is expected and not 2: usage is judged before files are read.
    r = run("area --desde dos.dxf --coords a.txt");
    EXPECT_EQ(r.exitCode, 64);
    r = run("area --coords a.txt --elemento 2");
    EXPECT_EQ(r.exitCode, 64);
}

TEST_F(CliGeoTest, ExportarWritesTheMapFromAGmlOrFromCoordinatesAndDashIsStandardOutput)
{
    write("c.txt", "500000 4400000\n500020 4400000\n500020 4400020\n500000 4400020\n");
    CliRun r = run(
        "crear --ref 1111111AA1111A --sup 400 --coords c.txt -o - --plantilla '" LINDERIA_DATA_DIR
        "/BASE_PARCELAS.XML'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The XML declaration must be the very first thing on standard output; a notice printed before
    // it would spoil the GML saved and used below.
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u) << r.out.substr(0, 200);
    write("p.gml", r.out);

    r = run("exportar --geojson -o - p.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"referencia\": \"1111111AA1111A\", \"superficie\": 400.0"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[ -3.0, 39.74990752 ]"), std::string::npos) << r.out;

    // Plain coordinates carry no name or area, so --ref and --sup supply them here, whereas the
    // GML above brought its own.
    r = run("exportar --kml -o p.kml --coords c.txt --huso 30 --ref FINCA --sup 400");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("p.kml").find("<name>FINCA</name>"), std::string::npos);
    EXPECT_NE(read("p.kml").find("-2.99976654"), std::string::npos);

    r = run("exportar --kml -o otro.kml --desde dos.dxf --elemento 2 --huso 31");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Three wrong usages: no format, two formats at once, and two sources at once.
    EXPECT_EQ(run("exportar -o x.kml p.gml").exitCode, 64);
    EXPECT_EQ(run("exportar --kml --geojson -o x.kml p.gml").exitCode, 64);
    EXPECT_EQ(run("exportar --kml -o x.kml --coords c.txt p.gml").exitCode, 64);

    r = run("guardar --coords c.txt -o -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "500000 4400000\r\n500020 4400000\r\n500020 4400020\r\n500000 4400020\r\n");
    r = run("vista --coords c.txt -o -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // These eight bytes are the PNG signature. It contains both "\r\n" and a lone "\n", so any
    // line-ending translation on standard output would show here.
    EXPECT_EQ(r.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A circle of 360 vertices drawn at the origin, as GDAL writes it: its points on the axes are
// values such as 7.34788079488412e-15, which must stay on the axes in the lists and the GML.
TEST_F(CliGeoTest, CircleDrawnAtTheOriginIsWrittenOnItsCircle)
{
    write("c.csv", linderia::test::wktTable({{linderia::test::circleWkt(120, 360), "PARCELA"}}));
    linderia::test::drawingOfTable(file("c.csv"), file("circulo.dxf"));

    // The polygon's area is 360 / 2 * 120² * sin(1°), about 45236.64, a little under the 45238.93
    // of a true circle. It rounds to the 45237 passed to crear.
    CliRun r = run("area --desde circulo.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "45236.6379\n");
    r = run("crear --ref 1111111AA1111A --sup 45237 --desde circulo.dxf -o c.gml" + kPlantilla);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<double> positions = posListOf(read("c.gml"));
    // 360 vertices and the closing one, two numbers each: 722.
    ASSERT_EQ(positions.size(), 2u * 361u);
    // Distance from the origin exposes a lost exponent: 7.34788079488412e-15 read as 7.35 beside
    // 120 would give about 120.22, far beyond the tolerance.
    for (std::size_t k = 0; k < positions.size(); k += 2)
        EXPECT_NEAR(std::hypot(positions[k], positions[k + 1]), 120.0, 1e-4) << k / 2;
    r = run("comprobar c.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(linderia::test::schemaErrors(file("c.gml")), "");

    // The hatch import reads the same drawing's values by their value too.
    r = run("dxf circulo.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::vector<double> values = quotedNumbersOf(r.out);
    ASSERT_EQ(values.size(), 2u * 361u);
    // The x values come first and the y values after them, so vertex k pairs positions k and 361 +
    // k.
    for (std::size_t k = 0; k < 361; ++k)
        EXPECT_NEAR(std::hypot(values[k], values[361 + k]), 120.0, 1e-4) << k;
}

// A cadastre layer of multipolygons written by GDAL: every polygon is a contour to choose, and
// the parcel written from one passes the checks and the schema.
TEST_F(CliGeoTest, EveryPolygonOfAMultipolygonLayerIsAContourThatCrearWrites)
{
    write("parcelas.csv", linderia::test::cadastreLayerCsv());
    linderia::test::cadastreLayerFiles(file("parcelas.csv"), file("parcelas.shp"),
                                       file("parcelas.geojson"));
    CliRun r = run("importar parcelas.shp --lista");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Finding elemento 7 and no elemento 8 fixes the count at seven. The contour without area is
    // reported on standard error and takes no place in the list.
    EXPECT_NE(r.out.find("{\"capa\": \"parcelas\", \"elemento\": 7, \"vertices\": 4"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("\"elemento\": 8"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Se deja fuera un contorno sin superficie"), std::string::npos) << r.err;

    // The source text is pasted into the command line, which is how the GeoJSON brings its own
    // --huso 30. The third value is the notice crear must print while still succeeding.
    for (const auto& [source, elemento, aviso] :
         {std::tuple{"parcelas.shp", "3", "tiene 1 hueco: solo se toma su contorno exterior."},
          std::tuple{"parcelas.geojson --huso 30", "5", "se ha proyectado al huso 30"}}) {
        const std::string desde = std::string(" --desde ") + source + " --elemento " + elemento;
        r = run("area" + desde);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The declared area is the program's own figure rounded to the square metre, so the test
        // holds no areas of its own. The assertion before it matters: std::stod throws on empty
        // output.
        const long sup = std::lround(std::stod(r.out));
        const std::string gml = std::string("p") + elemento + ".gml";
        r = run("crear --ref 1111111AA1111A --sup " + std::to_string(sup) + desde + " -o " + gml +
                kPlantilla);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(aviso), std::string::npos) << r.err;
        r = run("comprobar " + gml);
        EXPECT_EQ(r.exitCode, 0) << source << "\n" << r.out << r.err;
        EXPECT_EQ(linderia::test::schemaErrors(file(gml)), "") << source;
    }
}

// A closed polyline whose vertices lie on one line has no area: it is never a contour, and crear
// says so instead of failing in the centroid.
TEST_F(CliGeoTest, RingsWithoutAreaNeverReachCrear)
{
    // Each vertex is 10 m east and 10 m north of the one before, so the ring is closed but
    // encloses nothing.
    DxfText line;
    line.polyline("LINDE",
                  {{"440000.0", "4470000.0"}, {"440010.0", "4470010.0"}, {"440020.0", "4470020.0"}},
                  true);
    write("linea.dxf", line.text());
    const CliRun r =
        run("crear --ref 1111111AA1111A --sup 1 --desde linea.dxf -o l.gml" + kPlantilla);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("ningún contorno cerrado"), std::string::npos) << r.err;
    // The message names the layer, the vertex count and the first vertex, enough to find the line
    // in the drawing.
    EXPECT_NE(r.err.find("capa «LINDE», 3 vértices desde (440000, 4470000)"), std::string::npos)
        << r.err;
    EXPECT_FALSE(exists("l.gml"));
}

// A layer's name is the file's own text: quotes and backslashes are escaped in the JSON list.
TEST_F(CliGeoTest, ImportarListEscapesTheLayerName)
{
    // In a raw string the backslashes reach the file as they stand, so the layer's real name is
    // lin"des\1 and the list must escape it again. The ring has four positions but counts 3
    // vertices, because the last repeats the first.
    write("n.geojson",
          R"({"type":"FeatureCollection","name":"lin\"des\\1","features":[)"
          R"({"type":"Feature","properties":{},"geometry":{"type":"Polygon",)"
          R"("coordinates":[[[-3.0,40.0],[-2.999,40.0],[-2.999,40.001],[-3.0,40.0]]]}}]})");
    const CliRun r = run("importar n.geojson --lista");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind(R"([{"capa": "lin\"des\\1", "elemento": 1, "vertices": 3)", 0), 0u)
        << r.out;
}

}  // namespace
