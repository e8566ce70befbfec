// The multi preview of one collection of 1,000 to 20,000 parcels: reading the file into the
// vertex table and drawing it. The time should grow in proportion to the parcels.
#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "gml/XmlDocument.h"
#include "preview/ImageSurface.h"
#include "preview/MultiPreview.h"

namespace {

// A ring of eight vertices around (x, y) in UTM metres, closed, as the cadastre writes it.
std::string ringAt(double x, double y)
{
    // The ninth offset repeats the first, which closes the ring: eight corners, nine pairs,
    // counterclockwise. The shape spans 25.75 m by 21.25 m and encloses about 522 m².
    const double dx[] = {0, 12.5, 25.25, 25.5, 24.75, 13.0, 0.5, -0.25, 0};
    const double dy[] = {0, -0.5, 0.25, 10.5, 20.0, 20.75, 20.5, 10.25, 0};
    std::string text;
    for (int i = 0; i < 9; ++i) {
        if (i > 0)
            text += ' ';
        // to_string writes six decimals, so x = 440000 with the offset 12.5 becomes 440012.500000.
        text += std::to_string(x + dx[i]) + ' ' + std::to_string(y + dy[i]);
    }
    return text;
}

std::string collectionOf(int parcels)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gml:FeatureCollection "
                       "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                       "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
                       "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n";
    // Parcels fill a grid of 200 to a row, 30 m apart eastward and 25 m northward: parcel 201
    // starts at 440030, 4474025. Both steps exceed the shape's size, so neighbours stay at least
    // 3.75 m apart and share no vertex.
    for (int i = 0; i < parcels; ++i) {
        // Counting from 100000 keeps six digits for the sizes registered below (REF100000 to
        // REF119999). With areas of 500 to 799, each parcel then takes the same number of bytes
        // and the file grows in step with the count.
        const std::string ref = "REF" + std::to_string(100000 + i);
        text += "<gml:featureMember><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + ref +
                "\"><cp:areaValue uom=\"m2\">" + std::to_string(500 + i % 300) +
                "</cp:areaValue><cp:geometry><gml:MultiSurface gml:id=\"MS." + ref +
                "\"><gml:surfaceMember><gml:Surface gml:id=\"S." + ref +
                "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
                "<gml:posList srsDimension=\"2\">" +
                ringAt(440000.0 + 30.0 * (i % 200), 4474000.0 + 25.0 * (i / 200)) +
                "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>"
                "</gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId>"
                "<base:Identifier><base:localId>" +
                ref +
                "</base:localId><base:namespace>ES.LOCAL.CP</base:namespace></base:Identifier>"
                "</cp:inspireId></cp:CadastralParcel></gml:featureMember>\n";
    }
    return text + "</gml:FeatureCollection>\n";
}

// One generated file per size, written once for the whole run.
const std::string& collectionFile(int parcels)
{
    // Both statics last until the process exits, when the folder deletes itself and its files.
    // Google Benchmark may call a benchmark function several times to settle its iteration count,
    // and the four benchmarks share sizes; the map lets them all reuse one file.
    static QTemporaryDir folder;
    static std::map<int, std::string> paths;
    auto found = paths.find(parcels);
    if (found != paths.end())
        return found->second;
    const std::string path =
        folder.path().toStdString() + "/coleccion_" + std::to_string(parcels) + ".gml";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is recorded.
    std::ofstream(path, std::ios::binary) << collectionOf(parcels);
    // Map elements stay in place when others are inserted, so a reference returned for one size
    // remains valid after the next size is added.
    return paths.emplace(parcels, path).first->second;
}

void BM_MultiPreviewLoadAndDraw(benchmark::State& state)
{
    const int parcels = static_cast<int>(state.range(0));
    // Generating the file happens here, ahead of the loop, and so is not timed.
    const std::vector<std::string> paths{collectionFile(parcels)};
    const linderia::NumberSettings settings;
    for (auto _ : state) {
        // Table, document and picture are made anew each time, so no iteration starts from what
        // the last one left; making them is part of the measured time.
        linderia::MultiTable table;
        linderia::xml::Document document;
        linderia::ImageSurface picture;
        linderia::cargaArchivos(table, document, paths, settings);
        linderia::dibujaTodos(table, picture);
        benchmark::DoNotOptimize(table.vertices.data());
    }
    // The library multiplies this by the iterations and divides by the elapsed time: 1,000 parcels
    // over 10 iterations in 2 s give 5,000 a second. Time in proportion to the parcels shows as a
    // steady rate across sizes.
    state.counters["parcels/s"] = benchmark::Counter(static_cast<double>(parcels),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

void BM_MultiPreviewLoad(benchmark::State& state)
{
    const std::vector<std::string> paths{collectionFile(static_cast<int>(state.range(0)))};
    for (auto _ : state) {
        linderia::MultiTable table;
        linderia::xml::Document document;
        linderia::cargaArchivos(table, document, paths, linderia::NumberSettings{});
        benchmark::DoNotOptimize(table.vertices.data());
    }
}

void BM_MultiPreviewDraw(benchmark::State& state)
{
    linderia::MultiTable table;
    linderia::xml::Document document;
    const linderia::NumberSettings settings;
    // Loading once before the loop leaves only drawing in the measurement. Every iteration draws
    // the same table onto the same picture.
    linderia::cargaArchivos(table, document, {collectionFile(static_cast<int>(state.range(0)))},
                            settings);
    linderia::ImageSurface picture;
    for (auto _ : state) {
        linderia::dibujaTodos(table, picture);
        benchmark::DoNotOptimize(table.vertices.data());
    }
}

// The same drawing on the picture of a preview window enlarged to fill a 1280 × 1024 screen, to
// compare with BM_MultiPreviewDraw (the designed 390 × 390 picture).
void BM_MultiPreviewDrawEnlarged(benchmark::State& state)
{
    linderia::MultiTable table;
    linderia::xml::Document document;
    const linderia::NumberSettings settings;
    linderia::cargaArchivos(table, document, {collectionFile(static_cast<int>(state.range(0)))},
                            settings);
    // About seven times the area of the designed picture: 1,064,000 against 152,100. The table is
    // loaded as in the benchmark above, so a difference between the two comes from the picture's
    // size.
    linderia::ImageSurface picture(1120, 950);
    for (auto _ : state) {
        linderia::dibujaTodos(table, picture);
        benchmark::DoNotOptimize(table.vertices.data());
    }
}

}  // namespace

// Growth in proportion would show times in the ratio 1 : 5 : 20 over these sizes.
BENCHMARK(BM_MultiPreviewLoadAndDraw)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiPreviewLoad)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiPreviewDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiPreviewDrawEnlarged)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
