#include "check/FileCheck.h"

#include <algorithm>
#include <unordered_map>

#include "check/GmlCheck.h"
#include "check/detail/GmlSource.h"
#include "check/detail/SchemaCheck.h"
#include "parallel/WorkSplit.h"
#include "parcel/Errors.h"

namespace linderia::check {

FilesCheck checkGmlFiles(const std::vector<FileToCheck>& files, const NeighbourOptions& neighbours)
{
    FilesCheck result;
    // The schema set takes about as long to read as a municipality's file, and the validation
    // waits for both: it is read beside the files. When it cannot be read, the check asks again
    // and says why.
    auto schemaRead = parallel::runBeside([] {
        try {
            CadastralSchema::installed();
        } catch (const PlatformError&) {
        }
    });
    std::vector<GmlSource> sources;
    for (const FileToCheck& file : files) {
        try {
            GmlSource source = readGmlSource(file.path);
            source.name = file.name;
            sources.push_back(std::move(source));
        } catch (const PlatformError& error) {
            result.findings.push_back(makeFinding(Severity::Error, {file.name, {}}, error.what()));
            result.unreadable = true;
        }
    }
    std::vector<Finding> found = checkGml(sources, neighbours);
    result.findings.insert(result.findings.end(), std::make_move_iterator(found.begin()),
                           std::make_move_iterator(found.end()));
    // An unreadable file's finding goes where the file was named.
    std::unordered_map<std::string, std::size_t> order;
    for (const FileToCheck& file : files)
        order.emplace(file.name, order.size());
    std::stable_sort(
        result.findings.begin(), result.findings.end(),
        [&](const Finding& a, const Finding& b) { return order[a.file] < order[b.file]; });
    return result;
}

}  // namespace linderia::check
