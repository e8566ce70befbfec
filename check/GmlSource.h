#pragma once

#include <string>

namespace linderia::check {

// A GML file to check: the name findings give it and its whole text.
struct GmlSource {
    std::string name;
    std::string text;
};

// Reads a file whole, named by its path. Throws PlatformError
// 'No se puede leer el fichero "PATH": reason.' when it cannot be read, and the loader's message
// when it is larger than the loader takes (xml::kMaxDocumentBytes).
GmlSource readGmlSource(const std::string& path);

}  // namespace linderia::check
