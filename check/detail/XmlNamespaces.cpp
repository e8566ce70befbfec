/*
 * Resolves the prefixes of a pugixml document to namespace URIs. Construction walks the tree once
 * in document order, and enter() files each element with its declarations and then its unbound
 * prefixes. The queries made afterwards rest on lookup(), which answers from the root's
 * declarations or climbs through the ancestors, depending on whether some element below the root
 * declares the prefix. The lists hold handles and views into the document and are not updated
 * after construction.
 */
#include "check/detail/XmlNamespaces.h"

#include <algorithm>

#include "check/detail/GmlNames.h"

namespace linderia::check {

namespace {

// Declarations are attributes named "xmlns" or "xmlns:PREFIX"; they belong to no namespace.
bool isDeclaration(std::string_view name)
{
    return name == "xmlns" || prefixOf(name) == "xmlns";
}

// The prefix an attribute declares ("" for the default namespace), or nullopt when it is not a
// declaration.
std::optional<std::string_view> declaredPrefix(std::string_view name)
{
    // The default declaration gives an empty view, not nullopt: lookup() compares this result with
    // a prefix, and the empty prefix has to match "xmlns" but no ordinary attribute.
    if (name == "xmlns")
        return std::string_view();
    // 6 is the length of "xmlns:", so "xmlns:gml" gives "gml".
    if (name.starts_with("xmlns:"))
        return name.substr(6);
    return std::nullopt;
}

}  // namespace

std::string_view prefixOf(std::string_view qualifiedName)
{
    const std::size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string_view localName(std::string_view qualifiedName)
{
    const std::size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

XmlNamespaces::XmlNamespaces(const pugi::xml_document& document, std::size_t elements)
{
    elements_.reserve(elements);
    // pugixml walks the tree in document order without recursion: a hostile file may nest
    // elements very deeply.
    struct Walker : pugi::xml_tree_walker {
        Walker(XmlNamespaces& into, pugi::xml_node documentRoot) : names(into), root(documentRoot)
        {
        }
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element)
                names.enter(node, root);
            return true;
        }
        XmlNamespaces& names;
        pugi::xml_node root;
    } walker(*this, document.document_element());
    // traverse() is not const and the document is: the temporary xml_node is a handle on the same
    // tree, so no node is copied.
    pugi::xml_node(document).traverse(walker);
}

void XmlNamespaces::enter(pugi::xml_node element, pugi::xml_node root)
{
    elements_.push_back(element);
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::optional<std::string_view> prefix = declaredPrefix(attribute.name());
        if (!prefix)
            continue;
        declared_.push_back(attribute.value());
        // Below the root only the prefix is kept, as a sign that the root's table no longer
        // settles it. If the root binds "gml" to A and one child rebinds it to B, "gml" is listed,
        // and lookup() then climbs: B inside that child, A elsewhere.
        if (element == root)
            rootBindings_.emplace_back(*prefix, attribute.value());
        else if (std::find(declaredBelowRoot_.begin(), declaredBelowRoot_.end(), *prefix) ==
                 declaredBelowRoot_.end())
            declaredBelowRoot_.push_back(*prefix);
    }
    // In document order every declaration in scope here is known by now: one this element
    // sees from below the root is already listed, so its lookups walk up to it.
    noteUnbound(element);
}

void XmlNamespaces::noteUnbound(pugi::xml_node element)
{
    auto note = [&](std::string_view prefix) {
        // A name without prefix and without default namespace is simply in no namespace, so it is
        // not unbound.
        if (prefix.empty() || lookup(element, prefix))
            return;
        const bool known = std::any_of(unbound_.begin(), unbound_.end(),
                                       [&](const Unbound& u) { return u.prefix == prefix; });
        if (!known)
            unbound_.push_back({std::string(prefix), element});
    };
    note(prefixOf(element.name()));
    for (pugi::xml_attribute attribute : element.attributes()) {
        // Without this test "xmlns:gml" would be taken as a use of the prefix "xmlns", which
        // nothing declares, and be listed as unbound.
        if (!isDeclaration(attribute.name()))
            note(prefixOf(attribute.name()));
    }
}

std::optional<std::string_view> XmlNamespaces::lookup(pugi::xml_node element,
                                                      std::string_view prefix) const
{
    // The prefix "xml" is bound by the XML recommendation itself, in every document.
    if (prefix == "xml")
        return kXmlUri;
    if (std::find(declaredBelowRoot_.begin(), declaredBelowRoot_.end(), prefix) ==
        declaredBelowRoot_.end()) {
        for (const auto& [declared, uri] : rootBindings_) {
            if (declared == prefix)
                return uri;
        }
        return std::nullopt;
    }
    // The climb ends after the root element, whose parent is the document node and not an element.
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (declaredPrefix(attribute.name()) == prefix)
                return std::string_view(attribute.value());
        }
    }
    return std::nullopt;
}

std::string_view XmlNamespaces::uriOf(pugi::xml_node element) const
{
    return lookup(element, prefixOf(element.name())).value_or(std::string_view());
}

bool XmlNamespaces::is(pugi::xml_node element, std::string_view uri, std::string_view local) const
{
    // The local name is compared first, which spares the lookup for most mismatches. With an empty
    // `uri` an element whose prefix is unbound matches too, since uriOf() gives empty for it.
    return element.type() == pugi::node_element && localName(element.name()) == local &&
           uriOf(element) == uri;
}

pugi::xml_node XmlNamespaces::child(pugi::xml_node parent, std::string_view uri,
                                    std::string_view local) const
{
    for (pugi::xml_node candidate : parent.children()) {
        if (is(candidate, uri, local))
            return candidate;
    }
    return {};
}

pugi::xml_attribute XmlNamespaces::attribute(pugi::xml_node element, std::string_view uri,
                                             std::string_view local) const
{
    for (pugi::xml_attribute candidate : element.attributes()) {
        const std::string_view name = candidate.name();
        if (isDeclaration(name) || localName(name) != local)
            continue;
        const std::string_view prefix = prefixOf(name);
        // A default namespace does not reach attributes, so an unprefixed one matches just the
        // empty `uri`, and an unbound prefix matches none.
        if (uri.empty() ? prefix.empty() : (!prefix.empty() && lookup(element, prefix) == uri))
            return candidate;
    }
    return {};
}

bool XmlNamespaces::declares(std::string_view uri) const
{
    return std::find(declared_.begin(), declared_.end(), uri) != declared_.end();
}

}  // namespace linderia::check
