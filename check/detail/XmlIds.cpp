#include "check/detail/XmlIds.h"

#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include "check/detail/GmlNames.h"
#include "check/detail/ParcelReading.h"

namespace linderia::check {

namespace {

bool isNameCharacter(char c)
{
    // Bytes of multi-byte UTF-8 sequences are letters of other alphabets, which XML allows.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_' || (static_cast<unsigned char>(c) & 0x80) != 0;
}

// The GML elements of a parcel's geometry, which the schema gives a required gml:id.
bool needsId(const XmlNamespaces& names, pugi::xml_node element)
{
    // Most elements have none of these names, and the name costs less to compare than the
    // namespace to look up.
    const std::string_view local = localName(element.name());
    if (local == "CadastralParcel")
        return names.uriOf(element) == kCadastralParcelsUri;
    return (local == "MultiSurface" || local == "Surface" || local == "Polygon" ||
            local == "Point") &&
           names.uriOf(element) == kGmlUri;
}

std::string quotedList(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " y " : ", ";
        text += "«" + items[i] + "»";
    }
    return text;
}

std::string plainList(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " y " : ", ";
        text += items[i];
    }
    return text;
}

// The identifiers one parcel (or the part of a file outside parcels) reuses, and the files
// where they were used first.
struct Reuse {
    Subject subject;
    std::vector<std::string> ids;
    std::vector<std::string> firstFiles;
};

void addOnce(std::vector<std::string>& list, const std::string& item)
{
    for (const std::string& present : list) {
        if (present == item)
            return;
    }
    list.push_back(item);
}

Finding reuseFinding(const Reuse& reuse)
{
    const bool one = reuse.ids.size() == 1;
    const std::string message =
        std::string(one ? "El gml:id " : "Los gml:id ") + quotedList(reuse.ids) +
        (one ? " ya está usado en " : " ya están usados en ") + plainList(reuse.firstFiles) +
        "; cada gml:id debe ser único en todo lo que se entrega.";
    return makeFinding(Severity::Error, reuse.subject, message);
}

}  // namespace

std::string xmlIdProblem(std::string_view value)
{
    if (value.empty())
        return "está vacío";
    if (value.front() >= '0' && value.front() <= '9')
        return "empieza por una cifra";
    if (value.front() == '-' || value.front() == '.')
        return std::string("empieza por «") + value.front() + "»";
    for (char c : value) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            return "contiene espacios";
        if (!isNameCharacter(c))
            return std::string("contiene «") + c + "»";
    }
    return {};
}

void checkXmlIds(const std::vector<const CheckedDocument*>& documents,
                 std::vector<Finding>& findings)
{
    // The identifiers point into the documents' trees, which outlive this check. A municipality
    // has hundreds of thousands of them: the map's nodes come from blocks released at once.
    std::pmr::monotonic_buffer_resource blocks;
    std::pmr::unordered_map<std::string_view, const std::string*> firstFileOf(&blocks);
    std::size_t elements = 0;
    for (const CheckedDocument* document : documents)
        elements += document->names().elements().size();
    firstFileOf.reserve(elements);
    std::vector<Reuse> reuses;
    std::unordered_map<const void*, std::size_t> reuseOf;
    for (const CheckedDocument* document : documents) {
        const XmlNamespaces& names = document->names();
        for (pugi::xml_node element : names.elements()) {
            // Walking up to the parcel costs more than the rest: only done for a finding.
            auto subject = [&] {
                return Subject{document->name(), parcelIdOf(*document, element)};
            };
            const pugi::xml_attribute id = names.attribute(element, kGmlUri, "id");
            if (!id) {
                if (needsId(names, element))
                    findings.push_back(makeFinding(
                        Severity::Error, subject(),
                        std::string("Falta el gml:id de <") + element.name() + "> (línea " +
                            std::to_string(document->lineOf(element)) + ")."));
                continue;
            }
            if (const std::string problem = xmlIdProblem(id.value()); !problem.empty())
                findings.push_back(
                    makeFinding(Severity::Error, subject(),
                                std::string("El gml:id «") + id.value() +
                                    "» no es un identificador XML válido: " + problem + "."));
            const auto [first, isNew] = firstFileOf.emplace(id.value(), &document->name());
            if (isNew)
                continue;
            const pugi::xml_node parcel = parcelOf(*document, element);
            const void* owner =
                parcel ? parcel.internal_object() : static_cast<const void*>(document);
            const auto [slot, isNewOwner] = reuseOf.emplace(owner, reuses.size());
            if (isNewOwner)
                reuses.push_back({subject(), {}, {}});
            Reuse& reuse = reuses[slot->second];
            addOnce(reuse.ids, id.value());
            addOnce(reuse.firstFiles, *first->second);
        }
    }
    for (const Reuse& reuse : reuses)
        findings.push_back(reuseFinding(reuse));
}

}  // namespace linderia::check
