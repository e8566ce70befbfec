// linderia-cli run as a user would run it: exit codes, messages on standard error, files written.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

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
    const CliRun r = run("crear --ref 1234567AB1234C --sup 50 --x x.txt --y y.txt -o out.gml " +
                         templateOption());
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
    const CliRun r =
        run("crear --ref FINCA1 --local --sup 50 --huso 28 --x x.txt --y y.txt -o out.gml " +
            templateOption());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string gml = read("out.gml");
    EXPECT_NE(gml.find("gml:id=\"ES.LOCAL.CP.FINCA1\""), std::string::npos);
    EXPECT_NE(gml.find("EPSG/0/32628"), std::string::npos);
}

TEST_F(CliTest, CheckThatStopsExitsOneAndWritesNothing)
{
    write("y4.txt", "10\n10\n20\n30\n");
    const CliRun r =
        run("crear --ref R --sup 50 --x x.txt --y y4.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Error. Debe haber el mismo número de coordenadas X que Y\n");
    EXPECT_FALSE(exists("out.gml"));
}

TEST_F(CliTest, NumberAndFileErrorsExitTwoAndWriteNothing)
{
    write("bad.txt", "10\n2O\n20\n");
    CliRun r = run("crear --ref R --sup 50 --x bad.txt --y y.txt -o out.gml " + templateOption());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("«2O» no es un número válido."), std::string::npos) << r.err;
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

// Every failure speaks Spanish whatever the session's language, the option parser's included,
// and quotes what the user gave as given.
TEST_F(CliTest, FailuresAreInSpanish)
{
    write("bad.txt", "10\n44009l.12\n20\n");
    write("roto.gml", "<gml:FeatureCollection>\n");
    struct Case {
        const char* arguments;
        const char* locale;
        int exitCode;
        const char* words;  // a part of the message
    };
    const Case cases[] = {
        {"area --bogus", "C", 64, "Opción desconocida «bogus»"},
        {"area --bogus", "en_US.UTF-8", 64, "Opción desconocida «bogus»"},
        {"crear --ref", "C", 64, "--ref"},
        {"leer", "C", 64, "indique un solo archivo GML"},
        {"dxf", "C", 64, "indique un solo archivo DXF"},
        {"comprobar", "C", 64, "indique al menos un archivo GML"},
        {"crear --sup 5 --x x.txt --y y.txt -o o.gml", "C", 64, "faltan --ref, --sup o -o"},
        {"area --coords a.txt --x x.txt --y y.txt", "C", 64, "indique --coords FILE"},
        {"area --x x.txt", "C", 64, "--x y --y van juntas"},
        {"area --coords a.txt sobra", "C", 64, "argumento inesperado «sobra»"},
        {"agrupar -o out.gml a.gml b.gml", "C", 64, "indique --unica NOMBRE o bien --coleccion"},
        {"area --x bad.txt --y y.txt", "es_ES.UTF-8", 2, "«44009l.12» no es un número válido."},
        {"leer nada.gml", "C", 2, "el archivo o la carpeta no existe"},
        {"leer roto.gml", "C", 2, "no es un XML válido"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments, c.locale);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.arguments << ": " << r.err;
        for (const char* english : {"Unknown", "Missing", "option", " is ", "give ", "required",
                                    "No such", "not a valid", "Floating", "expected"})
            EXPECT_EQ(r.err.find(english), std::string::npos) << c.arguments << ": " << r.err;
    }
}

constexpr const char* kCommandNames[] = {"crear", "area", "leer",     "agrupar",  "comprobar",
                                         "vista", "dxf",  "importar", "exportar", "guardar"};

// Each command's help opens with its own usage lines, named as the user types them, never with
// the program's full path, and every word of it is Spanish.
TEST_F(CliTest, EveryCommandsHelpIsItsOwnAndSpanish)
{
    for (const std::string command : kCommandNames) {
        SCOPED_TRACE(command);
        const CliRun r = run(command + " --help", "en_US.UTF-8");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind("Uso: linderia-cli " + command + " ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("  -h, --help "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Muestra esta ayuda."), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\nOpciones:\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')).find('/'), std::string::npos) << r.out;
        for (const char* foreign : {"Displays", "Usage", "Options:", "Arguments:", "--help-all"})
            EXPECT_EQ(r.out.find(foreign), std::string::npos) << foreign << " in:\n" << r.out;
    }
    const CliRun r = run("--help");
    EXPECT_NE(r.out.find("  --help     Muestra esta ayuda.\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  --version  Muestra la versión del programa.\n"), std::string::npos)
        << r.out;
}

// A usage error names the tool and the command before its reason, then gives the command's
// usage; the option parser's own reasons are Spanish in any session.
TEST_F(CliTest, UsageErrorsNameTheCommand)
{
    struct Case {
        std::string command;
        const char* options;
        const char* reason;
    };
    const Case cases[] = {
        {"crear", "--bogus", "Opción desconocida «bogus»."},
        {"area", "--x", "Falta el valor tras «--x»."},
        {"crear", "--local=1 --ref R --sup 5 --x x.txt --y y.txt -o o.gml",
         "Valor inesperado tras «--local»."},
        {"leer", "", "indique un solo archivo GML"},
        {"crear", "--ref R --sup ' ' --x x.txt --y y.txt -o o.gml",
         "--sup toma la superficie en metros cuadrados (linderia-cli area la calcula)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " " + c.options);
        const CliRun r = run(c.command + " " + c.options, "en_US.UTF-8");
        EXPECT_EQ(r.exitCode, 64);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "linderia-cli " + c.command + ": " + c.reason);
        EXPECT_NE(r.err.find("\nUso: linderia-cli " + c.command + " "), std::string::npos) << r.err;
        EXPECT_FALSE(exists("o.gml"));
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

// The commands that need Qt Gui or GDAL come from two modules the tool loads when one of them
// runs, each command only the module it needs. These run a copy of the tool in a folder of its
// own, beside which a test puts the modules it chooses, in the place the tool looks for them.
class CliModulesTest : public CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        std::filesystem::create_directory(file("suelta"));
        std::filesystem::copy_file(LINDERIA_CLI, file("suelta/linderia-cli"));
        write("vacio.dxf", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    }

    // Puts `module` beside the copy under the name `name`, where the built tool finds its own.
    void besideCopy(const std::string& module, const std::string& name) const
    {
        const std::filesystem::path builtFolder =
            std::filesystem::path(LINDERIA_CLI_GUI_MODULE).parent_path();
        const std::filesystem::path folder =
            std::filesystem::path(file("suelta")) /
            std::filesystem::relative(builtFolder,
                                      std::filesystem::path(LINDERIA_CLI).parent_path());
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(module, folder / name);
    }

    CliRun runCopy(const std::string& arguments) const
    {
        const std::string command = "cd '" + file("") + "' && suelta/linderia-cli " + arguments +
                                    " > stdout.txt 2> stderr.txt";
        const int status = std::system(command.c_str());
        return CliRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("stdout.txt"),
                      read("stderr.txt")};
    }

    static void expectMissing(const CliRun& r, const char* module)
    {
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("No se puede cargar el módulo"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(module), std::string::npos) << r.err;
    }
};

// Without its modules the tool still runs every other command, and those that need one say
// which file they miss instead of crashing.
TEST_F(CliModulesTest, WithoutThemOnlyTheCommandsThatNeedOneFail)
{
    const CliRun dxf = runCopy("dxf vacio.dxf");
    EXPECT_EQ(dxf.exitCode, 1);
    EXPECT_EQ(dxf.err, "No se ha encontrado ningún sombreado (HATCH) en el archivo DXF.\n");
    const struct {
        const char* arguments;
        const char* module;
    } cases[] = {
        {"importar vacio.dxf", "linderia-cli-gdal.so"},
        {"exportar --geojson --x x.txt --y y.txt -o m.geojson", "linderia-cli-gdal.so"},
        {"area --desde vacio.dxf", "linderia-cli-gdal.so"},
        {"vista --x x.txt --y y.txt -o v.png", "linderia-cli-gui.so"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        expectMissing(runCopy(c.arguments), c.module);
    }
}

// vista draws with the Qt Gui module alone; only --desde needs the GDAL one as well. And the
// GDAL commands run without the Qt Gui module.
TEST_F(CliModulesTest, EachCommandLoadsOnlyWhatItNeeds)
{
    besideCopy(LINDERIA_CLI_GUI_MODULE, "linderia-cli-gui.so");
    const CliRun drawn = runCopy("vista --x x.txt --y y.txt -o v.png");
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_TRUE(exists("v.png"));
    expectMissing(runCopy("vista --desde vacio.dxf -o w.png"), "linderia-cli-gdal.so");
    EXPECT_FALSE(exists("w.png"));
    expectMissing(runCopy("importar vacio.dxf"), "linderia-cli-gdal.so");

    std::filesystem::remove_all(file("lib"));
    besideCopy(LINDERIA_CLI_GDAL_MODULE, "linderia-cli-gdal.so");
    const CliRun exported = runCopy("exportar --geojson --x x.txt --y y.txt -o m.geojson");
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(exists("m.geojson"));
    expectMissing(runCopy("vista --x x.txt --y y.txt -o v2.png"), "linderia-cli-gui.so");
}

// A module left from another build (an earlier installation, a copy from elsewhere) is refused
// before any of it runs, whichever module it stands in for.
TEST_F(CliModulesTest, AModuleOfAnotherVersionIsRefused)
{
    besideCopy(LINDERIA_CLI_STALE_MODULE, "linderia-cli-gui.so");
    besideCopy(LINDERIA_CLI_STALE_MODULE, "linderia-cli-gdal.so");
    for (const char* arguments :
         {"vista --x x.txt --y y.txt -o v.png", "importar vacio.dxf", "area --desde vacio.dxf"}) {
        SCOPED_TRACE(arguments);
        const CliRun r = runCopy(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("no es de esta versión de linderia-cli"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(exists("v.png"));
}

}  // namespace
