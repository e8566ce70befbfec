// "Agrupar GMLs" over growing inputs, to show that its cost grows with the number of members and
// not with its square. Inputs: one file of N-1 parcels plus one file of one parcel, or N files of
// one parcel each; every parcel in the form Crear GML writes (no corners, unprefixed identifier),
// a 10 m square beside its neighbours, so that grouped as one parcel they unite into one.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "gml/GmlMerge.h"

namespace {

using namespace linderia;

// Declares the gml, cp and xsi prefixes that member() writes, so a member is only well formed
// between this text and kClose. BM_Agrupar also joins the two directly to make a collection with
// no members.
const char* kOpen = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                    "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
                    "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
const char* kClose = "</gml:FeatureCollection>\n";

// Builds the text of parcel i as a 10 m square on a grid of 1000 columns, so its area is the 100
// m2 written in areaValue. The gml:id values and localId all derive from i, which keeps them
// distinct as long as no index is repeated within one input set.
std::string member(int i)
{
    const std::string ref = "P" + std::to_string(i);
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    // Columns come from the remainder and rows from the quotient: i = 1234 gives x = 502340 and y
    // = 4400010. Whole-number coordinates make the shared sides of adjoining squares match
    // exactly, with no rounding gap between them.
    const int x = 500000 + 10 * (i % 1000);
    const int y = 4400000 + 10 * (i / 1000);
    std::ostringstream ring;
    // The first corner is written again at the end because a gml:LinearRing must be closed: five
    // pairs for four corners.
    ring << ' ' << x << ' ' << y << ' ' << x + 10 << ' ' << y << ' ' << x + 10 << ' ' << y + 10
         << ' ' << x << ' ' << y + 10 << ' ' << x << ' ' << y;
    return "<gml:featureMember><cp:CadastralParcel gml:id=\"ES.LOCAL.CP." + ref +
           "\"><cp:areaValue uom=\"m2\">100</cp:areaValue>"
           "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\"/>"
           "<cp:geometry><gml:MultiSurface gml:id=\"Multisurface_ES.LOCAL.CP." +
           ref + "\" srsName=\"" + srs +
           "\"><gml:surfaceMember><gml:Surface gml:id=\"Surface_ES.LOCAL.CP." + ref +
           "\" srsName=\"" + srs +
           "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
           "<gml:posList srsDimension=\"2\">" +
           ring.str() +
           "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches>"
           "</gml:Surface></gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId>"
           "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" +
           ref +
           "</localId><namespace>ES.LOCAL.CP</namespace></Identifier></cp:inspireId>"
           "<cp:label/><cp:nationalCadastralReference/><cp:referencePoint><gml:Point "
           "gml:id=\"ReferencePoint_ES.LOCAL.CP." +
           ref + "\" srsName=\"" + srs + "\"><gml:pos>" + std::to_string(x + 5) + " " +
           std::to_string(y + 5) +
           "</gml:pos></gml:Point></cp:referencePoint></cp:CadastralParcel></gml:featureMember>\n";
}

std::filesystem::path benchFolder()
{
    // The static initialiser runs once, so the folder exists before its first use and later calls
    // just return the path. The name is fixed, so later runs write into the same folder.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "linderia-merge-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Writes a complete collection holding members first to first + count - 1, replacing a file
// already at that path. The folder must exist beforehand, since ofstream does not create it.
void writeFile(const std::filesystem::path& path, int first, int count)
{
    std::ofstream out(path, std::ios::binary);
    out << kOpen;
    for (int i = first; i < first + count; ++i)
        out << member(i);
    out << kClose;
}

// The input paths for `members` parcels, written once per shape and size.
const std::vector<std::string>& inputs(int members, bool manyFiles)
{
    static std::map<std::pair<int, bool>, std::vector<std::string>> cache;
    // Indexing the map inserts an empty list for a new key, and an empty list is what marks the
    // files as not yet written. The returned reference stays valid when other sizes are added,
    // because std::map does not move its elements.
    auto& paths = cache[{members, manyFiles}];
    if (!paths.empty())
        return paths;
    // Shape and size both go into the folder name, such as small-1000 or big-1000, so no input set
    // overwrites another.
    const auto folder = benchFolder() / ((manyFiles ? "small-" : "big-") + std::to_string(members));
    std::filesystem::create_directories(folder);
    if (manyFiles) {
        for (int i = 0; i < members; ++i) {
            const auto path = folder / ("p" + std::to_string(i) + ".gml");
            writeFile(path, i, 1);
            paths.push_back(path.string());
        }
    } else {
        // For 1000 members the big file takes indices 0 to 998 and the small one index 999.
        // Together they hold the same squares as the many-file shape, so the two shapes differ
        // just in how the parcels are spread over files.
        writeFile(folder / "big.gml", 0, members - 1);
        writeFile(folder / "small.gml", members - 1, 1);
        paths = {(folder / "big.gml").string(), (folder / "small.gml").string()};
    }
    return paths;
}

// Answers the questions of agrupaGMLs without a user, so that no timed iteration waits for input.
// The yes or no answer is fixed at construction and is how the benchmark selects one parcel or a
// collection.
class BenchDialogs : public Dialogs {
public:
    explicit BenchDialogs(bool oneParcel) : oneParcel_(oneParcel) {}
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return oneParcel_; }
    std::optional<std::string> chooseFile(FileDialog) override
    {
        // The same path is given on every call. It lies beside the input subfolders and not inside
        // them, so it cannot coincide with an input file.
        return (benchFolder() / "out.gml").string();
    }
    // The empty braces give an optional without a value, not an empty list of files.
    std::optional<std::vector<std::string>> chooseFiles(FileDialog) override { return {}; }
    std::optional<std::string> askName() override { return "Grupo"; }

private:
    bool oneParcel_;
};

// Arguments: members, one parcel (1) or collection (0), many small files (1) or one big (0).
void BM_Agrupar(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    const bool oneParcel = state.range(1) != 0;
    // The files are generated here, before the timed loop, and come from the cache when the same
    // shape and size is asked for again.
    const std::vector<std::string>& paths = inputs(members, state.range(2) != 0);
    const std::string plantilla = std::string(kOpen) + kClose;
    BenchDialogs dialogs(oneParcel);
    for (auto _ : state) {
        // Any outcome other than Done marks the run as an error, so the time of an unfinished
        // grouping is not reported as a result.
        if (agrupaGMLs(paths, plantilla, NumberSettings{}, dialogs) != Outcome::Done)
            state.SkipWithError("grouping did not finish");
    }
    // Counts parcels and not calls, which makes the reported rate comparable between sizes: a
    // steady rate from 1000 to 20000 members means that the cost is linear.
    state.SetItemsProcessed(state.iterations() * members);
}

// The product of the three lists gives 3 x 2 x 2 = 12 runs. Wall time is used so that waiting for
// the disk counts as well as processor time.
BENCHMARK(BM_Agrupar)
    ->ArgNames({"members", "oneParcel", "manyFiles"})
    ->ArgsProduct({{1000, 5000, 20000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
