#pragma once

#include <cstdio>
#include <string>

namespace linderia::test {

// Validates `path` against the Cadastral Parcels 4.0 schema kept in data/schemas, offline, with
// xmllint and the schemas' catalog. Returns xmllint's report, empty when the file validates.
inline std::string schemaErrors(const std::string& path)
{
    const std::string command = "sh '" LINDERIA_DATA_DIR "/schemas/validate-gml' '" + path + "' 2>&1";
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

}  // namespace linderia::test
