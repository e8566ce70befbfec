// The schema validation as the checker reports it: which reading validates a file (the early
// stream run, a stream, or libxml2's tree), and each violation worded as an Error on its line.

#include "check/detail/SchemaCheck.h"

#include <optional>
#include <string>
#include <utility>

#include "check/detail/GmlNames.h"
#include "check/detail/SchemaSetParsed.h"
#include "check/detail/SchemaWords.h"
#include "check/detail/StreamValidation.h"
#include "check/detail/TreeValidation.h"

namespace linderia::check {

void checkSchema(const CheckedDocument& document, const CadastralSchema& schema,
                 std::vector<Finding>& findings, const EarlyValidation* early)
{
    const XmlNamespaces& names = document.names();
    const pugi::xml_node root = document.xml().document_element();
    // A file whose namespaces or root are already an Error is not what its author meant to
    // validate: the schema would only repeat it in other words.
    if (!names.unbound().empty() || names.declares(kOldCadastralParcelsUri) ||
        names.declares(kOldCadastralParcelsUrn))
        return;
    const bool download = names.is(root, kWfsUri, "FeatureCollection");
    if (!download && !names.is(root, kGmlUri, "FeatureCollection"))
        return;

    auto add = [&](std::string message, int line, std::string parcel) {
        Finding finding =
            makeFinding(Severity::Error, {document.name(), std::move(parcel)}, std::move(message));
        if (line > 0)
            finding.line = line;
        findings.push_back(std::move(finding));
    };
    // A collection is read once, as a stream, without libxml2's tree, which takes several times
    // the file's size and most of the time.
    std::optional<schema::Validation> validation;
    if (!download) {
        validation = early && !early->run.notCollection
                         ? schema::validationOf(document, early->run)
                         : schema::validateStream(document, schema.parsed().schema);
    }
    if (!validation)
        validation = schema::validateTree(document, schema.parsed().schema, download);
    if (validation->refusal) {
        add(schema::refusalMessage(*validation), validation->first.line, {});
        return;
    }
    const schema::Problem* previous = nullptr;
    for (const schema::Problem& problem : validation->problems) {
        // libxml2 names a bad item of a list, then the whole list: the first says it all.
        const bool listAfterItsItem =
            previous && previous->line == problem.line &&
            previous->message.find("of the atomic type") != std::string::npos &&
            problem.message.find("of the list type") != std::string::npos;
        previous = &problem;
        if (listAfterItsItem)
            continue;
        if (std::optional<std::string> message = schema::violationMessage(problem))
            add(std::move(*message), problem.line, problem.place.parcel);
    }
}

}  // namespace linderia::check
