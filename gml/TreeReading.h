#pragma once

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace linderia::xml {

// A file read and parsed by the loader's rules (size limit, parse options, the checks of
// LoadChecks.h), handed over as a read-only pugixml tree: for readers that walk a large file once
// and need no node handles, which for tens of thousands of parcels cost more than the parse.
// The tree lives as long as the pointer; its strings point into the kept buffer.
using ReadOnlyTree = std::shared_ptr<const pugi::xml_document>;

// The whole content of a file as the loader reads it. Throws PlatformError naming the file when
// it is a folder, cannot be opened or read, or is larger than the loader takes.
std::string readFileForLoading(const std::string& path);

// Parses `bytes` as the loader does; `subject` opens the error message ("El archivo «x»").
// Throws PlatformError when the text is not well-formed XML or fails the loader's checks.
ReadOnlyTree parseReadOnly(std::string bytes, const std::string& subject);

// Reads and parses a file as the loader does; fails as readFileForLoading and parseReadOnly, a
// text that is not well-formed XML with the line and column where it breaks.
ReadOnlyTree readReadOnly(const std::string& path, const std::string& subject);

}  // namespace linderia::xml
