// Checking one parcel against its municipality's map, the whole of "comprobar --vecinas": reading
// the map from its file through the XML gate and comparing the parcel with its neighbours. The
// maps are generated in the cadastre's download form (WFS members, one coordinate pair a line),
// about 2 KB a parcel: 1,500 parcels make about 3 MB and 50,000 about 100 MB. Run one size at a
// time (--benchmark_filter=.../50000) to read that size's peak memory.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "check/GmlCheck.h"
#include "check/NeighbourMap.h"
#include "check/detail/SchemaSet.h"

namespace {

using namespace linderia::check;

constexpr int kColumns = 250;
constexpr double kCell = 20;
constexpr double kX0 = 400000;
constexpr double kY0 = 4400000;
constexpr int kPointsPerSide = 8;
const std::string kCrs = "http://www.opengis.net/def/crs/EPSG/0/25830";

std::string referenceOf(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%07dVK%04dN", n, n % 10000);
    return text;
}

// The square of cell n, each side cut into kPointsPerSide pieces, as "X Y" lines.
std::string cellRing(int n, double shift = 0)
{
    const double x = kX0 + kCell * (n % kColumns) + shift;
    const double y = kY0 + kCell * (n / kColumns);
    const double corners[5][2] = {
        {x, y}, {x + kCell, y}, {x + kCell, y + kCell}, {x, y + kCell}, {x, y}};
    std::string ring;
    char line[64];
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < kPointsPerSide; ++k) {
            const double t = static_cast<double>(k) / kPointsPerSide;
            std::snprintf(line, sizeof line, "%.3f %.3f\n",
                          corners[side][0] + t * (corners[side + 1][0] - corners[side][0]),
                          corners[side][1] + t * (corners[side + 1][1] - corners[side][1]));
            ring += line;
        }
    }
    std::snprintf(line, sizeof line, "%.3f %.3f", x, y);
    return ring + line;
}

std::string mapMember(int n)
{
    const std::string ref = referenceOf(n);
    const std::string id = "ES.SDGC.CP." + ref;
    return "<member>\n<cp:CadastralParcel gml:id=\"" + id +
           "\">\n<cp:areaValue uom=\"m2\">400</cp:areaValue>\n"
           "<cp:beginLifespanVersion>2019-01-01T00:00:00</cp:beginLifespanVersion>\n"
           "<cp:endLifespanVersion xsi:nil=\"true\" "
           "nilReason=\"http://inspire.ec.europa.eu/codelist/VoidReasonValue/Unpopulated\"></"
           "cp:endLifespanVersion>\n"
           "<cp:geometry>\n<gml:MultiSurface gml:id=\"MultiSurface_" +
           id + "\" srsName=\"" + kCrs +
           "\">\n<gml:surfaceMember>\n<gml:Surface gml:id=\"Surface_" + id + ".1\" srsName=\"" +
           kCrs +
           "\">\n<gml:patches>\n<gml:PolygonPatch>\n<gml:exterior>\n<gml:LinearRing>\n"
           "<gml:posList srsDimension=\"2\" count=\"33\">" +
           cellRing(n) +
           "</gml:posList>\n</gml:LinearRing>\n</gml:exterior>\n</gml:PolygonPatch>\n</"
           "gml:patches>\n"
           "</gml:Surface>\n</gml:surfaceMember>\n</gml:MultiSurface>\n</"
           "cp:geometry>\n<cp:inspireId>\n"
           "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">\n<localId>" +
           ref +
           "</localId>\n<namespace>ES.SDGC.CP</namespace>\n</Identifier>\n</"
           "cp:inspireId>\n<cp:label>" +
           std::to_string(n % 100) + "</cp:label>\n<cp:nationalCadastralReference>" + ref +
           "</cp:nationalCadastralReference>\n</cp:CadastralParcel>\n</member>\n";
}

// Writes the map of `parcels` parcels once, to a file in the temporary folder.
std::string mapFile(int parcels)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("linderia-bench-municipio-" + std::to_string(parcels) + ".gml");
    if (std::filesystem::exists(path))
        return path.string();
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--Parcelas catastrales del municipio-->\n"
           "<FeatureCollection xmlns=\"http://www.opengis.net/wfs/2.0\" "
           "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
           "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:gmd=\"http://www.isotc211.org/2005/gmd\" "
           "timeStamp=\"2026-01-01T00:00:00\" numberMatched=\""
        << parcels << "\" numberReturned=\"" << parcels << "\">\n";
    for (int n = 0; n < parcels; ++n)
        out << mapMember(n);
    out << "</FeatureCollection>\n";
    return path.string();
}

// The map's parcel in the middle, redrawn 0.3 m to the east: it overlaps its eastern neighbour
// and leaves a strip beside the western one.
GmlSource checkedParcel(int parcels)
{
    const int n = parcels / 2 + kColumns / 2;
    const std::string ref = referenceOf(n);
    const std::string id = "ES.SDGC.CP." + ref;
    std::string ring = cellRing(n, 0.3);
    for (char& c : ring) {
        if (c == '\n')
            c = ' ';
    }
    return {
        "parcela.gml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gml:FeatureCollection "
        "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
        "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
        "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:xsi=\"http://www.w3.org/2001/"
        "XMLSchema-instance\"><gml:featureMember><cp:CadastralParcel gml:id=\"" +
            id +
            "\"><cp:areaValue uom=\"m2\">400</cp:areaValue><cp:beginLifespanVersion "
            "xsi:nil=\"true\" "
            "nilReason=\"other:unpopulated\"/><cp:geometry><gml:MultiSurface "
            "gml:id=\"Multisurface_" +
            id + "\" srsName=\"" + kCrs + "\"><gml:surfaceMember><gml:Surface gml:id=\"Surface_" +
            id + "\" srsName=\"" + kCrs +
            "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
            "<gml:posList srsDimension=\"2\">" +
            ring +
            "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></"
            "gml:Surface>"
            "</gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId><base:Identifier>"
            "<base:localId>" +
            ref +
            "</base:localId><base:namespace>ES.SDGC.CP</base:namespace>"
            "</base:Identifier></cp:inspireId><cp:label/><cp:nationalCadastralReference/>"
            "</cp:CadastralParcel></gml:featureMember></gml:FeatureCollection>\n"};
}

void BM_CheckAgainstMap(benchmark::State& state)
{
    const int parcels = static_cast<int>(state.range(0));
    const std::string path = mapFile(parcels);
    const std::vector<GmlSource> sources{checkedParcel(parcels)};
    // The project's schema set, read once before the check is timed.
    CadastralSchema::useCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
    CadastralSchema::installed();
    std::vector<Finding> findings;
    for (auto _ : state) {
        const NeighbourMap map = readNeighbourMap(path, "municipio.gml");
        findings = checkGml(sources, NeighbourOptions{&map});
        benchmark::DoNotOptimize(findings.data());
    }
    // The parcel's change against the map, the overlap with its eastern neighbour and the strip
    // beside the western one; nothing else.
    if (findings.size() != 3)
        state.SkipWithError(
            ("expected 3 findings, found " + std::to_string(findings.size())).c_str());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["parcelas"] = parcels;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["pico_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

BENCHMARK(BM_CheckAgainstMap)->Arg(1500)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
