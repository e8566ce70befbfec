#pragma once

// The search the templates are filled by: an element found by its exact qualified name.

#include <string_view>

#include <pugixml.hpp>

#include "gml/XmlDocument.h"

namespace linderia {

// The first element named `nombre` (exact qualified name) in depth-first pre-order over the
// document's top-level nodes and their descendants; an empty node when there is none. Throws
// PlatformError platform::kNoDocument when nothing is loaded.
pugi::xml_node buscaNodo(std::string_view nombre, const xml::Document& document);

}  // namespace linderia
