#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/GmlCheck.h"
#include "check/detail/LineIndex.h"
#include "check/detail/XmlNamespaces.h"
#include "gml/DocumentMemory.h"
#include "gml/LoadChecks.h"
#include "gml/ParcelFile.h"

namespace linderia::check {

// A GML source parsed for checking: its name, its XML tree, the namespaces in force at each
// element and the line numbers of its text.
class CheckedDocument {
public:
    // Parses a source through the loader's gate (gml/LoadChecks), in a copy of its text: the
    // source keeps its own for the schema validation. Returns nullptr, and adds an Error naming
    // the line and the reason, when the gate refuses the text: not well-formed, characters XML
    // does not allow, nested too deeply or larger than the loader takes.
    static std::unique_ptr<CheckedDocument> parse(const GmlSource& source,
                                                  std::vector<Finding>& findings);

    // The name findings give the file.
    const std::string& name() const { return name_; }

    // The parsed tree.
    const pugi::xml_document& xml() const { return xml_; }

    // The namespaces the file declares, to match elements by URI.
    const XmlNamespaces& names() const { return *names_; }

    // The line of the file where the element starts.
    int lineOf(pugi::xml_node element) const { return lines_.lineAt(element.offset_debug()); }

    // One of the file's parcels: its cp:CadastralParcel element and the version it is written in.
    struct Parcel {
        pugi::xml_node element;
        CpVersion version;
    };

    // The file's parcels as the parcel reader finds them (gml/ParcelFile.h), Cadastral Parcels 4.0
    // and 3.0, in document order. The checker reads the rest from the elements, whose lines it
    // names.
    const std::vector<Parcel>& parcels() const { return parcels_; }

    // Whether `element` is the element of one of parcels().
    bool isParcel(pugi::xml_node element) const;

    // The text as read, which the schema validation parses again; the source's, which outlives
    // the document.
    std::string_view text() const { return text_; }

private:
    // `text` is the text as read, which the tree is then parsed from. A text larger than the
    // loader takes is refused before it is parsed, and needs no lines.
    CheckedDocument(std::string name, std::string_view text)
        : name_(std::move(name)), text_(text),
          lines_(text.size() <= xml::kMaxDocumentBytes ? text : std::string_view())
    {
    }

    // Parses `buffer`, which holds the text as read, in place; refuses a text of `size` bytes,
    // larger than the loader takes, given no buffer.
    static std::unique_ptr<CheckedDocument> parseIn(std::unique_ptr<CheckedDocument> document,
                                                    xml::TextBuffer buffer, std::size_t size,
                                                    std::vector<Finding>& findings);

    std::string name_;
    std::string_view text_;   // the source's text, which outlives the document
    xml::TextBuffer buffer_;  // the bytes the tree is parsed in, which its strings point into
    LineIndex lines_;
    pugi::xml_document xml_;
    std::unique_ptr<XmlNamespaces> names_;
    std::vector<Parcel> parcels_;
};

}  // namespace linderia::check
