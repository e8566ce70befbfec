#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <algorithm>

#include <gdal.h>
#include <gdal_utils.h>
#endif

namespace linderia::test {

// Writes DXF text the way AutoCAD lays it out: each group code right-aligned in three columns on
// its own line, then its value.
class DxfText {
public:
    DxfText() { code(0, "SECTION").code(2, "ENTITIES"); }

    DxfText& code(int group, const std::string& value)
    {
        std::string number = std::to_string(group);
        text_ += std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number + "\n" +
                 value + "\n";
        return *this;
    }

    // An LWPOLYLINE on `layer`; `closed` sets bit 1 of group 70.
    DxfText& polyline(const std::string& layer,
                      const std::vector<std::pair<std::string, std::string>>& points, bool closed)
    {
        code(0, "LWPOLYLINE").code(8, layer).code(100, "AcDbEntity").code(100, "AcDbPolyline");
        code(90, std::to_string(points.size())).code(70, closed ? "1" : "0");
        for (const auto& [x, y] : points)
            code(10, x).code(20, y);
        return *this;
    }

    // A solid HATCH on `layer` whose one boundary is made of line edges through `points`.
    DxfText& hatchOfEdges(const std::string& layer,
                          const std::vector<std::pair<double, double>>& points)
    {
        code(0, "HATCH").code(8, layer).code(100, "AcDbEntity").code(100, "AcDbHatch");
        code(10, "0.0").code(20, "0.0").code(30, "0.0");
        code(210, "0.0").code(220, "0.0").code(230, "1.0");
        code(2, "SOLID").code(70, "1").code(71, "0").code(91, "1");
        code(92, "1").code(93, std::to_string(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& from = points[i];
            const auto& to = points[(i + 1) % points.size()];
            code(72, "1")
                .code(10, std::to_string(from.first))
                .code(20, std::to_string(from.second));
            code(11, std::to_string(to.first)).code(21, std::to_string(to.second));
        }
        return code(97, "0").code(75, "0").code(76, "1").code(98, "0");
    }

    std::string text() const { return text_ + "  0\nENDSEC\n  0\nEOF\n"; }

private:
    std::string text_;
};

// A GeoJSON feature collection in longitude and latitude (EPSG 4326) with one polygon per ring
// list: the first ring of each is its exterior, the others its holes.
inline std::string
geoJson(const std::vector<std::vector<std::vector<std::pair<double, double>>>>& polygons)
{
    std::string text = R"({"type":"FeatureCollection","features":[)";
    for (std::size_t p = 0; p < polygons.size(); ++p) {
        text += std::string(p ? "," : "") + R"({"type":"Feature","properties":{"ref":"P)" +
                std::to_string(p + 1) + R"("},"geometry":{"type":"Polygon","coordinates":[)";
        for (std::size_t r = 0; r < polygons[p].size(); ++r) {
            text += r ? ",[" : "[";
            const auto& ring = polygons[p][r];
            for (std::size_t i = 0; i <= ring.size(); ++i) {
                const auto& [lon, lat] = ring[i % ring.size()];
                char point[80];
                std::snprintf(point, sizeof point, "%s[%.9f,%.9f]", i ? "," : "", lon, lat);
                text += point;
            }
            text += "]";
        }
        text += "]}}";
    }
    return text + "]}\n";
}

// Runs ogr2ogr with `arguments`, the target and the source last; fails the test when it does not
// succeed.
inline void ogr2ogr(const std::string& arguments)
{
#if defined(_WIN32)
    // Debian's ogr2ogr cannot run under wine: the GDAL function behind it, given the same words.
    std::vector<std::string> words;
    for (std::size_t at = 0; at < arguments.size();) {
        if (arguments[at] == ' ') {
            ++at;
        } else if (arguments[at] == '\'') {
            const std::size_t end = arguments.find('\'', at + 1);
            words.push_back(arguments.substr(at + 1, end - at - 1));
            at = end + 1;
        } else {
            const std::size_t end = std::min(arguments.find(' ', at), arguments.size());
            words.push_back(arguments.substr(at, end - at));
            at = end;
        }
    }
    ASSERT_GE(words.size(), 2u) << arguments;
    const std::string target = words[words.size() - 2];
    const std::string sourceName = words.back();
    words.resize(words.size() - 2);
    std::vector<char*> options;
    for (std::string& word : words)
        options.push_back(word.data());
    options.push_back(nullptr);
    GDALAllRegister();
    GDALDatasetH source = GDALOpenEx(sourceName.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_NE(source, nullptr) << sourceName;
    GDALVectorTranslateOptions* parsed = GDALVectorTranslateOptionsNew(options.data(), nullptr);
    int failed = 0;
    GDALDatasetH written =
        GDALVectorTranslate(target.c_str(), nullptr, 1, &source, parsed, &failed);
    GDALVectorTranslateOptionsFree(parsed);
    GDALClose(source);
    ASSERT_NE(written, nullptr) << arguments;
    GDALClose(written);
    ASSERT_EQ(failed, 0) << arguments;
#else
    const std::string command = "ogr2ogr " + arguments + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
#endif
}

}  // namespace linderia::test
