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

#include "io/DxfScanner.h"
#include "io/LineReader.h"

namespace {

using namespace linderia;

constexpr int kOtherEntities = 350'000;
constexpr int kBigHatch = 1'000'000;
constexpr int kSmallHatch = 10;

class DrawingWriter {
public:
    explicit DrawingWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}
    ~DrawingWriter()
    {
        if (file_)
            std::fclose(file_);
    }
    bool ok() const { return file_ != nullptr; }

    void pair(const char* code, const char* value)
    {
        std::fprintf(file_, "%s\r\n%s\r\n", code, value);
    }

    void point(const char* xCode, const char* yCode, double x, double y)
    {
        std::fprintf(file_, "%s\r\n%.6f\r\n%s\r\n%.6f\r\n", xCode, x, yCode, y);
    }

    void lineEntity(int i)
    {
        pair("  0", "LINE");
        pair("  5", "2A");
        pair("330", "1F");
        pair("100", "AcDbEntity");
        pair("  8", "PARCELAS");
        pair("100", "AcDbLine");
        point(" 10", " 20", 440000.0 + i * 0.25, 4470000.0 + i * 0.25);
        pair(" 30", "0.0");
        point(" 11", " 21", 440001.0 + i * 0.25, 4470001.0 + i * 0.25);
        pair(" 31", "0.0");
    }

    void hatch(int vertices)
    {
        pair("  0", "HATCH");
        pair("100", "AcDbEntity");
        pair("100", "AcDbHatch");
        pair(" 10", "0.0");
        pair(" 20", "0.0");
        pair(" 30", "0.0");
        pair("  2", "SOLID");
        pair(" 91", "        1");
        pair(" 92", "        7");
        pair(" 72", "     0");
        pair(" 73", "     1");
        std::fprintf(file_, " 93\r\n%9d\r\n", vertices);
        for (int i = 0; i < vertices; ++i)
            point(" 10", " 20", 450000.0 + i * 0.125, 4480000.0 + i * 0.125);
        pair(" 98", "        0");
    }

private:
    std::FILE* file_;
};

// A drawing written once per process into the temporary folder and removed at exit.
class Drawing {
public:
    Drawing(const char* name, int hatchVertices, int entitiesBefore)
        : path_((std::filesystem::temp_directory_path() /
                 ("linderia-" + std::string(name) + "-" + std::to_string(::getpid()) + ".dxf"))
                    .string())
    {
        DrawingWriter out(path_);
        if (!out.ok())
            return;
        out.pair("  0", "SECTION");
        out.pair("  2", "ENTITIES");
        for (int i = 0; i < entitiesBefore; ++i)
            out.lineEntity(i);
        out.hatch(hatchVertices);
        for (int i = entitiesBefore; i < kOtherEntities; ++i)
            out.lineEntity(i);
        out.pair("  0", "ENDSEC");
        out.pair("  0", "EOF");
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

void scanDrawing(benchmark::State& state, const Drawing& drawing, std::size_t expectedX)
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
        DxfCoordinates coordinates = scanDxfHatch(reader);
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
    static const Drawing drawing("big-hatch", kBigHatch, kOtherEntities / 2);
    return drawing;
}

// The hatch sits in the middle: the seek reads the first half of the other entities, the scan
// the million vertices; the second half is not read.
void BM_ScanBigHatch(benchmark::State& state)
{
    scanDrawing(state, bigHatchDrawing(), kBigHatch);
}

// The hatch comes last: nearly the whole file is read by the seek, which keeps nothing.
void BM_SeekLateHatch(benchmark::State& state)
{
    static const Drawing drawing("late-hatch", kSmallHatch, kOtherEntities);
    scanDrawing(state, drawing, kSmallHatch);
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
    const std::size_t count = kBigHatch;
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
BENCHMARK(BM_SeekLateHatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillListsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
