#pragma once

#include <string>
#include <string_view>

namespace linderia::xml::detail {

// Writes `text` as the whole content of the file at `path`, through a temporary file in the
// same folder that replaces the target only once written and flushed to disk, so a failure
// leaves any earlier file as it was. A new file gets the usual permissions, a replaced one
// keeps its own. Throws PlatformError "No se puede escribir el archivo «path»: reason".
void saveTextSafely(const std::string& path, std::string_view text);

}  // namespace linderia::xml::detail
