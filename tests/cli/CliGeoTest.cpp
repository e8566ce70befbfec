// linderia-cli's ways in from drawings and GIS files: importar, and --desde as the coordinate
// source of crear, area and vista.

#include <string>

#include <gtest/gtest.h>

#include "geo/GeoFixtures.h"
#include "support/CliFolder.h"

namespace {

using linderia::test::CliRun;
using linderia::test::DxfText;

class CliGeoTest : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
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
    CliRun r = run("importar dos.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("1: capa «PARCELA», 4 vértices, 400.00 m²"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("2: capa «EDIFICIO», 3 vértices, 12.50 m²"), std::string::npos) << r.err;

    r = run("importar dos.dxf --lista");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "[{\"capa\": \"PARCELA\", \"elemento\": 1, \"vertices\": 4, \"area\": 400},\n"
              " {\"capa\": \"EDIFICIO\", \"elemento\": 2, \"vertices\": 3, \"area\": 12.5}]\n");

    for (const char* choice : {"--elemento 1", "--capa PARCELA"}) {
        r = run(std::string("importar dos.dxf ") + choice);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "{\"x\": [\"500000\", \"500020\", \"500020\", \"500000\"], "
                         "\"y\": [\"4400000\", \"4400000\", \"4400020\", \"4400020\"]}\n")
            << choice;
    }
    r = run("importar dos.dxf --elemento 3");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No hay ningún elemento 3"), std::string::npos) << r.err;
    r = run("importar dos.dxf --elemento cero");
    EXPECT_EQ(r.exitCode, 64);
    r = run("importar nada.dxf");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("nada.dxf"), std::string::npos) << r.err;
    write("texto.shp", "no es un shapefile\n");
    r = run("importar texto.shp");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err,
              "No se puede abrir el fichero «texto.shp» como dibujo DXF ni como archivo SIG: "
              "no es de ningún formato de dibujo ni de SIG que se sepa leer (GDAL: "
              "«`texto.shp' not recognized as a supported file format»).\n");
}

TEST_F(CliGeoTest, GeographicFileIsProjectedToTheZoneGivenAndSaysSo)
{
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
    for (const char* zone : {"27", "32", "3O", "' 30'"}) {
        for (const std::string& command : commands) {
            SCOPED_TRACE(command + " --huso " + zone);
            const CliRun r = run(command + " --huso " + zone);
            EXPECT_EQ(r.exitCode, 64) << r.err;
            const std::string name = command.substr(0, command.find(' '));
            const std::string shown = zone[0] == '\'' ? " 30" : zone;
            EXPECT_EQ(r.err.rfind("linderia-cli " + name +
                                      ": --huso toma el huso UTM 28, 29, 30 o 31, no «" + shown +
                                      "»\n",
                                  0),
                      0u)
                << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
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

    r = run("crear --ref 1111111AA1111A --sup 400 --desde dos.dxf --elemento 1 -o out.gml "
            "--plantilla '" LINDERIA_DATA_DIR "/BASE_PARCELAS.XML'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("out.gml").find("500000 4400000 500020 4400000 500020 4400020 500000 4400020 "
                                   "500000 4400000</gml:posList>"),
              std::string::npos);
    r = run("comprobar out.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

    r = run("vista --desde dos.dxf -o out.png");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Hay 2 contornos"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out.png"));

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
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u) << r.out.substr(0, 200);
    write("p.gml", r.out);

    r = run("exportar --geojson -o - p.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"referencia\": \"1111111AA1111A\", \"superficie\": 400.0"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[ -3.0, 39.74990752 ]"), std::string::npos) << r.out;

    r = run("exportar --kml -o p.kml --coords c.txt --huso 30 --ref FINCA --sup 400");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(read("p.kml").find("<name>FINCA</name>"), std::string::npos);
    EXPECT_NE(read("p.kml").find("-2.99976654"), std::string::npos);

    r = run("exportar --kml -o otro.kml --desde dos.dxf --elemento 2 --huso 31");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(run("exportar -o x.kml p.gml").exitCode, 64);
    EXPECT_EQ(run("exportar --kml --geojson -o x.kml p.gml").exitCode, 64);
    EXPECT_EQ(run("exportar --kml -o x.kml --coords c.txt p.gml").exitCode, 64);

    r = run("guardar --coords c.txt -o -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "500000 4400000\r\n500020 4400000\r\n500020 4400020\r\n500000 4400020\r\n");
    r = run("vista --coords c.txt -o -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
