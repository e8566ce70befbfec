#pragma once

namespace linderia::geom {

// A point in a file's reference system, in metres.
struct Position {
    double x = 0;
    double y = 0;
};

// A bounding box.
struct Box {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;
};

// The area two boxes share; an overlap of what they bound can never be larger.
double sharedArea(const Box& a, const Box& b);

}  // namespace linderia::geom
