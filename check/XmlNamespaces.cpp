/*
 * Resolves namespace prefixes to URIs for the elements of a parsed document. The constructor walks
 * the tree once in document order and stores, for each element, the head of a linked chain of
 * bindings, innermost first. Later queries find that head by the element's internal pointer and
 * follow the chain outwards until the prefix matches. Chains point into bindings_, so its entries
 * must keep their addresses as it grows, and the document's nodes must outlive this object.
 */
#include "check/XmlNamespaces.h"

#include <algorithm>

#include "check/GmlNames.h"

namespace linderia::check {

namespace {

// Declarations are attributes named "xmlns" or "xmlns:PREFIX"; they belong to no namespace.
bool isDeclaration(std::string_view name)
{
    // The bare "xmlns" has no colon, so prefixOf gives an empty prefix for it and it needs its own
    // test.
    return name == "xmlns" || prefixOf(name) == "xmlns";
}

// Pushes the element children of `parent` so that the first child is popped first.
template <typename Stack, typename Scope>
void pushChildren(Stack& stack, pugi::xml_node parent, Scope scope)
{
    for (pugi::xml_node child = parent.last_child(); child; child = child.previous_sibling()) {
        if (child.type() == pugi::node_element)
            stack.push_back({child, scope});
    }
}

}  // namespace

std::string_view prefixOf(std::string_view qualifiedName)
{
    // The first colon decides: "gml:pos" gives "gml", while "pos" gives an empty view. The result
    // points into the argument's characters and must not outlive them.
    const std::size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? std::string_view() : qualifiedName.substr(0, colon);
}

std::string_view localName(std::string_view qualifiedName)
{
    const std::size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

XmlNamespaces::XmlNamespaces(const pugi::xml_document& document)
{
    // The prefix "xml" is bound by the XML recommendation itself, in every document.
    static const Binding xmlBinding{"xml", kXmlUri, nullptr};
    // An element waiting for its visit, with the bindings of its parent; its own declarations are
    // not in that scope yet.
    struct Pending {
        pugi::xml_node element;
        const Binding* scope;
    };
    // An explicit stack rather than recursion: a hostile file may nest elements very deeply.
    std::vector<Pending> stack;
    pushChildren(stack, document, &xmlBinding);
    while (!stack.empty()) {
        // Taken by value, because pop_back destroys the entry and the later pushes may reallocate
        // the stack.
        const Pending next = stack.back();
        stack.pop_back();
        // Declarations on an element also apply to its own name and attributes, so they join the
        // scope before noteUnbound looks for missing prefixes.
        const Binding* scope = declare(next.element, next.scope);
        scopes_.emplace(next.element.internal_object(), scope);
        elements_.push_back(next.element);
        noteUnbound(next.element, scope);
        pushChildren(stack, next.element, scope);
    }
}

const XmlNamespaces::Binding* XmlNamespaces::declare(pugi::xml_node element, const Binding* outer)
{
    // New bindings are put in front of the outer chain, which stays unchanged, so siblings don't
    // see each other's declarations. If a root declares "cp" and its child redeclares it, the
    // child's chain reads cp (child), cp (root), xml. Without declarations the parent's chain is
    // shared as it is.
    const Binding* scope = outer;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (!isDeclaration(name))
            continue;
        // The default namespace is stored under the empty prefix, which is what prefixOf returns
        // for an unprefixed element name.
        const std::string_view prefix = name == "xmlns" ? std::string_view() : localName(name);
        bindings_.push_back({prefix, attribute.value(), scope});
        scope = &bindings_.back();
        declared_.push_back(attribute.value());
    }
    return scope;
}

void XmlNamespaces::noteUnbound(pugi::xml_node element, const Binding* scope)
{
    auto note = [&](std::string_view prefix) {
        // An unprefixed name needs no declaration. The test is on the optional, not the URI, so a
        // prefix bound to an empty URI still counts as declared.
        if (prefix.empty() || lookup(scope, prefix))
            return;
        // A prefix is recorded once, with the first element in document order that uses it
        // undeclared.
        const bool known = std::any_of(unbound_.begin(), unbound_.end(),
                                       [&](const Unbound& u) { return u.prefix == prefix; });
        if (!known)
            unbound_.push_back({std::string(prefix), element});
    };
    note(prefixOf(element.name()));
    for (pugi::xml_attribute attribute : element.attributes()) {
        if (!isDeclaration(attribute.name()))
            note(prefixOf(attribute.name()));
    }
}

const XmlNamespaces::Binding* XmlNamespaces::scopeOf(pugi::xml_node element) const
{
    // Gives null for an element the constructor did not visit; lookup then finds no binding, not
    // even "xml".
    const auto found = scopes_.find(element.internal_object());
    return found == scopes_.end() ? nullptr : found->second;
}

std::optional<std::string_view> XmlNamespaces::lookup(const Binding* scope, std::string_view prefix)
{
    // The innermost binding is met first, so a redeclared prefix hides the outer one.
    for (; scope; scope = scope->outer) {
        if (scope->prefix == prefix)
            return scope->uri;
    }
    return std::nullopt;
}

std::string_view XmlNamespaces::uriOf(pugi::xml_node element) const
{
    // An undeclared prefix and the absence of a namespace both give an empty URI here.
    return lookup(scopeOf(element), prefixOf(element.name())).value_or(std::string_view());
}

bool XmlNamespaces::is(pugi::xml_node element, std::string_view uri, std::string_view local) const
{
    // The local name is compared before the URI, which spares most mismatches the map search and
    // the walk along the chain.
    return element.type() == pugi::node_element && localName(element.name()) == local && uriOf(element) == uri;
}

pugi::xml_node XmlNamespaces::child(pugi::xml_node parent, std::string_view uri, std::string_view local) const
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
    const Binding* scope = scopeOf(element);
    for (pugi::xml_attribute candidate : element.attributes()) {
        const std::string_view name = candidate.name();
        if (isDeclaration(name) || localName(name) != local)
            continue;
        const std::string_view prefix = prefixOf(name);
        // The default namespace does not apply to attributes: an empty `uri` asks for an
        // unprefixed attribute, and any other needs a prefix bound to it. An undeclared prefix
        // yields nullopt, which equals no URI.
        if (uri.empty() ? prefix.empty() : (!prefix.empty() && lookup(scope, prefix) == uri))
            return candidate;
    }
    return {};
}

bool XmlNamespaces::declares(std::string_view uri) const
{
    return std::find(declared_.begin(), declared_.end(), uri) != declared_.end();
}

}  // namespace linderia::check
