// The parcel sheet's PDF: one parcel of 1,000 vertices (to be under a second) and a grouping of
// 200 parcels, key plan and 200 sheets (to be under ten), each beside the preview of the same
// parcels measured in the same iterations ("x_vista": the sheet's time over the preview's).
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "preview/ImageSurface.h"
#include "preview/MultiPreview.h"
#include "preview/SinglePreview.h"
#include "report/ParcelSheet.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands in for the user while DibujaGML runs: messages are dropped, questions get no, and choices
// come back empty, so a benchmark never waits for an answer.
class SilentDialogs : public linderia::Dialogs {
public:
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> chooseFile(linderia::FileDialog) override { return {}; }
    std::optional<std::vector<std::string>> chooseFiles(linderia::FileDialog) override
    {
        return {};
    }
    std::optional<std::string> askName() override { return {}; }
};

// A ring of `count` vertices round a centre in UTM metres, wavy, closed, with two decimals.
linderia::ParcelEntry parcelOf(int count)
{
    // A text entry filled by hand, so this benchmark reads no GML. `count` must be above zero,
    // because the loop takes a remainder by it.
    linderia::ParcelEntry entry;
    entry.ERefCatas = "9872023VH5797S";
    // The rounded area of a plain circle of radius 100 m. The wave below adds only about 25 m² to
    // it.
    entry.ESup = "31416";
    // One step more than `count`: the remainder brings the last angle back to 0, so the closing
    // vertex has exactly the first one's texts. For 1,000 vertices the lists hold 1,001 values,
    // beginning and ending at 440100.00, 4474000.00.
    for (int i = 0; i <= count; ++i) {
        const double angle = 2 * std::numbers::pi * (i % count) / count;
        // Eleven waves round the circle, with the radius between 96 and 104 m, so the outline
        // bends both ways instead of being a regular polygon.
        const double radius = 100 + 4 * std::sin(11 * angle);
        char x[32];
        char y[32];
        std::snprintf(x, sizeof x, "%.2f", 440000 + radius * std::cos(angle));
        std::snprintf(y, sizeof y, "%.2f", 4474000 + radius * std::sin(angle));
        entry.MX.emplace_back(x);
        entry.MY.emplace_back(y);
    }
    return entry;
}

// A collection of `parcels` parcels of eight vertices each, side by side.
std::string collectionFile(int parcels)
{
    // The folder outlives the call, so the returned path stays usable until the process exits. The
    // file itself is written again on each call, which the caller makes before its timed loop.
    static QTemporaryDir folder;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gml:FeatureCollection "
                       "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                       "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
                       "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n";
    // Eight corners and the first one again, which closes the ring.
    const double dx[] = {0, 12.5, 25.25, 25.5, 24.75, 13.0, 0.5, -0.25, 0};
    const double dy[] = {0, -0.5, 0.25, 10.5, 20.0, 20.75, 20.5, 10.25, 0};
    // Rows of 20 at steps of 30 m and 25 m: parcel 21 starts at 440030, 4474025, and 200 parcels
    // make a block of 20 by 10. The gaps between them are wider than 3 m, so no sides are shared.
    for (int i = 0; i < parcels; ++i) {
        const std::string ref = "REF" + std::to_string(100000 + i);
        std::string ring;
        for (int k = 0; k < 9; ++k)
            ring += (k ? " " : "") + std::to_string(440000.0 + 30.0 * (i % 20) + dx[k]) + ' ' +
                    std::to_string(4474000.0 + 25.0 * (i / 20) + dy[k]);
        text += "<gml:featureMember><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + ref +
                "\"><cp:areaValue uom=\"m2\">520</cp:areaValue><cp:geometry><gml:MultiSurface "
                "gml:id=\"MS." +
                ref + "\" srsName=\"http://www.opengis.net/def/crs/EPSG/0/25830\">" +
                "<gml:surfaceMember><gml:Surface gml:id=\"S." + ref +
                "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
                "<gml:posList srsDimension=\"2\">" +
                ring +
                "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>"
                "</gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId>"
                "<base:Identifier><base:localId>" +
                ref +
                "</base:localId><base:namespace>ES.LOCAL.CP</base:namespace></base:Identifier>"
                "</cp:inspireId></cp:CadastralParcel></gml:featureMember>\n";
    }
    const std::string path =
        folder.path().toStdString() + "/agrupacion_" + std::to_string(parcels) + ".gml";
    // The stream is a temporary that closes with this statement, so the file is whole when its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text << "</gml:FeatureCollection>\n";
    return path;
}

// Wall time since `from`, on a clock that is never set back. Both sides of the x_vista ratio are
// measured with it, independently of the library's own timer.
double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_SheetOfParcel(benchmark::State& state)
{
    const linderia::ParcelEntry entry = parcelOf(static_cast<int>(state.range(0)));
    const linderia::NumberSettings settings;
    QTemporaryDir folder;
    const std::string pdf = folder.filePath(QStringLiteral("hoja.pdf")).toStdString();
    // Running sums over the iterations of this call, from which the ratio is taken at the end.
    double sheet = 0;
    double preview = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        linderia::report::SheetRequest request;
        // Converting the entry counts as part of the sheet's time, as does writing the PDF.
        request.parcels.push_back(linderia::report::sheetParcelFromEntry(entry, settings));
        // A fixed date, so the request does not vary with the day of the run.
        request.date = QDate(2027, 1, 3);
        benchmark::DoNotOptimize(linderia::report::writeParcelSheet(request, pdf));
        sheet += seconds(start);

        // The library's timer stops here, which keeps the preview out of the reported time; the
        // preview is timed by the steady clock instead. Pause and resume must stay paired within
        // each iteration.
        state.PauseTiming();
        const Clock::time_point reference = Clock::now();
        // The preview gets a copy because `entry` is const and serves every iteration. Copying
        // counts towards the preview's time.
        linderia::ParcelEntry drawn = entry;
        SilentDialogs dialogs;
        linderia::ImageSurface picture;
        benchmark::DoNotOptimize(linderia::DibujaGML(drawn, settings, dialogs, picture));
        preview += seconds(reference);
        state.ResumeTiming();
    }
    // Both sums cover the same iterations, so their number cancels out: 1.5 s of sheets over 0.5 s
    // of previews gives 3.
    state.counters["x_vista"] = sheet / preview;
}

void BM_SheetOfGrouping(benchmark::State& state)
{
    const std::string gml = collectionFile(static_cast<int>(state.range(0)));
    const linderia::NumberSettings settings;
    QTemporaryDir folder;
    const std::string pdf = folder.filePath(QStringLiteral("conjunto.pdf")).toStdString();
    double sheet = 0;
    double preview = 0;
    int pages = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        linderia::report::SheetRequest request;
        // The collection is read from disk inside the measurement. The preview below reads the
        // same file through cargaArchivos, so both sides of the ratio include reading and parsing.
        request.parcels = linderia::report::readSheetParcels(gml, "agrupacion.gml");
        request.date = QDate(2027, 1, 3);
        pages = linderia::report::writeParcelSheet(request, pdf);
        sheet += seconds(start);

        state.PauseTiming();
        const Clock::time_point reference = Clock::now();
        // New objects for each iteration, so the preview always starts from an empty table, as the
        // sheet starts from a new request.
        linderia::MultiTable table;
        linderia::xml::Document document;
        linderia::ImageSurface picture;
        linderia::cargaArchivos(table, document, {gml}, settings);
        linderia::dibujaTodos(table, picture);
        benchmark::DoNotOptimize(table.vertices.data());
        preview += seconds(reference);
        state.ResumeTiming();
    }
    state.counters["x_vista"] = sheet / preview;
    // The value writeParcelSheet returned in the last iteration, reported but not checked.
    state.counters["paginas"] = pages;
}

}  // namespace

// The argument is the number of vertices here and the number of parcels in the next line. Without
// UseRealTime the library picks the iteration count by processor time, while x_vista compares wall
// times.
BENCHMARK(BM_SheetOfParcel)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetOfGrouping)->Arg(200)->Unit(benchmark::kMillisecond);
