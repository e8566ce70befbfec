#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// The catalog of the schema set, looked for as the templates are looked for (gml/DataFiles).
inline constexpr const char* kSchemaCatalogName = "schemas/catalog.xml";

// The INSPIRE Cadastral Parcels 4.0 schema set (with base 3.3, GML 3.2.1, ISO 19139 and xlink),
// parsed once from the local copy beside its catalog and kept for the rest of the process. The
// catalog maps every schema address to the local copy; nothing is fetched from the network and no
// DTD is loaded.
class CadastralSchema {
public:
    ~CadastralSchema();
    CadastralSchema(const CadastralSchema&) = delete;
    CadastralSchema& operator=(const CadastralSchema&) = delete;

    // The schema set whose catalog is `catalogPath`, parsed on first use. Throws PlatformError
    // "No se puede leer el esquema de Parcelas Catastrales (...): reason" when it cannot be
    // parsed.
    static const CadastralSchema& at(const std::string& catalogPath);

    // The schema set the checks use: the catalog given to useCatalog, otherwise the one found by
    // the data-file rule from the running program's folder. Throws PlatformError when there is
    // none or it cannot be parsed.
    static const CadastralSchema& installed();

    // Makes `catalogPath` the catalog installed() gives, for programs that keep the data files
    // elsewhere (the test programs, the fuzz targets).
    static void useCatalog(const std::string& catalogPath);

    struct Parsed;  // libxml2's schema, opaque here

    const Parsed& parsed() const { return *parsed_; }

private:
    explicit CadastralSchema(std::unique_ptr<Parsed> parsed);
    std::unique_ptr<Parsed> parsed_;
};

// The schema validation of a collection made from its text alone, before the text is parsed
// as the checker's tree, so that it can run beside that parse; checkSchema then places what it
// found on the tree.
struct EarlyValidation;
struct EarlyValidationFree {
    void operator()(EarlyValidation* early) const noexcept;
};
using EarlyValidationPtr = std::unique_ptr<EarlyValidation, EarlyValidationFree>;

// Validates `text`, named `name` in libxml2's messages, as checkSchema validates a
// gml:FeatureCollection; the reading stops at the root when it is anything else. Throws
// PlatformError when libxml2 cannot start.
EarlyValidationPtr validateEarly(std::string_view text, const std::string& name,
                                 const CadastralSchema& schema);

// Validates a document against the schema as the cadastre does before anything else: the whole
// document when its root is gml:FeatureCollection; each parcel on its own inside a download of
// the cadastre (wfs:FeatureCollection with member elements, whose wrapper is not in the schema
// set). Adds an Error with its line for each violation, in Spanish for the common ones (a date or
// time in the wrong form, an element missing, repeated or out of order), in libxml2's words
// otherwise. Leaves out what the checker's own rules report in their words (the order of a
// parcel's own elements, areaValue, the coordinates, gml:id) and documents whose root or
// namespaces are already an Error. The line is where the element's start tag ends (the owner's,
// for an attribute). A collection is validated while libxml2 reads its text, without libxml2's
// tree; a download, and a file with a DOCTYPE, an entity reference or an xs:ID attribute other
// than gml:id, through libxml2's tree, which reads them differently.
// `early`, when given, is validateEarly of the document's own text and name, which the
// collection's validation then takes instead of reading the text again.
void checkSchema(const CheckedDocument& document, const CadastralSchema& schema,
                 std::vector<Finding>& findings, const EarlyValidation* early = nullptr);

}  // namespace linderia::check
