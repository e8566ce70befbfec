#pragma once

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/GmlSource.h"
#include "check/LineIndex.h"
#include "check/XmlNamespaces.h"

namespace linderia::check {

// A GML source parsed for checking: its name, its XML tree, the namespaces in force at each
// element and the line numbers of its text.
class CheckedDocument {
public:
    // Parses a source. Returns nullptr, and adds an Error saying where and why, when the text is
    // not well-formed XML.
    static std::unique_ptr<CheckedDocument> parse(const GmlSource& source, std::vector<Finding>& findings);

    // The name findings give the file.
    const std::string& name() const { return name_; }

    // The parsed tree.
    const pugi::xml_document& xml() const { return xml_; }

    // The namespaces the file declares, to match elements by URI.
    const XmlNamespaces& names() const { return *names_; }

    // The line of the file where the element starts.
    int lineOf(pugi::xml_node element) const { return lines_.lineAt(element.offset_debug()); }

private:
    CheckedDocument(std::string name, const std::string& text) : name_(std::move(name)), lines_(text) {}

    std::string name_;
    LineIndex lines_;
    pugi::xml_document xml_;
    std::unique_ptr<XmlNamespaces> names_;
};

}  // namespace linderia::check
