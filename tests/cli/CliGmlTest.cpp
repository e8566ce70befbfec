// linderia-cli's leer and agrupar run as a user would run them: JSON on standard output,
// messages on standard error, exit codes, files written.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "gml/GmlNamespaces.h"
#include "gml/GmlTestFiles.h"
#include "support/CliFolder.h"
#include "support/ForeignGml.h"
#include "support/SchemaValidation.h"

namespace {

using linderia::test::CliRun;
using linderia::test::ParcelFixture;

// Tests put their inputs in the fixture's folder with write, pass relative names to run, and then
// look at exitCode, out and err separately. Standard output must carry the result alone, so a
// message that strays into it breaks the exact comparisons below.
class CliGml : public linderia::test::CliFolder {
protected:
    // Writes a file with a single parcel and a single ring. The ring is the coordinate text
    // itself, X and Y alternating and separated by blanks, so "1 2 3 4" stands for the points (1,
    // 2) and (3, 4). It need not be closed, and an empty text is used below to provoke an error.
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
    // The reference holds one backslash, which JSON must double. In the C++ literal expected
    // below, that pair takes four backslashes.
    writeParcel("a.gml", "Fin\\ca", "1 2 3 4");
    const CliRun r = run("leer a.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Comparing the whole text also fixes the order of the keys and that coordinates and area are
    // printed as strings. The area of 100 and the zone 30 are not set by writeParcel but come with
    // the ParcelFixture.
    EXPECT_EQ(r.out,
              "{\"referencia\": \"Fin\\\\ca\", \"tipo\": \"local\", \"superficie\": \"100\", "
              "\"huso\": \"30\", \"x\": [\"1\", \"3\"], \"y\": [\"2\", \"4\"], \"avisos\": []}\n");

    write("nada.gml", "<otro/>");
    // With no parcel, the keys for reference, type, area and zone are left out instead of being
    // printed empty. The two coordinate lists stay as empty lists, and the explanation goes into
    // "avisos".
    EXPECT_EQ(run("leer nada.gml").out,
              "{\"x\": [], \"y\": [], \"avisos\": [\"Aviso. El archivo «nada.gml» no contiene "
              "ninguna parcela catastral (cp:CadastralParcel): no se ha leído ningún dato.\"]}\n");
}

// A parcel of the cadastre's download with a hole: its outline, one pair a line, and the word
// that the hole is not loaded.
TEST_F(CliGml, LeerReadsADownloadAndWarnsOfItsHoles)
{
    using linderia::test::wfsSquare;
    // The hole starts at (5, 5), inside an outline that runs from 0 to 20 on both axes. A 5 among
    // the expected coordinates would therefore mean that the hole had leaked into the outline.
    write("descarga.gml",
          linderia::test::wfsDownload(
              {{"9872023VH5797S", "375.5", {{wfsSquare(0, 0), {wfsSquare(5, 5, 5)}}}}}));
    const CliRun r = run("leer descarga.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The area is the 375.5 stated in the download, not the 400 that the loaded 20 by 20 outline
    // encloses. The coordinates keep their four decimals, and the fifth pair repeats the first
    // because the closing point is kept.
    EXPECT_EQ(
        r.out,
        "{\"referencia\": \"9872023VH5797S\", \"tipo\": \"catastral\", \"superficie\": "
        "\"375.5\", \"huso\": \"30\", \"x\": [\"0.0000\", \"20.0000\", \"20.0000\", "
        "\"0.0000\", \"0.0000\"], \"y\": [\"0.0000\", \"0.0000\", \"20.0000\", \"20.0000\", "
        "\"0.0000\"], \"avisos\": [\"Aviso. La parcela tiene 1 hueco (anillo interior) que no "
        "se puede cargar: solo se ha cargado el contorno exterior.\"]}\n");
}

// Other producers' files: the parcel's own values, beside a boundary and a property unit or with
// its prefixes renamed; a reference system that gives no zone is named and no zone is given.
TEST_F(CliGml, LeerReadsOtherProducersFilesByNamespace)
{
    // The path is put between single quotes in the commands below, so that the shell passes it as
    // one argument even if the source folder's name has blanks.
    const std::string foreign = LINDERIA_SOURCE_DIR "/tests/files/foreign/";
    // Both files hold the same outline, 40 m by 25 m, which agrees with the area of 1000 expected
    // for them. Sharing the text shows that neither the extra elements nor the renamed prefixes
    // alter what is read.
    const std::string ring = "\"x\": [\"500000.00\", \"500040.00\", \"500040.00\", "
                             "\"500000.00\", \"500000.00\"], \"y\": [\"4400000.00\", "
                             "\"4400000.00\", \"4400025.00\", \"4400025.00\", \"4400000.00\"]";
    CliRun r = run("leer '" + foreign + "limites-y-unidades.gml'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The command receives the full path, but the warning names the file without its folder. The
    // elements that are not parcels are counted by type and do not change the exit code.
    EXPECT_EQ(r.out, "{\"referencia\": \"ParcelaSiete\", \"tipo\": \"local\", \"superficie\": "
                     "\"1000\", \"huso\": \"30\", " +
                         ring +
                         ", \"avisos\": [\"Aviso. El archivo «limites-y-unidades.gml» contiene 1 "
                         "cp:BasicPropertyUnit y 1 cp:CadastralBoundary, que no son parcelas "
                         "catastrales (cp:CadastralParcel): no se leen.\"]}\n");

    r = run("leer '" + foreign + "prefijos-propios.gml'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "{\"referencia\": \"Prefijos\", \"tipo\": \"local\", \"superficie\": "
                     "\"1000\", \"huso\": \"30\", " +
                         ring + ", \"avisos\": []}\n");

    // A reference system in degrees has no UTM zone to report. The reading still succeeds with
    // exit code 0, and only the "huso" key is missing.
    ParcelFixture geographic;
    geographic.ref = "G";
    geographic.srsName = "urn:ogc:def:crs:EPSG::4258";
    write("geo.gml", linderia::test::parcelFile(geographic));
    r = run("leer geo.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("\"huso\""), std::string::npos) << r.out;
    // The file says "EPSG::4258" in its URN, while the message must give the shorter form,
    // "EPSG:4258".
    EXPECT_NE(r.out.find("Aviso. El sistema de referencia EPSG:4258 no es una proyección UTM que "
                         "acepte el Catastro"),
              std::string::npos)
        << r.out;
}

// Downloads group into a file that names each parcel's member as ours does; a file without
// parcels is named on standard error and the others are grouped.
TEST_F(CliGml, AgruparGroupsDownloads)
{
    using linderia::test::wfsSquare;
    // The second square begins at x = 20, where the first one ends, so the two parcels touch
    // without overlapping.
    write("a.gml",
          linderia::test::wfsDownload({{"9872023VH5797S", "400", {{wfsSquare(0, 0), {}}}}}));
    write("b.gml",
          linderia::test::wfsDownload({{"9872024VH5797S", "400", {{wfsSquare(20, 0), {}}}}}));
    write("vacio.gml", linderia::test::wfsDownload({}));
    // The file without parcels stands between the other two, so finding the parcel of b.gml in the
    // result proves that the grouping went on after the warning.
    const CliRun r = run("agrupar --coleccion --plantilla '" LINDERIA_DATA_DIR
                         "/BASE_MULTIPLE.XML' -o out.gml a.gml vacio.gml b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // An exact match, so that nothing but this one warning reaches standard error.
    EXPECT_EQ(r.err, "Aviso. El archivo «vacio.gml» no contiene ninguna parcela catastral "
                     "(cp:CadastralParcel): no se incluye en la agrupación.\n");
    const std::string out = read("out.gml");
    EXPECT_NE(out.find("ES.SDGC.CP.9872023VH5797S"), std::string::npos) << out;
    EXPECT_NE(out.find("ES.SDGC.CP.9872024VH5797S"), std::string::npos) << out;
    // The search leaves the tag open so as to match an unprefixed member element with or without
    // attributes. One with a prefix, such as gml:member, does not match.
    EXPECT_EQ(out.find("<member"), std::string::npos) << out;
}

TEST_F(CliGml, LeerErrorsAndUsage)
{
    // A parcel whose coordinate list is empty is an error with exit code 2, unlike a file with no
    // parcel at all, which only earns a warning in LeerPrintsTheParcelAsJson.
    writeParcel("vacio.gml", "R", "");
    CliRun r = run("leer vacio.gml");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    // Only the start of the position is matched, so the test does not depend on which line the
    // fixture puts the empty list in.
    EXPECT_NE(r.err.find("«vacio.gml» (línea "), std::string::npos) << r.err;
    EXPECT_EQ(run("leer falta.gml").exitCode, 2);
    EXPECT_EQ(run("leer").exitCode, 64);
    // This test writes neither a.gml nor b.gml. Code 64 and not 2 shows that the number of files
    // is checked before they are opened.
    EXPECT_EQ(run("leer a.gml b.gml").exitCode, 64);
}

TEST_F(CliGml, AgruparAsOneParcel)
{
    // Both rings have an edge on the line y = x + 10 and share its stretch from (15, 25) to (30,
    // 40), although a.gml has no vertex at (15, 25). The union must therefore cope with edges that
    // coincide only in part.
    writeParcel("a.gml", "RA", "10 20 30 20 30 40 10 20");
    writeParcel("b.gml", "RB", "5 25 15 25 30 40 35 45 5 45 5 25");
    const CliRun r = run("agrupar --unica N -o out.gml a.gml b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    const std::string out = read("out.gml");
    EXPECT_NE(out.find("<localId>N</localId>"), std::string::npos) << out;
    // The reference point is the centre of the united parcel's bounding box. X runs from 5 to 35
    // and Y from 20 to 45, which gives (5 + 35) / 2 = 20 and (20 + 45) / 2 = 32.5.
    EXPECT_NE(out.find("<gml:pos>20 32.5</gml:pos>"), std::string::npos) << out;
    // The area is the sum of the declared ones, 100 from each fixture. The rings themselves
    // enclose 200 and 400, so an area calculated from the geometry would be 600.
    EXPECT_NE(out.find("<cp:areaValue uom=\"m2\">200</cp:areaValue>"), std::string::npos) << out;
}

TEST_F(CliGml, AgruparAsCollectionReportsDuplicates)
{
    // Giving the same file twice is the shortest way to repeat a reference. The repetition is
    // reported as an error on standard error, yet the exit code stays 0 and the file is written as
    // well-formed XML.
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
    // The exit codes tell the failures apart: 64 for a command line that is wrong in itself, 2 for
    // a file that cannot be read, and 1 for a request that is understood but refused.
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // The arguments name a.gml twice just to reach the two files that a grouping needs. An empty
    // name after --unica counts as wrong usage, 64, while a name with a blank in it is refused
    // with 1.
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
        // The cases share one folder and none may leave an output file, not even the ones that
        // fail after a.gml could be read.
        EXPECT_FALSE(exists("out.gml")) << c.arguments;
    }
}

// The grouping speaks of the files and options of the command line, never of the window's
// column or buttons.
TEST_F(CliGml, AgruparSpeaksOfItsFilesAndOptions)
{
    write("vacio.gml", linderia::test::wfsDownload({}));
    // The squares lie 40 m apart, from 0 to 10 and from 50 to 60, so they cannot be joined into
    // one parcel.
    writeParcel("a.gml", "RA", "0 0 10 0 10 10 0 10 0 0");
    writeParcel("b.gml", "RB", "50 0 60 0 60 10 50 10 50 0");

    // The order of the files matters here. With --unica the first file supplies the parcel's data,
    // so an empty one in that place stops the command, whereas --coleccion skips it with a
    // warning.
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
    // Finding the text at position 0 with rfind is a "starts with" test, which leaves room for
    // more usage help after the first line.
    EXPECT_EQ(
        r.err.rfind("linderia-cli agrupar: indique al menos dos archivos GML que agrupar\n", 0), 0u)
        << r.err;
    // The three runs name the same output, so one check at the end covers them.
    EXPECT_FALSE(exists("out.gml"));
}

// A GML cut short, as a broken-off download leaves it, is refused in Spanish with the line and
// column where it breaks off, by every command that reads it.
TEST_F(CliGml, AGmlCutShortIsNamedWithThePlaceItBreaksOff)
{
    writeParcel("a.gml", "RA", "0 0 10 0 10 10 0 10 0 0");
    const std::string whole = read("a.gml");
    // The eight characters kept after the match start are "<gml:pos", so the file ends in the
    // middle of a tag name with its outer elements still open.
    const std::string cut = whole.substr(0, whole.rfind("<gml:posList") + 8);
    write("cortado.gml", cut);
    // When the text has no line break, rfind returns npos and adding 1 wraps round to 0, which is
    // the right start for a single line.
    const std::size_t lastLine = cut.rfind('\n') + 1;
    const std::string line = std::to_string(std::count(cut.begin(), cut.end(), '\n') + 1);
    // The column is that of the last byte present, counted from 1. If "<gml:pos" stood alone on
    // the last line, the column would be 8.
    const std::string place =
        "(línea " + line + ", columna " + std::to_string(cut.size() - lastLine) + ")";
    const std::string refusal = "El archivo «cortado.gml» no es un XML válido: el texto se acaba "
                                "antes de cerrar sus elementos: parece cortado " +
                                place + "\n";

    // The refusal must be word for word the same whichever command reads the file. For agrupar the
    // good file comes first, so the damaged one is met after a successful reading.
    for (const char* arguments :
         {"leer cortado.gml", "agrupar --coleccion -o out.gml a.gml cortado.gml",
          "vista --gml -o out.png cortado.gml", "exportar --kml -o out.kml cortado.gml"}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments;
        EXPECT_EQ(r.err, refusal) << arguments;
    }
    const CliRun r = run("comprobar cortado.gml");
    // comprobar treats the damage as a finding and prints it on standard output as a row of fields
    // separated by tabs. The third field is empty, and the place gives the line without the
    // column.
    EXPECT_EQ(r.out, "Error\tcortado.gml\t\tlínea " + line +
                         "\tEl archivo no es XML bien formado: el texto se acaba antes de cerrar "
                         "sus elementos: parece cortado.\n");
}

// A Cadastral Parcels 3.0 collection, in either of the forms 3.0 was published in: comprobar
// refuses it naming convertir, which writes its parcels as 4.0; what it writes passes comprobar
// and the schema, and reads as the 3.0 file did.
TEST_F(CliGml, ConvertirWritesCadastralParcelsThreeAsFour)
{
    const std::string threeHttp =
        linderia::test::readBytes(LINDERIA_SOURCE_DIR "/tests/files/foreign/cp30.gml");
    std::string threeUrn = threeHttp;
    // The second form is derived from the first by exchanging the two namespace names, so both
    // variants hold the same parcels.
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{
                                       linderia::gmlns::kCp3, linderia::gmlns::kCp3Urn},
                                   {linderia::gmlns::kBase32, linderia::gmlns::kBase32Urn}}) {
        // Each search starts again from the front, so the loop ends only because the new name does
        // not contain the old one. Any pair added here has to meet that condition.
        for (std::size_t at; (at = threeUrn.find(from)) != std::string::npos;)
            threeUrn.replace(at, from.size(), to);
    }
    for (const std::string& three : {threeHttp, threeUrn}) {
        // Both rounds use the same file names, so in the second one convertir writes over the
        // nueva.gml of the first.
        write("antigua.gml", three);
        CliRun r = run("comprobar antigua.gml");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("Parcelas Catastrales 3.0"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("«linderia-cli convertir ENTRADA.gml -o SALIDA.gml»"),
                  std::string::npos)
            << r.out;

        r = run("convertir antigua.gml -o nueva.gml");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string converted = read("nueva.gml");
        // The old version must not survive in any spelling, hence a search for both forms of the
        // parcels' namespace and another for the old base types.
        EXPECT_EQ(converted.find("cp/3.0"), std::string::npos) << converted;
        EXPECT_EQ(converted.find("CadastralParcels:3.0"), std::string::npos) << converted;
        EXPECT_EQ(converted.find("base/3.2"), std::string::npos) << converted;
        r = run("comprobar nueva.gml");
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(linderia::test::schemaErrors(file("nueva.gml")), "");
        EXPECT_EQ(run("leer nueva.gml").out, run("leer antigua.gml").out);
    }

    // The nueva.gml left by the last round is already 4.0, so converting it again is refused with
    // 1 instead of producing a copy.
    const CliRun again = run("convertir nueva.gml -o otra.gml");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, "Error. El archivo «nueva.gml» ya usa Parcelas Catastrales 4.0: no hay "
                         "nada que convertir.\n");
    EXPECT_EQ(run("convertir nueva.gml").exitCode, 64);
}

// Other producers' parcels, each moved east by `metres` from the square every such fixture holds.
std::string foreignMovedEast(const std::string& name, int metres)
{
    std::string text =
        linderia::test::readBytes(LINDERIA_SOURCE_DIR "/tests/files/foreign/" + name);
    // The larger value has to move first. With metres = 40, 500040 becomes 500080 and then 500000
    // becomes 500040. In the opposite order the moved 500000 would be found again as 500040, and
    // the square would collapse to zero width.
    for (const int x : {500040, 500000}) {
        const std::string from = std::to_string(x) + ".00 ";
        const std::string to = std::to_string(x + metres) + ".00 ";
        // The search goes on after the text just written. This is what ends the loop when metres
        // is 0, since the replacement then equals what is searched for.
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
    }
    return text;
}

// Files of other producers group with ours: a 3.0 parcel lands in its 4.0 form, a file with its
// own prefixes and one with a boundary and a property unit beside the parcel give their parcels
// alone, and a data set whose reference system only its envelope states gives it to the united
// parcel. What is written passes comprobar and the schema.
TEST_F(CliGml, AgruparTakesOtherProducersParcels)
{
    // The squares are 40 m wide, so moves of 0, 40 and 80 place them side by side, at 500000 to
    // 500040, 500040 to 500080 and 500080 to 500120. They touch without overlapping, which the
    // check on the collection and the union further down depend on.
    write("tres.gml", foreignMovedEast("cp30.gml", 0));
    write("prefijos.gml", foreignMovedEast("prefijos-propios.gml", 40));
    write("limites.gml", foreignMovedEast("limites-y-unidades.gml", 80));
    CliRun r = run("agrupar --coleccion -o coleccion.gml tres.gml prefijos.gml limites.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string collection = read("coleccion.gml");
    EXPECT_EQ(collection.find("cp/3.0"), std::string::npos) << collection;
    EXPECT_EQ(collection.find("CadastralBoundary"), std::string::npos) << collection;
    EXPECT_EQ(collection.find("BasicPropertyUnit"), std::string::npos) << collection;
    for (const char* reference : {"Antigua", "Prefijos", "ParcelaSiete"})
        EXPECT_NE(collection.find(reference), std::string::npos) << reference;
    r = run("comprobar coleccion.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(linderia::test::schemaErrors(file("coleccion.gml")), "");

    r = run("agrupar --unica Union -o unica.gml tres.gml prefijos.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run("comprobar unica.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(linderia::test::schemaErrors(file("unica.gml")), "");
    // Each parcel states 1000, and the united one carries their sum.
    EXPECT_NE(run("leer unica.gml").out.find("\"superficie\": \"2000\""), std::string::npos);

    // One data set serves as both neighbours. Its copy, moved by 40, shares the side at x = 500040
    // with the original, so the two can be united.
    write("holanda-a.gml", foreignMovedEast("conjunto-holandes.gml", 0));
    write("holanda-b.gml", foreignMovedEast("conjunto-holandes.gml", 40));
    r = run("agrupar --unica Polder -o polder.gml holanda-a.gml holanda-b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string polder = read("polder.gml");
    EXPECT_NE(polder.find("srsName=\"urn:ogc:def:crs:EPSG::25831\""), std::string::npos) << polder;
    r = run("comprobar polder.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(linderia::test::schemaErrors(file("polder.gml")), "");
}

}  // namespace
