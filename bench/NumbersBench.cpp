/*
 * Times the conversions between coordinate text and numbers, and the area and centroid of a ring
 * held as text. Inputs are generated from fixed seeds before each timed loop, so runs on the same
 * library work on the same data and generation is not measured. The conversion benchmarks step
 * through a table of 4096 inputs and wrap round at its end, while the ring benchmarks repeat one
 * large entry. Results go to DoNotOptimize, without which the compiler could drop the work being
 * timed.
 */
#include <charconv>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <locale.h>

#include "parcel/Numbers.h"
#include "parcel/Polygon.h"

namespace {

using linderia::NumberSettings;

// Coordinate texts as a surveyor types them: eastings and northings with 2 to 4 decimals.
std::vector<std::string> coordinateTexts(std::size_t count, int digitsAfter, double base)
{
    // The generator starts afresh with the same seed on each call, so equal arguments give equal
    // texts. This lets the library's conversion and strtold_l be compared on identical input.
    std::mt19937_64 random(42);
    std::vector<std::string> texts;
    texts.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // Adds 0 to 99999.999 in steps of a thousandth: a base of 4400000 gives values from
        // 4400000 to 4499999.999, so the count of whole digits stays at seven.
        const double v = base + static_cast<double>(random() % 100000000) / 1000.0;
        char text[48];
        // to_chars writes a decimal point whatever the locale and adds no terminating null, so the
        // returned end is needed to delimit the text. The longest case here, 7 digits, a point and
        // 18 decimals, takes 26 of the 48 characters.
        const auto end =
            std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, digitsAfter).ptr;
        texts.emplace_back(text, end);
    }
    return texts;
}

void BM_MiStrToFloat_Coordinate(benchmark::State& state)
{
    const NumberSettings settings{","};
    const std::vector<std::string> texts = coordinateTexts(4096, 3, 4400000.0);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(linderia::MiStrToFloat(texts[k], settings));
        k = (k + 1) % texts.size();
    }
}
BENCHMARK(BM_MiStrToFloat_Coordinate);

// Texts of 25 significant digits take the C library's path.
void BM_MiStrToFloat_LongText(benchmark::State& state)
{
    const NumberSettings settings{"."};
    // Seven whole digits and 18 decimals make the 25 digits, more than the 17 that suffice to
    // identify a double.
    const std::vector<std::string> texts = coordinateTexts(4096, 18, 4400000.0);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(linderia::MiStrToFloat(texts[k], settings));
        k = (k + 1) % texts.size();
    }
}
BENCHMARK(BM_MiStrToFloat_LongText);

// The C library's extended conversion alone, for comparison.
void BM_strtold_l_Coordinate(benchmark::State& state)
{
    // An explicit C locale makes the point the decimal separator whatever locale the process uses.
    // It is created once outside the loop, so its cost is not timed, and must be released after
    // the last conversion.
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::vector<std::string> texts = coordinateTexts(4096, 3, 4400000.0);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_cast<double>(strtold_l(texts[k].c_str(), nullptr, c)));
        k = (k + 1) % texts.size();
    }
    freelocale(c);
}
BENCHMARK(BM_strtold_l_Coordinate);

void BM_FormatGeneral(benchmark::State& state)
{
    std::mt19937_64 random(1);
    std::vector<double> values;
    // Dividing by 997 gives values whose decimals seldom end early, so the formatter meets numbers
    // with many significant digits. They run from 4400000 to about 5403009.
    for (int k = 0; k < 4096; ++k)
        values.push_back(4400000.0 + static_cast<double>(random() % 1000000000) / 997.0);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(linderia::formatGeneralPoint(values[k]));
        k = (k + 1) % values.size();
    }
}
BENCHMARK(BM_FormatGeneral);

void BM_RedondeaCadena(benchmark::State& state)
{
    const std::vector<std::string> texts = coordinateTexts(4096, 9, 400000.0);
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(linderia::redondeaCadena(texts[k], 4));
        k = (k + 1) % texts.size();
    }
}
BENCHMARK(BM_RedondeaCadena);

// Both lists get the same length, so MX[k] and MY[k] form vertex k. Coordinates stay as text,
// which is why the area and centroid calls also take number settings.
linderia::ParcelEntry ring(std::size_t vertices)
{
    linderia::ParcelEntry entry;
    entry.MX = coordinateTexts(vertices, 3, 400000.0);
    entry.MY = coordinateTexts(vertices, 3, 4400000.0);
    return entry;
}

void BM_CalculaArea(benchmark::State& state)
{
    const linderia::ParcelEntry entry = ring(static_cast<std::size_t>(state.range(0)));
    const NumberSettings settings{"."};
    for (auto _ : state)
        benchmark::DoNotOptimize(linderia::CalculaArea(entry, settings));
    // Counts vertices, so the rates for 1000 and 1000000 vertices can be set side by side; similar
    // rates mean linear cost.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculaArea)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CalculaCentroide(benchmark::State& state)
{
    const linderia::ParcelEntry entry = ring(static_cast<std::size_t>(state.range(0)));
    const NumberSettings settings{"."};
    for (auto _ : state)
        benchmark::DoNotOptimize(linderia::CalculaCentroide(entry, settings));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A million vertices gives a run long enough to read in milliseconds; the items rate turns it into
// vertices per second.
BENCHMARK(BM_CalculaCentroide)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
