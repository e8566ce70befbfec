// Loading and searching large GML files, and moving their members into another document.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "gml/FeatureMembers.h"
#include "gml/XmlDocument.h"
#include "gml/XmlNodes.h"

namespace {

using linderia::xml::Document;

// The root element is opened but left unclosed: collection and BM_MoveAcross each append the
// closing tag. The gml and cp prefixes that member relies on are declared here, while xsi is
// declared on the element that uses it.
const char* kOpening = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                       "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
                       "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\">";

// One parcel as the cadastre's files write it, about 30 nodes.
std::string member(int n)
{
    // The number keeps the gml:id values of a file distinct: n = 7 gives the parcel
    // "ES.LOCAL.CP.R7", its surface "Surface_ES.LOCAL.CP.R7" and the localId "R7". The coordinates
    // do not depend on n.
    const std::string ref = "ES.LOCAL.CP.R" + std::to_string(n);
    const std::string srs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    return "<gml:featureMember><cp:CadastralParcel gml:id=\"" + ref +
           "\">"
           "<cp:areaValue uom=\"m2\">150</cp:areaValue>"
           "<cp:beginLifespanVersion xsi:nil=\"true\" nilReason=\"other:unpopulated\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>"
           "<cp:geometry><gml:MultiSurface gml:id=\"MultiSurface_" +
           ref + "\" srsName=\"" + srs + "\"><gml:surfaceMember><gml:Surface gml:id=\"Surface_" +
           ref + "\" srsName=\"" + srs +
           "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing>"
           "<gml:posList srsDimension=\"2\">440000.12 4470000.34 440010.5 4470000.34 "
           "440010.5 4470015.75 440000.12 4470015.75 440000.12 4470000.34</gml:posList>"
           "</gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></gml:Surface>"
           "</gml:surfaceMember></gml:MultiSurface></cp:geometry>"
           "<cp:inspireId><Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\">"
           "<localId>R" +
           std::to_string(n) +
           "</localId><namespace>ES.LOCAL.CP</namespace>"
           "</Identifier></cp:inspireId><cp:label/><cp:nationalCadastralReference/>"
           "<cp:referencePoint><gml:Point gml:id=\"ReferencePoint_" +
           ref + "\" srsName=\"" + srs +
           "\"><gml:pos>440005.31 4470008.05</gml:pos></gml:Point></cp:referencePoint>"
           "</cp:CadastralParcel></gml:featureMember>\n";
}

std::string collection(int members)
{
    std::string text = std::string(kOpening) + "\n";
    for (int n = 1; n <= members; ++n)
        text += member(n);
    return text + "</gml:FeatureCollection>\n";
}

// The files written for this run, removed when it ends.
class BenchFiles {
public:
    BenchFiles() = default;
    // A copy would list the same files, and its destructor would remove them while the original
    // still hands out their paths.
    BenchFiles(const BenchFiles&) = delete;
    BenchFiles& operator=(const BenchFiles&) = delete;
    ~BenchFiles()
    {
        for (const auto& [members, path] : written_)
            std::filesystem::remove(path);
    }

    // The file of `members` parcels, written on first request.
    const std::string& of(int members)
    {
        for (const auto& [size, path] : written_) {
            if (size == members)
                return path;
        }
        // The process id keeps two runs at the same time from sharing a file: process 4242 asking
        // for 1000 parcels gets "linderia-xmlbench-4242-1000.gml".
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("linderia-xmlbench-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(members) + ".gml"))
                                     .string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its path is returned.
        std::ofstream(path, std::ios::binary) << collection(members);
        written_.emplace_back(members, path);
        // The reference points into written_, so it holds only until a request for a new size
        // makes the vector grow. Each benchmark asks once, before its loop.
        return written_.back().second;
    }

private:
    std::vector<std::pair<int, std::string>> written_;
};

const std::string& fileOf(int members)
{
    // Built on the first call and shared by both benchmarks, so the repeated calls the library
    // makes to settle its iteration count reuse the files. Its destructor runs at normal program
    // exit.
    static BenchFiles files;
    return files.of(members);
}

void BM_LoadAndCount(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    // Asked for before the loop, where the clock is not yet running, so writing the file is not
    // measured.
    const std::string& path = fileOf(members);
    // Declared outside the loop: its construction and final destruction are not timed, but loading
    // over the previous contents is.
    Document doc;
    for (auto _ : state) {
        doc.loadFile(path);
        const int found = static_cast<int>(linderia::featureMembers(doc).size());
        if (found != members)
            state.SkipWithError("wrong member count");
        benchmark::DoNotOptimize(found);
    }
    // Total bytes over all passes, from which the library derives the throughput.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
    // The size against which the Complexity call below fits the times of the four arguments to a
    // straight line.
    state.SetComplexityN(members);
}
BENCHMARK(BM_LoadAndCount)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every member of one document moved to the end of another's collection, each copied, as
// documents apart are.
void BM_MoveAcross(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    const std::string& path = fileOf(members);
    bool lost = false;
    for (auto _ : state) {
        // The loop enters each pass with the clock running. It is stopped for the setup, runs only
        // while members move, and is stopped again for the count and the destructors.
        state.PauseTiming();
        {
            // Both documents are made anew on each pass because the move empties the source.
            Document source;
            source.loadFile(path);
            Document target;
            target.loadString(std::string(kOpening) + "</gml:FeatureCollection>");
            const pugi::xml_node from = linderia::buscaNodo("gml:FeatureCollection", source);
            const pugi::xml_node destination = linderia::buscaNodo("gml:FeatureCollection", target);
            state.ResumeTiming();

            // The first child is asked for again each time, so the loop ends only because
            // appendMoved takes the member out of `from`. Taking from the front and appending at
            // the end keeps the order.
            while (const pugi::xml_node member = from.first_child())
                linderia::xml::appendMoved(destination, member);

            state.PauseTiming();
            const auto children = destination.children();
            // Every child node counts, not just elements. The target starts with nothing between
            // its tags, so the total should equal the members moved. The result lives outside the
            // block to outlast the documents.
            lost = std::distance(children.begin(), children.end()) != members;
        }  // documents and handles go away untimed
        if (lost) {
            state.SkipWithError("members lost in the move");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        // The clock must be running again before the next pass, which begins by pausing it.
        state.ResumeTiming();
    }
    state.SetComplexityN(members);
}
BENCHMARK(BM_MoveAcross)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
