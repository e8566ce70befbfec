#include <QImage>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GmlFixtures.h"
#include "preview/ImageSurface.h"
#include "preview/MultiLabels.h"
#include "preview/MultiPreview.h"
#include "support/ForeignGml.h"

namespace linderia {
namespace {

using test::FixtureParcel;
using test::gmlOf;

// The pictures of these groupings were drawn once with every label box checked and stored
// beside the sources (tests/files/multi-preview/NAME.png, as `linderia-cli vista --gml --puntos
// --referencia --superficie` writes them, under LC_ALL=es_ES.UTF-8 for the Spanish rows); every
// later drawing of the same files must give the same pixels.
struct GroupingCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name and text, in order
    std::string decimalSeparator;
};

void PrintTo(const GroupingCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A closed square ring in UTM metres, its values written with `separator`.
std::string squareRing(double x0, double y0, double side, char separator = '.')
{
    const double xs[] = {x0, x0 + side, x0 + side, x0, x0};
    const double ys[] = {y0, y0, y0 + side, y0 + side, y0};
    std::string ring;
    for (int i = 0; i < 5; ++i)
        ring += (i ? " " : "") + number(xs[i]) + " " + number(ys[i]);
    for (char& c : ring) {
        if (c == '.')
            c = separator;
    }
    return ring;
}

// A closed ring of `vertices` vertices round a centre, its radius waving so that neighbouring
// vertices fall on different pixels.
std::string wavyRing(int vertices)
{
    std::string ring;
    for (int i = 0; i <= vertices; ++i) {
        const int k = i % vertices;
        const double angle = 2 * M_PI * k / vertices;
        const double radius = 400 + 60 * std::sin(37 * angle) + (k % 3) * 1.5;
        ring += (i ? " " : "") + number(500500 + radius * std::cos(angle)) + " " +
                number(4400500 + radius * std::sin(angle));
    }
    return ring;
}

std::string foreignFile(const char* name)
{
    std::ifstream in(std::string(LINDERIA_SOURCE_DIR) + "/tests/files/foreign/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<GroupingCase> groupings()
{
    // Eight parcels three metres apart, so that their labels fall on one another: one without a
    // reference (it carries the one above it), one without an area, one of two surfaces, one
    // whose ring has an odd count of values.
    std::vector<FixtureParcel> close;
    for (int i = 0; i < 8; ++i) {
        const double x = 500000 + 13 * i;
        close.push_back({i == 3 ? "" : "98720" + std::to_string(10 + i) + "VH5797S",
                         i == 5 ? "" : std::to_string(100 + 7 * i),
                         {squareRing(x, 4400000 + (i % 2) * 4, 10)}});
    }
    close[6].rings.push_back(squareRing(500090, 4400030, 8));
    close[2].rings[0] += " 500026.00";

    // Ours beside the cadastre's download and GDAL's listing: interior rings, one pair per line.
    const test::WfsParcel holed{
        "9872023VH5797S",
        "1041.63",
        {{test::wfsSquare(500100, 4400000, 50),
          {test::wfsSquare(500110, 4400010, 10), test::wfsSquare(500130, 4400025, 12)}}}};
    const test::WfsParcel plain{
        "9872024VH5797S", "250", {{test::wfsSquare(500160, 4400000, 30), {}}}};
    const test::WfsParcel listed{
        "9872025VH5797S", "7", {{test::wfsSquare(500100, 4400060, 40), {}}}};

    // A parcel without rings, whose texts the next parcel's first row takes, and a file without
    // parcels between two that have them; the same file twice.
    const std::string lone = gmlOf({{"SINANILLOS", "12", {}},
                                    {"", "", {squareRing(500000, 4400000, 40)}},
                                    {"9872030VH5797S", "60", {squareRing(500050, 4400010, 20)}}});

    // Coordinates with decimal commas, as a Spanish spreadsheet writes them, read with a
    // Spanish locale's settings beside a file with points.
    const std::string commas =
        gmlOf({{"9872040VH5797S", "1234,56", {squareRing(500000.25, 4400000.75, 33.3, ',')}},
               {"9872041VH5797S", "88,5", {squareRing(500040.5, 4400010.125, 17.25, ',')}}});
    const std::string points =
        gmlOf({{"9872042VH5797S", "410.25", {squareRing(500020.5, 4400045.5, 21.75)}}});

    return {
        {"LabelsThatCollide", {{"cercanas.gml", gmlOf(close)}}, "."},
        {"InteriorRingsFromThreeProducers",
         {{"patios.gml", foreignFile("patios.gml")},
          {"descarga.gml", test::wfsDownload({holed, plain})},
          {"ogr.gml", test::ogrFeatureMembers({listed})}},
         "."},
        {"ManyVertices",
         {{"ondas.gml", gmlOf({{"9872050VH5797S", "502000", {wavyRing(20000)}}})},
          {"junto.gml", gmlOf({{"9872051VH5797S", "900", {squareRing(500950, 4400950, 30)}}})}},
         "."},
        {"TextsOfARinglessParcel",
         {{"sueltas.gml", lone},
          {"vacio.gml", gmlOf({})},
          {"otra.gml", gmlOf({{"9872031VH5797S", "75", {squareRing(500010, 4400060, 15)}}})},
          {"sueltas.gml", lone}},
         "."},
        {"SpanishLocale", {{"comas.gml", commas}, {"puntos.gml", points}}, ","},
    };
}

class MultiPreviewPixelsTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(MultiPreviewPixelsTest, DrawsAsTheStoredPicture)
{
#ifdef _WIN32
    // The labels are drawn in the system's fonts, which differ on Windows; the drawing itself
    // is the same code on every system.
    GTEST_SKIP() << "the stored pictures hold the labels in the Linux build's fonts";
#endif
    const GroupingCase& c = GetParam();
    const test::FixtureFolder folder;
    std::vector<std::string> paths;
    for (const auto& [name, text] : c.files)
        paths.push_back(folder.write(name, text));
    const NumberSettings settings{c.decimalSeparator};

    MultiTable table;
    xml::Document document;
    ImageSurface picture;
    cargaArchivos(table, document, paths, settings);
    dibujaTodos(table, picture);
    drawPolygonVertexNumbers(picture, table);
    MultiLabelSpace labels;
    drawReferenceLabels(picture, table, labels);
    drawAreaLabels(picture, table, labels);

    const std::string stored =
        std::string(LINDERIA_SOURCE_DIR) + "/tests/files/multi-preview/" + c.name + ".png";
    const QImage expected =
        QImage(QString::fromStdString(stored)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << stored;
    const QImage drawn = picture.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "pixels differ from " << stored;
}

INSTANTIATE_TEST_SUITE_P(MultiPreview, MultiPreviewPixelsTest, ::testing::ValuesIn(groupings()),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace linderia
