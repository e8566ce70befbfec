#pragma once

// Reading what a test's document holds: an element's one text and an attribute by its exact
// qualified name, as the program writes them (xml::writeValue, xml::writeAttribute).

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "parcel/Errors.h"

namespace linderia::test {

// The text of an element whose only child is one text or CDATA node; nullopt when that text is
// empty or the element has no child. Throws PlatformError for an empty node and for any other
// content, as the program's writes refuse it.
inline std::optional<std::string> readValue(pugi::xml_node element)
{
    if (!element)
        throw PlatformError(platform::kNoNode);
    const pugi::xml_node text = element.first_child();
    if (!text)
        return std::nullopt;
    if ((text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata) ||
        text.next_sibling())
        throw PlatformError(platform::noSingleText(element.name()));
    if (*text.value() == '\0')
        return std::nullopt;
    return std::string(text.value());
}

// The attribute of exactly that qualified name, nullopt when absent.
inline std::optional<std::string> readAttribute(pugi::xml_node element, const std::string& name)
{
    if (!element)
        throw PlatformError(platform::kNoNode);
    const pugi::xml_attribute attribute = element.attribute(name.c_str());
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

// The text of a value read as none fails: throws PlatformError platform::kNoText.
inline std::string toText(const std::optional<std::string>& value)
{
    if (!value)
        throw PlatformError(platform::kNoText);
    return *value;
}

}  // namespace linderia::test
