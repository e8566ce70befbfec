#pragma once

#include <string>
#include <vector>

namespace linderia::test {

struct DxfPoint {
    std::string x;
    std::string y;
};

// Builds the lines of an ASCII DXF drawing by hand: group-code lines right-aligned in three
// columns as drawing programs write them ("  0", " 10", "330"), each followed by its value line.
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
    DxfBuilder& endSection() { return pair(0, "ENDSEC"); }
    DxfBuilder& endFile() { return pair(0, "EOF"); }

    DxfBuilder& line(const DxfPoint& start, const DxfPoint& end)
    {
        pair(0, "LINE").pair(5, "2A").pair(330, "1F").pair(100, "AcDbEntity").pair(8, "PARCELA");
        pair(100, "AcDbLine");
        pair(10, start.x).pair(20, start.y).pair(30, "0.0");
        return pair(11, end.x).pair(21, end.y).pair(31, "0.0");
    }

    // The hatch entity up to its boundary paths: elevation point 0.0, pattern, one path.
    DxfBuilder& hatchStart(int pathFlags)
    {
        pair(0, "HATCH").pair(5, "2F").pair(330, "1F").pair(100, "AcDbEntity").pair(8, "PARCELA");
        pair(100, "AcDbHatch");
        pair(10, "0.0").pair(20, "0.0").pair(30, "0.0");
        pair(210, "0.0").pair(220, "0.0").pair(230, "1.0");
        pair(2, "SOLID").count(70, 1, 6).count(71, 0, 6).count(91, 1, 9);
        return count(92, pathFlags, 9);
    }

    // Pattern data and seed points after the boundary path.
    DxfBuilder& hatchEnd(const std::vector<DxfPoint>& seeds)
    {
        count(97, 0, 9).count(75, 1, 6).count(76, 1, 6).count(98, static_cast<int>(seeds.size()), 9);
        for (const DxfPoint& seed : seeds)
            pair(10, seed.x).pair(20, seed.y);
        return *this;
    }

    // A hatch whose boundary is one closed polyline (the lightweight-polyline form).
    DxfBuilder& polylineHatch(const std::vector<DxfPoint>& vertices,
                              const std::vector<DxfPoint>& seeds = {})
    {
        hatchStart(7).count(72, 0, 6).count(73, 1, 6);
        count(93, static_cast<int>(vertices.size()), 9);
        for (const DxfPoint& vertex : vertices)
            pair(10, vertex.x).pair(20, vertex.y);
        return hatchEnd(seeds);
    }
};

}  // namespace linderia::test
