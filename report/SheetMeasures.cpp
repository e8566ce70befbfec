/*
 * Turns the vertices of parcels into the figures and the plan geometry of a sheet. Lengths are
 * summed straight from the doubles, while areas and centroids go through `entryOf` as text, so
 * that they come from the same routines as the coordinate lists. For a plan, the result of `boxOf`
 * goes to `planFor`, which takes its scale from `chooseScale` and centres the box in the frame.
 * The functions keep no state between calls beyond the constant scale list.
 */
#include "report/SheetMeasures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "check/Finding.h"
#include "parcel/Errors.h"
#include "parcel/Polygon.h"

namespace linderia::report {

namespace {

// The ring as the coordinate lists hold it, each value in its shortest text, so that the
// program's area and centroid read back the very numbers of the ring.
ParcelEntry entryOf(const SheetRing& ring)
{
    ParcelEntry entry;
    entry.MX.reserve(ring.size());
    entry.MY.reserve(ring.size());
    for (const geom::Position& point : ring) {
        entry.MX.push_back(check::coordinateText(point.x));
        entry.MY.push_back(check::coordinateText(point.y));
    }
    return entry;
}

// Adds one to the decimal digits of `digits` (no sign, maybe a point), carrying to the left.
void incrementLast(std::string& digits)
{
    // A 9 becomes 0 and passes the carry on. When every digit was a 9 the loop runs out and a 1
    // goes in front: "9.99" turns to "0.00", then "10.00".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

ParcelMeasures measureParcel(const SheetParcel& parcel)
{
    const NumberSettings point;
    ParcelMeasures measures;
    double weightedX = 0;
    double weightedY = 0;
    for (const SheetSurface& surface : parcel.surfaces) {
        for (std::size_t r = 0; r < surface.size(); ++r) {
            const SheetRing& ring = surface[r];
            std::vector<double> sides;
            sides.reserve(ring.size());
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const geom::Position& from = ring[i];
                // The remainder closes the ring: with four vertices, side 3 runs from vertex 3 to
                // vertex 0.
                const geom::Position& to = ring[(i + 1) % ring.size()];
                sides.push_back(std::hypot(to.x - from.x, to.y - from.y));
                measures.perimeter += sides.back();
            }
            measures.sides.push_back(std::move(sides));
            const ParcelEntry entry = entryOf(ring);
            const double area = CalculaArea(entry, point);
            // A ring without area has no centroid to weigh. Its sides are already recorded, so
            // `sides` still has one entry per ring.
            if (area == 0)
                continue;
            // The exterior adds, its holes take away.
            const double sign = r == 0 ? 1.0 : -1.0;
            // An exterior of 100 m² centred at x = 5 with a hole of 20 m² at x = 8 gives (500 -
            // 160) / 80 = 4.25.
            const Centroid centre = CalculaCentroide(entry, point);
            measures.area += sign * area;
            weightedX += sign * area * centre.x;
            weightedY += sign * area * centre.y;
        }
    }
    if (measures.area == 0)
        throw PlatformError(platform::kDivisionByZero);
    measures.centroid = {weightedX / measures.area, weightedY / measures.area};
    return measures;
}

std::string decimalText(double value, int decimals)
{
    // Fixed notation of the smallest doubles takes well over 300 characters, which sets the size
    // of the buffer.
    std::array<char, 400> buffer{};
    const std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                       value, std::chars_format::fixed);
    std::string text(buffer.data(), written.ptr);
    // The sign is set aside so that rounding works on the magnitude, which is what makes halves go
    // away from zero.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(text.begin());
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    // Length up to the last wanted decimal. For "435052.125" and two decimals it is 9, so the
    // digit at index 9, a 5, decides and "435052.12" becomes "435052.13".
    const std::size_t kept = point + 1 + static_cast<std::size_t>(decimals);
    if (text.size() < kept)
        text.append(kept - text.size(), '0');
    const bool roundUp = text.size() > kept && text[kept] >= '5';
    text.resize(kept);
    if (roundUp)
        incrementLast(text);
    // The point goes after the carry: 9.5 without decimals passes through "9." and "10." to "10".
    if (decimals == 0)
        text.pop_back();
    // A value that rounds to nothing loses its minus: -0.004 with two decimals is "0.00".
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero ? "-" : "") + text;
}

Box boxOf(const std::vector<SheetParcel>& parcels)
{
    // The limits start inside out, so the first vertex replaces all four.
    Box box{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    bool any = false;
    for (const SheetParcel& parcel : parcels) {
        for (const SheetSurface& surface : parcel.surfaces) {
            for (const SheetRing& ring : surface) {
                for (const geom::Position& p : ring) {
                    box.minX = std::min(box.minX, p.x);
                    box.minY = std::min(box.minY, p.y);
                    box.maxX = std::max(box.maxX, p.x);
                    box.maxY = std::max(box.maxY, p.y);
                    any = true;
                }
            }
        }
    }
    return any ? box : Box{};
}

const std::vector<int>& standardScales()
{
    // Built on the first call. The denominators must ascend, because `chooseScale` takes the first
    // that fits.
    static const std::vector<int> scales = [] {
        std::vector<int> list;
        for (int power = 100; power <= 100000; power *= 10) {
            list.push_back(power);
            list.push_back(2 * power);
            // 1:250 and 1:2500 are the building and the urban plans' own; 1:25000 the map's.
            if (power <= 10000)
                list.push_back(power * 5 / 2);
            list.push_back(5 * power);
        }
        list.push_back(1000000);
        return list;
    }();
    return scales;
}

int chooseScale(double width, double height, double paperWidth, double paperHeight)
{
    // A box of 100 × 50 m on 154 × 128 mm of paper fails at 1:500, which covers 77 m across, and
    // fits at 1:1000, which covers 154 m.
    for (const int scale : standardScales()) {
        const double metresPerMm = scale / 1000.0;
        if (width <= paperWidth * metresPerMm && height <= paperHeight * metresPerMm)
            return scale;
    }
    return standardScales().back();
}

double roundStepAtLeast(double least)
{
    // Needs a positive length, as it takes the logarithm. For 30 the power is 10 and the answer
    // 50; for 70 no step of that decade reaches it, so the next one gives 100.
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double step : {1.0, 2.0, 5.0}) {
            // The tolerance keeps a rounding error in `least` from pushing an exact step to the
            // next one.
            if (step * power >= least * (1 - 1e-12))
                return step * power;
        }
        power *= 10;
    }
}

double roundStepAtMost(double most)
{
    // Also needs a positive length. The steps are tried from the largest down: 70 gives 50, and 30
    // gives 20.
    double power = std::pow(10.0, std::floor(std::log10(most)));
    for (;;) {
        for (const double step : {5.0, 2.0, 1.0}) {
            if (step * power <= most * (1 + 1e-12))
                return step * power;
        }
        power /= 10;
    }
}

PlanView planFor(const Box& box, double frameLeft, double frameTop, double frameWidth,
                 double frameHeight, double margin)
{
    PlanView view;
    view.frameLeft = frameLeft;
    view.frameTop = frameTop;
    view.frameWidth = frameWidth;
    view.frameHeight = frameHeight;
    // The margin comes off both sides of each dimension. A box without extent fits at once and
    // gets 1:100.
    view.scale =
        chooseScale(box.width(), box.height(), frameWidth - 2 * margin, frameHeight - 2 * margin);
    view.centreX = (box.minX + box.maxX) / 2;
    view.centreY = (box.minY + box.maxY) / 2;
    return view;
}

}  // namespace linderia::report
