#include "preview/Rounding.h"

#include <cmath>

namespace linderia {

namespace {
// Far enough that a line to it leaves the 390-pixel picture with a slope error below a
// hundredth of a pixel inside it, near enough that the rasteriser's fixed-point maths holds.
constexpr double kFarPixel = 1'000'000.0;
}  // namespace

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int toPixel(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded > -kFarPixel))
        return -static_cast<int>(kFarPixel);
    if (rounded > kFarPixel)
        return static_cast<int>(kFarPixel);
    return static_cast<int>(rounded);
}

}  // namespace linderia
