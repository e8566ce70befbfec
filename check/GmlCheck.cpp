#include "check/GmlCheck.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "check/detail/AreaCheck.h"
#include "check/detail/CheckedDocument.h"
#include "check/detail/CrsCheck.h"
#include "check/detail/DocumentCheck.h"
#include "check/detail/GmlNames.h"
#include "check/detail/IdentifierCheck.h"
#include "check/detail/Neighbours.h"
#include "check/detail/OverlapCheck.h"
#include "check/detail/ParcelLayout.h"
#include "check/detail/ParcelReading.h"
#include "check/detail/RepeatedReferences.h"
#include "check/detail/RingCheck.h"
#include "check/detail/SchemaCheck.h"
#include "check/detail/ShapeCheck.h"
#include "check/detail/ValidationBeside.h"
#include "check/detail/XmlIds.h"
#include "gml/LoadChecks.h"
#include "parallel/WorkSplit.h"

namespace linderia::check {

namespace {

// What the checks of the whole set need from each parcel.
struct Collected {
    std::vector<ParcelReference> references;
    std::vector<ParcelShape> shapes;
    std::vector<std::string> shapeReferences;  // the reference of each shape, empty when unknown
    std::vector<int> shapeLines;               // the line where each shape's parcel starts

    // Room for `parcels` parcels, so that a municipality's lists are not moved as they grow.
    void reserve(std::size_t parcels)
    {
        references.reserve(parcels);
        shapes.reserve(parcels);
        shapeReferences.reserve(parcels);
        shapeLines.reserve(parcels);
    }
};

void checkParcel(const geom::Geos& geos, const CheckedDocument& document, pugi::xml_node parcel,
                 Collected& collected, FineCoordinates& fine, std::vector<Finding>& findings)
{
    const Subject subject{document.name(),
                          document.names().attribute(parcel, kGmlUri, "id").value()};
    checkParcelLayout(document, parcel, subject, findings);
    std::optional<std::string> reference = checkIdentifier(document, parcel, subject, findings);
    if (reference)
        collected.references.push_back({*reference, subject});
    const std::vector<SurfaceSource> surfaces = readSurfaces(document, parcel, subject, findings);
    std::optional<ParcelShape> shape = checkShape(geos, surfaces, subject, fine, findings);
    checkArea(document, parcel, shape ? std::optional<double>(shape->area) : std::nullopt, subject,
              findings);
    if (shape) {
        collected.shapes.push_back(std::move(*shape));
        collected.shapeReferences.push_back(reference.value_or(std::string()));
        collected.shapeLines.push_back(document.lineOf(parcel));
    }
}

// The schema's findings of one file, and where they go among the others.
struct SchemaFindings {
    const CheckedDocument* document;
    std::size_t source;  // the index of its source
    std::size_t at;      // the number of findings before them
    std::vector<Finding> found;
};

// The schema set and each source's validation from its text (null for a text too large to
// check).
struct EarlyValidations {
    const CadastralSchema* schema = nullptr;
    std::vector<EarlyValidationPtr> ofSource;
};

// The checks of the set add their findings after those of each file; the user reads them file
// by file.
void groupByFile(const std::vector<GmlSource>& sources, std::vector<Finding>& findings)
{
    std::unordered_map<std::string, std::size_t> order;
    for (const GmlSource& source : sources)
        order.emplace(source.name, order.size());
    std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
        return order[a.file] < order[b.file];
    });
}

}  // namespace

// libxml2 keeps its state per thread, and the schema validation only reads the texts and the
// trees: for files large enough that it pays (parallel::kValidationBesideFrom), it runs on a
// thread of its own beside the parse and the checks of the parcels, which do not use libxml2.
// The schema set is read and every text validated while the trees are parsed; once they are,
// the violations are placed on them. The checks of the gml:id read only the trees, and run on
// either thread.
std::vector<Finding> checkGmlBesideFrom(const std::vector<GmlSource>& sources,
                                        const NeighbourOptions& neighbours, std::size_t besideFrom)
{
    const geom::Geos geos;
    std::vector<Finding> findings;
    std::vector<std::unique_ptr<CheckedDocument>> documents;
    std::vector<const CheckedDocument*> readable;
    std::vector<SchemaFindings> schemaFindings;
    std::vector<Finding> idFindings;
    std::size_t bytes = 0;
    for (const GmlSource& source : sources)
        bytes += source.content().size();
    const bool beside = bytes >= besideFrom;
    // Declared after what they read, so destroyed (and so waited for) first.
    auto validated = parallel::runBeside(
        [&] {
            EarlyValidations early{&CadastralSchema::installed(), {}};
            for (const GmlSource& source : sources) {
                const std::string_view text = source.content();
                early.ofSource.push_back(text.size() <= xml::kMaxDocumentBytes
                                             ? validateEarly(text, source.name, *early.schema)
                                             : nullptr);
            }
            return early;
        },
        beside);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::unique_ptr<CheckedDocument> document = CheckedDocument::parse(sources[i], findings);
        if (!document)
            continue;
        checkDocument(*document, findings);
        schemaFindings.push_back({document.get(), i, findings.size(), {}});
        readable.push_back(document.get());
        documents.push_back(std::move(document));
    }
    // The checks of the gml:id fall to whichever thread is free first: the parcels and the
    // schema validation take turns at being the longer, as files differ.
    std::atomic<bool> idsTaken{false};
    const auto checkIdsUnlessTaken = [&] {
        if (!idsTaken.exchange(true))
            checkXmlIds(readable, idFindings);
    };
    auto besideTheParcels = parallel::runBeside(
        [&] {
            const EarlyValidations early = validated.get();
            for (SchemaFindings& file : schemaFindings)
                checkSchema(*file.document, *early.schema, file.found,
                            early.ofSource[file.source].get());
            checkIdsUnlessTaken();
        },
        beside);
    std::vector<std::vector<pugi::xml_node>> parcelsOf;
    std::size_t parcelCount = 0;
    for (const CheckedDocument* document : readable) {
        parcelsOf.push_back(findParcels(*document));
        parcelCount += parcelsOf.back().size();
    }
    Collected collected;
    collected.reserve(parcelCount);
    for (std::size_t d = 0; d < readable.size(); ++d) {
        FineCoordinates fine;
        for (pugi::xml_node parcel : parcelsOf[d])
            checkParcel(geos, *readable[d], parcel, collected, fine, findings);
        fine.flush(findings);
    }
    const std::size_t idsAt = findings.size();
    checkCrs(readable, findings);
    checkRepeatedReferences(collected.references, findings);
    checkOverlaps(geos, collected.shapes, findings);
    if (neighbours.map) {
        std::vector<CheckedParcel> parcels;
        for (std::size_t i = 0; i < collected.shapes.size(); ++i)
            parcels.push_back(
                {collected.shapeReferences[i], &collected.shapes[i], collected.shapeLines[i]});
        checkNeighbours(geos, *neighbours.map, parcels, neighbours.tolerance, findings);
    }
    checkIdsUnlessTaken();
    besideTheParcels.get();
    findings.insert(findings.begin() + static_cast<std::ptrdiff_t>(idsAt),
                    std::make_move_iterator(idFindings.begin()),
                    std::make_move_iterator(idFindings.end()));
    // Each file's schema findings go where a check of one file after the other puts them: after
    // the file's own findings, before the next file's.
    for (auto file = schemaFindings.rbegin(); file != schemaFindings.rend(); ++file)
        findings.insert(findings.begin() + static_cast<std::ptrdiff_t>(file->at),
                        std::make_move_iterator(file->found.begin()),
                        std::make_move_iterator(file->found.end()));
    groupByFile(sources, findings);
    return findings;
}

std::vector<Finding> checkGml(const std::vector<GmlSource>& sources,
                              const NeighbourOptions& neighbours)
{
    return checkGmlBesideFrom(sources, neighbours, parallel::kValidationBesideFrom);
}

}  // namespace linderia::check
