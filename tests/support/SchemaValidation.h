#pragma once

#include <cstdio>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#endif

namespace linderia::test {

#if defined(_WIN32)
// Debian's xmllint cannot run under wine: the same validation that validate-gml asks of it,
// through libxml2 with the schemas' catalog, offline.
inline std::string schemaErrors(const std::vector<std::string>& paths)
{
    static const xmlSchemaPtr schema = [] {
        xmlInitParser();
        xmlLoadCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(
            "http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd");
        xmlSchemaPtr parsed = parser ? xmlSchemaParse(parser) : nullptr;
        xmlSchemaFreeParserCtxt(parser);
        return parsed;
    }();
    if (!schema)
        return "the schema could not be read";
    std::string report;
    for (const std::string& path : paths) {
        xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(
            context,
            [](void* into, xmlErrorPtr error) {
                *static_cast<std::string*>(into) += std::string(error->file ? error->file : "") +
                                                    ":" + std::to_string(error->line) + ": " +
                                                    (error->message ? error->message : "");
            },
            &report);
        const int result = xmlSchemaValidateFile(context, path.c_str(), XML_PARSE_NONET);
        xmlSchemaFreeValidCtxt(context);
        if (result != 0 && report.empty())
            report = path + " fails to validate";
    }
    return report;
}
#else

// Validates `paths` against the Cadastral Parcels 4.0 schema kept in data/schemas, offline, with
// xmllint and the schemas' catalog, in one run. Returns xmllint's report, empty when every file
// validates.
inline std::string schemaErrors(const std::vector<std::string>& paths)
{
    std::string command = "sh '" LINDERIA_DATA_DIR "/schemas/validate-gml'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    command += " 2>&1";
    std::string report;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "the validator could not be started";
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        report.append(buffer, n);
    const int status = pclose(pipe);
    return status == 0 ? std::string() : report.empty() ? "the validator failed" : report;
}
#endif

// The same for one file.
inline std::string schemaErrors(const std::string& path)
{
    return schemaErrors(std::vector<std::string>{path});
}

}  // namespace linderia::test
