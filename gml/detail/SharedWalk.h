#pragma once

// The size from which xml::parseXml shares its walk of the tree between two threads, given:
// for comparing a shared walk with a single one on the same text (the fuzz target of the walk).

#include <cstddef>
#include <optional>

#include <pugixml.hpp>

#include "gml/LoadChecks.h"

namespace linderia::xml::detail {

// parseXml with the walk of the tree shared by two threads from `sharedFrom` bytes of text on.
std::optional<XmlFault> parseXmlSharingFrom(pugi::xml_document& doc, char* data, std::size_t size,
                                            pugi::xml_encoding* readAs, bool checkNamespaces,
                                            std::size_t sharedFrom,
                                            std::size_t* elements = nullptr);

}  // namespace linderia::xml::detail
