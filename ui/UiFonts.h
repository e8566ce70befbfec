#pragma once

#include <QFont>

namespace linderia {

// The faces that stand in for the designed Windows faces, which Linux does not have: Tahoma and
// Arial become Liberation Sans (Arial's metrics), Verdana becomes DejaVu Sans (Verdana's wide
// humanist design). Sizes are in pixels, as the window layout is.

// The windows' default face, designed as Tahoma.
QFont tahomaFont(int pixelSize);

// The heading's face, designed as Verdana.
QFont verdanaFont(int pixelSize, bool bold = false);

// The about box's face, designed as Arial.
QFont arialFont(int pixelSize);

}  // namespace linderia
