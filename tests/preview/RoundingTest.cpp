/*
 * Checks roundHalfEven and toPixel together: one table of values drives both, so the conversion to
 * int must agree with the rounding in each case, and a separate test covers values that an int
 * cannot hold.
 */
#include "preview/Rounding.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace linderia {
namespace {

struct RoundingCase {
    const char* name;
    double value;
    double expected;
};

void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.value << " -> " << c.expected;
}

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven)
{
    const RoundingCase c = GetParam();
    // Rounding -0.5 may give a negative zero, which compares equal to the expected 0, so the sign
    // of a zero is not checked.
    EXPECT_EQ(roundHalfEven(c.value), c.expected) << " for " << c.value;
    EXPECT_EQ(toPixel(c.value), static_cast<int>(c.expected)) << " for " << c.value;
}

// Ties go to the even neighbour: -67 + 262.5 = 195.5 gives 196, but 20 + 262.5 = 282.5 gives 282.
// The values next to 2.5 are no ties and must go to 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Rounding, RoundHalfEvenTest,
    ::testing::Values(RoundingCase{"TwoAndAHalf", 2.5, 2}, RoundingCase{"ThreeAndAHalf", 3.5, 4},
                      RoundingCase{"MinusAHalf", -0.5, 0},
                      RoundingCase{"MinusOneAndAHalf", -1.5, -2},
                      RoundingCase{"MinusTwoAndAHalf", -2.5, -2},
                      RoundingCase{"EightySevenAndAHalf", 87.5, 88}, RoundingCase{"AHalf", 0.5, 0},
                      RoundingCase{"HundredNinetyFiveAndAHalf", 195.5, 196},
                      RoundingCase{"HalfFromASum", -67 + 262.5, 196},
                      RoundingCase{"HalfFromAnotherSum", 20 + 262.5, 282},
                      RoundingCase{"JustBelowTwoAndAHalf", 2.4999999999999996, 2},
                      RoundingCase{"JustAboveTwoAndAHalf", 2.5000000000000004, 3},
                      RoundingCase{"MinusTwoPointSix", -2.6, -3}, RoundingCase{"Whole", 175, 175},
                      RoundingCase{"Zero", 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(ToPixelTest, HoldsFarValuesInsteadOfOverflowing)
{
    EXPECT_EQ(toPixel(1e300), 1'000'000);
    EXPECT_EQ(toPixel(-1e300), -1'000'000);
    EXPECT_EQ(toPixel(std::numeric_limits<double>::infinity()), 1'000'000);
    // NaN compares false with every bound, yet must still give a fixed result: the lower limit.
    EXPECT_EQ(toPixel(std::nan("")), -1'000'000);
}

}  // namespace
}  // namespace linderia
