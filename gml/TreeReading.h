#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "gml/XmlDocument.h"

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

// Reads and parses a file as the loader does, into memory of its own, handing `beforeParse` the
// text as read before the in-place parse changes it; `subject` opens the error message. Throws
// PlatformError as readFileForLoading and parseReadOnly.
ReadOnlyTree parseFileReadOnly(const std::string& path, const std::string& subject,
                               const std::function<void(std::string_view)>& beforeParse);

// The top-level nodes of a loaded document as pugixml's nodes, for readers that only read: valid
// while the document is held and unchanged. Throws PlatformError platform::kNoDocument when
// nothing is loaded.
std::vector<pugi::xml_node> topLevelNodes(const Document& document);

}  // namespace linderia::xml
