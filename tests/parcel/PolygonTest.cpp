#include "parcel/Polygon.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "ExactBinary.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia {
namespace {

const NumberSettings kPoint{"."};
const NumberSettings kComma{","};

ParcelEntry ringOf(Lines xs, Lines ys)
{
    ParcelEntry entry;
    entry.MX = std::move(xs);
    entry.MY = std::move(ys);
    return entry;
}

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
};

class Square : public testing::TestWithParam<SquareCase> {};

TEST_P(Square, HasArea100AndCentroidAtTheMiddle)
{
    const SquareCase& c = GetParam();
    const ParcelEntry entry = ringOf(c.xs, c.ys);
    EXPECT_EQ(CalculaArea(entry, kPoint), 100.0) << " in case " << c.name;
    const Centroid centroid = CalculaCentroide(entry, kPoint);
    EXPECT_EQ(centroid.x, 5.0) << " in case " << c.name;
    EXPECT_EQ(centroid.y, 5.0) << " in case " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Square,
    testing::Values(
        SquareCase{"CounterClockwiseOpen", {"0", "10", "10", "0"}, {"0", "0", "10", "10"}},
        SquareCase{"CounterClockwiseClosed", {"0", "10", "10", "0", "0"}, {"0", "0", "10", "10", "0"}},
        SquareCase{"ClockwiseOpen", {"0", "0", "10", "10"}, {"0", "10", "10", "0"}},
        SquareCase{"ClockwiseClosed", {"0", "0", "10", "10", "0"}, {"0", "10", "10", "0", "0"}},
        SquareCase{"Commas", {"0,0", "10,0", "10,0", "0,0"}, {"0", "0", "10.0", "10.0"}},
        SquareCase{"Blanks", {" 0", "10 ", " 10 ", "0"}, {"0", "0", "10", "10"}}),
    [](const testing::TestParamInfo<SquareCase>& row) { return std::string(row.param.name); });

TEST(Triangle, AreaAndCentroidAsTheWriterPrintsThem)
{
    for (const bool closed : {false, true}) {
        ParcelEntry entry = ringOf({"10", "20", "20"}, {"10", "10", "20"});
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
    EXPECT_EQ(CalculaArea(ringOf({}, {}), kPoint), 0.0);
    EXPECT_EQ(CalculaArea(ringOf({"5"}, {"7"}), kPoint), 0.0);
    EXPECT_EQ(CalculaArea(ringOf({"5", "8"}, {"7", "1"}), kPoint), 0.0);
}

TEST(Area, ReadsMissingYLinesAsZero)
{
    // Vertex 2 has no Y line: it stands at (10, 0).
    EXPECT_EQ(CalculaArea(ringOf({"0", "0", "10"}, {"0", "10"}), kPoint), 50.0);
}

TEST(Area, ReadsEmptyLinesAsZero)
{
    EXPECT_EQ(CalculaArea(ringOf({"", "10", "10", ""}, {"", "", "10", "10"}), kPoint), 100.0);
}

// ---------------------------------------------------------------------------------------------
// Failures.

TEST(Centroid, OfAZeroAreaBowTieDividesByZero)
{
    // Two triangles of opposite orientation: the area is 0 and the sum for X is not.
    const ParcelEntry entry = ringOf({"0", "2", "2", "0"}, {"0", "2", "0", "2"});
    EXPECT_EQ(CalculaArea(entry, kPoint), 0.0);
    EXPECT_EQ(failureOf([&] { CalculaCentroide(entry, kPoint); }), "División por cero: el área del polígono es 0.");
}

TEST(Centroid, OfAZeroAreaWithAZeroSumIsAnInvalidOperation)
{
    const ParcelEntry samePoint = ringOf({"5", "5", "5"}, {"5", "5", "5"});
    EXPECT_EQ(failureOf([&] { CalculaCentroide(samePoint, kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");

    // The X sum is 0 and the Y sum is not: X is computed first, so X's error is the one.
    const ParcelEntry mirrored = ringOf({"0", "2", "0", "2"}, {"0", "2", "2", "0"});
    EXPECT_EQ(failureOf([&] { CalculaCentroide(mirrored, kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");
}

TEST(Centroid, OfNoVerticesIsAnInvalidOperation)
{
    EXPECT_EQ(failureOf([&] { CalculaCentroide(ringOf({}, {}), kPoint); }),
              "Operación de coma flotante no válida: el área del polígono es 0.");
}

struct FirstFailureCase {
    const char* name;
    Lines xs;
    Lines ys;
    const char* reported;
};

class FirstFailure : public testing::TestWithParam<FirstFailureCase> {};

// The lines are read in the order X[i], Y[j], X[j], Y[i]; the first that fails is reported.
TEST_P(FirstFailure, IsTheFirstLineInUseOrder)
{
    const FirstFailureCase& c = GetParam();
    const ParcelEntry entry = ringOf(c.xs, c.ys);
    const std::string expected = "«" + std::string(c.reported) + "» no es un número válido.";
    EXPECT_EQ(failureOf([&] { CalculaArea(entry, kPoint); }), expected) << " in case " << c.name;
    EXPECT_EQ(failureOf([&] { CalculaCentroide(entry, kPoint); }), expected) << " in case " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstFailure,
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
    [](const testing::TestParamInfo<FirstFailureCase>& row) { return std::string(row.param.name); });

TEST(FirstFailureSwap, QuotesTheTextAsTyped)
{
    const ParcelEntry entry = ringOf({"0", "1.2.3", "2"}, {"0", "1", "2"});
    EXPECT_EQ(failureOf([&] { CalculaArea(entry, kComma); }),
              "«1.2.3» no es un número válido.");
}

// ---------------------------------------------------------------------------------------------
// UTM-sized rings against an independent computation of the same rounding points.

struct UtmRing {
    Lines xs;
    Lines ys;
    std::vector<double> x;
    std::vector<double> y;
};

std::string fixed3(double v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

// A star-shaped ring of `n` vertices around a point of zone 30, with millimetre coordinates.
UtmRing utmRing(std::uint64_t seed, int n)
{
    std::mt19937_64 random(seed);
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1p-53; };
    const double cx = 400000.0 + 200000.0 * unit();
    const double cy = 4400000.0 + 200000.0 * unit();
    UtmRing ring;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * (k + 0.8 * unit()) / n;
        const double radius = 300.0 + 600.0 * unit();
        ring.xs.push_back(fixed3(cx + radius * std::cos(angle)));
        ring.ys.push_back(fixed3(cy + radius * std::sin(angle)));
        ring.x.push_back(MiStrToFloat(ring.xs.back(), kPoint));
        ring.y.push_back(MiStrToFloat(ring.ys.back(), kPoint));
    }
    return ring;
}

std::size_t nextOf(std::size_t i, std::size_t n)
{
    return i + 1 < n ? i + 1 : 0;
}

namespace exact = test::exact;
using exact::fromDouble;
using exact::toDoublePrecision;
using exact::toExtended;
using exact::Value;

// Each product rounded to 64 bits, each sum rounded to 64 bits and then to 53.
Value exactAreaValue(const std::vector<double>& x, const std::vector<double>& y)
{
    Value s1;
    Value s2;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = nextOf(i, x.size());
        s1 = toDoublePrecision(toExtended(s1 + toExtended(fromDouble(x[i]) * fromDouble(y[j]))));
        s2 = toDoublePrecision(toExtended(s2 + toExtended(fromDouble(x[j]) * fromDouble(y[i]))));
    }
    Value half = toExtended(s2 > s1 ? s2 - s1 : s1 - s2);
    half.exponent -= 1;
    return toDoublePrecision(half);
}

double exactArea(const std::vector<double>& x, const std::vector<double>& y)
{
    return exact::toDouble(exactAreaValue(x, y));
}

Centroid exactCentroid(const std::vector<double>& x, const std::vector<double>& y)
{
    Value sx;
    Value sy;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = nextOf(i, x.size());
        const Value xi = fromDouble(x[i]);
        const Value xj = fromDouble(x[j]);
        const Value yi = fromDouble(y[i]);
        const Value yj = fromDouble(y[j]);
        const Value c = toDoublePrecision(toExtended(toExtended(xi * yj) - toExtended(xj * yi)));
        sx = toDoublePrecision(toExtended(sx + toExtended(toExtended(xj + xi) * c)));
        sy = toDoublePrecision(toExtended(sy + toExtended(toExtended(yj + yi) * c)));
    }
    const Value sixTimesArea = toExtended(fromDouble(6.0) * exactAreaValue(x, y));
    Centroid centroid;
    centroid.x = std::fabs(exact::toDouble(toDoublePrecision(exact::dividedRounded(sx, sixTimesArea, 64))));
    centroid.y = std::fabs(exact::toDouble(toDoublePrecision(exact::dividedRounded(sy, sixTimesArea, 64))));
    return centroid;
}

// The same sums in plain double arithmetic: what the area would be without the extended terms.
double plainDoubleArea(const std::vector<double>& x, const std::vector<double>& y)
{
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = nextOf(i, x.size());
        s1 += x[i] * y[j];
        s2 += x[j] * y[i];
    }
    return s2 > s1 ? (s2 - s1) / 2 : (s1 - s2) / 2;
}

Centroid plainDoubleCentroid(const std::vector<double>& x, const std::vector<double>& y)
{
    double sx = 0;
    double sy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::size_t j = nextOf(i, x.size());
        const double c = x[i] * y[j] - x[j] * y[i];
        sx += (x[j] + x[i]) * c;
        sy += (y[j] + y[i]) * c;
    }
    const double a = plainDoubleArea(x, y);
    return Centroid{std::fabs(sx / (6 * a)), std::fabs(sy / (6 * a))};
}

TEST(UtmRings, MatchTheExactRoundingPoints)
{
    int areaDiffersInDouble = 0;
    int centroidDiffersInDouble = 0;
    int rings = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        for (const int n : {150, 300, 500}) {
            const UtmRing ring = utmRing(seed, n);
            const ParcelEntry entry = ringOf(ring.xs, ring.ys);
            const std::string name = "seed " + std::to_string(seed) + ", " + std::to_string(n) + " vertices";

            const double area = CalculaArea(entry, kPoint);
            ASSERT_EQ(area, exactArea(ring.x, ring.y)) << " in case " << name;
            ASSERT_GT(area, 100000.0) << " in case " << name;
            const Centroid centroid = CalculaCentroide(entry, kPoint);
            const Centroid expected = exactCentroid(ring.x, ring.y);
            ASSERT_EQ(centroid.x, expected.x) << " in case " << name;
            ASSERT_EQ(centroid.y, expected.y) << " in case " << name;

            ++rings;
            areaDiffersInDouble += area != plainDoubleArea(ring.x, ring.y);
            const Centroid plain = plainDoubleCentroid(ring.x, ring.y);
            centroidDiffersInDouble += centroid.x != plain.x || centroid.y != plain.y;
        }
    }
    // The check discriminates: summing in plain double gives other areas on most of these rings.
    EXPECT_GT(areaDiffersInDouble, rings / 2);
    EXPECT_GT(centroidDiffersInDouble, rings / 2);
}

TEST(UtmRings, PlainDoubleSumsChangeThePrintedArea)
{
    const UtmRing ring = utmRing(3, 300);
    const ParcelEntry entry = ringOf(ring.xs, ring.ys);
    const double area = CalculaArea(entry, kPoint);
    EXPECT_EQ(area, exactArea(ring.x, ring.y));
    EXPECT_NE(redondeaCadena(formatGeneralPoint(area), 4),
              redondeaCadena(formatGeneralPoint(plainDoubleArea(ring.x, ring.y)), 4));
}

TEST(UtmRings, ReadEitherSeparatorUnderEitherLocale)
{
    const UtmRing ring = utmRing(5, 200);
    ParcelEntry commas = ringOf(ring.xs, ring.ys);
    for (std::string& line : commas.MX)
        line[line.find('.')] = ',';
    const double area = CalculaArea(ringOf(ring.xs, ring.ys), kPoint);
    EXPECT_EQ(CalculaArea(commas, kPoint), area);
    EXPECT_EQ(CalculaArea(commas, kComma), area);
    EXPECT_EQ(CalculaCentroide(commas, kComma).x, CalculaCentroide(ringOf(ring.xs, ring.ys), kPoint).x);
}

}  // namespace
}  // namespace linderia
