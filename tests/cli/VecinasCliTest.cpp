// "linderia-cli comprobar --vecinas" run as a user runs it: the neighbours' findings in lines and
// in JSON, and the mistakes of usage and of the map's file.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include <gtest/gtest.h>

#include "support/CliFolder.h"

namespace {

using linderia::test::CliRun;

// Checks one square parcel against a small map of neighbours and pins down the findings that the
// comparison adds. The fixture reshapes the clean parcel to round numbers, so that areas and
// places can be worked out by hand, and writes it beside the map and a collection without parcels.
// The tests then run the command with the map, with a narrower tolerance, without the map, and
// with arguments or maps it must refuse.
class VecinasCliTest : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
        std::string parcel =
            linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/parcela_limpia.gml");
        // The ring becomes a square of 20 m by 20 m, so the declared area must become 400 and the
        // point must move to its centre, (500010 4400010). The three edits belong together: the
        // parcel has to be free of findings when checked alone.
        replace(
            parcel,
            "435012.34 4471005.67 435052.10 4471003.21 435058.77 4471041.90 435031.05 4471060.43 "
            "435008.62 4471037.18 435012.34 4471005.67",
            "500000 4400000 500020 4400000 500020 4400020 500000 4400020 500000 4400000");
        replace(parcel, ">2106<", ">400<");
        replace(parcel, "435033.1 4471030.2", "500010 4400010");
        write("parcela.gml", parcel);
        write("municipio.gml",
              linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/municipio.gml"));
        write("vacio.gml", "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\"/>\n");
    }

    static void replace(std::string& text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        // Returns from this helper only, but a fatal failure during SetUp also keeps GoogleTest
        // from running the test body.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
};

TEST_F(VecinasCliTest, LinesNameTheNeighbourTheAreaAndWhere)
{
    const CliRun r = run("comprobar --vecinas municipio.gml parcela.gml");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // The numbers fit a strip 0.5 m wide along the west side: 0.5 × 20 = 10 m², with its middle at
    // x = 500000.25.
    EXPECT_NE(r.out.find("Error\tparcela.gml\tES.SDGC.CP.9872023VH5797S\tlínea 6 (500000.25 "
                         "4400010)\tSe solapa con la "
                         "parcela vecina 3333333AA3333A del mapa municipio.gml en 10.00 m².\n"),
              std::string::npos)
        << r.out;
    // Likewise a gap 0.3 m wide north of the parcel: 0.3 × 20 = 6 m², with its middle 0.15 m above
    // y = 4400020.
    EXPECT_NE(
        r.out.find(
            " (500010 4400020.15)\tEntre esta parcela y sus vecinas queda una franja de 6.00 m²"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "1 error, 2 avisos\n");
}

TEST_F(VecinasCliTest, JsonGivesAreaAndDistanceToTheCentimetre)
{
    // A tolerance of 0.2, written with a decimal comma, is narrower than the 0.3 m gap, so that
    // warning goes and one of the two remains.
    const CliRun r = run("comprobar --json --vecinas municipio.gml --tolerancia 0,2 parcela.gml");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(report["resumen"].toString(), "1 error, 1 aviso");
    const QJsonArray findings = report["hallazgos"].toArray();
    ASSERT_EQ(findings.size(), 2) << r.out;
    const QJsonObject redrawn = findings[0].toObject();
    EXPECT_EQ(redrawn["gravedad"].toString(), "Aviso");
    EXPECT_EQ(redrawn["area"].toDouble(), 400.0);
    EXPECT_EQ(redrawn["distancia"].toDouble(), 1.0);
    EXPECT_FALSE(redrawn.contains("x")) << r.out;
    const QJsonObject overlap = findings[1].toObject();
    EXPECT_EQ(overlap["area"].toDouble(), 10.0);
    EXPECT_FALSE(overlap.contains("distancia"));
    EXPECT_EQ(overlap["x"].toDouble(), 500000.25);
    // The parcel's cp:CadastralParcel starts on line 6 of the file.
    EXPECT_EQ(overlap["linea"].toInt(), 6);
}

TEST_F(VecinasCliTest, WithoutTheOptionTheParcelIsCheckedAlone)
{
    const CliRun r = run("comprobar parcela.gml");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

// One refused command line: name becomes part of the test's name, so it must be unique and hold no
// blanks, and message is a fragment to find in standard error.
struct Misuse {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* message;
};

class VecinasMisuseTest : public VecinasCliTest, public testing::WithParamInterface<Misuse> {};

TEST_P(VecinasMisuseTest, StopsWithTheReason)
{
    const CliRun r = run(GetParam().arguments);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.out << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // The run must stop before it prints any finding, even though parcela.gml itself is valid.
    EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    VecinasCliTest, VecinasMisuseTest,
    testing::Values(
        Misuse{"MissingMap", "comprobar --vecinas falta.gml parcela.gml", 2, "falta.gml"},
        Misuse{"MapNotAMap", "comprobar --vecinas vacio.gml parcela.gml", 2,
               "no contiene ninguna parcela catastral"},
        Misuse{"ToleranceWithoutMap", "comprobar --tolerancia 0.3 parcela.gml", 64, "--vecinas"},
        Misuse{"ToleranceNotANumber",
               "comprobar --vecinas municipio.gml --tolerancia medio parcela.gml", 64,
               "--tolerancia"},
        Misuse{"ToleranceZero", "comprobar --vecinas municipio.gml --tolerancia 0 parcela.gml", 64,
               "--tolerancia"}),
    [](const testing::TestParamInfo<Misuse>& param) { return std::string(param.param.name); });

}  // namespace
