// "linderia-cli informe" run as a user runs it: the sheet of a file with its neighbours, of the
// coordinate options, to standard output, and the mistakes of usage and of the files.

#include <string>

#include <gtest/gtest.h>

#include "support/CliFolder.h"
#include "support/PdfTools.h"

namespace {

using linderia::test::CliRun;

// SetUp leaves three inputs in the folder for the tests to choose from: a parcel, a map with its
// neighbours and a plain list of coordinates.
class CliInforme : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
        std::string parcel =
            linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/parcela_limpia.gml");
        // Moved onto the municipality's map, where it overlaps a neighbour.
        replace(parcel,
                "435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 435031.05 "
                "4471060.43 435008.62 4471037.18 435012.34 4471005.67",
                "500000 4400000 500020 4400000 500020 4400020 500000 4400020 500000 4400000");
        // The declared area and the reference point follow the new ring: a square of 20 m by 20 m
        // gives 400, with its centre at (500010, 4400010). If either stayed as it was, the parcel
        // would no longer agree with itself.
        replace(parcel, ">2106<", ">400<");
        replace(parcel, "435033.1 4471030.2", "500010 4400010");
        write("parcela.gml", parcel);
        write("municipio.gml",
              linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/municipio.gml"));
        // The second point has three decimals on purpose: 435058.905 must appear on the sheet as
        // 435058.91.
        write("lindes.txt", "435012.35 4471003.20\n435058.905 4470998.75\n435066.42 4471040.18\n"
                            "435031.07 4471062.55\n435008.64 4471037.91\n");
    }

    // Changes the first occurrence only. A text that is not found is a fatal failure, so a change
    // in the sample data shows up here and not as a puzzling sheet. ASSERT_NE returns from the
    // function it is in, which is why this one returns void.
    static void replace(std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
};

TEST_F(CliInforme, SheetsAFileWithItsNeighboursAndTheCheck)
{
    SKIP_WITHOUT_PDF_TOOLS();
    const CliRun r = run("informe --vecinas municipio.gml --tecnico 'Ana Pérez Gil, colegiada nº "
                         "1234' -o hoja.pdf parcela.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Only the beginning is fixed: the number of pages. The outcome of the check that follows it
    // is left open.
    EXPECT_EQ(r.err.rfind("Hoja de 2 páginas; comprobación: ", 0), 0u) << r.err;
    const std::string text = linderia::test::pdfText(file("hoja.pdf"));
    // The calculated area is the 400 of the moved square. "Error." is expected because that square
    // overlaps a neighbour on the map.
    for (const char* line :
         {"Referencia Catastral: 9872023VH5797S", "Técnico: Ana Pérez Gil, colegiada nº 1234",
          "Superficie calculada: 400.0000 m² (redondeada: 400 m²)",
          "En gris, las parcelas vecinas de municipio.gml", "1111111AA1111A", "Escala 1:200",
          "ETRS89 / UTM huso 30N, EPSG:25830", "Error."})
        EXPECT_NE(text.find(line), std::string::npos) << "missing «" << line << "» in\n" << text;
    const std::string check = linderia::test::qpdfCheck(file("hoja.pdf"));
    EXPECT_EQ(check.rfind("exit 0", 0), 0u) << check;
}

TEST_F(CliInforme, SheetsTheCoordinateOptionsAsCrearWouldWriteThem)
{
    SKIP_WITHOUT_PDF_TOOLS();
    // A dash after -o sends the PDF to standard output, so the document arrives in r.out and has
    // to be saved before its text can be extracted.
    const CliRun r =
        run("informe --ref FINCA-7 --local --sup 2674 --huso 29 --coords lindes.txt -o -");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A PDF starts with these characters. The check is fatal because extracting text from anything
    // else would only add confusing failures.
    ASSERT_EQ(r.out.rfind("%PDF-", 0), 0u);
    write("salida.pdf", r.out);
    const std::string text = linderia::test::pdfText(file("salida.pdf"));
    // Zone 29 must reach both the name of the projection and its code, 25829.
    for (const char* line : {"Nueva/Otra Referencia: FINCA-7", "ETRS89 / UTM huso 29N, EPSG:25829",
                             "435058.91", "Superficie declarada: 2674 m²", "1 aviso"})
        EXPECT_NE(text.find(line), std::string::npos) << "missing «" << line << "» in\n" << text;
}

TEST_F(CliInforme, WithoutItsTemplateTheSheetSaysItIsNotChecked)
{
    SKIP_WITHOUT_PDF_TOOLS();
    // A template that cannot be read costs the sheet its check but not its existence: the exit
    // code is 0, whereas agrupar ends with 2 for the same mistake. The reason is given on standard
    // error and on the sheet itself.
    const CliRun r = run(
        "informe --ref FINCA-7 --sup 2674 --coords lindes.txt --plantilla falta.xml -o hoja.pdf");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no se puede comprobar"), std::string::npos) << r.err;
    const std::string text = linderia::test::pdfText(file("hoja.pdf"));
    EXPECT_NE(text.find("No se puede comprobar: "), std::string::npos) << text;
    EXPECT_NE(text.find("falta.xml"), std::string::npos) << text;
}

// A row of the table below. The field said is a fragment that standard error must contain, so the
// wording around it may change.
struct Misuse {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* said;
};

// Joins the files prepared by CliInforme with the parameter, so the commands in the rows can name
// real inputs and fail only for the mistake they describe.
class CliInformeMisuse : public CliInforme, public ::testing::WithParamInterface<Misuse> {};

TEST_P(CliInformeMisuse, EndsWithoutASheet)
{
    const CliRun r = run(GetParam().arguments);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    EXPECT_NE(r.err.find(GetParam().said), std::string::npos) << r.err;
    EXPECT_FALSE(exists("hoja.pdf"));
}

// Mistakes in the options end with 64, and missing or unreadable contents with 2. In the last row
// lindes.txt exists but has two values a line, so it cannot serve as a list of single numbers.
INSTANTIATE_TEST_SUITE_P(
    Informe, CliInformeMisuse,
    ::testing::Values(
        Misuse{"NoOutput", "informe parcela.gml", 64, "falta -o"},
        Misuse{"NothingToSheet", "informe -o hoja.pdf", 64, "indique archivos GML"},
        Misuse{"ReferenceWithFiles", "informe --ref X -o hoja.pdf parcela.gml", 64, "--ref"},
        Misuse{"CoordinatesWithoutArea", "informe --ref X --coords lindes.txt -o hoja.pdf", 64,
               "--sup"},
        Misuse{"MissingFile", "informe -o hoja.pdf falta.gml", 2, "falta.gml"},
        Misuse{"MissingMap", "informe --vecinas falta.gml -o hoja.pdf parcela.gml", 2, "falta.gml"},
        Misuse{"ValueThatIsNotANumber",
               "informe --ref X --sup 1 --x lindes.txt --y lindes.txt -o hoja.pdf", 2, "número"}),
    [](const testing::TestParamInfo<Misuse>& row) { return std::string(row.param.name); });

}  // namespace
