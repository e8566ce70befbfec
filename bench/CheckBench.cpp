// Checking a grouped collection of parcels: the cost must grow about linearly with the parcels,
// the overlap search included (a grid of squares that touch their neighbours, and a few that
// overlap). Beside the whole check, its schema validation alone and the two floors it cannot go
// below: pugixml's bare parse of the same text and libxml2's bare validation of it as a stream.

#include <cstdio>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <pugixml.hpp>

#include "check/CheckSummary.h"
#include "check/GmlCheck.h"
#include "check/detail/CheckedDocument.h"
#include "check/detail/SchemaCheck.h"
#include "check/detail/ValidationBeside.h"
#include "gml/LoadChecks.h"
#include "gml/detail/SharedWalk.h"

namespace {

using namespace linderia::check;

constexpr int kColumns = 100;
constexpr double kSide = 10;
// One parcel in this many, in the middle of its row, is moved 1 m onto its right neighbour.
constexpr int kOverlapEvery = 2500;
constexpr int kMovedAt = 1250;

std::string parcelMember(int n)
{
    const int row = n / kColumns;
    const int column = n % kColumns;
    const double x = 435000 + kSide * column + (n % kOverlapEvery == kMovedAt ? 1 : 0);
    const double y = 4471000 + kSide * row;
    char reference[32];
    std::snprintf(reference, sizeof reference, "%07dAB%04dC", n, n % 10000);
    char ring[256];
    std::snprintf(ring, sizeof ring, "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f", x, y,
                  x + kSide, y, x + kSide, y + kSide, x, y + kSide, x, y);
    char centre[64];
    std::snprintf(centre, sizeof centre, "%.2f %.2f", x + kSide / 2, y + kSide / 2);
    const std::string id = std::string("ES.SDGC.CP.") + reference;
    const std::string crs = "http://www.opengis.net/def/crs/EPSG/0/25830";
    return "<gml:featureMember><cp:CadastralParcel gml:id=\"" + id +
           "\"><cp:areaValue uom=\"m2\">100</cp:areaValue>"
           "<cp:beginLifespanVersion xsi:nil=\"true\" "
           "nilReason=\"other:unpopulated\"/><cp:geometry>"
           "<gml:MultiSurface gml:id=\"Multisurface_" +
           id + "\" srsName=\"" + crs + "\"><gml:surfaceMember><gml:Surface gml:id=\"Surface_" +
           id + "\" srsName=\"" + crs +
           "\"><gml:patches><gml:PolygonPatch><gml:exterior><gml:LinearRing><gml:posList "
           "srsDimension=\"2\">" +
           ring +
           "</gml:posList></gml:LinearRing></gml:exterior></gml:PolygonPatch></gml:patches></"
           "gml:Surface>"
           "</gml:surfaceMember></gml:MultiSurface></cp:geometry><cp:inspireId>"
           "<Identifier xmlns=\"http://inspire.ec.europa.eu/schemas/base/3.3\"><localId>" +
           reference +
           "</localId><namespace>ES.SDGC.CP</namespace></Identifier></cp:inspireId><cp:label/>"
           "<cp:nationalCadastralReference/><cp:referencePoint><gml:Point "
           "gml:id=\"ReferencePoint_" +
           id + "\" srsName=\"" + crs + "\"><gml:pos>" + centre +
           "</gml:pos></gml:Point></cp:referencePoint></cp:CadastralParcel></gml:featureMember>\n";
}

GmlSource collectionOf(int parcels)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gml:FeatureCollection xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                       "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\" "
                       "xmlns:base=\"http://inspire.ec.europa.eu/schemas/base/3.3\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (int n = 0; n < parcels; ++n)
        text += parcelMember(n);
    text += "</gml:FeatureCollection>\n";
    return GmlSource{"conjunto.gml", std::move(text)};
}

void BM_CheckCollection(benchmark::State& state)
{
    const int parcels = static_cast<int>(state.range(0));
    const std::vector<GmlSource> sources{collectionOf(parcels)};
    // The schema set is read once, before the check is timed.
    CadastralSchema::useCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
    CadastralSchema::installed();
    std::size_t findings = 0;
    for (auto _ : state) {
        const std::vector<Finding> found = checkGml(sources);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    // Every moved square overlaps the neighbour it moved onto, and nothing else is wrong.
    const auto expected =
        static_cast<std::size_t>((parcels + kOverlapEvery - kMovedAt - 1) / kOverlapEvery);
    if (findings != expected)
        state.SkipWithError(("expected " + std::to_string(expected) + " overlaps, found " +
                             std::to_string(findings))
                                .c_str());
    state.counters["parcelas"] = parcels;
    state.counters["MB"] = static_cast<double>(sources.front().text.size()) / 1e6;
    state.SetComplexityN(parcels);
}

// Collections of 1,000, 5,000 and 20,000 parcels, in milliseconds, fitted to O(n).
void collectionSizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1000)
        ->Arg(5000)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond)
        ->Complexity(benchmark::oN);
}

BENCHMARK(BM_CheckCollection)->Apply(collectionSizes);

// The two-thread splits of parallel/WorkSplit.h, each beside the same work on one thread (the
// second argument 0): the check with its validation beside the parse or not, and the walk that
// checks a parsed document shared or not. Run them on two cores at least.
void splitSizes(benchmark::internal::Benchmark* bench)
{
    for (const int parcels : {10, 50, 100, 1000, 20000})
        for (const int split : {1, 0})
            bench->Args({parcels, split});
    bench->ArgNames({"parcelas", "dos_hilos"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_SplitCheck(benchmark::State& state)
{
    const std::vector<GmlSource> sources{collectionOf(static_cast<int>(state.range(0)))};
    CadastralSchema::useCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
    CadastralSchema::installed();
    const std::size_t besideFrom = state.range(1) != 0 ? 0 : ~std::size_t{0};
    for (auto _ : state)
        benchmark::DoNotOptimize(checkGmlBesideFrom(sources, {}, besideFrom).data());
    state.counters["MB"] = static_cast<double>(sources.front().text.size()) / 1e6;
}

BENCHMARK(BM_SplitCheck)->Apply(splitSizes);

void BM_SplitLoadWalk(benchmark::State& state)
{
    const GmlSource source = collectionOf(static_cast<int>(state.range(0)));
    const std::size_t sharedFrom = state.range(1) != 0 ? 0 : ~std::size_t{0};
    std::string text;
    for (auto _ : state) {
        // The copy to parse in place and the tree's release are not the walk's.
        state.PauseTiming();
        text = source.text;
        auto document = std::make_unique<pugi::xml_document>();
        state.ResumeTiming();
        const auto fault = linderia::xml::detail::parseXmlSharingFrom(
            *document, text.data(), text.size(), nullptr, true, sharedFrom);
        if (fault) {
            state.SkipWithError("the loader refuses the collection");
            return;
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(source.text.size()) / 1e6;
}

BENCHMARK(BM_SplitLoadWalk)->Apply(splitSizes);

const CadastralSchema& projectSchema()
{
    return CadastralSchema::at(LINDERIA_DATA_DIR "/schemas/catalog.xml");
}

void describe(benchmark::State& state, const GmlSource& source)
{
    state.counters["parcelas"] = static_cast<double>(state.range(0));
    state.counters["MB"] = static_cast<double>(source.text.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(source.text.size()));
    state.SetComplexityN(state.range(0));
}

// The schema validation of the check alone, on a document already parsed.
void BM_SchemaCheck(benchmark::State& state)
{
    const GmlSource source = collectionOf(static_cast<int>(state.range(0)));
    const CadastralSchema& schema = projectSchema();
    std::vector<Finding> unreadable;
    const std::unique_ptr<CheckedDocument> document = CheckedDocument::parse(source, unreadable);
    if (!document) {
        state.SkipWithError("the collection does not parse");
        return;
    }
    std::size_t findings = 0;
    for (auto _ : state) {
        std::vector<Finding> found;
        checkSchema(*document, schema, found);
        findings = found.size();
    }
    if (findings != 0)
        state.SkipWithError("the schema check finds faults in a valid collection");
    describe(state, source);
}

BENCHMARK(BM_SchemaCheck)->Apply(collectionSizes);

// Floor: pugixml parsing the same text with the loader's options, without the loader's checks.
void BM_FloorPugixmlParse(benchmark::State& state)
{
    const GmlSource source = collectionOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(
            source.text.data(), source.text.size(), linderia::xml::kParseOptions);
        if (!result) {
            state.SkipWithError("pugixml refuses the collection");
            return;
        }
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
    describe(state, source);
}

BENCHMARK(BM_FloorPugixmlParse)->Apply(collectionSizes);

void ignoreProblem(void*, xmlErrorPtr) {}

// Floor: libxml2 validating the same text as a stream against the same schema set, reporting
// nothing.
void BM_FloorLibxml2StreamValidation(benchmark::State& state)
{
    const GmlSource source = collectionOf(static_cast<int>(state.range(0)));
    projectSchema();  // loads the catalog the schema set's imports go through
    xmlSchemaParserCtxtPtr reader = xmlSchemaNewParserCtxt(
        LINDERIA_DATA_DIR "/schemas/insp/schemas/cp/4.0/CadastralParcels.xsd");
    xmlSchemaPtr schema = xmlSchemaParse(reader);
    xmlSchemaFreeParserCtxt(reader);
    if (!schema) {
        state.SkipWithError("libxml2 cannot read the schema set");
        return;
    }
    for (auto _ : state) {
        xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(validator, ignoreProblem, nullptr);
        xmlParserInputBufferPtr input = xmlParserInputBufferCreateMem(
            source.text.data(), static_cast<int>(source.text.size()), XML_CHAR_ENCODING_NONE);
        const int result =
            xmlSchemaValidateStream(validator, input, XML_CHAR_ENCODING_NONE, nullptr, nullptr);
        xmlSchemaFreeValidCtxt(validator);
        if (result != 0) {
            state.SkipWithError("libxml2 finds the collection invalid");
            break;
        }
    }
    xmlSchemaFree(schema);
    describe(state, source);
}

BENCHMARK(BM_FloorLibxml2StreamValidation)->Apply(collectionSizes);

}  // namespace
