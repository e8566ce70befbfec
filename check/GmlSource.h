#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gml/DocumentMemory.h"

namespace linderia::check {

// A GML file to check: the name findings give it and its whole text, given as a string or as
// the bytes read from the file.
struct GmlSource {
    GmlSource() = default;
    GmlSource(std::string fileName, std::string whole)
        : name(std::move(fileName)), text(std::move(whole))
    {
    }

    std::string name;
    std::string text;
    xml::TextBuffer read;

    std::string_view content() const
    {
        return read.data() ? std::string_view(read.data(), read.size()) : text;
    }
};

// Reads a file whole, named by its path. Throws PlatformError
// 'No se puede leer el fichero "PATH": reason.' when it cannot be read, and the loader's message
// when it is larger than the loader takes (xml::kMaxDocumentBytes).
GmlSource readGmlSource(const std::string& path);

}  // namespace linderia::check
