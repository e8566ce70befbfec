/*
 * Validates one parcel's identifier and builds the full reference from it. checkIdentifier walks
 * down from inspireId to Identifier to localId and namespace, and gives up where an element it
 * needs is missing. Once both values are there, the rules on them run independently, so one parcel
 * can collect several errors in a single pass. The helpers read UTF-8 bytes but deal in whole
 * characters, so that messages quote and count what a reader sees.
 */
#include "check/detail/IdentifierCheck.h"

#include <string_view>

#include "check/detail/GmlNames.h"

namespace linderia::check {

namespace {

constexpr std::string_view kCadastralNamespace = "ES.SDGC.CP";
constexpr std::string_view kLocalNamespace = "ES.LOCAL.CP";
constexpr std::size_t kCadastralReferenceLength = 14;

// Spelled-out ASCII ranges keep the answer independent of the locale and refuse the bytes of
// accented letters.
bool isReferenceCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// The first character a reference may not hold, with the rest of its UTF-8 sequence; empty
// when every character is allowed.
std::string firstRefused(std::string_view reference)
{
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (isReferenceCharacter(reference[i]))
            continue;
        // Takes the continuation bytes (10xxxxxx) along with the refused one, so that the message
        // does not quote half a character: for "AÑO" the loop stops at the first byte of Ñ and
        // returns both.
        std::size_t end = i + 1;
        while (end < reference.size() &&
               (static_cast<unsigned char>(reference[end]) & 0xC0) == 0x80)
            ++end;
        return std::string(reference.substr(i, end - i));
    }
    return {};
}

// Counts the bytes that are not UTF-8 continuation bytes: "1234567AB1234Ñ" takes 15 bytes and
// counts as 14.
std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::optional<std::string> checkIdentifier(const CheckedDocument& document, pugi::xml_node parcel,
                                           const Subject& subject, std::vector<Finding>& findings)
{
    const XmlNamespaces& names = document.names();
    auto error = [&](std::string message) {
        findings.push_back(makeFinding(Severity::Error, subject, std::move(message)));
    };
    const pugi::xml_node inspireId = names.child(parcel, kCadastralParcelsUri, "inspireId");
    if (!inspireId)
        return std::nullopt;
    const pugi::xml_node identifier = names.child(inspireId, kBaseUri, "Identifier");
    if (!identifier) {
        error("cp:inspireId no contiene un Identifier de base 3.3 (" + std::string(kBaseUri) +
              ").");
        return std::nullopt;
    }
    const pugi::xml_node localIdElement = names.child(identifier, kBaseUri, "localId");
    const pugi::xml_node namespaceElement = names.child(identifier, kBaseUri, "namespace");
    if (!localIdElement)
        error("Falta localId (la referencia) en el identificador de la parcela.");
    if (!namespaceElement)
        error("Falta namespace (ES.SDGC.CP o ES.LOCAL.CP) en el identificador de la parcela.");
    // Tested after both messages, so that a parcel lacking the two elements is told of both.
    if (!localIdElement || !namespaceElement)
        return std::nullopt;

    const std::string localId = localIdElement.child_value();
    const std::string space = namespaceElement.child_value();
    if (space != kCadastralNamespace && space != kLocalNamespace)
        error("El namespace del identificador es «" + space +
              "»; debe ser ES.SDGC.CP (referencia catastral) o ES.LOCAL.CP (referencia local).");
    if (localId.empty()) {
        error("La referencia de la parcela (localId) está vacía.");
    } else if (const std::string refused = firstRefused(localId); !refused.empty()) {
        error("La referencia «" + localId + "» contiene «" + refused +
              "»: solo se admiten letras sin tildes ni eñes, cifras, guion y guion bajo.");
    }
    if (space == kCadastralNamespace && characterCount(localId) != kCadastralReferenceLength)
        error("La referencia catastral «" + localId + "» tiene " +
              std::to_string(characterCount(localId)) + " caracteres; debe tener 14.");

    const std::string expected = space + "." + localId;
    const pugi::xml_attribute id = names.attribute(parcel, kGmlUri, "id");
    // A parcel without gml:id gets no error here. The comparison is exact, case included:
    // ES.LOCAL.CP with 12-A demands "ES.LOCAL.CP.12-A".
    if (id && expected != id.value())
        error(std::string("El gml:id de la parcela («") + id.value() +
              "») no corresponde a su identificador: debería ser «" + expected + "».");
    // A reference with errors is still returned, so that its repetitions can be found; an empty
    // one would make unrelated parcels look repeated.
    if (localId.empty())
        return std::nullopt;
    return expected;
}

}  // namespace linderia::check
