#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace linderia::xml::detail {

// The first way in which the subtree at `root` breaks the rules of XML namespaces, read where it
// stands in its document: a qualified name with more than one colon or an empty part, a
// processing instruction whose name holds a colon, a prefix
// used without a declaration in scope, a prefix declared empty or bound to a text that is not a
// URI reference, the prefixes xml and xmlns misused, or two attributes of one element with the
// same namespace and local name. nullopt when it keeps them all. Walks without recursion.
std::optional<std::string> namespaceError(pugi::xml_node root);

class Scopes;

// The check of namespaceError fed one node at a time by a walk in document order that does other
// work on every node too, so that a large document is walked once.
class NamespaceWalk {
public:
    // A walk of the subtree at `root`, with the bindings its ancestors give it.
    explicit NamespaceWalk(pugi::xml_node root);
    ~NamespaceWalk();

    // The first rule `node` itself breaks; an element opens the scope of its declarations.
    std::optional<std::string> enter(pugi::xml_node node);

    // Closes the scope an element opened, once its subtree was walked.
    void leave(pugi::xml_node element);

private:
    std::unique_ptr<Scopes> scopes_;
    std::vector<std::pair<std::string_view, std::string_view>> expanded_;  // scratch
};

}  // namespace linderia::xml::detail
