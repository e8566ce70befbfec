// The GIS way in and out against GDAL's own ogr2ogr doing the same conversion:
// - importar: a drawing of about 100 MB (350,000 lines and 20,000 closed polylines of which one
//   lies on the layer PARCELA) read for its closed rings; ogr2ogr converts the same drawing to
//   GeoJSON keeping only the layer PARCELA (it reads every entity too);
// - exportar: a collection of 20,000 parcels in the cadastre's WFS form written to GeoJSON in
//   WGS 84; ogr2ogr -t_srs EPSG:4326 converts the same file (its GML driver first builds the
//   file's schema, as it does for any file it meets for the first time).
// Each ogr2ogr run includes starting the process, a few tens of milliseconds.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "geo/BoundaryImport.h"
#include "geo/MapExport.h"

namespace {

namespace fs = std::filesystem;
using namespace linderia;

constexpr int kLines = 540'000;
constexpr int kPolylines = 20'000;
constexpr int kParcels = 20'000;

std::string scratch(const std::string& name)
{
    return (fs::temp_directory_path() /
            ("linderia-geo-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// A file written once per process and removed at exit.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) : path_(scratch(name)) {}
    ~ScratchFile()
    {
        std::error_code ignored;
        fs::remove(path_, ignored);
        fs::remove(fs::path(path_).replace_extension(".gfs"), ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const ScratchFile& drawing()
{
    static const ScratchFile file = [] {
        ScratchFile made("drawing.dxf");
        std::FILE* out = std::fopen(made.path().c_str(), "wb");
        if (!out)
            return made;
        std::fputs("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", out);
        for (int i = 0; i < kLines; ++i) {
            std::fprintf(
                out,
                "  0\r\nLINE\r\n  5\r\n2A\r\n330\r\n1F\r\n100\r\nAcDbEntity\r\n  8\r\nEJES\r\n"
                "100\r\nAcDbLine\r\n 10\r\n%.6f\r\n 20\r\n%.6f\r\n 30\r\n0.0\r\n 11\r\n%.6f\r\n"
                " 21\r\n%.6f\r\n 31\r\n0.0\r\n",
                440000.0 + i * 0.25, 4470000.0 + i * 0.25, 440001.0 + i * 0.25,
                4470001.0 + i * 0.25);
            if (i % (kLines / kPolylines) == 0 && i / (kLines / kPolylines) < kPolylines) {
                const double x = 450000.0 + i * 0.5;
                std::fprintf(
                    out,
                    "  0\r\nLWPOLYLINE\r\n  8\r\n%s\r\n100\r\nAcDbPolyline\r\n 90\r\n4\r\n "
                    "70\r\n1\r\n"
                    " 10\r\n%.6f\r\n 20\r\n4480000.125\r\n 10\r\n%.6f\r\n 20\r\n4480000.125\r\n"
                    " 10\r\n%.6f\r\n 20\r\n4480020.5\r\n 10\r\n%.6f\r\n 20\r\n4480020.5\r\n",
                    i == 0 ? "PARCELA" : "EDIFICIOS", x, x + 20, x + 20, x);
            }
        }
        std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", out);
        std::fclose(out);
        return made;
    }();
    return file;
}

const ScratchFile& collection()
{
    static const ScratchFile file = [] {
        ScratchFile made("collection.gml");
        std::FILE* out = std::fopen(made.path().c_str(), "wb");
        if (!out)
            return made;
        std::fputs("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
                   "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                   "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n",
                   out);
        const char* srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
        for (int i = 0; i < kParcels; ++i) {
            const double x = 440000.0 + (i % 200) * 30.0;
            const double y = 4470000.0 + (i / 200) * 30.0;
            std::fprintf(
                out,
                "<member><cp:CadastralParcel gml:id=\"ES.SDGC.CP.P%07d\">"
                "<cp:areaValue uom=\"m2\">400</cp:areaValue>"
                "<cp:beginLifespanVersion>2020-01-01T00:00:00</cp:beginLifespanVersion>"
                "<cp:geometry><gml:MultiSurface gml:id=\"MS%d\" srsName=\"%s\"><gml:surfaceMember>"
                "<gml:Surface gml:id=\"S%d\" srsName=\"%s\"><gml:patches><gml:PolygonPatch>"
                "<gml:exterior><gml:LinearRing><gml:posList srsDimension=\"2\">"
                "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f</gml:posList>"
                "</gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
                "</gml:surfaceMember></gml:MultiSurface></cp:geometry>"
                "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">"
                "<localId>P%07d</localId><namespace>ES.SDGC.CP</namespace></Identifier></"
                "cp:inspireId>"
                "<cp:label>%d</cp:label><cp:nationalCadastralReference>P%07d</"
                "cp:nationalCadastralReference>"
                "</cp:CadastralParcel></member>\n",
                i, i, srs, i, srs, x, y, x + 20, y, x + 20.5, y + 10, x + 20, y + 20, x, y + 20, x,
                y, i, i, i);
        }
        std::fputs("</FeatureCollection>\n", out);
        std::fclose(out);
        return made;
    }();
    return file;
}

// Processor seconds the finished child processes used so far: ogr2ogr's own work, which the
// benchmark's CPU column (this process) does not see. On a busy machine it is the fairer figure.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runOgr2ogr(benchmark::State& state, const std::string& arguments, const std::string& output)
{
    const double before = childCpuSeconds();
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(output, ignored);
        const std::string command = "ogr2ogr " + arguments + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ogr2ogr failed");
            return;
        }
    }
    state.counters["ogr2ogr_cpu_s"] =
        (childCpuSeconds() - before) / static_cast<double>(state.iterations());
    std::error_code ignored;
    fs::remove(output, ignored);
}

void BM_ImportarDxf(benchmark::State& state)
{
    const std::string& path = drawing().path();  // written before the clock starts
    std::size_t rings = 0;
    for (auto _ : state)
        rings = geo::readBoundaries(path, "30").candidates.size();
    if (rings != static_cast<std::size_t>(kPolylines))
        state.SkipWithError(("found " + std::to_string(rings) + " rings").c_str());
    state.counters["file_MB"] = static_cast<double>(fs::file_size(drawing().path())) / 1e6;
}
BENCHMARK(BM_ImportarDxf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Ogr2ogrDxf(benchmark::State& state)
{
    const std::string output = scratch("parcela.geojson");
    runOgr2ogr(state,
               "-f GeoJSON -where \"Layer='PARCELA'\" '" + output + "' '" + drawing().path() + "'",
               output);
}
BENCHMARK(BM_Ogr2ogrDxf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportarGml(benchmark::State& state)
{
    const std::string output = scratch("mapa.geojson");
    const std::string& path = collection().path();  // written before the clock starts
    for (auto _ : state)
        geo::writeMap(geo::readMapParcels(path), geo::MapFormat::GeoJson, output);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(collection().path())) / 1e6;
    std::error_code ignored;
    fs::remove(output, ignored);
}
BENCHMARK(BM_ExportarGml)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Ogr2ogrGml(benchmark::State& state)
{
    const std::string output = scratch("ogr.geojson");
    const std::string schema = fs::path(collection().path()).replace_extension(".gfs").string();
    const double before = childCpuSeconds();
    for (auto _ : state) {
        std::error_code ignored;
        fs::remove(schema, ignored);
        fs::remove(output, ignored);
        const std::string command = "ogr2ogr -t_srs EPSG:4326 -f GeoJSON '" + output + "' '" +
                                    collection().path() + "' > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ogr2ogr failed");
            return;
        }
    }
    state.counters["ogr2ogr_cpu_s"] =
        (childCpuSeconds() - before) / static_cast<double>(state.iterations());
    std::error_code ignored;
    fs::remove(output, ignored);
}
BENCHMARK(BM_Ogr2ogrGml)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
