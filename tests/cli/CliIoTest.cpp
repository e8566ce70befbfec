// linderia-cli dxf and guardar run as a user would run them: exit codes, messages on standard
// error, the JSON printed and the file written.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/DxfFixture.h"
#include "support/CliFolder.h"

namespace linderia {
namespace {

using test::CliRun;
using test::DxfBuilder;
using namespace std::string_literals;

class CliIo : public test::CliFolder {
protected:
    // Builds the text of a DXF file with one hatch whose boundary has the given vertices. The
    // coordinates are passed as text so that tests can choose their exact digits or put in values
    // that are not numbers. Lines end in CR LF.
    std::string drawing(const std::vector<test::DxfPoint>& vertices)
    {
        DxfBuilder builder;
        builder.header().beginEntities().polylineHatch(vertices).endSection().endFile();
        std::string text;
        for (const std::string& line : builder.lines)
            text += line + "\r\n";
        return text;
    }
};

TEST_F(CliIo, DxfPrintsTheHatchCoordinatesAsJson)
{
    // The values test the rounding to four decimals. 450100.123467 goes up to .1235, and
    // 4480100.000012 keeps its zeros as 4480100.0000. 4480100.999951 carries over to the next
    // whole number, which is printed without decimals as 4480101.
    write("parcela.dxf", drawing({{"450100.123467", "4480100.000012"},
                                  {"450200.500000", "4480100.999951"},
                                  {"450200.987664", "4480200.123456"}}));
    const CliRun r = run("dxf parcela.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "{\"x\": [\"450100.1235\", \"450200.5000\", \"450200.9877\"], "
                     "\"y\": [\"4480100.0000\", \"4480101\", \"4480200.1235\"]}\n");
    EXPECT_EQ(r.err, "");
}

// Values that are no numbers (a quote, a NUL, letters) never reach the lists: the hatch is
// refused as damaged and nothing is printed.
TEST_F(CliIo, DxfRefusesAHatchWhoseValuesAreNoNumbers)
{
    // The s suffix keeps the NUL inside the string, which a plain literal would cut short there.
    // The literal is split after \0 because the digits 23 would otherwise be taken as part of the
    // octal escape.
    write("raro.dxf", drawing({{"4501\"23\\5", "44801\0"
                                               "23.5"s},
                               {"ñ450123.5", "x"}}));
    const CliRun r = run("dxf raro.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("incompleto o dañado"), std::string::npos) << r.err;
}

// The JSON of a large hatch goes out in pieces; none may be lost, doubled or reordered where
// one piece ends and the next begins.
TEST_F(CliIo, DxfPrintsEveryVertexOfAHatchLongerThanOneOutputPiece)
{
    std::vector<test::DxfPoint> vertices;
    std::string xs;
    std::string ys;
    for (int i = 0; i < 20000; ++i) {
        // The digits are chosen so that the expected text needs no arithmetic: .123446 rounds
        // down, so dropping the last two digits is enough, while .987660 rounds up to .9877 and is
        // written out below.
        const std::string x = std::to_string(450000 + i) + ".123446";
        const std::string y = std::to_string(4480000 + i) + ".987660";
        vertices.push_back({x, y});
        xs += (i ? ", \"" : "\"") + x.substr(0, x.size() - 2) + "\"";
        ys += (i ? ", \"" : "\"") + std::to_string(4480000 + i) + ".9877\"";
    }
    write("grande.dxf", drawing(vertices));
    const CliRun r = run("dxf grande.dxf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Makes sure the output really is long, above 131072 bytes, since a short one would not put
    // the joins between pieces to the test.
    ASSERT_GT(r.out.size(), std::size_t{1} << 17);
    EXPECT_EQ(r.out, "{\"x\": [" + xs + "], \"y\": [" + ys + "]}\n");
}

TEST_F(CliIo, DxfWithoutHatchSaysSoAndStops)
{
    // A well-formed drawing with an empty ENTITIES section. Finding no hatch ends with 1 and
    // prints nothing, not even empty lists.
    write("vacio.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    const CliRun r = run("dxf vacio.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "No se ha encontrado ningún sombreado (HATCH) en el archivo DXF.\n");
}

TEST_F(CliIo, DxfThatCannotBeOpenedStopsWithTheMessage)
{
    // A missing file gives 1 here, whereas guardar and area answer 2 when they cannot read an
    // input.
    const CliRun r = run("dxf falta.dxf");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Error al cargar el fichero. Fichero abierto por otro programa o fichero "
                     "erróneo. Pruebe a cerrar Autocad e intentelo de nuevo.\n");
}

TEST_F(CliIo, DxfWrongUsage)
{
    EXPECT_EQ(run("dxf").exitCode, 64);
    EXPECT_EQ(run("dxf a.dxf b.dxf").exitCode, 64);
}

TEST_F(CliIo, GuardarWritesTheFileAndReportsTheCommas)
{
    // Each file has one decimal comma, in different rows, yet the notice appears once. The points
    // are written one to a line, X and Y separated by a blank, with CR LF at the end.
    write("x.txt", "450000,5\n450010\n");
    write("y.txt", "4480000\n4480010,25\n");
    const CliRun r = run("guardar --x x.txt --y y.txt -o coords.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Se han sustituido las comas por puntos. (Formato de coordenada correcto)\n");
    EXPECT_EQ(read("coords.txt"), "450000.5 4480000\r\n450010 4480010.25\r\n");

    // Reading the saved file and saving it again must give the same bytes, so the format written
    // is also one that --coords accepts.
    const CliRun again = run("guardar --coords coords.txt -o copia.txt");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(read("copia.txt"), read("coords.txt"));
}

TEST_F(CliIo, GuardarStopsOnUnequalCountsWithoutTouchingTheFile)
{
    write("x.txt", "1\n2\n3\n");
    write("y.txt", "4\n5\n");
    const CliRun r = run("guardar --x x.txt --y y.txt -o coords.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error. Debe haber el mismo número de coordenadas en X que en Y.\n");
    // The counts are compared before the output is opened, so a refusal leaves no file behind.
    EXPECT_FALSE(exists("coords.txt"));
}

TEST_F(CliIo, GuardarFileErrorsAndWrongUsage)
{
    write("c.txt", "1 2\n");
    // A folder in the place of the output is a file error, 2, while leaving out -o or the
    // coordinates, or mixing --coords with --x, is wrong usage, 64.
    std::filesystem::create_directory(file("carpeta"));
    const CliRun intoFolder = run("guardar --coords c.txt -o carpeta");
    EXPECT_EQ(intoFolder.exitCode, 2);
    EXPECT_NE(intoFolder.err.find("«carpeta»: es una carpeta"), std::string::npos)
        << intoFolder.err;
    EXPECT_EQ(run("guardar --coords falta.txt -o out.txt").exitCode, 2);
    EXPECT_EQ(run("guardar --coords c.txt").exitCode, 64);
    EXPECT_EQ(run("guardar -o out.txt").exitCode, 64);
    EXPECT_EQ(run("guardar --coords c.txt --x c.txt -o out.txt").exitCode, 64);
}

TEST_F(CliIo, CoordsReadsTablesPointListsAndStandardInput)
{
    // The table has a heading, semicolons between columns and decimal commas. Its three points
    // form an open triangle with sides of 10.5 and 10, whose area is 10.5 * 10 / 2 = 52.5.
    write("tabla.csv", "X;Y\n0;0\n10,5;0\n10,5;10\n");
    CliRun r = run("area --coords tabla.csv");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "52.5\n");

    write("estacion.txt", "1 0 0 101.9 LINDE\n2 10 0 101.2 LINDE\n3 10 10 100.7 LINDE\n");
    // Columns count from 1, so 2,3 skips the point number and takes (0, 0), (10, 0) and (10, 10),
    // with an area of 50. The dash makes --coords read standard input.
    r = run("area --coords - --columnas 2,3 < estacion.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "50\n");

    r = run("area --coords estacion.txt");
    EXPECT_EQ(r.exitCode, 2);
    // The tool's own advice follows what the reader says is wrong.
    EXPECT_EQ(r.err, "Línea 1 del archivo «estacion.txt»: tiene 5 valores: indique con --columnas "
                     "cuáles son X e Y (por ejemplo --columnas 2,3).\n");

    // The option needs two columns, and it belongs to --coords: with separate files for X and Y it
    // is refused.
    EXPECT_EQ(run("area --coords estacion.txt --columnas 2").exitCode, 64);
    EXPECT_EQ(run("area --x estacion.txt --y estacion.txt --columnas 2,3").exitCode, 64);
}

}  // namespace
}  // namespace linderia
