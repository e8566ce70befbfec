#include "parcel/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

// The vertices as numbers: line k of MX and line k of MY for every line k of MX.
struct Ring {
    std::vector<double> x;
    std::vector<double> y;

    std::size_t size() const { return x.size(); }
    std::size_t next(std::size_t i) const { return i + 1 < x.size() ? i + 1 : 0; }
};

constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

// Converts every line once. The sums read the lines again at every use, in the order X[i],
// Y[j], X[j], Y[i] for i = 0, 1, ...; a line that converted once converts again, so the failure
// they report is that of the first line, in this order of first uses, that does not convert.
Ring convertRing(const ParcelEntry& entry, const NumberSettings& settings)
{
    const std::size_t n = entry.MX.size();
    Ring ring;
    ring.x.resize(n);
    ring.y.resize(n);
    bool failed = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::optional<double> x = readNumber(entry.MX[k], settings);
        const std::optional<double> y = readNumber(lineAt(entry.MY, k), settings);
        ring.x[k] = x.value_or(kFailed);
        ring.y[k] = y.value_or(kFailed);
        failed = failed || !x || !y;
    }
    if (!failed)
        return ring;

    // A line that converts is never NaN, so kFailed marks the lines that did not.
    const auto check = [&](const std::vector<double>& values, const Lines& lines, std::size_t k) {
        if (std::isnan(values[k]))
            MiStrToFloat(lineAt(lines, k), settings);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = ring.next(i);
        check(ring.x, entry.MX, i);
        check(ring.y, entry.MY, j);
        check(ring.x, entry.MX, j);
        check(ring.y, entry.MY, i);
    }
    return ring;
}

// A result past the double range is the platform's overflow error.
double storeDouble(long double value)
{
    const auto stored = static_cast<double>(value);
    if (!std::isfinite(stored))
        throw PlatformError(platform::kOverflow);
    return stored;
}

// a + b as the rounded sum and its exact rounding error (Knuth's two-sum: no branch, any order
// of magnitudes), in double or in extended precision.
template <typename T>
struct Split {
    T value;
    T error;
};

template <typename T>
Split<T> twoSum(T a, T b)
{
    const T sum = a + b;
    const T bPart = sum - a;
    const T aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

// a · b as the rounded product and its exact rounding error, by Dekker's halving of each factor
// into two 26-bit parts whose products are exact. Relies on every operation being rounded on its
// own: the build keeps the compiler from fusing a multiplication and an addition.
Split<double> twoProduct(double a, double b)
{
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const auto halves = [](double v) {
        const double scaled = kSplitter * v;
        const double high = scaled - (scaled - v);
        return Split<double>{high, v - high};
    };
    const double product = a * b;
    const Split<double> ah = halves(a);
    const Split<double> bh = halves(b);
    const double error =
        ((ah.value * bh.value - product) + ah.value * bh.error + ah.error * bh.value) +
        ah.error * bh.error;
    return {product, error};
}

// A sum that keeps the exact error of every addition and adds the errors apart, in extended
// precision: the result is as if summed with about twice the digits of the terms' type.
template <typename T>
class CompensatedSum {
public:
    // Adds `term` and a small `error` that goes with it, kept apart from the start.
    void add(T term, long double error = 0)
    {
        const Split<T> s = twoSum(sum_, term);
        sum_ = s.value;
        error_ += s.error + error;
    }
    long double value() const { return static_cast<long double>(sum_) + error_; }

private:
    T sum_ = 0;
    long double error_ = 0;
};

// The ring's twice signed area, Σ (u[i]·v[j] − u[j]·v[i]), and the same sum weighted by
// (u[i] + u[j]) and by (v[i] + v[j]) for the centroid, where u and v are the coordinates taken
// relative to the first vertex. UTM coordinates are millions of metres while a parcel spans a
// few hundred: on the raw values each product is near 10^12 and the sums cancel to the last
// decimals of the area. Relative to the first vertex the differences of a parcel's coordinates
// are exact, each cross product is kept exactly as two doubles and the sums are compensated, so
// the area is that of the coordinates as converted to within a few units of the last digit.
struct RingSums {
    long double twiceArea = 0;
    long double weightedX = 0;
    long double weightedY = 0;
};

RingSums ringSums(const Ring& ring, bool withCentroid)
{
    RingSums sums;
    const std::size_t n = ring.size();
    if (n == 0)
        return sums;
    const double x0 = ring.x[0];
    const double y0 = ring.y[0];
    CompensatedSum<double> cross;
    CompensatedSum<long double> weightedX;
    CompensatedSum<long double> weightedY;
    double ui = 0;
    double vi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = ring.next(i);
        const double uj = ring.x[j] - x0;
        const double vj = ring.y[j] - y0;
        // The cross product as a double and the small rest it leaves: the rest's three parts
        // are exact, their sum is rounded only in extended precision.
        const Split<double> forward = twoProduct(ui, vj);
        const Split<double> backward = twoProduct(uj, vi);
        const Split<double> difference = twoSum(forward.value, -backward.value);
        const long double rest =
            static_cast<long double>(difference.error) + forward.error - backward.error;
        cross.add(difference.value, rest);
        if (withCentroid) {
            // The cross product to extended precision; the sum of two coordinates is exact there.
            const long double c = difference.value + rest;
            weightedX.add((static_cast<long double>(ui) + uj) * c);
            weightedY.add((static_cast<long double>(vi) + vj) * c);
        }
        ui = uj;
        vi = vj;
    }
    sums.twiceArea = cross.value();
    sums.weightedX = weightedX.value();
    sums.weightedY = weightedY.value();
    return sums;
}

double unsignedArea(const RingSums& sums)
{
    return storeDouble(std::fabs(sums.twiceArea) / 2);
}

// The first vertex's coordinate plus weighted / 6A, unsigned, failing as the floating-point unit
// does when the area is 0. Dropping the sign gives the centroid for either orientation while
// the coordinates are positive, as eastings and northings are.
double centroidCoordinate(double origin, long double weighted, const RingSums& sums)
{
    if (unsignedArea(sums) == 0) {
        if (weighted == 0)
            throw PlatformError(platform::kInvalidOperation);
        throw PlatformError(platform::kDivisionByZero);
    }
    return std::fabs(storeDouble(origin + weighted / (3 * sums.twiceArea)));
}

}  // namespace

double CalculaArea(const ParcelEntry& entry, const NumberSettings& settings)
{
    return unsignedArea(ringSums(convertRing(entry, settings), false));
}

std::string formatArea(double area, const NumberSettings& settings)
{
    constexpr int kHeldDecimals = 6;
    constexpr int kHeldDigits = 12;
    int whole = 1;
    for (double bound = 10; whole < kHeldDigits && std::fabs(area) >= bound; bound *= 10)
        ++whole;
    const int held = std::max(0, std::min(kHeldDecimals, kHeldDigits - whole));
    return redondeaCadena(redondeaCadena(formatGeneral(area, settings), held), 4);
}

Centroid CalculaCentroide(const ParcelEntry& entry, const NumberSettings& settings)
{
    const Ring ring = convertRing(entry, settings);
    const RingSums sums = ringSums(ring, true);
    Centroid centroid;
    if (ring.size() == 0) {
        centroidCoordinate(0, 0, sums);  // no vertices: no area, and it fails as such
        return centroid;
    }
    centroid.x = centroidCoordinate(ring.x[0], sums.weightedX, sums);
    centroid.y = centroidCoordinate(ring.y[0], sums.weightedY, sums);
    return centroid;
}

}  // namespace linderia
