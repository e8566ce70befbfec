/*
 * Compares the element children of one parcel with a fixed table of places whose row order is the
 * sequence to respect. checkParcelLayout walks the children once, asks slotOf for the row of each,
 * and keeps the furthest row reached together with a count per row. Unknown, misplaced and
 * repeated elements and empty dates are reported during the walk; missing elements come out
 * afterwards, from the counts. Nothing is kept between calls.
 */
#include "check/detail/ParcelLayout.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "check/detail/GmlNames.h"

namespace linderia::check {

namespace {

// As a max, means no limit; the walk tests for it before it compares counts.
constexpr int kUnbounded = 0;

// One place of the sequence: the element, how many times it may appear, and whether it is a
// date that the file may leave empty only with xsi:nil="true".
struct Slot {
    std::string_view uri;
    std::string_view local;
    // The name used in messages, with the usual prefix whatever prefix the file itself uses.
    const char* shownAs;
    int min;
    int max;
    bool nillableDate;
};

// Row numbers are compared as positions, so moving a row changes what counts as out of order.
// Counting from 0, inspireId is row 11 and label row 12.
constexpr Slot kSlots[] = {
    {kGmlUri, "metaDataProperty", "gml:metaDataProperty", 0, kUnbounded, false},
    {kGmlUri, "description", "gml:description", 0, 1, false},
    {kGmlUri, "descriptionReference", "gml:descriptionReference", 0, 1, false},
    {kGmlUri, "identifier", "gml:identifier", 0, 1, false},
    {kGmlUri, "name", "gml:name", 0, kUnbounded, false},
    {kGmlUri, "boundedBy", "gml:boundedBy", 0, 1, false},
    {kGmlUri, "location", "gml:location", 0, 1, false},
    {kCadastralParcelsUri, "areaValue", "cp:areaValue", 1, 1, false},
    {kCadastralParcelsUri, "beginLifespanVersion", "cp:beginLifespanVersion", 1, 1, true},
    {kCadastralParcelsUri, "endLifespanVersion", "cp:endLifespanVersion", 0, 1, true},
    {kCadastralParcelsUri, "geometry", "cp:geometry", 1, 1, false},
    {kCadastralParcelsUri, "inspireId", "cp:inspireId", 1, 1, false},
    {kCadastralParcelsUri, "label", "cp:label", 1, 1, false},
    {kCadastralParcelsUri, "nationalCadastralReference", "cp:nationalCadastralReference", 1, 1,
     false},
    {kCadastralParcelsUri, "referencePoint", "cp:referencePoint", 0, 1, false},
    {kCadastralParcelsUri, "validFrom", "cp:validFrom", 0, 1, true},
    {kCadastralParcelsUri, "validTo", "cp:validTo", 0, 1, true},
    {kCadastralParcelsUri, "basicPropertyUnit", "cp:basicPropertyUnit", 0, kUnbounded, false},
    {kCadastralParcelsUri, "administrativeUnit", "cp:administrativeUnit", 0, 1, false},
    {kCadastralParcelsUri, "zoning", "cp:zoning", 0, 1, false},
};
constexpr int kSlotCount = static_cast<int>(std::size(kSlots));

// The slot of an element child of the parcel; -1 when it has none. The element's namespace is
// looked up once, when some slot has its local name.
int slotOf(const XmlNamespaces& names, pugi::xml_node element)
{
    const std::string_view local = localName(element.name());
    std::optional<std::string_view> uri;
    for (int s = 0; s < kSlotCount; ++s) {
        if (kSlots[s].local != local)
            continue;
        if (!uri)
            uri = names.uriOf(element);
        if (*uri == kSlots[s].uri)
            return s;
    }
    return -1;
}

// A child element counts as content; without one the first text node decides, and white space
// alone is empty.
bool isEmpty(pugi::xml_node element)
{
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element)
            return false;
    }
    return std::string_view(element.child_value()).find_first_not_of(" \t\r\n") ==
           std::string_view::npos;
}

bool isNil(const XmlNamespaces& names, pugi::xml_node element)
{
    const std::string_view nil = names.attribute(element, kXsiUri, "nil").value();
    // An XML Schema boolean may be written either way.
    return nil == "true" || nil == "1";
}

}  // namespace

void checkParcelLayout(const CheckedDocument& document, pugi::xml_node parcel,
                       const Subject& subject, std::vector<Finding>& findings)
{
    const XmlNamespaces& names = document.names();
    auto error = [&](std::string message) {
        findings.push_back(makeFinding(Severity::Error, subject, std::move(message)));
    };
    // Counts misplaced elements too, so one that stands in the wrong place is not also reported as
    // missing.
    int seen[kSlotCount] = {};
    int position = -1;
    const char* previous = nullptr;
    for (pugi::xml_node child : parcel.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const int slot = slotOf(names, child);
        if (slot < 0) {
            error(std::string("<") + child.name() + "> no es un elemento de cp:CadastralParcel.");
            continue;
        }
        const Slot& expected = kSlots[slot];
        ++seen[slot];
        // With label (12) read before inspireId (11), inspireId is reported as due before
        // cp:label. The position stays at 12, so nationalCadastralReference (13) still passes. A
        // misplaced element skips the two checks below. previous cannot be null here: it is set
        // together with position, and no row is below the initial -1.
        if (slot < position) {
            error(std::string(expected.shownAs) + " está fuera de orden: debe ir antes de " +
                  previous + ".");
            continue;
        }
        // An equal row passes the order test, so a second areaValue right after the first arrives
        // here with a count of 2 against a max of 1. The wording relies on each bounded row having
        // a max of 1.
        if (expected.max != kUnbounded && seen[slot] > expected.max)
            error(std::string(expected.shownAs) + " aparece más de una vez.");
        if (expected.nillableDate && isEmpty(child) && !isNil(names, child))
            error(std::string(expected.shownAs) +
                  " está vacío: debe llevar una fecha o xsi:nil=\"true\".");
        position = slot;
        previous = expected.shownAs;
    }
    for (int s = 0; s < kSlotCount; ++s) {
        if (seen[s] < kSlots[s].min)
            error(std::string("Falta ") + kSlots[s].shownAs + ", que es obligatorio.");
    }
}

}  // namespace linderia::check
