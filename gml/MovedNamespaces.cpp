/*
 * Finds the namespace prefixes a subtree uses but does not declare itself, resolves them against
 * its ancestors, and writes the missing declarations on it once it has a new parent. Order
 * matters: inheritedNamespaces reads the subtree's current parent, so it runs before the move, and
 * redeclareNamespaces reads the new parent, so it runs after. The bindings passed between them are
 * string copies, while the scan and the comparisons work on views into the document's own names.
 * bindingsCarryOver answers for a whole pair of places, without looking at the subtree.
 */
#include "gml/MovedNamespaces.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace linderia::xml::detail {

namespace {

// The prefix an attribute declares ("" for the default namespace), nullopt for other attributes.
std::optional<std::string_view> declaredPrefix(std::string_view attributeName)
{
    if (attributeName == "xmlns")
        return std::string_view{};
    // "xmlns:" is six characters long, so "xmlns:gml" yields "gml".
    if (attributeName.starts_with("xmlns:"))
        return attributeName.substr(6);
    return std::nullopt;
}

bool holds(const std::vector<std::string_view>& prefixes, std::string_view prefix)
{
    return std::find(prefixes.begin(), prefixes.end(), prefix) != prefixes.end();
}

// Walks a subtree keeping the prefixes declared on the way down, and collects those used
// where no element of the subtree declares them. A subtree declares only a few prefixes, so
// plain vectors searched from the start are cheaper than maps.
class FreePrefixScan {
public:
    std::vector<std::string_view> run(pugi::xml_node subtree)
    {
        // One entry for each open node from the subtree's root down to the current one: the size
        // declared_ had before that node added its own prefixes.
        std::vector<std::size_t> scopes;
        pugi::xml_node node = subtree;
        for (;;) {
            // Pushed for text and comments too, which declare nothing, so that the pop on the way
            // up matches whatever the node type.
            scopes.push_back(declared_.size());
            visit(node);
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            for (;;) {
                // Drops the node's declarations before its sibling is visited, which must not see
                // them.
                declared_.resize(scopes.back());
                scopes.pop_back();
                // Tested before looking for a sibling, or the walk would run on into the nodes
                // after the subtree.
                if (node == subtree)
                    return std::move(free_);
                if (pugi::xml_node sibling = node.next_sibling()) {
                    node = sibling;
                    break;
                }
                node = node.parent();
            }
        }
    }

private:
    void visit(pugi::xml_node node)
    {
        if (node.type() != pugi::node_element)
            return;
        // All declarations are gathered before any name is looked up, as an element may use a
        // prefix that it declares itself, in whatever attribute order.
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (auto prefix = declaredPrefix(attribute.name()))
                declared_.push_back(*prefix);
        }
        // An unprefixed element is in the default namespace; an unprefixed attribute is in none.
        use(prefixOf(node.name()));
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (declaredPrefix(name))
                continue;
            const std::string_view prefix = prefixOf(name);
            if (!prefix.empty())
                use(prefix);
        }
    }

    void use(std::string_view prefix)
    {
        // "xml" is bound by definition and never declared.
        if (prefix == "xml" || prefix == "xmlns")
            return;
        // A prefix free in one place stays listed even if a deeper element declares it: in
        // <a:x><a:y xmlns:a="u"/></a:x>, the use by a:x makes "a" free.
        if (holds(declared_, prefix) || holds(free_, prefix))
            return;
        free_.push_back(prefix);
    }

    std::vector<std::string_view> declared_;
    std::vector<std::string_view> free_;
};

// The default namespace in scope at `node`, "" when there is none.
std::string defaultNamespace(pugi::xml_node node)
{
    return namespaceInScope(node, {}).value_or(std::string());
}

}  // namespace

std::string_view prefixOf(std::string_view qualifiedName)
{
    const auto colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::optional<std::string> namespaceInScope(pugi::xml_node node, std::string_view prefix)
{
    const std::string attributeName =
        prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // Goes from the node outwards, so the nearest declaration wins.
    for (; node; node = node.parent()) {
        if (pugi::xml_attribute declaration = node.attribute(attributeName.c_str()))
            return std::string(declaration.value());
    }
    return std::nullopt;
}

std::vector<NamespaceBinding> inheritedNamespaces(pugi::xml_node subtree)
{
    std::vector<NamespaceBinding> bindings;
    // Starting at the parent loses nothing: a prefix declared on the subtree's root would not have
    // come out as free.
    const pugi::xml_node context = subtree.parent();
    for (std::string_view prefix : FreePrefixScan().run(subtree)) {
        if (prefix.empty()) {
            // Kept even with an empty URI: an unprefixed element in no namespace would otherwise
            // take on the default namespace of its new place.
            bindings.push_back({std::string(), defaultNamespace(context)});
            continue;
        }
        std::optional<std::string> uri = namespaceInScope(context, prefix);
        if (!uri || uri->empty())
            continue;
        bindings.push_back({std::string(prefix), std::move(*uri)});
    }
    return bindings;
}

bool bindingsCarryOver(pugi::xml_node from, pugi::xml_node to)
{
    if (defaultNamespace(from) != defaultNamespace(to))
        return false;
    std::vector<std::string_view> seen;  // an inner declaration hides the outer ones
    for (pugi::xml_node node = from; node; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::optional<std::string_view> prefix = declaredPrefix(attribute.name());
            if (!prefix || prefix->empty() || holds(seen, *prefix))
                continue;
            seen.push_back(*prefix);
            // A prefix unbound at `to` gives nullopt, which differs from any text, so it counts as
            // a mismatch.
            if (namespaceInScope(to, *prefix) != std::string_view(attribute.value()))
                return false;
        }
    }
    return true;
}

void redeclareNamespaces(pugi::xml_node moved, const std::vector<NamespaceBinding>& bindings)
{
    const pugi::xml_node context = moved.parent();
    for (const NamespaceBinding& binding : bindings) {
        if (binding.prefix.empty()) {
            // With an empty URI this writes xmlns="", and only where the new parent has a default
            // namespace to cancel.
            if (defaultNamespace(context) != binding.uri)
                moved.append_attribute("xmlns").set_value(binding.uri.c_str());
            continue;
        }
        if (namespaceInScope(context, binding.prefix) == binding.uri)
            continue;
        const std::string name = "xmlns:" + binding.prefix;
        moved.append_attribute(name.c_str()).set_value(binding.uri.c_str());
    }
}

}  // namespace linderia::xml::detail
