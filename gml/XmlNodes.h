#pragma once

// The program's rules over pugixml's nodes: an element's value is its one text, names are matched
// by namespace, and a node moved to another place keeps the namespaces it was written in.

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace linderia::xml {

// The name without its prefix ("CadastralParcel" for "cp:CadastralParcel"), and the prefix
// alone ("" for none).
std::string_view localName(pugi::xml_node node);
std::string_view prefixOf(pugi::xml_node node);

// The namespace URI of an element's name, from the declarations in scope where the element
// stands now; empty for other nodes and for a name whose prefix (or default) is bound nowhere.
std::string namespaceUri(pugi::xml_node node);

// The text of an element whose only child is one text or CDATA node, as a view valid while the
// text is not written; nullopt when that text is empty or the element has no child. Throws
// PlatformError "El elemento «NAME» no contiene un único texto." for any other content, and
// platform::kNoNode for an empty node.
std::optional<std::string_view> viewValue(pugi::xml_node element);
std::optional<std::string> readValue(pugi::xml_node element);

// Replaces the element's text (adds a text node to an empty element); fails as readValue.
void writeValue(pugi::xml_node element, std::string_view text);

// The attribute of exactly that qualified name, nullopt when absent; throws PlatformError
// platform::kNoNode for an empty node.
std::optional<std::string> readAttribute(pugi::xml_node element, const std::string& qualifiedName);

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

// The text of a value or attribute read as none fails when converted to text, as the callers
// that read without a check rely on: throws PlatformError platform::kNoText.
std::string toText(const std::optional<std::string>& value);

}  // namespace linderia::xml
