#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace linderia::check {

// The namespace declarations of a parsed document, so that elements and attributes are matched
// by namespace URI whatever prefix the file binds. It refers into the document, which must
// outlive it unchanged.
class XmlNamespaces {
public:
    // A prefix used where no declaration binds it, with the first element that uses it.
    struct Unbound {
        std::string prefix;
        pugi::xml_node element;
    };

    // `elements`, the number of elements of the document when known, sizes the list of them at
    // once.
    explicit XmlNamespaces(const pugi::xml_document& document, std::size_t elements = 0);

    // The namespace URI of an element of the document; empty when it has none or its prefix is
    // unbound.
    std::string_view uriOf(pugi::xml_node element) const;

    // True when `element` is named `local` in the namespace `uri`.
    bool is(pugi::xml_node element, std::string_view uri, std::string_view local) const;

    // The first element child of `parent` named `local` in `uri`; an empty handle when none.
    pugi::xml_node child(pugi::xml_node parent, std::string_view uri, std::string_view local) const;

    // The attribute named `local` in `uri` (an empty `uri` for an unprefixed attribute); an
    // empty handle when the element has none.
    pugi::xml_attribute attribute(pugi::xml_node element, std::string_view uri,
                                  std::string_view local) const;

    // Every element of the document, in document order.
    const std::vector<pugi::xml_node>& elements() const { return elements_; }

    // The prefixes used without a declaration, in order of first use.
    const std::vector<Unbound>& unbound() const { return unbound_; }

    // True when some element of the document declares `uri`, for a prefix or as its default.
    bool declares(std::string_view uri) const;

private:
    // The URI bound to the prefix at the element. A prefix that only the root declares (all of
    // them in a parcel file, but the default namespace of the identifiers) is answered from the
    // root's declarations; any other walks up to the nearest declaration. No table per element,
    // which for a collection of thousands of parcels costs more than the walk.
    std::optional<std::string_view> lookup(pugi::xml_node element, std::string_view prefix) const;
    // Lists an element met in document order, with its declarations and the prefixes it uses
    // unbound.
    void enter(pugi::xml_node element, pugi::xml_node root);
    void noteUnbound(pugi::xml_node element);

    std::vector<pugi::xml_node> elements_;
    std::vector<Unbound> unbound_;
    std::vector<std::string_view> declared_;
    // The root's declarations, prefix and URI, in the root's order.
    std::vector<std::pair<std::string_view, std::string_view>> rootBindings_;
    // The prefixes some element below the root declares ("" for the default namespace).
    std::vector<std::string_view> declaredBelowRoot_;
};

// The prefix of a qualified name, empty when it has none.
std::string_view prefixOf(std::string_view qualifiedName);

// The part of a qualified name after its prefix.
std::string_view localName(std::string_view qualifiedName);

}  // namespace linderia::check
