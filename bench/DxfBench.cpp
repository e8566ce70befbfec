// The DXF hatch import over a drawing of about 100 MB: once with a hatch of one million vertices
// amid other entities, once with a small hatch after the same amount of other entities.
// The second shows that reading alone keeps memory flat; the first adds only the lists it fills.
// Peak memory is reported as the counter peak_rss_MB (the process's maximum resident set).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/BenchInputs.h"
#include "io/DxfScanner.h"
#include "io/LineReader.h"

namespace {

using namespace linderia;

constexpr int kSmallHatch = 10;

// A drawing written once per process into the temporary folder and removed at exit.
class Drawing {
public:
    Drawing(const char* name, int hatchVertices, int entitiesBefore)
        : path_((std::filesystem::temp_directory_path() /
                 ("linderia-" + std::string(name) + "-" + std::to_string(::getpid()) + ".dxf"))
                    .string())
    {
        bench::writeHatchDrawing(path_, hatchVertices, entitiesBefore);
    }
    ~Drawing()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Scans the drawing with `scan` (returning the hatch's X texts as a list or a pack).
template <typename Scan>
void scanDrawing(benchmark::State& state, const Drawing& drawing, std::size_t expectedX, Scan scan)
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(drawing.path(), error);
    if (error) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        LineReader reader = LineReader::openOrThrow(drawing.path());
        auto coordinates = scan(reader);
        found = coordinates.x.size();
        benchmark::DoNotOptimize(coordinates);
    }
    if (found != expectedX) {
        const std::string problem =
            "found " + std::to_string(found) + " X values, expected " + std::to_string(expectedX);
        state.SkipWithError(problem.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["x_values"] = static_cast<double>(found);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}

const Drawing& bigHatchDrawing()
{
    static const Drawing drawing("big-hatch", bench::kBigHatchVertices,
                                 bench::kDrawingEntities / 2);
    return drawing;
}

// The hatch sits in the middle: the seek reads the first half of the other entities, the scan
// the million vertices; the second half is not read.
void BM_ScanBigHatch(benchmark::State& state)
{
    scanDrawing(state, bigHatchDrawing(), bench::kBigHatchVertices, scanDxfHatch);
}

// The same scan as linderia-cli dxf runs it: the texts stay packed, no list of strings is built.
void BM_ScanBigHatchPacked(benchmark::State& state)
{
    scanDrawing(state, bigHatchDrawing(), bench::kBigHatchVertices, scanDxfHatchTexts);
}

// The hatch comes last: nearly the whole file is read by the seek, which keeps nothing.
void BM_SeekLateHatch(benchmark::State& state)
{
    static const Drawing drawing("late-hatch", kSmallHatch, bench::kDrawingEntities);
    scanDrawing(state, drawing, kSmallHatch, scanDxfHatch);
}

// Reading the lines alone, the floor under both scans.
void BM_ReadLines(benchmark::State& state)
{
    const Drawing& drawing = bigHatchDrawing();
    std::size_t lines = 0;
    for (auto _ : state) {
        LineReader reader = LineReader::openOrThrow(drawing.path());
        std::string_view line;
        lines = 0;
        while (reader.nextView(line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(drawing.path())));
    state.counters["lines"] = static_cast<double>(lines);
}

// The two lists the big hatch fills, built at their final size from texts already in hand: the
// memory they need alone, the floor under any scan that returns them.
void BM_FillListsAlone(benchmark::State& state)
{
    const std::size_t count = bench::kBigHatchVertices;
    for (auto _ : state) {
        DxfCoordinates coordinates;
        coordinates.x.reserve(count);
        coordinates.y.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            coordinates.x.emplace_back("450000.1250");
            coordinates.y.emplace_back("4480000.1250");
        }
        benchmark::DoNotOptimize(coordinates);
    }
}

}  // namespace

BENCHMARK(BM_ScanBigHatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScanBigHatchPacked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeekLateHatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillListsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
