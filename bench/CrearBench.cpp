// "Crear GML" on rings of growing size: the cost must grow linearly with the vertices.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include <benchmark/benchmark.h>

#include "gml/GmlWriter.h"
#include "parcel/Dialogs.h"

namespace {

using namespace linderia;

class SaveTo : public Dialogs {
public:
    explicit SaveTo(std::string path) : path_(std::move(path)) {}
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> chooseFile(FileDialog) override { return path_; }
    std::optional<std::vector<std::string>> chooseFiles(FileDialog) override
    {
        return std::nullopt;
    }
    std::optional<std::string> askName() override { return std::nullopt; }

private:
    std::string path_;
};

// A closed ring of n vertices on a circle of UTM-sized coordinates with two decimals.
ParcelEntry ringOf(std::size_t n)
{
    ParcelEntry entry;
    entry.ERefCatas = "1234567AB1234C";
    entry.ESup = "785398";
    char text[32];
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        std::snprintf(text, sizeof text, "%.2f", 435000.0 + 500.0 * std::cos(angle));
        entry.MX.emplace_back(text);
        std::snprintf(text, sizeof text, "%.2f", 4471000.0 + 500.0 * std::sin(angle));
        entry.MY.emplace_back(text);
    }
    entry.MX.push_back(entry.MX.front());
    entry.MY.push_back(entry.MY.front());
    return entry;
}

void BM_CreaGML(benchmark::State& state)
{
    const ParcelEntry ring = ringOf(static_cast<std::size_t>(state.range(0)));
    const auto out = std::filesystem::temp_directory_path() / "linderia-bench-crear.gml";
    xml::Document plantilla;
    plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
    SaveTo dialogs(out.string());
    const NumberSettings settings{"."};
    for (auto _ : state) {
        // The command changes the lists it is given: each run takes a fresh copy. Making the
        // copy and freeing it afterwards is the caller's work, not the command's.
        state.PauseTiming();
        auto entry = std::make_unique<ParcelEntry>(ring);
        state.ResumeTiming();
        benchmark::DoNotOptimize(creaGML(*entry, plantilla, settings, dialogs));
        state.PauseTiming();
        entry.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(out);
}
// Long enough that even the largest ring runs many times: its first run also pays for memory the
// system hands out page by page, which later runs reuse, and one or two runs alone would weigh
// that first run against the many runs of the smaller rings.
BENCHMARK(BM_CreaGML)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->MinTime(4.0)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
