#pragma once

// Reading a file or a text into a parsed pugixml document by the loader's rules: the size limit,
// the load checks of LoadChecks.h, the encoding declared as saved and the place of a fault.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "gml/DocumentMemory.h"

namespace linderia::xml::detail {

// A parsed document and the text it was parsed from in place, which its strings point into.
// After Document::shareMemory it holds the nodes of several documents.
struct Tree {
    TextBuffer read;    // the text when read from a file
    std::string given;  // the text when handed over
    pugi::xml_document doc;
    std::size_t textBytes = 0;  // the size of the texts loaded or copied into the tree
};

// Reads the file at `path` and parses it; `subject` opens the error message ("El archivo «x»"),
// `beforeParse`, when given, is handed the text before the parse changes it. Throws
// PlatformError naming the file when it is a folder, cannot be opened or read, is larger than the
// loader takes or is not well-formed XML (with the line and column where it breaks).
std::shared_ptr<Tree> parseFile(const std::string& path, const std::string& subject,
                                bool checkNamespaces,
                                const std::function<void(std::string_view)>& beforeParse);

// Parses `text` in place; fails as parseFile, giving the place of a fault when `original` (the
// same text, untouched) is given.
std::shared_ptr<Tree> parseText(std::string text, const std::string& subject,
                                std::optional<std::string_view> original);

}  // namespace linderia::xml::detail
