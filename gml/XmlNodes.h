#pragma once

// The program's rules over pugixml's nodes: an element's value is its one text, names are matched
// by namespace, and a node moved to another place keeps the namespaces it was written in.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace linderia::xml {

// The name without its prefix ("CadastralParcel" for "cp:CadastralParcel"), and the prefix
// alone ("" for none).
std::string_view localName(pugi::xml_node node);
std::string_view prefixOf(pugi::xml_node node);

// A node's name as messages give it: an element's qualified name, or the name of its kind
// ("#text", "#cdata-section", "#comment", "#processing-instruction").
std::string nameOf(pugi::xml_node node);

// The namespace URI of an element's name, from the declarations in scope where the element
// stands now; empty for other nodes and for a name whose prefix (or default) is bound nowhere.
std::string namespaceUri(pugi::xml_node node);

// Replaces the text of an element whose only child is one text or CDATA node, or adds one to an
// empty element. Throws PlatformError "El elemento «NAME» no contiene un único texto." for any
// other content, and platform::kNoNode for an empty node.
void writeValue(pugi::xml_node element, std::string_view text);

// Sets the attribute of exactly that qualified name, replacing its value or adding it. Throws
// PlatformError when the node is no element.
void writeAttribute(pugi::xml_node element, const std::string& qualifiedName,
                    std::string_view value);

// Adds a new empty element named `qualifiedName` as the last child of `parent` and returns it.
// Its prefix must be bound where it lands: nothing is declared for it. Throws PlatformError when
// `parent` cannot hold elements.
pugi::xml_node appendElement(pugi::xml_node parent, const std::string& qualifiedName);

// Moves `child`, with its whole subtree, to the end of `parent`'s children and returns it where
// it landed: within one pugixml document it is relinked, from another it is copied and removed
// from there. Declares on it the namespace prefixes its subtree uses that are not bound to the
// same URI where it lands, so that the saved document stays namespace-well-formed. Throws
// PlatformError for a move into the node itself or its subtree, of a document's top-level node,
// or to a parent that cannot hold it.
pugi::xml_node appendMoved(pugi::xml_node parent, pugi::xml_node child);

}  // namespace linderia::xml
