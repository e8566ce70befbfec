// The schema set: found by the data-file rule or given by the test programs, parsed by libxml2
// through its catalog, offline, once per catalog, and kept until the process ends.

#include "check/detail/SchemaSet.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <libxml/catalog.h>
#include <libxml/parser.h>

#include "check/detail/SchemaProblems.h"
#include "check/detail/SchemaSetParsed.h"
#include "check/detail/SchemaWords.h"
#include "gml/DataFiles.h"
#include "parcel/Errors.h"
#include "sys/Files.h"
#include "sys/Library.h"

namespace linderia::check {

namespace {

namespace fs = std::filesystem;

// The schema's main document, under the folder of its catalog.
constexpr const char* kMainSchema = "insp/schemas/cp/4.0/CadastralParcels.xsd";

std::mutex& schemaMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Parsed schema sets by catalog, and the catalog installed() gives; both guarded by the mutex.
// A schema set, once read, serves until the process ends: it is never taken apart, which at exit
// would visit each of its thousands of components for nothing.
std::map<std::string, std::unique_ptr<CadastralSchema>>& parsedSchemas()
{
    static auto* const schemas = new std::map<std::string, std::unique_ptr<CadastralSchema>>;
    return *schemas;
}

std::string& chosenCatalog()
{
    static std::string catalog;
    return catalog;
}

std::string programFolder()
{
    const std::string program = sys::programFile();
    return program.empty() ? std::string() : sys::utf8Of(sys::pathOf(program).parent_path());
}

}  // namespace

CadastralSchema::CadastralSchema(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}

CadastralSchema::~CadastralSchema()
{
    xmlSchemaFree(parsed_->schema);
}

const CadastralSchema& CadastralSchema::at(const std::string& catalogPath)
{
    std::error_code error;
    const fs::path catalog = fs::absolute(sys::pathOf(catalogPath), error).lexically_normal();
    const std::string catalogText = sys::genericUtf8Of(catalog);
    const std::lock_guard<std::mutex> lock(schemaMutex());
    std::unique_ptr<CadastralSchema>& slot = parsedSchemas()[catalogText];
    if (slot)
        return *slot;
    const std::string main = sys::genericUtf8Of(catalog.parent_path() / kMainSchema);
    auto refuse = [&](const std::string& why) {
        throw PlatformError("No se puede leer el esquema de Parcelas Catastrales (" + main +
                            "): " + why);
    };
    if (!fs::is_regular_file(catalog, error) || !fs::is_regular_file(sys::pathOf(main), error))
        refuse("falta el archivo o su catálogo (" + catalogText + ")");
    xmlInitParser();
    // Every schema address goes through the catalog; what it does not map is refused, not fetched.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    if (xmlLoadCatalog(catalogText.c_str()) != 0)
        refuse("no se puede leer su catálogo " + catalogText);
    std::vector<schema::Problem> problems;
    xmlSchemaParserCtxtPtr context = xmlSchemaNewParserCtxt(main.c_str());
    if (!context)
        refuse("libxml2 no puede empezar");
    xmlSchemaSetParserStructuredErrors(context, schema::keepProblem, &problems);
    xmlSchemaPtr schema = xmlSchemaParse(context);
    xmlSchemaFreeParserCtxt(context);
    if (!schema)
        refuse(problems.empty()
                   ? std::string("libxml2 no lo acepta")
                   : "libxml2 no lo acepta" + schema::inBrackets(problems.front().message));
    auto parsed = std::make_unique<Parsed>();
    parsed->schema = schema;
    slot.reset(new CadastralSchema(std::move(parsed)));
    return *slot;
}

const CadastralSchema& CadastralSchema::installed()
{
    std::string catalog;
    {
        const std::lock_guard<std::mutex> lock(schemaMutex());
        catalog = chosenCatalog();
    }
    if (catalog.empty()) {
        // Only the installation's folders: the folder the program is started from never changes
        // what files are validated against.
        const std::string exeDir = programFolder();
        const std::optional<std::string> found = findInstalledData(kSchemaCatalogName, exeDir);
        if (!found) {
            std::string places;
            for (const std::string& folder : installedDataFolders(exeDir))
                places += (places.empty() ? "" : ", ") + folder;
            throw PlatformError(
                std::string("No se encuentra el esquema de Parcelas Catastrales (") +
                kSchemaCatalogName + ") en " + places + "; sin él no se puede comprobar.");
        }
        catalog = *found;
    }
    return at(catalog);
}

void CadastralSchema::useCatalog(const std::string& catalogPath)
{
    const std::lock_guard<std::mutex> lock(schemaMutex());
    chosenCatalog() = catalogPath;
}

}  // namespace linderia::check
