/*
 * Turns a source's text into a checked tree, or into one Error and a null result. The text is
 * copied to a buffer that the document takes over before parsing, because the tree is built in
 * place in those bytes. Once the parse succeeds, the namespace index and then the parcel list are
 * built from the tree. isParcel later relies on that list keeping document order.
 */
#include "check/detail/CheckedDocument.h"

#include <algorithm>
#include <optional>
#include <string>

#include "gml/LoadChecks.h"

namespace linderia::check {

std::unique_ptr<CheckedDocument> CheckedDocument::parse(const GmlSource& source,
                                                        std::vector<Finding>& findings)
{
    const std::string_view text = source.content();
    // Made before the size is tested, because a refusal takes the file's name from it.
    std::unique_ptr<CheckedDocument> document(new CheckedDocument(source.name, text));
    // The source keeps its text: the tree is parsed in a copy.
    xml::TextBuffer copy;
    // A text over the limit is not copied: the buffer stays without data, which parseIn takes as
    // the sign to refuse it.
    if (text.size() <= xml::kMaxDocumentBytes) {
        copy = xml::TextBuffer(text.size());
        std::copy(text.begin(), text.end(), copy.data());
    }
    return parseIn(std::move(document), std::move(copy), text.size(), findings);
}

bool CheckedDocument::isParcel(pugi::xml_node element) const
{
    // In document order, the parcels start at growing offsets of the text.
    const std::ptrdiff_t offset = element.offset_debug();
    // A binary search finds the first parcel at or after the offset. The node itself is then
    // compared, since an element that is no parcel lands on a later one, and one from another
    // document could share the offset.
    const auto at = std::lower_bound(
        parcels_.begin(), parcels_.end(), offset,
        [](const Parcel& parcel, std::ptrdiff_t o) { return parcel.element.offset_debug() < o; });
    return at != parcels_.end() && at->element == element;
}

std::unique_ptr<CheckedDocument> CheckedDocument::parseIn(std::unique_ptr<CheckedDocument> document,
                                                          xml::TextBuffer buffer, std::size_t size,
                                                          std::vector<Finding>& findings)
{
    // Adds the Error and returns nullptr, which converts to the empty result. It reads the name
    // through `document`, so it must not be called after that pointer has been moved from.
    auto refuse = [&](std::string message, std::optional<int> line) {
        Finding finding = makeFinding(Severity::Error, {document->name_, {}}, std::move(message));
        finding.line = line;
        findings.push_back(std::move(finding));
        return nullptr;
    };
    // Sizes in this message are shifted right by 20 bits, giving whole units of 1,048,576 bytes,
    // rounded down.
    if (!buffer.data())
        return refuse("El archivo es demasiado grande para comprobarlo (" +
                          std::to_string(size >> 20) + " MB; el máximo es " +
                          std::to_string(xml::kMaxDocumentBytes >> 20) + " MB).",
                      std::nullopt);
    document->buffer_ = std::move(buffer);
    std::size_t elements = 0;
    const std::optional<xml::XmlFault> fault =
        xml::parseXml(document->xml_, document->buffer_.data(), document->buffer_.size(), nullptr,
                      false, &elements);
    if (!fault) {
        // names() dereferences this pointer without a test, so it must be set before the document
        // is handed out.
        document->names_ = std::make_unique<XmlNamespaces>(document->xml_, elements);
        std::vector<Parcel>& parcels = document->parcels_;
        visitParcelTree(document->xml_, document->name_, ParcelContent::Identity,
                        [&](const ParcelFeature& parcel, pugi::xml_node element) {
                            parcels.push_back({element, parcel.version});
                        });
        return document;
    }
    // A negative offset, or a text without a root element, has no place to point at, so the
    // finding goes without a line.
    const std::optional<int> line =
        fault->offset < 0 || fault->status == pugi::status_no_document_element
            ? std::nullopt
            : std::optional<int>(document->lines_.lineAt(fault->offset));
    // Every namespace question walks up to the root: a file nested thousands of levels deep
    // would take minutes to check, so it is refused as the loader refuses it.
    if (fault->tooDeep)
        return refuse("El archivo tiene demasiados niveles de anidamiento (más de " +
                          std::to_string(xml::kMaxNesting) + ").",
                      line);
    return refuse("El archivo no es XML bien formado: " + fault->reason + ".", line);
}

}  // namespace linderia::check
