#include "parcel/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "support/Entries.h"

namespace linderia {
namespace {

using test::entryOf;

const NumberSettings kPoint{"."};
const NumberSettings kComma{","};

// The message of the PlatformError that `f` throws, or "" when it throws none.
template <typename F>
std::string failureOf(F&& f)
{
    try {
        f();
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "";
}

// ---------------------------------------------------------------------------------------------
// The square and the triangle.

struct SquareCase {
    const char* name;
    Lines xs;
    Lines ys;

    friend void PrintTo(const SquareCase& row, std::ostream* out) { *out << row.name; }
};

class Square : public testing::TestWithParam<SquareCase> {};

TEST_P(Square, HasArea100AndCentroidAtTheMiddle)
{
    const SquareCase& c = GetParam();
    const ParcelEntry entry = entryOf(c.xs, c.ys);
    EXPECT_EQ(CalculaArea(entry, kPoint), 100.0) << " in case " << c.name;
    const Centroid centroid = CalculaCentroide(entry, kPoint);
    EXPECT_EQ(centroid.x, 5.0) << " in case " << c.name;
    EXPECT_EQ(centroid.y, 5.0) << " in case " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Polygon, Square,
    testing::Values(
        SquareCase{"CounterClockwiseOpen", {"0", "10", "10", "0"}, {"0", "0", "10", "10"}},
        SquareCase{
            "CounterClockwiseClosed", {"0", "10", "10", "0", "0"}, {"0", "0", "10", "10", "0"}},
        SquareCase{"ClockwiseOpen", {"0", "0", "10", "10"}, {"0", "10", "10", "0"}},
        SquareCase{"ClockwiseClosed", {"0", "0", "10", "10", "0"}, {"0", "10", "10", "0", "0"}},
        SquareCase{"Commas", {"0,0", "10,0", "10,0", "0,0"}, {"0", "0", "10.0", "10.0"}},
        SquareCase{"Blanks", {" 0", "10 ", " 10 ", "0"}, {"0", "0", "10", "10"}}),
    [](const testing::TestParamInfo<SquareCase>& row) { return std::string(row.param.name); });

TEST(Triangle, AreaAndCentroidAsTheWriterPrintsThem)
{
    for (const bool closed : {false, true}) {
        ParcelEntry entry = entryOf({"10", "20", "20"}, {"10", "10", "20"});
        if (closed) {
            entry.MX.push_back("10");
            entry.MY.push_back("10");
        }
        EXPECT_EQ(CalculaArea(entry, kPoint), 50.0);
        const Centroid c = CalculaCentroide(entry, kPoint);
        EXPECT_EQ(formatGeneralPoint(c.x), "16.6666666666667");
        EXPECT_EQ(formatGeneralPoint(c.y), "13.3333333333333");
        EXPECT_EQ(formatGeneral(c.x, kComma), "16,6666666666667");
    }
}

TEST(Area, OfFewerThanThreeVerticesIsZero)
{
    EXPECT_EQ(CalculaArea(entryOf({}, {}), kPoint), 0.0);
    EXPECT_EQ(CalculaArea(entryOf({"5"}, {"7"}), kPoint), 0.0);
    EXPECT_EQ(CalculaArea(entryOf({"5", "8"}, {"7", "1"}), kPoint), 0.0);
}

TEST(Area, ReadsMissingYLinesAsZero)
{
    // Vertex 2 has no Y line: it stands at (10, 0).
    EXPECT_EQ(CalculaArea(entryOf({"0", "0", "10"}, {"0", "10"}), kPoint), 50.0);
}

TEST(Area, ReadsEmptyLinesAsZero)
{
    EXPECT_EQ(CalculaArea(entryOf({"", "10", "10", ""}, {"", "", "10", "10"}), kPoint), 100.0);
}

// ---------------------------------------------------------------------------------------------
// Failures.

TEST(Centroid, OfAZeroAreaBowTieDividesByZero)
{
    // Two triangles of opposite orientation: the area is 0 and the sum for X is not.
    const ParcelEntry entry = entryOf({"0", "2", "2", "0"}, {"0", "2", "0", "2"});
    EXPECT_EQ(CalculaArea(entry, kPoint), 0.0);
    EXPECT_EQ(failureOf([&] { CalculaCentroide(entry, kPoint); }),
              "División por cero: el área del polígono es 0.");
}

TEST(Centroid, OfAZeroAreaWithAZeroSumIsAnInvalidOperation)
{
    const ParcelEntry samePoint = entryOf({"5", "5", "5"}, {"5", "5", "5"});
    EXPECT_EQ(failureOf([&] { CalculaCentroide(samePoint, kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");

    // The X sum is 0 and the Y sum is not: X is computed first, so X's error is the one.
    const ParcelEntry mirrored = entryOf({"0", "2", "0", "2"}, {"0", "2", "2", "0"});
    EXPECT_EQ(failureOf([&] { CalculaCentroide(mirrored, kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");
}

TEST(Centroid, OfNoVerticesIsAnInvalidOperation)
{
    EXPECT_EQ(failureOf([&] { CalculaCentroide(entryOf({}, {}), kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");
}

struct FirstFailureCase {
    const char* name;
    Lines xs;
    Lines ys;
    const char* reported;

    friend void PrintTo(const FirstFailureCase& row, std::ostream* out) { *out << row.name; }
};

class FirstFailure : public testing::TestWithParam<FirstFailureCase> {};

// The lines are read in the order X[i], Y[j], X[j], Y[i]; the first that fails is reported.
TEST_P(FirstFailure, IsTheFirstLineInUseOrder)
{
    const FirstFailureCase& c = GetParam();
    const ParcelEntry entry = entryOf(c.xs, c.ys);
    const std::string expected = "«" + std::string(c.reported) + "» no es un número válido.";
    EXPECT_EQ(failureOf([&] { CalculaArea(entry, kPoint); }), expected) << " in case " << c.name;
    EXPECT_EQ(failureOf([&] { CalculaCentroide(entry, kPoint); }), expected)
        << " in case " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Polygon, FirstFailure,
    testing::Values(
        FirstFailureCase{"FirstX", {"x0", "1", "2"}, {"y0", "1", "2"}, "x0"},
        // Y[1] is read before X[1] and Y[0].
        FirstFailureCase{"NextYBeforeNextX", {"0", "x1", "2"}, {"y0", "y1", "2"}, "y1"},
        FirstFailureCase{"NextXBeforeFirstY", {"0", "x1", "2"}, {"y0", "1", "2"}, "x1"},
        FirstFailureCase{"FirstYLast", {"0", "1", "2"}, {"y0", "1", "2"}, "y0"},
        FirstFailureCase{"LaterYBeforeLaterX", {"0", "1", "x2"}, {"0", "1", "y2"}, "y2"},
        FirstFailureCase{"LastX", {"0", "1", "2", "x3"}, {"0", "1", "2", "3"}, "x3"},
        FirstFailureCase{"SingleVertex", {"5"}, {"y"}, "y"},
        FirstFailureCase{"ReportedAfterTheSwap", {"0", "1.2.3", "2"}, {"0", "1", "2"}, "1.2.3"}),
    [](const testing::TestParamInfo<FirstFailureCase>& row) {
        return std::string(row.param.name);
    });

TEST(FirstFailureSwap, QuotesTheTextAsTyped)
{
    const ParcelEntry entry = entryOf({"0", "1.2.3", "2"}, {"0", "1", "2"});
    EXPECT_EQ(failureOf([&] { CalculaArea(entry, kComma); }), "«1.2.3» no es un número válido.");
}

// ---------------------------------------------------------------------------------------------
// Rings against the exact value of their decimal coordinates.

__extension__ typedef __int128 Wide;

// The grid a ring's coordinates lie on: whole multiples of `step` · 10^-decimals metres.
// Centimetres are {2, 1}. Binary fractions of a metre, {b, 5^b} for 2^-b m, convert to doubles
// exactly, so that what the figures then differ from the exact ones is the arithmetic's alone;
// decimal fractions convert to the nearest double, up to half a unit of the last place off
// (some 10^-9 m at 10^7 m), and a jagged ring of many long edges adds those up to more than
// 10^-6 m².
struct Grid {
    int decimals;
    std::int64_t step;
};

constexpr Grid kCentimetres{2, 1};
constexpr Grid kMillimetres{3, 1};
constexpr Grid kEighths{3, 125};
constexpr Grid kBinary256ths{8, 390'625};
constexpr Grid kBinaryMillionths{20, 95'367'431'640'625};  // 2^-20 m

// The coordinate text as a whole number of grid steps; throws when it is off the grid.
Wide gridSteps(const std::string& text, const Grid& grid)
{
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (fraction.size() > static_cast<std::size_t>(grid.decimals))
        throw std::logic_error("more decimals than the grid has: " + text);
    fraction.resize(static_cast<std::size_t>(grid.decimals), '0');
    digits += fraction;
    const bool negative = !digits.empty() && digits[0] == '-';
    Wide value = 0;
    for (std::size_t k = negative ? 1 : 0; k < digits.size(); ++k)
        value = value * 10 + (digits[k] - '0');
    if (value % grid.step != 0)
        throw std::logic_error("off the grid: " + text);
    return (negative ? -value : value) / grid.step;
}

// The exact area and centroid of a ring on the grid, computed on whole numbers of grid steps
// relative to the first vertex, so that the sums of a million vertices near 10^7 m fit in 128
// bits. Only the final divisions round, in extended precision.
struct ExactFigures {
    long double area;
    long double x;
    long double y;
};

ExactFigures exactFigures(const Lines& xs, const Lines& ys, const Grid& grid)
{
    const std::size_t n = xs.size();
    std::vector<Wide> u(n);
    std::vector<Wide> v(n);
    const Wide x0 = gridSteps(xs[0], grid);
    const Wide y0 = gridSteps(ys[0], grid);
    for (std::size_t k = 0; k < n; ++k) {
        u[k] = gridSteps(xs[k], grid) - x0;
        v[k] = gridSteps(ys[k], grid) - y0;
    }
    Wide twiceArea = 0;
    Wide weightedX = 0;
    Wide weightedY = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const Wide c = u[i] * v[j] - u[j] * v[i];
        twiceArea += c;
        weightedX += (u[i] + u[j]) * c;
        weightedY += (v[i] + v[j]) * c;
    }
    const long double step = static_cast<long double>(grid.step) / std::pow(10.0L, grid.decimals);
    const auto wide = [](Wide w) { return static_cast<long double>(w); };
    return ExactFigures{std::fabs(wide(twiceArea)) / 2 * step * step,
                        (wide(x0) + wide(weightedX) / (3 * wide(twiceArea))) * step,
                        (wide(y0) + wide(weightedY) / (3 * wide(twiceArea))) * step};
}

// What the area may differ from the exact one: a millionth of a square metre, or a part in
// 10^12 of a larger area.
long double areaTolerance(long double area)
{
    return std::max(1e-6L, 1e-12L * area);
}

constexpr double kCentroidTolerance = 1e-6;

void expectExact(const Lines& xs, const Lines& ys, const Grid& grid, const std::string& name)
{
    const ExactFigures exact = exactFigures(xs, ys, grid);
    const ParcelEntry entry = entryOf(xs, ys);
    const double area = CalculaArea(entry, kPoint);
    EXPECT_NEAR(area, static_cast<double>(exact.area),
                static_cast<double>(areaTolerance(exact.area)))
        << " in case " << name;
    const Centroid centroid = CalculaCentroide(entry, kPoint);
    // The centroid comes unsigned, as for eastings and northings.
    EXPECT_NEAR(centroid.x, static_cast<double>(std::fabs(exact.x)), kCentroidTolerance)
        << " in case " << name;
    EXPECT_NEAR(centroid.y, static_cast<double>(std::fabs(exact.y)), kCentroidTolerance)
        << " in case " << name;
}

// A whole number of grid steps as decimal text.
std::string gridText(std::int64_t steps, const Grid& grid)
{
    Wide scaled = Wide{steps} * grid.step;
    const std::string sign = scaled < 0 ? "-" : "";
    std::string digits;
    for (scaled = scaled < 0 ? -scaled : scaled; scaled != 0 || digits.empty(); scaled /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(scaled % 10)));
    const auto decimals = static_cast<std::size_t>(grid.decimals);
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, ".");
    return sign + digits;
}

struct RingShape {
    const char* name;
    double centreX;
    double centreY;
    double radius;
    double jitter;  // share of the radius by which each vertex moves in or out at random
    int vertices;
    Grid grid;
    bool clockwise;
};

// A ring of `shape.vertices` vertices around the centre, at random distances from it and in
// order of angle, with coordinates rounded to the shape's grid.
void ringFor(const RingShape& shape, std::uint64_t seed, Lines& xs, Lines& ys)
{
    std::mt19937_64 random(seed);
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1p-53; };
    const double stepsPerMetre =
        std::pow(10.0, shape.grid.decimals) / static_cast<double>(shape.grid.step);
    const auto text = [&](double metres) {
        return gridText(std::llround(metres * stepsPerMetre), shape.grid);
    };
    xs.clear();
    ys.clear();
    for (int k = 0; k < shape.vertices; ++k) {
        const double turn = (k + 0.8 * unit()) / shape.vertices;
        const double angle = 2.0 * std::numbers::pi * (shape.clockwise ? -turn : turn);
        const double radius = shape.radius * (1.0 - shape.jitter * unit());
        xs.push_back(text(shape.centreX + radius * std::cos(angle)));
        ys.push_back(text(shape.centreY + radius * std::sin(angle)));
    }
}

TEST(ExactArea, OfASmallParcelFarFromTheOrigin)
{
    // Its raw shoelace sums are near 10^13 and left 20.501; the exact area is 20.49945.
    const Lines xs{"724282.20", "724281.65", "724282.55", "724289.78"};
    const Lines ys{"4593866.44", "4593863.65", "4593861.41", "4593863.95"};
    expectExact(xs, ys, kCentimetres, "four vertices");
    const double area = CalculaArea(entryOf(xs, ys), kPoint);
    // Computed as 20.4994500010531 from the coordinates' binary values: printed as its text is.
    EXPECT_EQ(formatArea(area, kPoint), "20.4994");
}

TEST(FormatArea, RoundsTheDigitsTheAreaHoldsToFourDecimals)
{
    for (const auto& [area, expected] : {
             std::pair{20.4994500010531, "20.4994"},  // the noise below 10^-6 is not a digit
             std::pair{20.49945049, "20.4994"},
             std::pair{20.4994512, "20.4995"},
             std::pair{30.53835209, "30.5384"},
             std::pair{123.456789, "123.4568"},
             std::pair{250.0, "250"},
             std::pair{0.0, "0"},
             std::pair{7.6e-07, "0.0000"},
             std::pair{7.6e-05, "0.0001"},
             std::pair{1234567.891234567, "1234567.8912"},
             std::pair{98765432109.87654, "98765432109.9"},  // 12 digits held
             std::pair{1.5e15, "1500000000000000"},
         })
        EXPECT_EQ(formatArea(area, kPoint), expected) << area;
    EXPECT_EQ(formatArea(30.53835209, kComma), "30,5384");
    EXPECT_EQ(formatArea(7.6e-07, kComma), "0,0000");
}

class ExactRing : public testing::TestWithParam<RingShape> {};

TEST_P(ExactRing, AreaAndCentroidAreThoseOfTheDecimalCoordinates)
{
    const RingShape& shape = GetParam();
    Lines xs;
    Lines ys;
    for (std::uint64_t seed = 1; seed <= (shape.vertices > 10'000 ? 1u : 5u); ++seed) {
        ringFor(shape, seed, xs, ys);
        expectExact(xs, ys, shape.grid, "seed " + std::to_string(seed));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactRing,
    testing::Values(
        // A circle of 60 m sampled finely: the raw sums gave 11310.5 and 11314 m².
        RingShape{"Circle60m1000", 724282.20, 4593866.44, 60, 0, 1000, kCentimetres, false},
        RingShape{"Circle60m5000", 724282.20, 4593866.44, 60, 0, 5000, kCentimetres, false},
        RingShape{"Triangle", 450000, 4480000, 25, 0.5, 3, kMillimetres, false},
        RingShape{"ParcelZone30", 450000, 4480000, 120, 0.3, 292, kMillimetres, false},
        RingShape{"ParcelClockwise", 250000, 4150000, 300, 0.1, 1000, kMillimetres, true},
        RingShape{"ParcelCanaryIslands", 350000, 3100000, 80, 0.3, 500, kCentimetres, false},
        RingShape{"NegativeCoordinates", -500, -1000, 700, 0.5, 400, kMillimetres, false},
        RingShape{"MillionVerticesSmooth", 9'999'000, 9'999'000, 300, 0, 1'000'000, kCentimetres,
                  false},
        // Jagged rings on binary grids: long edges that cancel, the hard case for the sums.
        RingShape{"JaggedEstate", 9'500'000, 9'800'000, 2000, 0.5, 1'000'000, kBinaryMillionths,
                  false},
        RingShape{"JaggedMillionSmall", 9'999'000, 9'999'000, 40, 0.5, 1'000'000, kBinaryMillionths,
                  false},
        RingShape{"JaggedMillionLarge", 5'000'000, 5'000'000, 4'990'000, 0.9, 1'000'000, kEighths,
                  true},
        RingShape{"JaggedAcrossTheOrigin", 0, 0, 600, 0.5, 400, kBinary256ths, false}),
    [](const testing::TestParamInfo<RingShape>& row) { return std::string(row.param.name); });

// The ring as UTM-sized text with three decimals, for the separator test below.
struct UtmRing {
    Lines xs;
    Lines ys;
};

UtmRing utmRing(std::uint64_t seed, int n)
{
    UtmRing ring;
    ringFor(RingShape{"", 500000, 4500000, 600, 0.6, n, kMillimetres, false}, seed, ring.xs,
            ring.ys);
    return ring;
}

TEST(UtmRings, ReadEitherSeparatorUnderEitherLocale)
{
    const UtmRing ring = utmRing(5, 200);
    ParcelEntry commas = entryOf(ring.xs, ring.ys);
    for (std::string& line : commas.MX)
        line[line.find('.')] = ',';
    const double area = CalculaArea(entryOf(ring.xs, ring.ys), kPoint);
    EXPECT_EQ(CalculaArea(commas, kPoint), area);
    EXPECT_EQ(CalculaArea(commas, kComma), area);
    EXPECT_EQ(CalculaCentroide(commas, kComma).x,
              CalculaCentroide(entryOf(ring.xs, ring.ys), kPoint).x);
}

}  // namespace
}  // namespace linderia
