#pragma once

// The inputs of the import and "Crear GML" benchmarks, written the same way by every program
// that times them (in process or as a whole command): a drawing of about 100 MB whose hatch has a
// million vertices, and rings of UTM-sized coordinates.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "parcel/ParcelEntry.h"

namespace linderia::bench {

// Other entities of the drawing: LINE entities, half before the hatch and half after it.
inline constexpr int kDrawingEntities = 350'000;
inline constexpr int kBigHatchVertices = 1'000'000;

// Writes an ASCII drawing as AutoCAD lays it out (CR LF, right-aligned group codes): an ENTITIES
// section of kDrawingEntities lines with a polyline hatch of `hatchVertices` vertices after the
// first `entitiesBefore` of them. With the defaults it is the 103 MB drawing of the dxf row:
// linderia-cli dxf reads half the lines, then the million vertices, and stops at the hatch's end.
// False when the file cannot be written.
inline bool writeHatchDrawing(const std::string& path, int hatchVertices = kBigHatchVertices,
                              int entitiesBefore = kDrawingEntities / 2)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const auto pair = [file](const char* code, const char* value) {
        std::fprintf(file, "%s\r\n%s\r\n", code, value);
    };
    const auto point = [file](const char* xCode, const char* yCode, double x, double y) {
        std::fprintf(file, "%s\r\n%.6f\r\n%s\r\n%.6f\r\n", xCode, x, yCode, y);
    };
    const auto line = [&](int i) {
        pair("  0", "LINE");
        pair("  5", "2A");
        pair("330", "1F");
        pair("100", "AcDbEntity");
        pair("  8", "PARCELAS");
        pair("100", "AcDbLine");
        point(" 10", " 20", 440000.0 + i * 0.25, 4470000.0 + i * 0.25);
        pair(" 30", "0.0");
        point(" 11", " 21", 440001.0 + i * 0.25, 4470001.0 + i * 0.25);
        pair(" 31", "0.0");
    };
    pair("  0", "SECTION");
    pair("  2", "ENTITIES");
    for (int i = 0; i < entitiesBefore; ++i)
        line(i);
    pair("  0", "HATCH");
    pair("100", "AcDbEntity");
    pair("100", "AcDbHatch");
    pair(" 10", "0.0");
    pair(" 20", "0.0");
    pair(" 30", "0.0");
    pair("  2", "SOLID");
    pair(" 91", "        1");
    pair(" 92", "        7");
    pair(" 72", "     0");
    pair(" 73", "     1");
    std::fprintf(file, " 93\r\n%9d\r\n", hatchVertices);
    for (int i = 0; i < hatchVertices; ++i)
        point(" 10", " 20", 450000.0 + i * 0.125, 4480000.0 + i * 0.125);
    pair(" 98", "        0");
    for (int i = entitiesBefore; i < kDrawingEntities; ++i)
        line(i);
    pair("  0", "ENDSEC");
    pair("  0", "EOF");
    return std::fclose(file) == 0;
}

// Vertex i of a ring of n on a circle of 500 m around a UTM point, with two decimals.
inline void ringVertex(std::size_t i, std::size_t n, char (&x)[32], char (&y)[32])
{
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    std::snprintf(x, sizeof x, "%.2f", 435000.0 + 500.0 * std::cos(angle));
    std::snprintf(y, sizeof y, "%.2f", 4471000.0 + 500.0 * std::sin(angle));
}

// The entry of "Crear GML" for a closed ring of n vertices (n + 1 lines, the first repeated),
// reference 1234567AB1234C, area 785398, zone 30.
inline ParcelEntry ringEntry(std::size_t n)
{
    ParcelEntry entry;
    entry.ERefCatas = "1234567AB1234C";
    entry.ESup = "785398";
    char x[32];
    char y[32];
    for (std::size_t i = 0; i < n; ++i) {
        ringVertex(i, n, x, y);
        entry.MX.emplace_back(x);
        entry.MY.emplace_back(y);
    }
    entry.MX.push_back(entry.MX.front());
    entry.MY.push_back(entry.MY.front());
    return entry;
}

// The same ring as a coordinate file, one "X Y" line a vertex (LF), the first repeated at the
// end: the --coords of the crear row,
//   linderia-cli crear --ref 1234567AB1234C --sup 785398 --huso 30 --coords FILE -o OUT.gml
// False when the file cannot be written.
inline bool writeRingCoordinates(const std::string& path, std::size_t n)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const ParcelEntry ring = ringEntry(n);
    for (std::size_t i = 0; i < ring.MX.size(); ++i)
        std::fprintf(file, "%s %s\n", ring.MX[i].c_str(), ring.MY[i].c_str());
    return std::fclose(file) == 0;
}

}  // namespace linderia::bench
