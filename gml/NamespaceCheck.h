#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

namespace linderia::xml::detail {

// The first way in which the subtree at `root` breaks the rules of XML namespaces, read where it
// stands in its document: a qualified name with more than one colon or an empty part, a
// processing instruction whose name holds a colon, a prefix
// used without a declaration in scope, a prefix declared empty or bound to a text that is not a
// URI reference, the prefixes xml and xmlns misused, or two attributes of one element with the
// same namespace and local name. nullopt when it keeps them all. Walks without recursion.
std::optional<std::string> namespaceError(pugi::xml_node root);

}  // namespace linderia::xml::detail
