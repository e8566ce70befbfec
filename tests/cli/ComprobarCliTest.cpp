// "linderia-cli comprobar" run as a user runs it: the lines printed, the JSON, the exit codes.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/CliFolder.h"

namespace {

using linderia::test::CliRun;

// Feeds comprobar variants of one clean parcel, each broken in a single way, and checks how the
// finding comes out. SetUp loads that parcel and puts it in the test's folder as limpia.gml; a
// test then writes its altered copy beside it and runs the command on one or both. Without --json
// the findings go to standard output as tab-separated lines and the count to standard error; with
// it the report is parsed from standard output. The exit code is 0 for nothing or only warnings, 1
// for errors in the content, 2 for a file that can't be read and 64 for wrong usage.
class ComprobarCliTest : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
        clean = linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/parcela_limpia.gml");
        write("limpia.gml", clean);
    }

    // The clean parcel with one text replaced.
    std::string cleanWith(const std::string& from, const std::string& to) const
    {
        // Only the first occurrence is replaced. A text that is not found fails the test but still
        // returns the parcel unchanged, as ASSERT can't be used in a function that returns a
        // value.
        std::string text = clean;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    // Set before each test and left as it is; tests alter copies.
    std::string clean;
};

TEST_F(ComprobarCliTest, CleanFileExitsZeroAndPrintsNothing)
{
    const CliRun r = run("comprobar limpia.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Sin problemas\n");
}

TEST_F(ComprobarCliTest, WarningsAloneExitZero)
{
    // A third decimal in the second vertex is worth a warning, not an error.
    write("decimales.gml", cleanWith("435052.10", "435052.104"));
    const CliRun r = run("comprobar decimales.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // rfind from position 0 tests how the output starts, so the wording of the message after the
    // last tab is left open.
    EXPECT_EQ(
        r.out.rfind(
            "Aviso\tdecimales.gml\tES.SDGC.CP.9872023VH5797S\tvértice 2 (435052.104 4471003.21)\t",
            0),
        0u)
        << r.out;
    EXPECT_EQ(r.err, "1 aviso\n");
}

TEST_F(ComprobarCliTest, ErrorIsOneTabSeparatedLineAndExitsOne)
{
    // A bow tie: the side from (0, 0) to (10, 10) and the one from (10, 0) to (0, 10) cross at (5,
    // 5), hence the point 435005 4471005 below. The whole output is compared, so the declared area
    // of 2106, which no longer fits this ring, must not add a second line.
    write("cruce.gml",
          cleanWith("435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 435031.05 "
                    "4471060.43 435008.62 4471037.18 435012.34 4471005.67",
                    "435000 4471000 435010 4471010 435010 4471000 435000 4471010 435000 4471000"));
    const CliRun r = run("comprobar cruce.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(r.out, "Error\tcruce.gml\tES.SDGC.CP.9872023VH5797S\t(435005 4471005)\tEl anillo "
                     "exterior se corta a sí "
                     "mismo.\n");
    EXPECT_EQ(r.err, "1 error\n");
}

TEST_F(ComprobarCliTest, UnreadableFileExitsTwoAndTheOthersAreStillChecked)
{
    // The ring encloses about 2106.31 m², so declaring 2150 is an error of its own. falta.gml is
    // never written; its exit code 2 wins over the 1 that mala.gml alone would give.
    write("mala.gml", cleanWith(">2106</cp:areaValue>", ">2150</cp:areaValue>"));
    const CliRun r = run("comprobar falta.gml mala.gml");
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    // The parcel and place columns stay empty but keep their tabs.
    EXPECT_EQ(r.out.rfind("Error\tfalta.gml\t\t\tNo se puede leer el archivo «falta.gml»: el "
                          "archivo o la carpeta no "
                          "existe.\nError\tmala.gml\t",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(r.err, "2 errores\n");
}

TEST_F(ComprobarCliTest, FileThatIsNotXmlIsAnErrorNotAFailure)
{
    // Half the text leaves elements unclosed. The file can be read, so this counts as an error in
    // its content, with code 1 rather than 2.
    write("rota.gml", clean.substr(0, clean.size() / 2));
    const CliRun r = run("comprobar rota.gml limpia.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("Error\trota.gml\t\tlínea ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\tEl archivo no es XML bien formado: "), std::string::npos) << r.out;
}

// The report is laid out byte for byte as Qt's indented JSON lays out the same content: members
// sorted by name, four spaces a level, an empty list as "[" and "]" on their own lines, whole
// numbers without a fraction. Scripts that compare reports as text rely on it.
void expectIndentedLayout(const std::string& out)
{
    // Parsing and writing again gives Qt's own layout of the same content, final newline included,
    // so any difference in order, spacing or number format shows up.
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(out));
    EXPECT_EQ(out, json.toJson(QJsonDocument::Indented).toStdString());
}

TEST_F(ComprobarCliTest, JsonOfACleanFileIsTheSummaryAndAnEmptyList)
{
    const CliRun r = run("comprobar --json limpia.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out))["hallazgos"].toArray().size(), 0)
        << r.out;
    expectIndentedLayout(r.out);
}

TEST_F(ComprobarCliTest, JsonCarriesEveryFieldAndTheSummary)
{
    // With a decimal comma the second vertex's X is no longer a number.
    write("otra.gml", cleanWith("435052.10", "435052,10"));
    const CliRun r = run("comprobar --json otra.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;
    EXPECT_EQ(json["resumen"].toString(), "1 error");
    const QJsonArray findings = json["hallazgos"].toArray();
    // Stops the test here, as the checks below all read the first finding.
    ASSERT_EQ(findings.size(), 1) << r.out;
    const QJsonObject finding = findings[0].toObject();
    EXPECT_EQ(finding["gravedad"].toString(), "Error");
    EXPECT_EQ(finding["archivo"].toString(), "otra.gml");
    EXPECT_EQ(finding["parcela"].toString(), "ES.SDGC.CP.9872023VH5797S");
    EXPECT_EQ(finding["vertice"].toInt(), 2);
    EXPECT_FALSE(finding.contains("x")) << "a value that is not a number has no position";
    EXPECT_TRUE(finding["mensaje"].toString().contains("«435052,10»")) << r.out;
    expectIndentedLayout(r.out);
}

TEST_F(ComprobarCliTest, SchemaViolationNamesItsLineInJson)
{
    // Found by the schema the program finds beside itself, as it finds its templates.
    write("fecha.gml",
          cleanWith("<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>",
                    "<cp:beginLifespanVersion>2024-05-01</cp:beginLifespanVersion>"));
    const CliRun r = run("comprobar --json fecha.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const QJsonArray findings =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out))["hallazgos"].toArray();
    ASSERT_EQ(findings.size(), 1) << r.out;
    // The replacement holds no line break, so the element stays on the line it has in the clean
    // file. A date without a time breaks the schema.
    EXPECT_EQ(findings[0].toObject()["linea"].toInt(), 8) << r.out;
    EXPECT_TRUE(findings[0].toObject()["mensaje"].toString().contains("AAAA-MM-DDThh:mm:ss"))
        << r.out;
}

TEST_F(ComprobarCliTest, OverlapCarriesItsAreaInJson)
{
    // The clean parcel and a copy of it moved 10 m east under another reference overlap.
    std::string moved = clean;
    // The first pair spells out its type so that the list's element type can be deduced. The last
    // coordinate text ends with the closing vertex, which must move with the first one or the ring
    // would open.
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"9872023VH5797S", "1111111AA1111A"},
          {"435012.34 4471005.67 435052.10", "435022.34 4471005.67 435062.10"},
          {"435058.77 4471041.90 435031.05 4471060.43 435008.62 4471037.18 435012.34",
           "435068.77 4471041.90 435041.05 4471060.43 435018.62 4471037.18 435022.34"}}) {
        // Replaces every occurrence, unlike cleanWith, and resumes after the inserted text so that
        // it is not searched again.
        for (std::size_t at = moved.find(from); at != std::string::npos;
             at = moved.find(from, at + to.size()))
            moved.replace(at, from.size(), to);
    }
    write("movida.gml", moved);
    const CliRun r = run("comprobar --json limpia.gml movida.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const QJsonArray findings =
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out))["hallazgos"].toArray();
    // One finding for the two parcels, not one for each. The shift keeps the copy's area, so its
    // declared value still fits.
    ASSERT_EQ(findings.size(), 1) << r.out;
    const QJsonObject overlap = findings[0].toObject();
    EXPECT_TRUE(overlap["mensaje"].toString().startsWith("Se solapa con la parcela")) << r.out;
    // Two decimals, as the message gives it.
    const double area = overlap["area"].toDouble();
    // Rounding again must change nothing: 12.34 passes, while 12.345 would not.
    EXPECT_EQ(std::round(area * 100) / 100, area) << r.out;
    EXPECT_TRUE(overlap["mensaje"].toString().contains(QString::number(area, 'f', 2))) << r.out;
    expectIndentedLayout(r.out);
    EXPECT_FALSE(overlap.contains("distancia")) << r.out;
}

TEST_F(ComprobarCliTest, WithoutFilesIsAUsageError)
{
    const CliRun r = run("comprobar");
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.err.find("Uso: linderia-cli comprobar"), std::string::npos) << r.err;
}

}  // namespace
