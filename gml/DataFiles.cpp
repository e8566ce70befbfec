/*
 * Finds the program's data by trying a name in a list of folders, in order, and taking the first
 * match. Both searches share the list from installedDataFolders; findDataFile puts the working
 * directory before it and accepts regular files only.
 */
#include "gml/DataFiles.h"

#include <filesystem>
#include <system_error>

#include "gml/BuildInfo.h"

namespace linderia {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path)
{
    // With an error_code the check returns false instead of throwing, so a folder that cannot be
    // read is passed over and the search goes on.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> firstIn(const std::vector<std::string>& folders, const std::string& name,
                                   bool (*accepts)(const fs::path&))
{
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / name;
        if (accepts(candidate))
            return candidate.string();
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> installedDataFolders(const std::string& exeDir)
{
    std::vector<std::string> folders;
    // An empty exeDir would make the joined path relative, and so resolved against the working
    // directory.
    if (!exeDir.empty()) {
        folders.push_back(exeDir);
        const fs::path relocated = fs::path(exeDir) / dataFolderFromPrograms();
        // Works on the text alone: /opt/x/bin with ../share/linderia gives /opt/x/share/linderia,
        // whether or not it exists.
        folders.push_back(relocated.lexically_normal().string());
    }
    folders.emplace_back(configuredDataFolder());
    return folders;
}

std::optional<std::string> findDataFile(const std::string& name, const std::string& exeDir)
{
    // The working directory comes first, so that templates put beside the user's files are the
    // ones used; a program started from a menu has any working directory, so the installed
    // folders follow.
    std::vector<std::string> folders;
    std::error_code error;
    const fs::path workingDir = fs::current_path(error);
    if (!error)
        folders.push_back(workingDir.string());
    const std::vector<std::string> installed = installedDataFolders(exeDir);
    folders.insert(folders.end(), installed.begin(), installed.end());
    return firstIn(folders, name, isRegularFile);
}

std::string dataFileFolderList(const std::string& exeDir)
{
    const std::vector<std::string> installed = installedDataFolders(exeDir);
    std::string list = "la carpeta de trabajo";
    // Without exeDir there is one folder, C, and the text is "la carpeta de trabajo ni C".
    for (std::size_t i = 0; i < installed.size(); ++i)
        list += (i + 1 == installed.size() ? " ni " : ", ") + installed[i];
    return list;
}

std::optional<std::string> findInstalledData(const std::string& name, const std::string& exeDir)
{
    return firstIn(installedDataFolders(exeDir), name, exists);
}

}  // namespace linderia
