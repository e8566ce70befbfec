// The multi preview's loading of a GML file (listed twice, as a file may be) and the drawing of
// what it loaded, with every label, onto a surface that only checks the pixels are in bounds. The
// file must stay as it was, the table must hold its polygons' vertices in order, and a drawing
// must place every vertex and anchor every polygon.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzSupport.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "preview/MultiLabels.h"
#include "preview/MultiPreview.h"
#include "preview/Surface.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "multi preview: %s\n", what.c_str());
    std::abort();
}

// A surface that draws nothing and checks that every point it is given is one the rasteriser
// can take.
class CheckingSurface : public linderia::Surface {
public:
    // What was drawn: each move and line, with the pen's colour.
    std::vector<std::tuple<char, int, int, std::uint32_t>> drawn;

    void clear() override
    {
        color_ = 0;
        drawn.clear();
    }
    int width() const override { return 390; }
    void setPenWidth(int) override {}
    void setPenColor(std::uint32_t color) override { color_ = color; }
    std::uint32_t penColor() const override { return color_; }
    void moveTo(int x, int y) override
    {
        check(x, y);
        drawn.emplace_back('m', x, y, color_);
    }
    void lineTo(int x, int y) override
    {
        check(x, y);
        drawn.emplace_back('l', x, y, color_);
    }
    void setFontFace(const std::string&) override {}
    void textOut(int x, int y, const std::string&) override { check(x, y); }

private:
    static void check(int x, int y)
    {
        constexpr int kFar = 1 << 24;
        if (x < -kFar || x > kFar || y < -kFar || y > kFar)
            fail("a pixel far outside any picture: " + std::to_string(x) + "," + std::to_string(y));
    }
    std::uint32_t color_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path =
        linderia::fuzz::writeScratchFile("vista.gml", linderia::fuzz::asText(data, size));
    const std::string before = linderia::fuzz::fileDigest(path);

    linderia::MultiTable table;
    linderia::xml::Document document;
    try {
        linderia::cargaArchivos(table, document, {path, path}, linderia::NumberSettings{});
    } catch (const linderia::PlatformError&) {
    }
    linderia::fuzz::requireUnchanged(path, before, "cargaArchivos");
    std::size_t end = 0;
    for (const linderia::MultiPolygon& polygon : table.polygons) {
        if (polygon.end <= end)
            fail("a polygon without vertices, or out of order");
        end = polygon.end;
    }
    if (end != table.vertices.size())
        fail("vertices past the last polygon");

    CheckingSurface surface;
    try {
        linderia::dibujaTodos(table, surface);
    } catch (const linderia::PlatformError&) {
        return 0;
    }
    if (!table.drawn())
        fail("a drawing that placed no vertex");
    linderia::drawPolygonVertexNumbers(surface, table);
    linderia::MultiLabelSpace labels;
    linderia::drawReferenceLabels(surface, table, labels);
    linderia::drawAreaLabels(surface, table, labels);
    return 0;
}
