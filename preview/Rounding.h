#pragma once

namespace linderia {

// Rounds to the nearest whole number, an exact half going to the even neighbour (2.5 gives 2,
// 3.5 gives 4, -0.5 gives 0), as every conversion to a pixel in the previews does. Infinities
// and NaN come back unchanged.
double roundHalfEven(double value);

// roundHalfEven as a pixel coordinate. Values far beyond the picture are held at ±1,000,000
// pixels (NaN at the negative end): only the direction of such a line matters, since drawing is
// cut off at the picture's edge, and an integer conversion out of range would be undefined.
int toPixel(double value);

}  // namespace linderia
