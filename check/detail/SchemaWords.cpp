// The Spanish words of libxml2's complaints: its names in braces given the prefixes a surveyor
// reads, each kind of violation worded, and what the checker's own rules already say left out.

#include "check/detail/SchemaWords.h"

#include <string_view>
#include <utility>
#include <vector>

#include "check/detail/GmlNames.h"

namespace linderia::check::schema {

namespace {

// The prefixes a surveyor reads in the files, for the namespaces libxml2 names in braces.
constexpr std::pair<std::string_view, std::string_view> kPrefixes[] = {
    {kGmlUri, "gml"},
    {kCadastralParcelsUri, "cp"},
    {kBaseUri, "base"},
    {kXlinkUri, "xlink"},
    {kXsiUri, "xsi"},
    {kWfsUri, "wfs"},
    {"http://www.isotc211.org/2005/gmd", "gmd"},
    {"http://www.isotc211.org/2005/gco", "gco"},
};

// "{http://www.opengis.net/gml/3.2}Surface" becomes "gml:Surface" throughout `text`.
std::string withPrefixes(std::string text)
{
    for (const auto& [uri, prefix] : kPrefixes) {
        const std::string braced = "{" + std::string(uri) + "}";
        for (std::size_t at = text.find(braced); at != std::string::npos;
             at = text.find(braced, at))
            text.replace(at, braced.size(), std::string(prefix) + ":");
    }
    return text;
}

// The element's name as a surveyor reads it: "cp:label", "base:versionId".
std::string shownName(const Name& name)
{
    if (!name)
        return "el documento";
    return withPrefixes("{" + name.uri + "}" + name.local);
}

// The text between `after` and the next `until` in `message`, empty when either is missing.
std::string between(const std::string& message, std::string_view after, std::string_view until)
{
    const std::size_t start = message.find(after);
    if (start == std::string::npos)
        return {};
    const std::size_t end = message.find(until, start + after.size());
    if (end == std::string::npos)
        return {};
    return message.substr(start + after.size(), end - start - after.size());
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The list libxml2 gives after "Expected is ( ... )" or "Expected is one of ( ... )", as
// "cp:label" or "gml:PolygonPatch, gml:Triangle o gml:Rectangle"; empty when it gives none.
std::string expectedOf(const std::string& message)
{
    const std::size_t open = message.find("Expected is");
    if (open == std::string::npos)
        return {};
    const std::size_t start = message.find("( ", open);
    const std::size_t end = message.rfind(" )");
    if (start == std::string::npos || end == std::string::npos || end <= start)
        return {};
    std::vector<std::string> items;
    const std::string list = message.substr(start + 2, end - start - 2);
    for (std::size_t from = 0; from <= list.size();) {
        std::size_t comma = list.find(", ", from);
        if (comma == std::string::npos)
            comma = list.size();
        items.push_back(withPrefixes(list.substr(from, comma - from)));
        from = comma + 2;
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " o " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

std::string inBrackets(std::string libraryText)
{
    while (!libraryText.empty() && libraryText.back() == '.')
        libraryText.pop_back();
    return " (libxml2: «" + withPrefixes(std::move(libraryText)) + "»)";
}

const char* temporalTypeOf(const std::string& message)
{
    if (message.find(", attribute '") != std::string::npos)
        return nullptr;
    if (message.find("atomic type 'xs:dateTime'") != std::string::npos)
        return "xs:dateTime";
    if (message.find("atomic type 'xs:date'") != std::string::npos)
        return "xs:date";
    return nullptr;
}

namespace {

// What a violation is about, for the words and for leaving out what the checker's own rules say.
struct Violation {
    const Problem& problem;
    const Place& place;
    bool notExpected;
    bool missingChild;
    bool onGmlId;
    const char* temporalType;
};

Violation classify(const Problem& problem)
{
    const std::string& m = problem.message;
    return {problem,
            problem.place,
            m.find("This element is not expected") != std::string::npos,
            m.find("Missing child element") != std::string::npos,
            m.find("attribute '{" + std::string(kGmlUri) + "}id'") != std::string::npos,
            temporalTypeOf(m)};
}

// True when the checker's own rules already report this in their words: the order of a
// parcel's own elements, areaValue, the coordinates of the rings, gml:id, a date left empty.
// The reference point's gml:pos is no ring's: only the schema speaks of it.
bool saidElsewhere(const Violation& v)
{
    const Place& p = v.place;
    if (v.onGmlId)
        return true;
    if (p.element.is(kCadastralParcelsUri, "areaValue") || p.element.is(kGmlUri, "posList") ||
        (p.element.is(kGmlUri, "pos") && p.parent.is(kGmlUri, "LinearRing")))
        return true;
    if (v.notExpected && p.parent.is(kCadastralParcelsUri, "CadastralParcel"))
        return true;
    if (v.missingChild && p.element.is(kCadastralParcelsUri, "CadastralParcel"))
        return true;
    // The identifier's own check names a missing or foreign Identifier, localId or namespace.
    if ((v.notExpected && p.parent.is(kCadastralParcelsUri, "inspireId")) ||
        (v.missingChild && p.element.is(kCadastralParcelsUri, "inspireId")))
        return true;
    if (p.identifierIncomplete && (v.notExpected || v.missingChild))
        return true;
    // The reading of the geometry names any patch other than gml:PolygonPatch.
    if (v.notExpected && p.parent.is(kGmlUri, "patches"))
        return true;
    return v.temporalType && p.element.uri == kCadastralParcelsUri && isBlank(p.text);
}

std::string messageOf(const Violation& v)
{
    const Place& p = v.place;
    const std::string element = shownName(p.element);
    const std::string parent = shownName(p.parent);
    const std::string expected = expectedOf(v.problem.message);
    if (v.notExpected && p.element) {
        if (p.previous && p.previous.uri == p.element.uri && p.previous.local == p.element.local)
            return element + " está repetido dentro de " + parent +
                   ": solo puede aparecer una vez.";
        if (!expected.empty())
            return element + " no va en ese lugar de " + parent +
                   " (sobra o está fuera de orden): se esperaba " + expected + ".";
        return element + " sobra dentro de " + parent + ": ahí no se espera ningún elemento más.";
    }
    if (v.missingChild && p.element && !expected.empty()) {
        if (v.problem.message.find("Expected is one of") == std::string::npos)
            return "Falta " + expected + " dentro de " + element + ".";
        return "Falta un elemento dentro de " + element + ": se esperaba " + expected + ".";
    }
    if (v.temporalType && p.element) {
        const std::string value = "«" + p.text + "»";
        if (std::string_view(v.temporalType) == "xs:dateTime")
            return element + " tiene " + value +
                   ", que no es una fecha con hora: debe escribirse AAAA-MM-DDThh:mm:ss (por "
                   "ejemplo "
                   "2024-05-01T00:00:00), o quedar vacío con xsi:nil=\"true\".";
        return element + " tiene " + value +
               ", que no es una fecha: debe escribirse AAAA-MM-DD (por ejemplo 2024-05-01).";
    }
    const std::string& said = v.problem.message;
    const std::string attribute = between(said, "The attribute '", "'");
    if (p.element && !attribute.empty() && said.find("' is not allowed") != std::string::npos)
        return element + " tiene el atributo «" + withPrefixes(attribute) +
               "», que el esquema de Parcelas Catastrales 4.0 no admite ahí" + inBrackets(said) +
               ".";
    if (p.element && !attribute.empty() &&
        said.find("is required but missing") != std::string::npos)
        return "Falta el atributo «" + withPrefixes(attribute) + "» en " + element +
               inBrackets(said) + ".";
    if (p.element &&
        said.find("is not a valid value of the atomic type 'xs:double'") != std::string::npos)
        return element + " tiene «" + between(said, "': '", "' is not") + "», que no es un número" +
               inBrackets(said) + ".";
    return "No cumple el esquema de Parcelas Catastrales 4.0" + inBrackets(said) + ".";
}

}  // namespace

std::string refusalMessage(const Validation& validation)
{
    if (validation.first.message.empty())
        return std::string(validation.refusal) + ".";
    return validation.refusal + inBrackets(validation.first.message) + ".";
}

std::optional<std::string> violationMessage(const Problem& problem)
{
    const Violation violation = classify(problem);
    if (saidElsewhere(violation))
        return std::nullopt;
    return messageOf(violation);
}

}  // namespace linderia::check::schema
