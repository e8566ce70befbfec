// linderia-cli vista run as a user would run it: the picture written, the messages on standard
// error, the exit codes, and no picture on error.

#include <QImage>
#include <string>

#include <gtest/gtest.h>

#include "preview/GmlFixtures.h"
#include "preview/PreviewMessages.h"
#include "support/CliFolder.h"

namespace {

using linderia::test::CliRun;

class CliVista : public linderia::test::CliFolder {
protected:
    // The four corners do not repeat the first one, so the tool has to close the ring itself and
    // says so.
    void SetUp() override
    {
        write("x.txt", "0\n100\n100\n0\n");
        write("y.txt", "0\n0\n100\n100\n");
    }

    // One fixed format makes pixels comparable with qRgb and lets two pictures be compared area by
    // area, however the PNG was stored. A file that cannot be loaded gives a null image with no
    // size.
    QImage picture(const std::string& name) const
    {
        return QImage(QString::fromStdString(file(name))).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(CliVista, DrawsTheParcelAndReportsTheClosedRing)
{
    const CliRun r = run("vista --x x.txt --y y.txt -o plain.png");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "Se ha cerrado el polígono añadiendo la primera coordenada.\n");
    const QImage plain = picture("plain.png");
    ASSERT_EQ(plain.size(), QSize(390, 390));
    // The points are the middle of the bottom side, the middle of the left side and the centre.
    // The left side joins the last corner to the first, so it is there only if the ring was
    // closed; the white centre shows that the parcel is not filled.
    EXPECT_EQ(plain.pixel(195, 370), qRgb(0, 0, 0));
    EXPECT_EQ(plain.pixel(20, 195), qRgb(0, 0, 0)) << "the closing side is drawn";
    EXPECT_EQ(plain.pixel(195, 195), qRgb(255, 255, 255));

    ASSERT_EQ(run("vista --x x.txt --y y.txt --ref 9872023VH5797S --sup 1234 --referencia "
                  "--superficie -o labelled.png")
                  .exitCode,
              0);
    const QImage labelled = picture("labelled.png");
    // The labels are checked only as a difference from the plain picture in two strips near the
    // centre, because the exact pixels of text depend on the fonts installed.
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
    // Together the squares span x 0 to 300, so the left side of A falls on pixel 20 and the right
    // side of B on 370. The colour goes by file: the first differs from the second.
    EXPECT_EQ(image.pixel(20, 200), qRgb(170, 136, 0));
    EXPECT_EQ(image.pixel(370, 200), qRgb(84, 17, 1));
}

TEST_F(CliVista, FailuresExitTwoAndWriteNothing)
{
    // Used for both x and y, this file puts every vertex at (5, 5), which leaves no extent to
    // scale. In bad.txt the second line holds the letter O, not a zero.
    write("c.txt", "5\n5\n5\n");
    write("bad.txt", "0\n1O\n0\n");
    struct Case {
        const char* arguments;
        std::string error;
    } cases[] = {
        {"vista --x c.txt --y c.txt -o out.png", linderia::msg::kAllVerticesCoincide},
        {"vista --x bad.txt --y y.txt -o out.png", "«1O» no es un número válido."},
        {"vista --x nowhere.txt --y y.txt -o out.png", "nowhere.txt"},
        {"vista --gml -o out.png falta.gml", "falta.gml"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_FALSE(exists("out.png")) << c.arguments;
    }
}

TEST_F(CliVista, WrongUsageExitsSixtyFour)
{
    // In turn: no output, no source, --gml without files, --gml mixed with coordinates, and a
    // stray argument.
    for (const char* arguments :
         {"vista --x x.txt --y y.txt", "vista -o out.png", "vista --gml -o out.png",
          "vista --gml --x x.txt -o out.png a.gml", "vista --x x.txt --y y.txt -o out.png extra"}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 64) << arguments;
        EXPECT_FALSE(r.err.empty()) << arguments;
        EXPECT_FALSE(exists("out.png")) << arguments;
    }
}

}  // namespace

namespace {

TEST_F(CliVista, DrawsTheMapsNeighboursInGreyBehind)
{
    // The square of the coordinate files is the map's 9872023VH5797S moved to 0, 0: its
    // neighbours lie in the picture around it.
    write("municipio.gml",
          linderia::test::readBytes(LINDERIA_TESTS_DIR "/../check/data/municipio.gml"));
    write("mx.txt", "500000\n500020\n500020\n500000\n500000\n");
    write("my.txt", "4400000\n4400000\n4400020\n4400020\n4400000\n");
    ASSERT_EQ(run("vista --x mx.txt --y my.txt -o sola.png").exitCode, 0);
    const CliRun r = run("vista --x mx.txt --y my.txt --vecinas municipio.gml -o vecinas.png");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const QImage alone = picture("sola.png");
    // The 20 m square takes 350 pixels, 17.5 a metre, so 10 m up is 370 - 175 = 195. Pixel 380
    // lies in the margin, beyond the parcel's own side; it is white without the map, so the grey
    // can only come from the neighbour.
    const QImage withMap = picture("vecinas.png");
    // The eastern neighbour's top edge, 10 m up, beside the parcel's right side at pixel 370.
    EXPECT_EQ(withMap.pixel(380, 195), qRgb(200, 200, 200));
    EXPECT_EQ(alone.pixel(380, 195), qRgb(255, 255, 255));
    EXPECT_EQ(withMap.pixel(195, 370), qRgb(0, 0, 0))
        << "the parcel is drawn over its former shape";

    const CliRun missing = run("vista --x mx.txt --y my.txt --vecinas falta.gml -o nada.png");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("falta.gml"), std::string::npos) << missing.err;
    EXPECT_FALSE(exists("nada.png"));
}

}  // namespace
