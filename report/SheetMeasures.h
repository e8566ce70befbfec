#pragma once

#include <string>
#include <vector>

#include "report/SheetParcel.h"

namespace linderia::report {

// What a sheet says of a parcel's boundary, in metres and square metres.
struct ParcelMeasures {
    // The length of each side, ring by ring in the parcel's order: side i goes from vertex i to
    // vertex i + 1, the last one back to the ring's first vertex.
    std::vector<std::vector<double>> sides;
    double perimeter = 0;  // every side of every ring
    double area = 0;       // the exteriors less their holes
    geom::Position centroid;
};

// Measures a parcel with the program's area and centroid (parcel/Polygon), ring by ring: the
// area of each exterior less its holes, the centroid of them all weighted by their areas. Throws
// PlatformError when the area is 0 (the centroid divides by it).
ParcelMeasures measureParcel(const SheetParcel& parcel);

// The value written with `decimals` decimals, rounded half away from zero on its shortest
// decimal text (the text that reads back as the same number), so a coordinate read as
// 435052.125 shows as 435052.13: the decimals the file wrote decide, never the binary value.
std::string decimalText(double value, int decimals);

// The box of a set of rings.
struct Box {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};

// The box of every ring of the parcels; all zero for no vertex.
Box boxOf(const std::vector<SheetParcel>& parcels);

// The standard scales a plan is drawn at, largest first: 1:100, 1:200, 1:250, 1:500, 1:1000,
// 1:2000, 1:2500, 1:5000, 1:10000 and on in the same steps to 1:1000000.
const std::vector<int>& standardScales();

// The largest standard scale at which a box of `width` × `height` metres fits in
// `paperWidth` × `paperHeight` millimetres; the smallest scale when none does.
int chooseScale(double width, double height, double paperWidth, double paperHeight);

// A round length in metres (1, 2 or 5 times a power of ten) of at least `least` metres.
double roundStepAtLeast(double least);

// A round length in metres (1, 2 or 5 times a power of ten) of at most `most` metres.
double roundStepAtMost(double most);

// Where a plan puts the ground: a frame on the page, in millimetres from the page's top-left
// corner, showing the ground around a centre at a standard scale, north up.
struct PlanView {
    double frameLeft = 0;  // the frame on the page, mm
    double frameTop = 0;
    double frameWidth = 0;
    double frameHeight = 0;
    int scale = 0;       // the scale's denominator
    double centreX = 0;  // the ground at the frame's centre, metres
    double centreY = 0;

    double metresPerMm() const { return scale / 1000.0; }
    // The ground's edges the frame shows.
    double groundLeft() const { return centreX - frameWidth / 2 * metresPerMm(); }
    double groundRight() const { return centreX + frameWidth / 2 * metresPerMm(); }
    double groundBottom() const { return centreY - frameHeight / 2 * metresPerMm(); }
    double groundTop() const { return centreY + frameHeight / 2 * metresPerMm(); }
    // The page's point, mm, of a ground point.
    double pageX(double x) const
    {
        return frameLeft + frameWidth / 2 + (x - centreX) / metresPerMm();
    }
    double pageY(double y) const
    {
        return frameTop + frameHeight / 2 - (y - centreY) / metresPerMm();
    }
};

// The plan of a box in a frame: the largest standard scale at which the box fits inside the
// frame less `margin` millimetres on each side (room for the vertex numbers), centred.
PlanView planFor(const Box& box, double frameLeft, double frameTop, double frameWidth,
                 double frameHeight, double margin);

}  // namespace linderia::report
