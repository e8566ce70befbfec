#include "parcel/Polygon.h"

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

// Storing an extended value past the double range raises the platform's overflow error.
double storeDouble(long double value)
{
    const auto stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value))
        throw PlatformError(platform::kOverflow);
    return stored;
}

// Each product and its addition in extended precision, each sum stored back as a double.
double ringArea(const Ring& ring)
{
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::size_t j = ring.next(i);
        s1 = storeDouble(static_cast<long double>(s1) +
                         static_cast<long double>(ring.x[i]) * ring.y[j]);
        s2 = storeDouble(static_cast<long double>(s2) +
                         static_cast<long double>(ring.x[j]) * ring.y[i]);
    }
    const long double difference = s2 > s1 ? static_cast<long double>(s2) - s1
                                            : static_cast<long double>(s1) - s2;
    return storeDouble(difference / 2);
}

// |sum / 6A| with 6A and the quotient in extended precision, failing as the floating-point
// unit does when the area is 0.
double centroidCoordinate(double sum, double area)
{
    if (area == 0) {
        if (sum == 0)
            throw PlatformError(platform::kInvalidOperation);
        throw PlatformError(platform::kDivisionByZero);
    }
    const long double sixTimesArea = 6.0L * area;
    return std::fabs(storeDouble(sum / sixTimesArea));
}

}  // namespace

double CalculaArea(const ParcelEntry& entry, const NumberSettings& settings)
{
    return ringArea(convertRing(entry, settings));
}

Centroid CalculaCentroide(const ParcelEntry& entry, const NumberSettings& settings)
{
    const Ring ring = convertRing(entry, settings);
    double sx = 0;
    double sy = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const std::size_t j = ring.next(i);
        const long double xi = ring.x[i];
        const long double xj = ring.x[j];
        const long double yi = ring.y[i];
        const long double yj = ring.y[j];
        const double c = storeDouble(xi * yj - xj * yi);
        sx = storeDouble(static_cast<long double>(sx) + (xj + xi) * c);
        sy = storeDouble(static_cast<long double>(sy) + (yj + yi) * c);
    }
    // The area is the same number for both coordinates; it is computed once.
    const double area = ringArea(ring);
    Centroid centroid;
    centroid.x = centroidCoordinate(sx, area);
    centroid.y = centroidCoordinate(sy, area);
    return centroid;
}

}  // namespace linderia
