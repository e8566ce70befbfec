// linderia-cli vista run as a user would run it: the picture written, the messages on standard
// error, the exit codes, and no picture on error.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QImage>

#include "preview/GmlFixtures.h"
#include "preview/PreviewMessages.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CliRun {
    int exitCode = -1;
    std::string err;
};

class CliVista : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("linderia-vista-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        write("x.txt", "0\n100\n100\n0\n");
        write("y.txt", "0\n0\n100\n100\n");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    CliRun run(const std::string& arguments)
    {
        const std::string command = "cd '" + dir.string() + "' && LC_ALL=C '" LINDERIA_CLI "' " +
                                    arguments + " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "err.txt")};
    }

    QImage picture(const std::string& name) const
    {
        return QImage(QString::fromStdString((dir / name).string()))
            .convertToFormat(QImage::Format_RGB32);
    }

    fs::path dir;
};

TEST_F(CliVista, DrawsTheParcelAndReportsTheClosedRing)
{
    const CliRun r = run("vista --x x.txt --y y.txt -o plain.png");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Se ha cerrado el polígono añadiendo la primera coordenada.\n");
    const QImage plain = picture("plain.png");
    ASSERT_EQ(plain.size(), QSize(390, 390));
    EXPECT_EQ(plain.pixel(195, 370), qRgb(0, 0, 0));
    EXPECT_EQ(plain.pixel(20, 195), qRgb(0, 0, 0)) << "the closing side is drawn";
    EXPECT_EQ(plain.pixel(195, 195), qRgb(255, 255, 255));

    ASSERT_EQ(run("vista --x x.txt --y y.txt --ref 9872023VH5797S --sup 1234 --referencia "
                  "--superficie -o labelled.png")
                  .exitCode,
              0);
    const QImage labelled = picture("labelled.png");
    EXPECT_NE(labelled.copy(150, 185, 90, 12), plain.copy(150, 185, 90, 12));
    EXPECT_NE(labelled.copy(170, 205, 50, 12), plain.copy(170, 205, 50, 12));
}

TEST_F(CliVista, DrawsTheListedFilesInTheirColours)
{
    using linderia::test::gmlOf;
    write("a.gml", gmlOf({{"A", "1", {"0 0 100 0 100 100 0 100 0 0"}}}));
    write("b.gml", gmlOf({{"B", "1", {"200 0 300 0 300 100 200 100 200 0"}}}));
    const CliRun r = run("vista --gml --puntos --referencia --superficie -o multi.png a.gml b.gml");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const QImage image = picture("multi.png");
    EXPECT_EQ(image.pixel(20, 200), qRgb(170, 136, 0));
    EXPECT_EQ(image.pixel(370, 200), qRgb(84, 17, 1));
}

TEST_F(CliVista, FailuresExitTwoAndWriteNothing)
{
    write("c.txt", "5\n5\n5\n");
    write("bad.txt", "0\n1O\n0\n");
    struct Case {
        const char* arguments;
        std::string error;
    } cases[] = {
        {"vista --x c.txt --y c.txt -o out.png", linderia::msg::kAllVerticesCoincide},
        {"vista --x bad.txt --y y.txt -o out.png", "'1O' is not a valid floating point value"},
        {"vista --x nowhere.txt --y y.txt -o out.png", "nowhere.txt"},
        {"vista --gml -o out.png falta.gml", "falta.gml"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "out.png")) << c.arguments;
    }
}

TEST_F(CliVista, WrongUsageExitsSixtyFour)
{
    for (const char* arguments :
         {"vista --x x.txt --y y.txt", "vista -o out.png", "vista --gml -o out.png",
          "vista --gml --x x.txt -o out.png a.gml", "vista --x x.txt --y y.txt -o out.png extra"}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_FALSE(r.err.empty()) << arguments;
        EXPECT_FALSE(fs::exists(dir / "out.png")) << arguments;
    }
}

}  // namespace
