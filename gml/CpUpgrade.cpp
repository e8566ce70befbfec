/*
 * Walks a loaded XML tree depth first and edits attribute values in place, so that references to
 * Cadastral Parcels 3.0 become references to 4.0. upgradeToCp4 starts the recursive upgrade at
 * each top-level element and adds up the counts. A namespace declaration has its whole value
 * swapped, while a schema location is rebuilt pair by pair. Elements need no renaming, since their
 * prefixes resolve to the new URI once the declaration changes.
 */
#include "gml/CpUpgrade.h"

#include <sstream>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "gml/GmlNamespaces.h"

namespace linderia {

namespace {

constexpr std::string_view kCp4Schema =
    "http://inspire.ec.europa.eu/schemas/cp/4.0/CadastralParcels.xsd";

bool isCp3(std::string_view uri)
{
    return uri == gmlns::kCp3 || uri == gmlns::kCp3Urn;
}

bool isBase32(std::string_view uri)
{
    return uri == gmlns::kBase32 || uri == gmlns::kBase32Urn;
}

// A bare `xmlns` binds the default namespace and `xmlns:cp` a prefix; requiring the colon keeps
// out attributes that merely begin with those letters.
bool isDeclaration(std::string_view name)
{
    return name == "xmlns" || name.starts_with("xmlns:");
}

// The schema location's pairs of namespace and schema, 3.0's replaced by 4.0's and base 3.2's
// left out.
std::string upgradedSchemaLocation(std::string_view value)
{
    std::istringstream pairs{std::string(value)};
    std::string uri;
    std::string schema;
    std::string out;
    while (pairs >> uri >> schema) {
        if (isBase32(uri))
            continue;
        if (isCp3(uri)) {
            uri = gmlns::kCp4;
            schema = kCp4Schema;
        }
        out += (out.empty() ? "" : " ") + uri + " " + schema;
    }
    return out;
}

int upgrade(pugi::xml_node element)
{
    int changed = 0;
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view value = attribute.value();
        if (isDeclaration(name) && isCp3(value)) {
            attribute.set_value(gmlns::kCp4.data(), gmlns::kCp4.size());
            ++changed;
        } else if (isDeclaration(name) && isBase32(value)) {
            attribute.set_value(gmlns::kBase.data(), gmlns::kBase.size());
            ++changed;
        } else if (name.ends_with(":schemaLocation") &&
                   (value.find("cp/3.0") != std::string_view::npos ||
                    value.find("CadastralParcels:3.0") != std::string_view::npos)) {
            // Not counted, as the total is of declarations only. The new list is a string of its
            // own, complete before set_value replaces the text that `value` points to.
            attribute.set_value(upgradedSchemaLocation(value).c_str());
        }
    }
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            changed += upgrade(child);
    }
    return changed;
}

}  // namespace

int upgradeToCp4(xml::Document& document)
{
    int changed = 0;
    // The loader bounds the nesting, so the walk's recursion stays shallow.
    for (pugi::xml_node node : document.topLevel()) {
        if (node.type() == pugi::node_element)
            changed += upgrade(node);
    }
    return changed;
}

}  // namespace linderia
