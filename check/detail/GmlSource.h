#pragma once

#include <string>

#include "check/GmlCheck.h"

namespace linderia::check {

// Reads a file whole, named by its path, into memory that takes huge pages. Throws PlatformError
// 'No se puede leer el fichero "PATH": reason.' when it cannot be read, and the loader's message
// when it is larger than the loader takes (xml::kMaxDocumentBytes).
GmlSource readGmlSource(const std::string& path);

}  // namespace linderia::check
