#pragma once

// The Cadastral Parcels 4.0 schema set the checker validates against, read once from the copy
// installed with the program.

#include <memory>
#include <string>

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

}  // namespace linderia::check
