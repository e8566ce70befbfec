#pragma once

#include <optional>
#include <string>
#include <vector>

namespace linderia {

inline constexpr const char* kSingleTemplateName = "BASE_PARCELAS.XML";
inline constexpr const char* kGroupTemplateName = "BASE_MULTIPLE.XML";
inline constexpr const char* kHelpDocumentName = "ayuda.pdf";

// The folders that may hold the program's data, in the order they are looked at: `exeDir` (the
// folder of the running executable, where a build tree keeps its data), the data folder at its
// installed place relative to `exeDir` (`<exeDir>/../share/linderia`, so that programs installed
// or unpacked under any prefix find their own data), and the data folder configured when the
// programs were built. Without `exeDir` only the configured folder. The folders need not exist.
std::vector<std::string> installedDataFolders(const std::string& exeDir);

// Looks for a data file by name in the working directory, then in installedDataFolders(exeDir).
// Returns the first path that names a regular file, or nullopt.
std::optional<std::string> findDataFile(const std::string& name, const std::string& exeDir);

// The places findDataFile looks in, for a message: "la carpeta de trabajo, A, B ni C".
std::string dataFileFolderList(const std::string& exeDir);

// Looks for a file or folder of the installation (such as "schemas") in
// installedDataFolders(exeDir) only: the folder the program is started from never changes what
// it validates against. Returns the first path that exists, or nullopt.
std::optional<std::string> findInstalledData(const std::string& name, const std::string& exeDir);

}  // namespace linderia
