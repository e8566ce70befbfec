#include "check/GmlCheck.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "check/AreaCheck.h"
#include "check/CheckedDocument.h"
#include "check/CrsCheck.h"
#include "check/DocumentCheck.h"
#include "check/GmlNames.h"
#include "check/IdentifierCheck.h"
#include "check/OverlapCheck.h"
#include "check/ParcelLayout.h"
#include "check/ParcelReading.h"
#include "check/RepeatedReferences.h"
#include "check/RingCheck.h"
#include "check/ShapeCheck.h"
#include "check/XmlIds.h"

namespace linderia::check {

namespace {

// What the checks of the whole set need from each parcel.
struct Collected {
    std::vector<ParcelReference> references;
    std::vector<ParcelShape> shapes;
};

void checkParcel(const Geos& geos, const CheckedDocument& document, pugi::xml_node parcel, Collected& collected,
                 FineCoordinates& fine, std::vector<Finding>& findings)
{
    const Subject subject{document.name(), document.names().attribute(parcel, kGmlUri, "id").value()};
    checkParcelLayout(document, parcel, subject, findings);
    if (std::optional<std::string> reference = checkIdentifier(document, parcel, subject, findings))
        collected.references.push_back({std::move(*reference), subject});
    const std::vector<SurfaceSource> surfaces = readSurfaces(document, parcel, subject, findings);
    std::optional<ParcelShape> shape = checkShape(geos, surfaces, subject, fine, findings);
    checkArea(document, parcel, shape ? std::optional<double>(shape->area) : std::nullopt, subject, findings);
    if (shape)
        collected.shapes.push_back(std::move(*shape));
}

// The checks of the set add their findings after those of each file; the user reads them file
// by file.
void groupByFile(const std::vector<GmlSource>& sources, std::vector<Finding>& findings)
{
    std::unordered_map<std::string, std::size_t> order;
    for (const GmlSource& source : sources)
        order.emplace(source.name, order.size());
    std::stable_sort(findings.begin(), findings.end(),
                     [&](const Finding& a, const Finding& b) { return order[a.file] < order[b.file]; });
}

}  // namespace

std::vector<Finding> checkGml(const std::vector<GmlSource>& sources)
{
    return checkGml(sources, CadastralSchema::installed());
}

std::vector<Finding> checkGml(const std::vector<GmlSource>& sources, const CadastralSchema& schema)
{
    const Geos geos;
    std::vector<Finding> findings;
    std::vector<std::unique_ptr<CheckedDocument>> documents;
    std::vector<const CheckedDocument*> readable;
    for (const GmlSource& source : sources) {
        std::unique_ptr<CheckedDocument> document = CheckedDocument::parse(source, findings);
        if (!document)
            continue;
        checkDocument(*document, findings);
        checkSchema(*document, schema, findings);
        readable.push_back(document.get());
        documents.push_back(std::move(document));
    }
    Collected collected;
    for (const CheckedDocument* document : readable) {
        FineCoordinates fine;
        for (pugi::xml_node parcel : findParcels(*document))
            checkParcel(geos, *document, parcel, collected, fine, findings);
        fine.flush(findings);
    }
    checkXmlIds(readable, findings);
    checkCrs(readable, findings);
    checkRepeatedReferences(collected.references, findings);
    checkOverlaps(geos, collected.shapes, findings);
    groupByFile(sources, findings);
    return findings;
}

}  // namespace linderia::check
