// The multi preview's loading of a GML file (listed twice, as a file may be) and the drawing of
// what it loaded onto a surface that only keeps the pixels in bounds. The file must stay as it
// was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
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
    void clear() override { color_ = 0; }
    int width() const override { return 390; }
    void setPenWidth(int) override {}
    void setPenColor(std::uint32_t color) override { color_ = color; }
    std::uint32_t penColor() const override { return color_; }
    void moveTo(int x, int y) override { check(x, y); }
    void lineTo(int x, int y) override { check(x, y); }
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
        linderia::cargaArchivos(table, document, {path, path});
        CheckingSurface surface;
        linderia::dibujaTodos(table, linderia::NumberSettings{}, surface);
    } catch (const linderia::PlatformError&) {
    }
    linderia::fuzz::requireUnchanged(path, before, "cargaArchivos");
    if (table.empty())
        fail("the vertex table lost its first row");
    return 0;
}
