// Whole linderia-cli processes on the files of a municipality, beside what they are measured
// against: pugixml's bare parse and save of the same file (the floor no XML command can go
// under) and, for the grouping and the reader, GDAL's ogr2ogr and ogrinfo on the same file.
// Each command's counters give its peak memory and its time as a multiple of the floor
// ("x_floor") and of GDAL ("x_gdal"), whose command runs right after each run of ours.
//
// Inputs: collections of 1,000, 5,000 and 20,000 parcels in the cadastre's form (about 1.2 kB a
// parcel), one more file of one parcel, the drawing of about 100 MB whose hatch has 1,000,000
// vertices and the ring of 100,000 vertices of bench/BenchInputs.h.

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pugixml.hpp>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchInputs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* kSrs = "http://www.opengis.net/def/crs/EPSG/0/25830";

fs::path benchFolder()
{
    static const fs::path folder = [] {
        const fs::path path =
            fs::temp_directory_path() / ("linderia-command-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// Removes the inputs when the run ends; made after the folder's name, so destroyed before it.
struct Cleanup {
    Cleanup() { benchFolder(); }
    ~Cleanup()
    {
        std::error_code ignored;
        fs::remove_all(benchFolder(), ignored);
    }
} cleanup;

// One parcel as the cadastre writes it: a 10 m square with nine positions, one element a line.
void writeParcel(std::ofstream& out, int i)
{
    char ref[16];
    std::snprintf(ref, sizeof ref, "P%07d", i);
    const double x = 500000 + 10 * (i % 1000);
    const double y = 4400000 + 10 * (i / 1000);
    const double ring[][2] = {{x, y},          {x + 2, y},       {x + 10, y},
                              {x + 10, y + 2}, {x + 10, y + 10}, {x + 8, y + 10},
                              {x, y + 10},     {x, y + 8},       {x, y}};
    out << "<gml:featureMember>\n<cp:CadastralParcel gml:id=\"ES.LOCAL.CP." << ref << "\">\n"
        << "<cp:areaValue uom=\"m2\">100</cp:areaValue>\n"
        << "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\">"
           "</cp:beginLifespanVersion>\n<cp:geometry>\n"
        << "<gml:MultiSurface gml:id=\"MultiSurface_ES.LOCAL.CP." << ref << "\" srsName=\"" << kSrs
        << "\">\n<gml:surfaceMember>\n<gml:Surface gml:id=\"Surface_ES.LOCAL.CP." << ref
        << "\" srsName=\"" << kSrs << "\">\n<gml:patches>\n<gml:PolygonPatch>\n<gml:exterior>\n"
        << "<gml:LinearRing>\n<gml:posList srsDimension=\"2\">";
    char centre[48];
    std::snprintf(centre, sizeof centre, "%.2f %.2f", x + 5, y + 5);
    char number[32];
    for (std::size_t k = 0; k < std::size(ring); ++k) {
        std::snprintf(number, sizeof number, "%s%.2f %.2f", k ? " " : "", ring[k][0], ring[k][1]);
        out << number;
    }
    out << "</gml:posList>\n</gml:LinearRing>\n</gml:exterior>\n</gml:PolygonPatch>\n"
        << "</gml:patches>\n</gml:Surface>\n</gml:surfaceMember>\n</gml:MultiSurface>\n"
        << "</cp:geometry>\n<cp:inspireId>\n"
        << "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">\n<localId>" << ref
        << "</localId>\n<namespace>ES.LOCAL.CP</namespace>\n</Identifier>\n"
        << "</cp:inspireId>\n<cp:label/>\n<cp:nationalCadastralReference/>\n"
        << "<cp:referencePoint>\n<gml:Point gml:id=\"ReferencePoint_ES.LOCAL.CP." << ref
        << "\" srsName=\"" << kSrs << "\">\n<gml:pos>" << centre
        << "</gml:pos>\n</gml:Point>\n</cp:referencePoint>\n</cp:CadastralParcel>\n"
        << "</gml:featureMember>\n";
}

void writeCollection(const fs::path& path, int first, int count)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
           "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (int i = first; i < first + count; ++i)
        writeParcel(out, i);
    out << "</gml:FeatureCollection>\n";
}

const std::string& collectionOf(int parcels)
{
    static std::map<int, std::string> written;
    std::string& path = written[parcels];
    if (path.empty()) {
        path = (benchFolder() / ("c" + std::to_string(parcels) + ".gml")).string();
        writeCollection(path, 0, parcels);
    }
    return path;
}

const std::string& oneParcel()
{
    static const std::string path = [] {
        const std::string p = (benchFolder() / "one.gml").string();
        writeCollection(p, 9'999'999, 1);
        return p;
    }();
    return path;
}

// The 103 MB drawing with a hatch of 1,000,000 vertices that the DXF benchmark reads.
const std::string& bigDrawing()
{
    static const std::string path = [] {
        const std::string p = (benchFolder() / "big-hatch.dxf").string();
        linderia::bench::writeHatchDrawing(p);
        return p;
    }();
    return path;
}

// The ring of 100,000 vertices that the "Crear GML" benchmark writes.
const std::string& bigRing()
{
    static const std::string path = [] {
        const std::string p = (benchFolder() / "ring.txt").string();
        linderia::bench::writeRingCoordinates(p, 100'000);
        return p;
    }();
    return path;
}

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

// GNU time reports the peak memory of the command alone: a child started from this process
// would count this process's own peak in its maximum resident set.
const char* kTime = "/usr/bin/time";

// Runs `args` to its end with its output thrown away; wall time and the child's peak memory
// (0 when GNU time is not installed).
Run runProcess(const std::vector<std::string>& args)
{
    const std::string memoryFile = (benchFolder() / "peak.txt").string();
    std::vector<std::string> command;
    const bool measured = ::access(kTime, X_OK) == 0;
    if (measured)
        command = {kTime, "-f", "%M", "-o", memoryFile};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // GNU time writes a line about a failed command before the figure.
    if (measured) {
        std::ifstream in(memoryFile);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
                run.peakMegabytes = std::stod(line) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double floorSeconds(const std::string& path)
{
    static std::map<std::string, double> measured;
    auto found = measured.find(path);
    if (found != measured.end())
        return found->second;
    double best = 1e9;
    const std::string out = (benchFolder() / "floor.gml").string();
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        pugi::xml_document doc;
        doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
        doc.save_file(out.c_str(), "  ");
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return measured.emplace(path, best).first->second;
}

bool hasProgram(const char* name)
{
    return runProcess({name, "--version"}).status == 0;
}

// Times `args` once per iteration; `expectedStatus` is the command's exit status on this input.
// With `reference` (a command of another program on the same file), each iteration runs it right
// after, so that both see the machine alike however its speed drifts, and "x_gdal" is the ratio of
// the two sums; `reference` gives the command line of one run, as each run may need new names.
void timeCommand(benchmark::State& state, const std::vector<std::string>& args,
                 int expectedStatus = 0,
                 const std::function<std::vector<std::string>()>& reference = {})
{
    double peak = 0;
    double total = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        const Run run = runProcess(args);
        if (run.status != expectedStatus) {
            state.SkipWithError(("exit status " + std::to_string(run.status)).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        peak = std::max(peak, run.peakMegabytes);
        if (reference) {
            const Run other = runProcess(reference());
            referenceTotal = other.status == 0 ? referenceTotal + other.seconds : std::nan("");
        }
    }
    state.counters["peak_MB"] = peak;
    state.counters["seconds"] = total / static_cast<double>(state.iterations());
    if (reference)
        state.counters["x_gdal"] = total / referenceTotal;
}

const std::string kCli = LINDERIA_CLI;

void BM_Floor_PugixmlParseAndSave(benchmark::State& state)
{
    const std::string& path = collectionOf(static_cast<int>(state.range(0)));
    const std::string out = (benchFolder() / "floor.gml").string();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
        doc.save_file(out.c_str(), "  ");
    }
}

void BM_Agrupar(benchmark::State& state)
{
    const std::string& path = collectionOf(static_cast<int>(state.range(0)));
    const std::string out = (benchFolder() / "agrupada.gml").string();
    // ogr2ogr does not replace a GML file: each run writes a new one.
    const fs::path gdalOut = benchFolder() / "ogr2ogr";
    fs::remove_all(gdalOut);
    fs::create_directories(gdalOut);
    int run = 0;
    std::function<std::vector<std::string>()> gdal;
    if (hasProgram("ogr2ogr")) {
        gdal = [&] {
            const std::string written = (gdalOut / (std::to_string(++run) + ".gml")).string();
            return std::vector<std::string>{"ogr2ogr", "-oo", "WRITE_GFS=NO", "-f", "GML",
                                            written,   path};
        };
    }
    timeCommand(state, {kCli, "agrupar", "--coleccion", "-o", out, path, oneParcel()}, 0, gdal);
    fs::remove_all(gdalOut);
    state.counters["x_floor"] = state.counters["seconds"] / floorSeconds(path);
    const double inputMegabytes =
        static_cast<double>(fs::file_size(path) + fs::file_size(oneParcel())) / (1 << 20);
    state.counters["x_files_memory"] = state.counters["peak_MB"] / inputMegabytes;
}

void BM_Leer(benchmark::State& state)
{
    const std::string& path = collectionOf(static_cast<int>(state.range(0)));
    std::function<std::vector<std::string>()> gdal;
    if (hasProgram("ogrinfo")) {
        gdal = [&] {
            return std::vector<std::string>{"ogrinfo", "-al", "-so", "-oo", "WRITE_GFS=NO", path};
        };
    }
    timeCommand(state, {kCli, "leer", path}, 0, gdal);
    state.counters["x_floor"] = state.counters["seconds"] / floorSeconds(path);
}

void BM_Vista(benchmark::State& state)
{
    const std::string& path = collectionOf(static_cast<int>(state.range(0)));
    const std::string out = (benchFolder() / "vista.png").string();
    timeCommand(state, {kCli, "vista", "--gml", "-o", out, path});
    state.counters["x_floor"] = state.counters["seconds"] / floorSeconds(path);
}

void BM_Comprobar(benchmark::State& state)
{
    const std::string& path = collectionOf(static_cast<int>(state.range(0)));
    timeCommand(state, {kCli, "comprobar", path});
    state.counters["x_floor"] = state.counters["seconds"] / floorSeconds(path);
}

void BM_Dxf(benchmark::State& state)
{
    timeCommand(state, {kCli, "dxf", bigDrawing()});
}

void BM_Crear(benchmark::State& state)
{
    const std::string out = (benchFolder() / "anillo.gml").string();
    timeCommand(state, {kCli, "crear", "--ref", "1234567AB1234C", "--sup", "785398", "--huso", "30",
                        "--coords", bigRing(), "-o", out});
}

void parcelSizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgName("parcels")->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Floor_PugixmlParseAndSave)->Apply(parcelSizes);
BENCHMARK(BM_Agrupar)->Apply(parcelSizes)->UseManualTime();
BENCHMARK(BM_Leer)->Apply(parcelSizes)->UseManualTime();
BENCHMARK(BM_Vista)->Apply(parcelSizes)->UseManualTime();
BENCHMARK(BM_Comprobar)->Apply(parcelSizes)->UseManualTime();
BENCHMARK(BM_Dxf)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Crear)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
