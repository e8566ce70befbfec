#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "check/detail/SourceText.h"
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
    // The file `read` holds the text of, when it is large: a check that takes the source parses
    // `read` in place, its only copy, and the schema validation reads the file again.
    std::optional<FileReading> file;

    std::string_view content() const
    {
        return read.data() ? std::string_view(read.data(), read.size()) : text;
    }
};

// The size from which readGmlSource keeps a file's reading (GmlSource::file).
constexpr std::size_t kReadAgainFrom = std::size_t{1} << 20;

// Reads a file whole, named by its path. Throws PlatformError
// 'No se puede leer el fichero "PATH": reason.' when it cannot be read, and the loader's message
// when it is larger than the loader takes (xml::kMaxDocumentBytes).
GmlSource readGmlSource(const std::string& path);

}  // namespace linderia::check
