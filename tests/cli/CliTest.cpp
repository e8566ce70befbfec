// linderia-cli run as a user would run it: exit codes, messages on standard error, files written.

#include <string>

#include <gtest/gtest.h>

#include "support/CliFolder.h"

namespace {

using linderia::test::CliRun;

class CliTest : public linderia::test::CliFolder {
protected:
    void SetUp() override
    {
        write("x.txt", "10\n20\n20\n");
        write("y.txt", "10\n10\n20\n");
    }

    // The test's folder holds no template: crear is pointed at the one in data/.
    std::string templateOption() const
    {
        return "--plantilla '" LINDERIA_DATA_DIR "/BASE_PARCELAS.XML'";
    }
};

TEST_F(CliTest, CrearWritesTheFileAndReportsTheClosedRing)
{
    const CliRun r = run("crear --ref 1234567AB1234C --sup 50 --x x.txt --y y.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Se ha cerrado el polígono añadiendo la primera coordenada.\n");
    const std::string gml = read("out.gml");
    EXPECT_NE(gml.find("<gml:posList srsDimension=\"2\"> 10 10 20 10 20 20 10 10</gml:posList>"),
              std::string::npos)
        << gml;
    EXPECT_NE(gml.find("gml:id=\"ES.SDGC.CP.1234567AB1234C\""), std::string::npos);
}

TEST_F(CliTest, CrearLocalReferenceAndZone)
{
    const CliRun r = run("crear --ref FINCA1 --local --sup 50 --huso 28 --x x.txt --y y.txt -o out.gml " +
                      templateOption());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string gml = read("out.gml");
    EXPECT_NE(gml.find("gml:id=\"ES.LOCAL.CP.FINCA1\""), std::string::npos);
    EXPECT_NE(gml.find("EPSG/0/32628"), std::string::npos);
}

TEST_F(CliTest, CheckThatStopsExitsOneAndWritesNothing)
{
    write("y4.txt", "10\n10\n20\n30\n");
    const CliRun r = run("crear --ref R --sup 50 --x x.txt --y y4.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error. Debe haber el mismo número de coordenadas X que Y\n");
    EXPECT_FALSE(exists("out.gml"));
}

TEST_F(CliTest, NumberAndFileErrorsExitTwoAndWriteNothing)
{
    write("bad.txt", "10\n2O\n20\n");
    CliRun r = run("crear --ref R --sup 50 --x bad.txt --y y.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("'2O' is not a valid floating point value"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out.gml"));

    r = run("crear --ref R --sup 50 --x x.txt --y y.txt -o out.gml --plantilla missing.xml");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("missing.xml"), std::string::npos) << r.err;

    r = run("crear --ref R --sup 50 --x nowhere.txt --y y.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("nowhere.txt"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("out.gml"));
}

TEST_F(CliTest, WrongUsageExitsSixtyFour)
{
    for (const char* arguments : {"", "frobnicate", "crear --sup 5 --x x.txt --y y.txt -o o.gml",
                                  "crear --ref R --sup 5 --x x.txt -o o.gml",
                                  "area --coords a.txt --x x.txt --y y.txt", "area --bogus"}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 64) << "arguments: " << arguments;
        EXPECT_FALSE(r.err.empty()) << "arguments: " << arguments;
    }
}

TEST_F(CliTest, AreaUsesTheLocaleDecimalSeparator)
{
    write("sx.txt", "0\n1\n1\n");
    write("sy.txt", "0\n0\n1,5\n");
    CliRun r = run("area --x sx.txt --y sy.txt", "C");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0.75\n");
    r = run("area --x sx.txt --y sy.txt", "es_ES.UTF-8");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0,75\n");
}

TEST_F(CliTest, AreaOfASmallParcelFarFromTheOrigin)
{
    write("c.txt", "724282.20 4593866.44\n724281.65 4593863.65\n724282.55 4593861.41\n"
                   "724289.78 4593863.95\n");
    const CliRun r = run("area --coords c.txt", "C");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "20.4994\n");
}

TEST_F(CliTest, AreaCheckStops)
{
    write("two.txt", "1\n2\n");
    const CliRun r = run("area --x two.txt --y y.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error. Debe haber al menos tres coordenadas X e Y.\n");
    EXPECT_TRUE(r.out.empty());
}

TEST_F(CliTest, HelpAndVersion)
{
    CliRun r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("crear"), std::string::npos);
    r = run("--version");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("linderia-cli ", 0), 0u) << r.out;
}

}  // namespace
