#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace linderia::test {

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

// The same for one file.
inline std::string schemaErrors(const std::string& path)
{
    return schemaErrors(std::vector<std::string>{path});
}

}  // namespace linderia::test
