#include <cmath>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

#include "preview/Rounding.h"

namespace linderia {
namespace {

struct RoundingCase {
    double value;
    double expected;
};

void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.expected;
}

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven)
{
    const RoundingCase c = GetParam();
    EXPECT_EQ(roundHalfEven(c.value), c.expected) << " for " << c.value;
    EXPECT_EQ(toPixel(c.value), static_cast<int>(c.expected)) << " for " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Halves, RoundHalfEvenTest,
                         ::testing::Values(RoundingCase{2.5, 2}, RoundingCase{3.5, 4},
                                           RoundingCase{-0.5, 0}, RoundingCase{-1.5, -2},
                                           RoundingCase{-2.5, -2}, RoundingCase{87.5, 88},
                                           RoundingCase{0.5, 0}, RoundingCase{195.5, 196},
                                           RoundingCase{-67 + 262.5, 196},
                                           RoundingCase{20 + 262.5, 282}));

INSTANTIATE_TEST_SUITE_P(NotHalves, RoundHalfEvenTest,
                         ::testing::Values(RoundingCase{2.4999999999999996, 2},
                                           RoundingCase{2.5000000000000004, 3},
                                           RoundingCase{-2.6, -3}, RoundingCase{175, 175},
                                           RoundingCase{0, 0}));

TEST(ToPixelTest, HoldsFarValuesInsteadOfOverflowing)
{
    EXPECT_EQ(toPixel(1e300), 1'000'000);
    EXPECT_EQ(toPixel(-1e300), -1'000'000);
    EXPECT_EQ(toPixel(std::numeric_limits<double>::infinity()), 1'000'000);
    EXPECT_EQ(toPixel(std::nan("")), -1'000'000);
}

}  // namespace
}  // namespace linderia
