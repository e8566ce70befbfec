#pragma once

#include <optional>
#include <string>

namespace linderia {

inline constexpr const char* kSingleTemplateName = "BASE_PARCELAS.XML";
inline constexpr const char* kGroupTemplateName = "BASE_MULTIPLE.XML";
inline constexpr const char* kHelpDocumentName = "ayuda.pdf";

// Looks for an installed data file by name: in the working directory, then in `exeDir` (the
// folder of the running executable; skipped when empty), then in the installed data folder.
// Returns the first path that names a regular file, or nullopt.
std::optional<std::string> findDataFile(const std::string& name, const std::string& exeDir);

}  // namespace linderia
