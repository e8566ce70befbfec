#pragma once

// Conversion of a plain decimal text to the 80-bit extended type, correctly rounded.

#include <cfloat>

namespace linderia::sys {

// The area's sums rely on the 64-bit significand of x86's extended type.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

// `text` is an optional "-", digits with at most one ".", and an optional exponent "e[+-]N",
// whatever the locale of the C library. Infinite past the largest value, zero below the smallest.
long double extendedOf(const char* text);

}  // namespace linderia::sys
