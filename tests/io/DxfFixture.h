#pragma once

#include <string>
#include <vector>

namespace linderia::test {

struct DxfPoint {
    std::string x;
    std::string y;
};

// Builds the lines of an ASCII DXF drawing by hand, as AutoCAD writes it: group-code lines
// right-aligned in three columns ("  0", " 10", "330"), each followed by its value line.
class DxfBuilder {
public:
    std::vector<std::string> lines;

    DxfBuilder& pair(int code, const std::string& value)
    {
        std::string codeLine = std::to_string(code);
        if (codeLine.size() < 3)
            codeLine.insert(0, 3 - codeLine.size(), ' ');
        lines.push_back(codeLine);
        lines.push_back(value);
        return *this;
    }

    // An integer value right-aligned in `width` columns, as for counts and flags.
    DxfBuilder& count(int code, int value, std::size_t width)
    {
        std::string text = std::to_string(value);
        if (text.size() < width)
            text.insert(0, width - text.size(), ' ');
        return pair(code, text);
    }

    // Any line as it is, for the cases a code/value pair cannot show.
    DxfBuilder& raw(const std::string& line)
    {
        lines.push_back(line);
        return *this;
    }

    // A header whose drawing extents carry long 10/20 values, which come before any hatch.
    DxfBuilder& header()
    {
        pair(0, "SECTION").pair(2, "HEADER");
        pair(9, "$ACADVER").pair(1, "AC1015");
        pair(9, "$EXTMIN").pair(10, "449000.000000").pair(20, "4479000.000000").pair(30, "0.0");
        pair(9, "$EXTMAX").pair(10, "451000.000000").pair(20, "4481000.000000").pair(30, "0.0");
        return pair(0, "ENDSEC");
    }

    DxfBuilder& beginEntities() { return pair(0, "SECTION").pair(2, "ENTITIES"); }
    DxfBuilder& beginBlock()
    {
        pair(0, "SECTION").pair(2, "BLOCKS");
        pair(0, "BLOCK").pair(5, "20").pair(100, "AcDbEntity").pair(8, "0");
        pair(100, "AcDbBlockBegin").pair(2, "CAJETIN").count(70, 0, 6);
        return pair(10, "0.0").pair(20, "0.0").pair(30, "0.0");
    }
    DxfBuilder& endBlock()
    {
        pair(0, "ENDBLK").pair(5, "21").pair(100, "AcDbEntity").pair(8, "0");
        return pair(100, "AcDbBlockEnd").endSection();
    }
    DxfBuilder& endSection() { return pair(0, "ENDSEC"); }
    DxfBuilder& endFile() { return pair(0, "EOF"); }

    DxfBuilder& line(const DxfPoint& start, const DxfPoint& end)
    {
        pair(0, "LINE").pair(5, "2A").pair(330, "1F").pair(100, "AcDbEntity").pair(8, "PARCELA");
        pair(100, "AcDbLine");
        pair(10, start.x).pair(20, start.y).pair(30, "0.0");
        return pair(11, end.x).pair(21, end.y).pair(31, "0.0");
    }

    DxfBuilder& text(const DxfPoint& at, const std::string& content)
    {
        pair(0, "TEXT").pair(5, "2B").pair(330, "1F").pair(100, "AcDbEntity").pair(8, "TEXTOS");
        pair(100, "AcDbText");
        pair(10, at.x).pair(20, at.y).pair(30, "0.0").pair(40, "2.5").pair(1, content);
        return pair(100, "AcDbText");
    }

    // The hatch entity up to its number of boundary paths: handle, owner, layer, colour,
    // elevation point, extrusion direction, pattern name, fill and associativity flags.
    DxfBuilder& hatchStart(int paths, const std::string& extrusionZ = "1.0",
                           const std::string& elevation = "0.0")
    {
        pair(0, "HATCH").pair(5, "2F").pair(330, "1F").pair(100, "AcDbEntity").pair(8, "PARCELA");
        count(62, 1, 6).pair(100, "AcDbHatch");
        pair(10, elevation).pair(20, elevation).pair(30, "0.0");
        pair(210, "0.0").pair(220, "0.0").pair(230, extrusionZ);
        pair(2, "SOLID").count(70, 1, 6).count(71, 1, 6);
        return count(91, paths, 9);
    }

    // A polyline boundary path (flag bit 1) with its source-object handle after the vertices;
    // `bulges`, when given, are written after each vertex under code 42.
    DxfBuilder& polylinePath(int flags, const std::vector<DxfPoint>& vertices,
                             const std::vector<std::string>& bulges = {})
    {
        count(92, flags, 9).count(72, bulges.empty() ? 0 : 1, 6).count(73, 1, 6);
        count(93, static_cast<int>(vertices.size()), 9);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            pair(10, vertices[i].x).pair(20, vertices[i].y);
            if (!bulges.empty())
                pair(42, bulges[i]);
        }
        return count(97, 1, 9).pair(330, "2E");
    }

    // An edge of an edge boundary path: a line from start to end, or a circular arc.
    struct Edge {
        int type;
        DxfPoint start;  // a line's start, an arc's centre
        DxfPoint end;    // a line's end
    };

    static Edge lineEdge(const DxfPoint& start, const DxfPoint& end) { return {1, start, end}; }
    static Edge arcEdge(const DxfPoint& centre) { return {2, centre, {}}; }

    // A boundary path of edges (flag bit 1 clear).
    DxfBuilder& edgePath(int flags, const std::vector<Edge>& edges)
    {
        count(92, flags, 9).count(93, static_cast<int>(edges.size()), 9);
        for (const Edge& edge : edges) {
            count(72, edge.type, 6);
            pair(10, edge.start.x).pair(20, edge.start.y);
            if (edge.type == 1)
                pair(11, edge.end.x).pair(21, edge.end.y);
            else
                pair(40, "50.0").pair(50, "270.0").pair(51, "90.0").count(73, 1, 6);
        }
        return count(97, 1, 9).pair(330, "2E");
    }

    // Hatch style, pattern type, pixel size and the seed points after the boundary paths.
    DxfBuilder& hatchEnd(const std::vector<DxfPoint>& seeds)
    {
        count(75, 1, 6).count(76, 1, 6).pair(47, "0.0520833333333333");
        count(98, static_cast<int>(seeds.size()), 9);
        for (const DxfPoint& seed : seeds)
            pair(10, seed.x).pair(20, seed.y);
        return *this;
    }

    // A hatch whose boundary is one closed external polyline, with one seed point inside.
    DxfBuilder& polylineHatch(const std::vector<DxfPoint>& vertices,
                              const std::vector<DxfPoint>& seeds = {
                                  {"450150.250000", "4480150.750000"}})
    {
        return hatchStart(1).polylinePath(7, vertices).hatchEnd(seeds);
    }
};

}  // namespace linderia::test
