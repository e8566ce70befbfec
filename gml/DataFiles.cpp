#include "gml/DataFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace linderia {
namespace {

bool isRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> findDataFile(const std::string& name, const std::string& exeDir)
{
    // A program started from a menu or a shell has any working directory, so the folder beside
    // the executable and the installed data folder are looked at too.
    std::error_code error;
    const std::filesystem::path workingDir = std::filesystem::current_path(error);
    std::vector<std::filesystem::path> folders;
    if (!error)
        folders.push_back(workingDir);
    if (!exeDir.empty())
        folders.emplace_back(exeDir);
    folders.emplace_back(LINDERIA_DATA_INSTALL_DIR);

    for (const auto& folder : folders) {
        const std::filesystem::path candidate = folder / name;
        if (isRegularFile(candidate))
            return candidate.string();
    }
    return std::nullopt;
}

}  // namespace linderia
