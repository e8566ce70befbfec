#pragma once

// The namespace bindings a moved subtree needs, declared where it lands, so that a document
// stays namespace-well-formed whatever moves into it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace linderia::xml::detail {

// A namespace prefix ("" for the default namespace) and the URI it is bound to.
struct NamespaceBinding {
    std::string prefix;
    std::string uri;
};

// The prefix of a qualified name, "" when it has none.
std::string_view prefixOf(std::string_view qualifiedName);

// The URI bound to `prefix` ("" for the default namespace) in scope at `node`; nullopt when no
// ancestor binds it. Never fails.
std::optional<std::string> namespaceInScope(pugi::xml_node node, std::string_view prefix);

// The bindings a subtree takes from its surroundings: every prefix its element and attribute
// names use without declaring it inside the subtree, resolved at the subtree's current place.
// Prefixes bound nowhere are left out, as nothing could be declared for them. Never fails.
std::vector<NamespaceBinding> inheritedNamespaces(pugi::xml_node subtree);

// True when every binding in scope at `from`, the default namespace included, holds at `to` with
// the same URI: a subtree moved from under `from` to under `to` then needs no declaration,
// whatever prefixes it uses. Never fails.
bool bindingsCarryOver(pugi::xml_node from, pugi::xml_node to);

// Declares on `moved` each binding that its new ancestors do not provide with the same URI, so
// that the moved subtree keeps its namespaces where it landed. Never fails.
void redeclareNamespaces(pugi::xml_node moved, const std::vector<NamespaceBinding>& bindings);

}  // namespace linderia::xml::detail
