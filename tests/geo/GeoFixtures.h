#pragma once

#include <cmath>
#include <cstdio>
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

// A CSV table of WKT geometries and a layer column, as GDAL reads one.
inline std::string wktTable(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "WKT,Layer\n";
    for (const auto& [wkt, layer] : rows)
        text += "\"" + wkt + "\"," + layer + "\n";
    return text;
}

// A polygon of `vertices` points on a circle of `radius` metres round the origin, each written
// with every digit of its double: the points on the axes have coordinates such as 7.3e-15.
inline std::string circleWkt(double radius, int vertices)
{
    std::string wkt = "POLYGON((";
    for (int i = 0; i <= vertices; ++i) {
        const double angle = 2 * 3.14159265358979323846 * (i % vertices) / vertices;
        char point[64];
        std::snprintf(point, sizeof point, "%s%.17g %.17g", i ? "," : "", radius * std::cos(angle),
                      radius * std::sin(angle));
        wkt += point;
    }
    return wkt + "))";
}

// Writes, with GDAL, the DXF `drawing` of the rows of `table` (a CSV file wktTable wrote): each
// polygon a solid HATCH, its values written as GDAL writes them (7.34788079488412e-15 near 0).
inline void drawingOfTable(const std::string& table, const std::string& drawing)
{
    ogr2ogr("-f DXF -oo KEEP_GEOM_COLUMNS=NO '" + drawing + "' '" + table + "'");
}

// A cadastre's parcel layer in longitude and latitude, as a national cadastre publishes one (the
// Italian one's fields): four parcels, three of them multipolygons. Parcel 14 is in two parts
// either side of a path, 15 has a courtyard, 16 three parts and a fourth left of one point
// repeated, 17 is a plain polygon. Seven rings with an area, one without.
inline std::string cadastreLayerCsv()
{
    return "WKT,INSPIREID_LOCALID,INSPIREID_NAMESPACE,LABEL,NATIONALCADASTRALREFERENCE,"
           "ADMINISTRATIVEUNIT\n"
           "\"MULTIPOLYGON(((-3.7 40.42,-3.6996 40.42,-3.6996 40.4203,-3.7 40.4203,-3.7 40.42)),"
           "((-3.6994 40.42,-3.699 40.42,-3.699 40.4203,-3.6994 40.4203,-3.6994 40.42)))\","
           "G273_000300.14,IT.AGE.PLA,14,G273_000300.14,G273\n"
           "\"MULTIPOLYGON(((-3.7 40.421,-3.699 40.421,-3.699 40.4218,-3.7 40.4218,-3.7 40.421),"
           "(-3.6997 40.4213,-3.6997 40.4215,-3.6993 40.4215,-3.6993 40.4213,-3.6997 40.4213)))\","
           "G273_000300.15,IT.AGE.PLA,15,G273_000300.15,G273\n"
           "\"MULTIPOLYGON(((-3.698 40.42,-3.6975 40.42,-3.6975 40.4204,-3.698 40.42)),"
           "((-3.697 40.42,-3.6965 40.42,-3.6965 40.4205,-3.697 40.4205,-3.697 40.42)),"
           "((-3.696 40.42,-3.696 40.42,-3.696 40.42,-3.696 40.42)),"
           "((-3.695 40.42,-3.6945 40.42,-3.6945 40.4202,-3.695 40.4202,-3.695 40.42)))\","
           "G273_000300.16,IT.AGE.PLA,16,G273_000300.16,G273\n"
           "\"POLYGON((-3.7 40.423,-3.6995 40.423,-3.6995 40.4234,-3.7 40.4234,-3.7 40.423))\","
           "G273_000300.17,IT.AGE.PLA,17,G273_000300.17,G273\n";
}

// Writes, with GDAL, the layer of `table` (a CSV file holding cadastreLayerCsv) as the
// shapefile `shapefile` (projected to ETRS89 / UTM 30N, as GIS users keep Spanish layers) and as
// the GeoJSON `geojson` (longitude and latitude).
inline void cadastreLayerFiles(const std::string& table, const std::string& shapefile,
                               const std::string& geojson)
{
    const std::string from = " -oo KEEP_GEOM_COLUMNS=NO -nlt MULTIPOLYGON '";
    ogr2ogr("-f 'ESRI Shapefile' -s_srs EPSG:4326 -t_srs EPSG:25830" + from + shapefile + "' '" +
            table + "'");
    ogr2ogr("-f GeoJSON -a_srs EPSG:4326" + from + geojson + "' '" + table + "'");
}

}  // namespace linderia::test
