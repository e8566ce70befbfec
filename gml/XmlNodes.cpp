#include "gml/XmlNodes.h"

#include <new>
#include <vector>

#include "gml/MovedNamespaces.h"
#include "parcel/Errors.h"

namespace linderia::xml {

namespace {

pugi::xml_node existing(pugi::xml_node node)
{
    if (!node)
        throw PlatformError(platform::kNoNode);
    return node;
}

[[noreturn]] void failNoSingleText(pugi::xml_node element)
{
    throw PlatformError(platform::noSingleText(nameOf(element)));
}

// The only child of `element` when it is text or CDATA; an empty node when there is no child.
// Throws PlatformError for any other content.
pugi::xml_node singleTextChild(pugi::xml_node element)
{
    const pugi::xml_node child = existing(element).first_child();
    if (!child)
        return child;
    const bool isText = child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
    if (!isText || child.next_sibling())
        failNoSingleText(element);
    return child;
}

// pugixml refuses a node only where it cannot stand; refused anywhere else, it ran out of memory.
pugi::xml_node added(pugi::xml_node node, pugi::xml_node parent, const std::string& name)
{
    if (node)
        return node;
    if (parent.type() != pugi::node_element)
        throw PlatformError(platform::cannotAppend(name, nameOf(parent)));
    throw std::bad_alloc();
}

}  // namespace

std::string nameOf(pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_element:
        return node.name();
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    default:
        return "#processing-instruction";
    }
}

std::string_view localName(pugi::xml_node node)
{
    const std::string_view qualified = node.name();
    const std::string_view prefix = detail::prefixOf(qualified);
    return prefix.empty() ? qualified : qualified.substr(prefix.size() + 1);
}

std::string_view prefixOf(pugi::xml_node node)
{
    return detail::prefixOf(node.name());
}

std::string namespaceUri(pugi::xml_node node)
{
    if (node.type() != pugi::node_element)
        return {};
    return detail::namespaceInScope(node, prefixOf(node)).value_or(std::string());
}

void writeValue(pugi::xml_node element, std::string_view text)
{
    if (existing(element).type() != pugi::node_element)
        failNoSingleText(element);
    pugi::xml_node target = singleTextChild(element);
    if (!target)
        target = added(element.append_child(pugi::node_pcdata), element, "#text");
    if (!target.set_value(text.data(), text.size()))
        throw std::bad_alloc();  // a text node always takes a value
}

void writeAttribute(pugi::xml_node element, const std::string& qualifiedName,
                    std::string_view value)
{
    if (existing(element).type() != pugi::node_element)
        throw PlatformError(platform::cannotHoldAttributes(nameOf(element)));
    pugi::xml_attribute attribute = element.attribute(qualifiedName.c_str());
    if (!attribute)
        attribute = element.append_attribute(qualifiedName.c_str());
    if (!attribute || !attribute.set_value(value.data(), value.size()))
        throw std::bad_alloc();  // an element takes every attribute
}

pugi::xml_node appendElement(pugi::xml_node parent, const std::string& qualifiedName)
{
    if (existing(parent).type() != pugi::node_element)
        throw PlatformError("El nodo «" + nameOf(parent) + "» no admite elementos.");
    return added(parent.append_child(qualifiedName.c_str()), parent, qualifiedName);
}

pugi::xml_node appendMoved(pugi::xml_node parent, pugi::xml_node child)
{
    existing(parent);
    existing(child);
    const bool sameTree = child.root() == parent.root();
    for (pugi::xml_node above = parent; sameTree && above; above = above.parent()) {
        if (above == child)
            throw PlatformError(platform::cannotMoveIntoItself(nameOf(child)));
    }
    // A document's own list of its top-level nodes would lose track of one moved away.
    if (child.parent().type() == pugi::node_document || parent.type() == pugi::node_document)
        throw PlatformError(platform::cannotAppend(nameOf(child), nameOf(parent)));

    // The namespaces in scope must be read at the old place, before the node leaves it.
    const bool keepsBindings =
        (sameTree && child.parent() == parent) || detail::bindingsCarryOver(child.parent(), parent);
    const std::vector<detail::NamespaceBinding> inherited =
        keepsBindings ? std::vector<detail::NamespaceBinding>{}
                      : detail::inheritedNamespaces(child);
    pugi::xml_node landed;
    if (sameTree) {
        landed = added(parent.append_move(child), parent, nameOf(child));
    } else {
        // pugixml cannot relink a node into another document: the subtree is copied.
        landed = added(parent.append_copy(child), parent, nameOf(child));
        child.parent().remove_child(child);
    }
    detail::redeclareNamespaces(landed, inherited);
    return landed;
}

}  // namespace linderia::xml
