#pragma once

// The parcel a single-parcel grouping writes: the first file's first parcel, edited in place to
// carry the group's name, sums and united surface.

#include <string>

#include <pugixml.hpp>

#include "geom/SurfaceUnion.h"

namespace linderia::merge {

// The joint bounding box; a side stays at its start value until some member gives it.
struct Box {
    double minX = 999999999.0;
    double minY = 999999999.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool hasMin = false;
    bool hasMax = false;

    void lowerWith(double x, double y);
    void upperWith(double x, double y);
};

// What the group's parcel takes from all its members.
struct GroupValues {
    std::string name;     // the group's name, its reference
    std::string srsName;  // the first parcel's reference system
    double area = 0.0;
    Box box;
};

// Writes the sums, the group name and the united `surface` into `cadastral` (the first member's
// cp:CadastralParcel), each element found by namespace where that parcel holds it; the parcel's
// geometry becomes one multi-surface of that one surface. Throws PlatformError for an element
// to be written that holds more than one text.
void editGroupParcel(pugi::xml_node cadastral, const GroupValues& group,
                     const geom::SurfaceTexts& surface);

}  // namespace linderia::merge
