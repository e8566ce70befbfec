/*
 * Searches each top-level node's whole subtree before the next, stopping at the first match.
 */
#include "gml/NodeSearch.h"

namespace linderia {

pugi::xml_node buscaNodo(std::string_view nombre, const xml::Document& document)
{
    const auto named = [nombre](pugi::xml_node node) {
        return node.type() == pugi::node_element && nombre == node.name();
    };
    for (pugi::xml_node node : document.topLevel()) {
        // find_node tests only descendants, so the node itself is tested first.
        if (named(node))
            return node;
        if (const pugi::xml_node found = node.find_node(named))
            return found;
    }
    return {};
}

}  // namespace linderia
