// "Crear GML" on rings of growing size: the cost must grow linearly with the vertices. Once on
// lists already in hand (the window's command), once from a coordinate file as linderia-cli crear
// --coords runs it: the file read and split into the lists, the template loaded, the GML written.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchInputs.h"
#include "gml/GmlWriter.h"
#include "io/CoordTable.h"
#include "io/LineReader.h"
#include "parcel/Dialogs.h"
#include "parcel/Errors.h"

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

void BM_CreaGML(benchmark::State& state)
{
    const ParcelEntry ring = bench::ringEntry(static_cast<std::size_t>(state.range(0)));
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

// linderia-cli crear --coords FILE in process: everything the command does after its start-up.
void BM_CrearFromCoordinateFile(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path();
    const std::string coords = (folder / "linderia-bench-anillo.txt").string();
    const std::string out = (folder / "linderia-bench-crear-desde.gml").string();
    if (!bench::writeRingCoordinates(coords, n)) {
        state.SkipWithError("the coordinate file could not be written");
        return;
    }
    SaveTo dialogs(out);
    const NumberSettings settings{"."};
    for (auto _ : state) {
        ParcelEntry entry;
        entry.ERefCatas = "1234567AB1234C";
        entry.ESup = "785398";
        LineReader reader = LineReader::openOrThrow(coords);
        CoordPairs pairs = readCoordTable(reader, "del " + namedFile(coords), std::nullopt);
        appendLines(entry.MX, std::move(pairs.x));
        appendLines(entry.MY, std::move(pairs.y));
        xml::Document plantilla;
        plantilla.loadFile(std::string(LINDERIA_DATA_DIR) + "/BASE_PARCELAS.XML");
        benchmark::DoNotOptimize(creaGML(entry, plantilla, settings, dialogs));
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove(coords);
    std::filesystem::remove(out);
}
BENCHMARK(BM_CrearFromCoordinateFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
