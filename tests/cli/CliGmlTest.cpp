// linderia-cli's leer and agrupar run as a user would run them: JSON on standard output,
// messages on standard error, exit codes, files written.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "gml/GmlTestFiles.h"
#include "support/CliFolder.h"
#include "support/ForeignGml.h"

namespace {

using linderia::test::CliRun;
using linderia::test::ParcelFixture;

class CliGml : public linderia::test::CliFolder {
protected:
    void writeParcel(const std::string& name, const std::string& ref, const std::string& ring) const
    {
        ParcelFixture p;
        p.ref = ref;
        p.rings = {ring};
        p.prefixedIds = false;
        write(name, linderia::test::parcelFile(p));
    }
};

TEST_F(CliGml, LeerPrintsTheParcelAsJson)
{
    writeParcel("a.gml", "Fin\\ca", "1 2 3 4");
    const CliRun r = run("leer a.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"referencia\": \"Fin\\\\ca\", \"tipo\": \"local\", \"superficie\": \"100\", "
              "\"huso\": \"30\", \"x\": [\"1\", \"3\"], \"y\": [\"2\", \"4\"], \"avisos\": []}\n");

    write("nada.gml", "<otro/>");
    EXPECT_EQ(run("leer nada.gml").out, "{\"x\": [], \"y\": [], \"avisos\": []}\n");
}

// A parcel of the cadastre's download with a hole: its outline, one pair a line, and the word
// that the hole is not loaded.
TEST_F(CliGml, LeerReadsADownloadAndWarnsOfItsHoles)
{
    using linderia::test::wfsSquare;
    write("descarga.gml",
          linderia::test::wfsDownload(
              {{"9872023VH5797S", "375.5", {{wfsSquare(0, 0), {wfsSquare(5, 5, 5)}}}}}));
    const CliRun r = run("leer descarga.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"referencia\": \"9872023VH5797S\", \"tipo\": \"catastral\", \"superficie\": "
        "\"375.5\", \"huso\": \"30\", \"x\": [\"0.0000\", \"20.0000\", \"20.0000\", "
        "\"0.0000\", \"0.0000\"], \"y\": [\"0.0000\", \"0.0000\", \"20.0000\", \"20.0000\", "
        "\"0.0000\"], \"avisos\": [\"Aviso. La parcela tiene 1 hueco (anillo interior) que no "
        "se puede cargar: solo se ha cargado el contorno exterior.\"]}\n");
}

// Downloads group into a file that names each parcel's member as ours does; a file without
// parcels is named on standard error and the others are grouped.
TEST_F(CliGml, AgruparGroupsDownloads)
{
    using linderia::test::wfsSquare;
    write("a.gml",
          linderia::test::wfsDownload({{"9872023VH5797S", "400", {{wfsSquare(0, 0), {}}}}}));
    write("b.gml",
          linderia::test::wfsDownload({{"9872024VH5797S", "400", {{wfsSquare(20, 0), {}}}}}));
    write("vacio.gml", linderia::test::wfsDownload({}));
    const CliRun r = run("agrupar --coleccion --plantilla '" LINDERIA_DATA_DIR
                         "/BASE_MULTIPLE.XML' -o out.gml a.gml vacio.gml b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Aviso. El archivo «vacio.gml» no contiene ninguna parcela catastral "
                     "(cp:CadastralParcel): no se incluye en la agrupación.\n");
    const std::string out = read("out.gml");
    EXPECT_NE(out.find("ES.SDGC.CP.9872023VH5797S"), std::string::npos) << out;
    EXPECT_NE(out.find("ES.SDGC.CP.9872024VH5797S"), std::string::npos) << out;
    EXPECT_EQ(out.find("<member"), std::string::npos) << out;
}

TEST_F(CliGml, LeerErrorsAndUsage)
{
    write("vacio.gml", "<a xmlns:cp=\"c\"><cp:areaValue/></a>");
    CliRun r = run("leer vacio.gml");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(run("leer falta.gml").exitCode, 2);
    EXPECT_EQ(run("leer").exitCode, 64);
    EXPECT_EQ(run("leer a.gml b.gml").exitCode, 64);
}

TEST_F(CliGml, AgruparAsOneParcel)
{
    writeParcel("a.gml", "RA", "10 20 30 20 30 40 10 20");
    writeParcel("b.gml", "RB", "5 25 15 25 30 40 35 45 5 45 5 25");
    const CliRun r = run("agrupar --unica N -o out.gml a.gml b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::string out = read("out.gml");
    EXPECT_NE(out.find("<localId>N</localId>"), std::string::npos) << out;
    EXPECT_NE(out.find("<gml:pos>20 32.5</gml:pos>"), std::string::npos) << out;
    EXPECT_NE(out.find("<cp:areaValue uom=\"m2\">200</cp:areaValue>"), std::string::npos) << out;
}

TEST_F(CliGml, AgruparAsCollectionReportsDuplicates)
{
    writeParcel("a.gml", "R", "1 2 3 4");
    const CliRun r = run("agrupar --coleccion --plantilla '" LINDERIA_DATA_DIR
                         "/BASE_MULTIPLE.XML' -o out.gml a.gml a.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Error. Referencia catastral R repetida. No puede estar la misma referencia "
                     "varias veces en el mismo GML.\n");
    EXPECT_TRUE(linderia::test::xmllintAccepts(file("out.gml")));
}

TEST_F(CliGml, AgruparExitCodes)
{
    writeParcel("a.gml", "RA", "1 2 3 4");
    struct Case {
        const char* arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"agrupar --unica 'con espacio' -o out.gml a.gml a.gml", 1},
        {"agrupar --coleccion -o out.gml a.gml", 64},
        {"agrupar --unica '' -o out.gml a.gml a.gml", 64},
        {"agrupar --coleccion -o out.gml a.gml falta.gml", 2},
        {"agrupar --coleccion --plantilla falta.xml -o out.gml a.gml a.gml", 2},
        {"agrupar -o out.gml a.gml a.gml", 64},
        {"agrupar --unica N --coleccion -o out.gml a.gml a.gml", 64},
        {"agrupar --coleccion a.gml a.gml", 64},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << c.arguments;
        EXPECT_FALSE(exists("out.gml")) << c.arguments;
    }
}

// The grouping speaks of the files and options of the command line, never of the window's
// column or buttons.
TEST_F(CliGml, AgruparSpeaksOfItsFilesAndOptions)
{
    write("vacio.gml", linderia::test::wfsDownload({}));
    writeParcel("a.gml", "RA", "0 0 10 0 10 10 0 10 0 0");
    writeParcel("b.gml", "RB", "50 0 60 0 60 10 50 10 50 0");

    CliRun r = run("agrupar --unica N -o out.gml vacio.gml a.gml");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, "Error. El primer archivo, «vacio.gml», no contiene ninguna parcela: con "
                     "--unica, la parcela agrupada toma sus datos del primer archivo. No se ha "
                     "realizado ninguna acción.\n");

    r = run("agrupar --unica N -o out.gml a.gml b.gml");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(" Si deben ir en un mismo GML sin unirse, agrúpelos con --coleccion en "
                         "lugar de --unica.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("«Agrupar"), std::string::npos) << r.err;

    r = run("agrupar --coleccion -o out.gml a.gml");
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(
        r.err.rfind("linderia-cli agrupar: indique al menos dos archivos GML que agrupar\n", 0), 0u)
        << r.err;
    EXPECT_FALSE(exists("out.gml"));
}

// A GML cut short, as a broken-off download leaves it, is refused in Spanish with the line and
// column where it breaks off, by every command that reads it.
TEST_F(CliGml, AGmlCutShortIsNamedWithThePlaceItBreaksOff)
{
    writeParcel("a.gml", "RA", "0 0 10 0 10 10 0 10 0 0");
    const std::string whole = read("a.gml");
    const std::string cut = whole.substr(0, whole.rfind("<gml:posList") + 8);
    write("cortado.gml", cut);
    const std::size_t lastLine = cut.rfind('\n') + 1;
    const std::string line = std::to_string(std::count(cut.begin(), cut.end(), '\n') + 1);
    const std::string place =
        "(línea " + line + ", columna " + std::to_string(cut.size() - lastLine) + ")";
    const std::string refusal = "El archivo «cortado.gml» no es un XML válido: el texto se acaba "
                                "antes de cerrar sus elementos: parece cortado " +
                                place + "\n";

    for (const char* arguments :
         {"leer cortado.gml", "agrupar --coleccion -o out.gml a.gml cortado.gml",
          "vista --gml -o out.png cortado.gml"}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments;
        EXPECT_EQ(r.err, refusal) << arguments;
    }
    CliRun r = run("exportar --kml -o out.kml cortado.gml");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "No se puede leer el GML «cortado.gml» (línea " + line +
                         "): El archivo no es XML bien formado: el texto se acaba antes de cerrar "
                         "sus elementos: parece cortado.\n");
    r = run("comprobar cortado.gml");
    EXPECT_EQ(r.out, "Error\tcortado.gml\t\tlínea " + line +
                         "\tEl archivo no es XML bien formado: el texto se acaba antes de cerrar "
                         "sus elementos: parece cortado.\n");
}

}  // namespace
