#include "check/detail/SchemaCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include "check/ParcelReading.h"
#include "check/detail/GmlNames.h"
#include "gml/DataFiles.h"
#include "parcel/Errors.h"
#include "sys/Files.h"
#include "sys/Library.h"

namespace linderia::check {

struct CadastralSchema::Parsed {
    xmlSchemaPtr schema = nullptr;
};

namespace {

namespace fs = std::filesystem;

// The schema's main document, under the folder of its catalog.
constexpr const char* kMainSchema = "insp/schemas/cp/4.0/CadastralParcels.xsd";

// An element's expanded name; an empty local name for no element.
struct Name {
    std::string uri;
    std::string local;

    bool is(std::string_view wantedUri, std::string_view wantedLocal) const
    {
        return !local.empty() && local == wantedLocal && uri == wantedUri;
    }
    explicit operator bool() const { return !local.empty(); }
};

// What the words of a violation, and the choice of leaving it out, look at: the element it names
// (the owner, for an attribute) and its surroundings, the same whether the document was read as
// a tree or as a stream.
struct Place {
    Name element;
    Name parent;
    Name previous;                      // the element just before it among its siblings
    bool identifierIncomplete = false;  // it or its parent is a base:Identifier without
                                        // base:localId or base:namespace
    std::string text;                   // its text, taken only for a value of the wrong type
    std::string parcel;                 // the gml:id of the parcel that holds it
};

// One complaint of libxml2 with its place.
struct Problem {
    std::string message;
    int line = 0;
    xmlNodePtr node = nullptr;  // the node it names while libxml2's tree lives
    Place place;
};

std::string messageOf(const xmlError& error)
{
    std::string message = error.message ? error.message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

// Keeps libxml2's errors; its warnings say nothing about validity.
void keepProblem(void* sink, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    static_cast<std::vector<Problem>*>(sink)->push_back(
        {messageOf(*error), error->line, static_cast<xmlNodePtr>(error->node), {}});
}

std::mutex& schemaMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Parsed schema sets by catalog, and the catalog installed() gives; both guarded by the mutex.
// A schema set, once read, serves until the process ends: it is never taken apart, which at exit
// would visit each of its thousands of components for nothing.
std::map<std::string, std::unique_ptr<CadastralSchema>>& parsedSchemas()
{
    static auto* const schemas = new std::map<std::string, std::unique_ptr<CadastralSchema>>;
    return *schemas;
}

std::string& chosenCatalog()
{
    static std::string catalog;
    return catalog;
}

std::string programFolder()
{
    const std::string program = sys::programFile();
    return program.empty() ? std::string() : sys::utf8Of(sys::pathOf(program).parent_path());
}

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

// libxml2's own words, to follow a message in Spanish: " (libxml2: «...»)".
std::string inBrackets(std::string libraryText)
{
    while (!libraryText.empty() && libraryText.back() == '.')
        libraryText.pop_back();
    return " (libxml2: «" + withPrefixes(std::move(libraryText)) + "»)";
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

// "xs:dateTime" or "xs:date" when libxml2 says an element's value is not of that type.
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

// What validating a document gave: libxml2's refusal of the text as XML, or the violations in
// the order libxml2 found them.
struct Validation {
    const char* refusal = nullptr;  // the refusal's Error, without its full stop; null when taken
    Problem first;  // libxml2's first complaint about the text (its message empty when it gave
                    //   none), which follows in brackets
    std::vector<Problem> problems;
};

Validation refusalOf(const std::vector<Problem>& parsing, bool wellFormed)
{
    Validation validation;
    validation.refusal = wellFormed
                             ? "El archivo no cumple las reglas de los espacios de nombres XML"
                             : "El archivo no es XML bien formado";
    if (!parsing.empty())
        validation.first = parsing.front();
    return validation;
}

// The Error of a text the validation refused.
std::string refusalMessage(const Validation& validation)
{
    if (validation.first.message.empty())
        return std::string(validation.refusal) + ".";
    return validation.refusal + inBrackets(validation.first.message) + ".";
}

// What validating a file gives when the file no longer holds the text the checker's tree was
// parsed from: it changed while it was checked.
Validation changedFile()
{
    Validation validation;
    validation.refusal = "El archivo ha cambiado mientras se comprobaba: vuelva a comprobarlo";
    return validation;
}

struct ParserFree {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct ValidatorFree {
    void operator()(xmlSchemaValidCtxtPtr context) const { xmlSchemaFreeValidCtxt(context); }
};

// ---- Reading as a tree: a download, whose parcels are validated one by one, and the files the
// stream does not read as the tree does.

struct DocumentFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};

std::string_view uriOf(xmlNodePtr node)
{
    return node && node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
}

std::string_view localOf(xmlNodePtr node)
{
    return node && node->name ? reinterpret_cast<const char*>(node->name) : "";
}

bool is(xmlNodePtr node, std::string_view uri, std::string_view local)
{
    return node && node->type == XML_ELEMENT_NODE && uriOf(node) == uri && localOf(node) == local;
}

Name nameOf(xmlNodePtr element)
{
    if (!element || element->type != XML_ELEMENT_NODE)
        return {};
    return {std::string(uriOf(element)), std::string(localOf(element))};
}

bool hasChild(xmlNodePtr element, std::string_view uri, std::string_view local)
{
    for (xmlNodePtr child = element->children; child; child = child->next) {
        if (is(child, uri, local))
            return true;
    }
    return false;
}

std::string textOf(xmlNodePtr node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// The gml:id of the parcel that holds `node`; empty outside parcels.
std::string parcelIdOf(xmlNodePtr node)
{
    for (; node; node = node->parent) {
        if (is(node, kCadastralParcelsUri, "CadastralParcel")) {
            xmlChar* id = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("id"),
                                       reinterpret_cast<const xmlChar*>(kGmlUri.data()));
            std::string text = id ? reinterpret_cast<const char*>(id) : "";
            xmlFree(id);
            return text;
        }
    }
    return {};
}

Place placeInTree(xmlNodePtr node, bool withText)
{
    xmlNodePtr element = node;
    if (element && element->type == XML_ATTRIBUTE_NODE)
        element = element->parent;
    if (element && element->type != XML_ELEMENT_NODE)
        element = nullptr;
    Place place;
    if (!element)
        return place;
    place.element = nameOf(element);
    place.parent = nameOf(element->parent);
    for (xmlNodePtr sibling = element->prev; sibling && !place.previous; sibling = sibling->prev)
        place.previous = nameOf(sibling);
    const xmlNodePtr identifier =
        is(element->parent, kBaseUri, "Identifier") ? element->parent : element;
    place.identifierIncomplete =
        is(identifier, kBaseUri, "Identifier") && (!hasChild(identifier, kBaseUri, "localId") ||
                                                   !hasChild(identifier, kBaseUri, "namespace"));
    if (withText)
        place.text = textOf(element);
    place.parcel = parcelIdOf(element);
    return place;
}

// The lines of the elements libxml2's tree cannot hold: it keeps a line only below 65535.
using LateLines = std::unordered_map<xmlNodePtr, int>;

// Builds the tree as libxml2 does, noting the line of each element past the tree's last one.
void startElementNoting(void* context, const xmlChar* localName, const xmlChar* prefix,
                        const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                        int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
                          attributeCount, defaultedCount, attributes);
    if (parser->node && parser->input && parser->input->line >= 65535)
        (*static_cast<LateLines*>(parser->_private))[parser->node] = parser->input->line;
}

Validation validateTree(const CheckedDocument& document, xmlSchemaPtr schema, bool download)
{
    std::vector<Problem> problems;
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser)
        throw PlatformError("libxml2 no puede empezar a leer " + document.name());
    LateLines lateLines;
    parser->_private = &lateLines;
    parser->sax->startElementNs = startElementNoting;
    // No network, no DTD, line numbers past 65535 kept; the checker's gate already refused
    // what nests too deeply or is too large.
    const std::optional<SourceText::Whole> whole = document.text().whole();
    if (!whole)
        return changedFile();
    const std::string_view text = whole->bytes;
    xmlSetStructuredErrorFunc(&problems, keepProblem);
    const std::unique_ptr<xmlDoc, DocumentFree> doc(
        xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()),
                          document.name().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_BIG_LINES));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!doc || !parser->wellFormed || !parser->nsWellFormed)
        return refusalOf(problems, doc && parser->wellFormed);
    problems.clear();
    const std::unique_ptr<xmlSchemaValidCtxt, ValidatorFree> validator(
        xmlSchemaNewValidCtxt(schema));
    if (!validator)
        throw PlatformError("libxml2 no puede empezar a validar " + document.name());
    xmlSchemaSetValidStructuredErrors(validator.get(), keepProblem, &problems);
    const xmlNodePtr top = xmlDocGetRootElement(doc.get());
    if (!download) {
        xmlSchemaValidateDoc(validator.get(), doc.get());
    } else {
        // The wrapper of a download is not in the schema set: each parcel is validated on its own.
        for (xmlNodePtr member = top->children; member; member = member->next) {
            if (!is(member, kWfsUri, "member"))
                continue;
            for (xmlNodePtr feature = member->children; feature; feature = feature->next) {
                if (feature->type == XML_ELEMENT_NODE)
                    xmlSchemaValidateOneElement(validator.get(), feature);
            }
        }
    }
    for (Problem& problem : problems) {
        problem.place = placeInTree(problem.node, temporalTypeOf(problem.message));
        xmlNodePtr element = problem.node;
        if (element && element->type == XML_ATTRIBUTE_NODE)
            element = element->parent;
        if (const auto late = lateLines.find(element); late != lateLines.end())
            problem.line = late->second;
        problem.node = nullptr;
    }
    return {nullptr, {}, std::move(problems)};
}

// ---- Reading as a stream: libxml2's parser with the validator plugged into its events, and no
// tree. The checker's own tree, parsed from the same text, has the same elements in the same
// order: a violation is placed on the element of its number there.

// Where the stream stands.
struct Stream {
    struct Open {
        std::size_t element;  // its number in document order
        int line;             // the line where its start tag ends, as libxml2's tree gives it
        bool hasElements;     // an element has started inside it
    };
    struct Found {
        std::string message;
        std::size_t element;              // kNone outside every element
        int line;                         // the line of that element
        std::optional<std::string> text;  // its text, when it has ended and holds no element
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    xmlParserCtxtPtr parser = nullptr;
    std::vector<Open> open;
    bool topEnded = false;  // the innermost open element's end tag has been read
    std::size_t started = 0;
    std::string text;        // the innermost element's text so far
    bool needsTree = false;  // something read that the stream does not validate as the tree does
    bool notCollection = false;  // the root is not gml:FeatureCollection
    std::vector<Found> found;

    // An element's end is first given to this reader, then to the validator, whose complaints
    // then still name it: it is left open until the next event.
    void settle()
    {
        if (topEnded) {
            open.pop_back();
            topEnded = false;
        }
    }
};

Stream& streamOf(void* context)
{
    return *static_cast<Stream*>(context);
}

void streamStart(void* context, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
                 const xmlChar* /*uri*/, int /*namespaceCount*/, const xmlChar** /*namespaces*/,
                 int attributeCount, int /*defaultedCount*/, const xmlChar** attributes)
{
    Stream& stream = streamOf(context);
    stream.settle();
    if (!stream.open.empty())
        stream.open.back().hasElements = true;
    stream.open.push_back({stream.started++, stream.parser->input->line, false});
    stream.text.clear();
    // The tree makes every xs:ID value unique across the document; the stream does not. Only
    // gml:id is of that type in a parcel file, and the checker's own rules check it.
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar* const* attribute = attributes + 5 * i;  // name, prefix, URI, value, end
        if (xmlStrEqual(attribute[0], reinterpret_cast<const xmlChar*>("id")) &&
            !xmlStrEqual(attribute[2], reinterpret_cast<const xmlChar*>(kGmlUri.data())))
            stream.needsTree = true;
    }
}

void streamEnd(void* context, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
               const xmlChar* /*uri*/)
{
    Stream& stream = streamOf(context);
    stream.settle();
    stream.topEnded = true;
}

void streamText(void* context, const xmlChar* text, int length)
{
    Stream& stream = streamOf(context);
    stream.settle();
    if (!stream.open.empty() && !stream.open.back().hasElements)
        stream.text.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

// A DOCTYPE may declare entities and IDs, which the tree reads.
void streamDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    streamOf(context).needsTree = true;
}

void streamReference(void* context, const xmlChar*)
{
    streamOf(context).needsTree = true;
}

void keepStreamProblem(void* context, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    Stream& stream = streamOf(context);
    if (stream.open.empty()) {
        stream.found.push_back({messageOf(*error), Stream::kNone, error->line, std::nullopt});
        return;
    }
    const Stream::Open& top = stream.open.back();
    std::optional<std::string> text;
    if (stream.topEnded && !top.hasElements)
        text = stream.text;
    stream.found.push_back({messageOf(*error), top.element, top.line, std::move(text)});
}

Name nameOf(const XmlNamespaces& names, pugi::xml_node element)
{
    if (element.type() != pugi::node_element)
        return {};
    return {std::string(names.uriOf(element)), std::string(localName(element.name()))};
}

// The text of every text and CDATA node inside `element`, in order, as libxml2 gives it.
std::string textInside(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node node = element.first_child(); node && node != element;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling())
            node = node.parent();
        if (node != element)
            node = node.next_sibling();
    }
    return text;
}

Place placeInDocument(const CheckedDocument& document, const Stream::Found& found)
{
    const XmlNamespaces& names = document.names();
    Place place;
    if (found.element >= names.elements().size())
        return place;
    const pugi::xml_node element = names.elements()[found.element];
    place.element = nameOf(names, element);
    place.parent = nameOf(names, element.parent());
    for (pugi::xml_node sibling = element.previous_sibling(); sibling && !place.previous;
         sibling = sibling.previous_sibling())
        place.previous = nameOf(names, sibling);
    const pugi::xml_node identifier =
        names.is(element.parent(), kBaseUri, "Identifier") ? element.parent() : element;
    place.identifierIncomplete = names.is(identifier, kBaseUri, "Identifier") &&
                                 (!names.child(identifier, kBaseUri, "localId") ||
                                  !names.child(identifier, kBaseUri, "namespace"));
    if (temporalTypeOf(found.message))
        place.text = found.text ? *found.text : textInside(element);
    place.parcel = parcelIdOf(document, element);
    return place;
}

// Gives libxml2's parser the next piece of the text left to read.
int readPiece(void* context, char* buffer, int length)
{
    return static_cast<int>(static_cast<SourceText::Reader*>(context)->read(
        buffer, static_cast<std::size_t>(std::max(length, 0))));
}

// What reading a text as a stream gave, before it is placed on the checker's tree.
struct StreamRun {
    std::vector<Stream::Found> found;
    std::vector<Problem> parsing;  // the parser's complaints
    bool wellFormed = false;
    bool namespacesWellFormed = false;
    bool needsTree = false;
    bool notCollection = false;  // stopped at a root other than gml:FeatureCollection
    bool intact = true;          // the text read is the one the checker's tree is parsed from
};

// Stops the reading at a root that is not gml:FeatureCollection, then reads as streamStart.
void streamStartOfCollection(void* context, const xmlChar* localName, const xmlChar* prefix,
                             const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                             int attributeCount, int defaultedCount, const xmlChar** attributes)
{
    Stream& stream = streamOf(context);
    if (stream.started == 0 &&
        !(xmlStrEqual(localName, reinterpret_cast<const xmlChar*>("FeatureCollection")) && uri &&
          std::string_view(reinterpret_cast<const char*>(uri)) == kGmlUri)) {
        stream.notCollection = true;
        xmlStopParser(stream.parser);
        return;
    }
    streamStart(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                defaultedCount, attributes);
}

// Reads `text` in one pass with the validator plugged into the parser's events. With
// `onlyCollection`, stops at once at a root that is not gml:FeatureCollection.
StreamRun runStream(const SourceText& text, const std::string& name, xmlSchemaPtr schema,
                    bool onlyCollection)
{
    const std::unique_ptr<xmlSchemaValidCtxt, ValidatorFree> validator(
        xmlSchemaNewValidCtxt(schema));
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!validator || !parser)
        throw PlatformError("libxml2 no puede empezar a validar el " + namedFile(name));
    // The same options as the tree's reading: no network, no DTD, lines past 65535 kept.
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_BIG_LINES);
    Stream stream;
    stream.parser = parser.get();
    xmlSAXHandler events{};
    events.initialized = XML_SAX2_MAGIC;
    events.startElementNs = onlyCollection ? streamStartOfCollection : streamStart;
    events.endElementNs = streamEnd;
    events.characters = streamText;
    events.ignorableWhitespace = streamText;
    events.cdataBlock = streamText;
    events.internalSubset = streamDoctype;
    events.reference = streamReference;
    *parser->sax = events;
    parser->userData = &stream;
    // The parser takes the text a few kilobytes at a time, not as a copy of the whole file.
    SourceText::Reader reader = text.reader();
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateIO(readPiece, nullptr, &reader, XML_CHAR_ENCODING_NONE);
    xmlParserInputPtr input =
        buffer ? xmlNewIOInputStream(parser.get(), buffer, XML_CHAR_ENCODING_NONE) : nullptr;
    if (!input) {
        xmlFreeParserInputBuffer(buffer);
        throw PlatformError("libxml2 no puede empezar a leer el " + namedFile(name));
    }
    input->filename =
        reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(name.c_str())));
    inputPush(parser.get(), input);

    StreamRun run;
    xmlSchemaSetValidStructuredErrors(validator.get(), keepStreamProblem, &stream);
    xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(validator.get(), &parser->sax, &parser->userData);
    if (!plug)
        throw PlatformError("libxml2 no puede empezar a validar el " + namedFile(name));
    xmlSetStructuredErrorFunc(&run.parsing, keepProblem);
    xmlParseDocument(parser.get());
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSchemaSAXUnplug(plug);
    // Entities declared in a DOCTYPE are kept in a document of the parser's own even without a
    // tree.
    if (parser->myDoc) {
        xmlFreeDoc(parser->myDoc);
        parser->myDoc = nullptr;
    }
    // The nodes the parser's complaints name are gone with the parser.
    for (Problem& problem : run.parsing)
        problem.node = nullptr;
    run.found = std::move(stream.found);
    run.wellFormed = parser->wellFormed != 0;
    run.namespacesWellFormed = parser->nsWellFormed != 0;
    run.needsTree = stream.needsTree;
    run.notCollection = stream.notCollection;
    // A reading stopped before the end is still told from a changed file: the reader reads the
    // rest to tell. One stopped at a root that is not a collection is not used.
    run.intact = run.notCollection || reader.intact();
    return run;
}

// The validation a stream run gives `document`, read from the same text; nullopt when the text
// holds what only the tree reads as the checks expect: a DOCTYPE, an entity reference, or an
// attribute of type xs:ID other than gml:id.
std::optional<Validation> validationOf(const CheckedDocument& document, const StreamRun& run)
{
    if (!run.intact)
        return changedFile();
    if (run.needsTree)
        return std::nullopt;
    if (!run.wellFormed || !run.namespacesWellFormed)
        return refusalOf(run.parsing, run.wellFormed);
    Validation validation;
    for (const Stream::Found& found : run.found)
        validation.problems.push_back(
            {found.message, found.line, nullptr, placeInDocument(document, found)});
    return validation;
}

// Validates a gml:FeatureCollection in one pass over its text.
std::optional<Validation> validateStream(const CheckedDocument& document, xmlSchemaPtr schema)
{
    return validationOf(document, runStream(document.text(), document.name(), schema, false));
}

}  // namespace

struct EarlyValidation {
    StreamRun run;
};

void EarlyValidationFree::operator()(EarlyValidation* early) const noexcept
{
    delete early;
}

EarlyValidationPtr validateEarly(const SourceText& text, const std::string& name,
                                 const CadastralSchema& schema)
{
    return EarlyValidationPtr(
        new EarlyValidation{runStream(text, name, schema.parsed().schema, true)});
}

CadastralSchema::CadastralSchema(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}

CadastralSchema::~CadastralSchema()
{
    xmlSchemaFree(parsed_->schema);
}

const CadastralSchema& CadastralSchema::at(const std::string& catalogPath)
{
    std::error_code error;
    const fs::path catalog = fs::absolute(sys::pathOf(catalogPath), error).lexically_normal();
    const std::string catalogText = sys::genericUtf8Of(catalog);
    const std::lock_guard<std::mutex> lock(schemaMutex());
    std::unique_ptr<CadastralSchema>& slot = parsedSchemas()[catalogText];
    if (slot)
        return *slot;
    const std::string main = sys::genericUtf8Of(catalog.parent_path() / kMainSchema);
    auto refuse = [&](const std::string& why) {
        throw PlatformError("No se puede leer el esquema de Parcelas Catastrales (" + main +
                            "): " + why);
    };
    if (!fs::is_regular_file(catalog, error) || !fs::is_regular_file(sys::pathOf(main), error))
        refuse("falta el archivo o su catálogo (" + catalogText + ")");
    xmlInitParser();
    // Every schema address goes through the catalog; what it does not map is refused, not fetched.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    if (xmlLoadCatalog(catalogText.c_str()) != 0)
        refuse("no se puede leer su catálogo " + catalogText);
    std::vector<Problem> problems;
    xmlSchemaParserCtxtPtr context = xmlSchemaNewParserCtxt(main.c_str());
    if (!context)
        refuse("libxml2 no puede empezar");
    xmlSchemaSetParserStructuredErrors(context, keepProblem, &problems);
    xmlSchemaPtr schema = xmlSchemaParse(context);
    xmlSchemaFreeParserCtxt(context);
    if (!schema)
        refuse(problems.empty() ? std::string("libxml2 no lo acepta")
                                : "libxml2 no lo acepta" + inBrackets(problems.front().message));
    auto parsed = std::make_unique<Parsed>();
    parsed->schema = schema;
    slot.reset(new CadastralSchema(std::move(parsed)));
    return *slot;
}

const CadastralSchema& CadastralSchema::installed()
{
    std::string catalog;
    {
        const std::lock_guard<std::mutex> lock(schemaMutex());
        catalog = chosenCatalog();
    }
    if (catalog.empty()) {
        // Only the installation's folders: the folder the program is started from never changes
        // what files are validated against.
        const std::string exeDir = programFolder();
        const std::optional<std::string> found = findInstalledData(kSchemaCatalogName, exeDir);
        if (!found) {
            std::string places;
            for (const std::string& folder : installedDataFolders(exeDir))
                places += (places.empty() ? "" : ", ") + folder;
            throw PlatformError(
                std::string("No se encuentra el esquema de Parcelas Catastrales (") +
                kSchemaCatalogName + ") en " + places + "; sin él no se puede comprobar.");
        }
        catalog = *found;
    }
    return at(catalog);
}

void CadastralSchema::useCatalog(const std::string& catalogPath)
{
    const std::lock_guard<std::mutex> lock(schemaMutex());
    chosenCatalog() = catalogPath;
}

void checkSchema(const CheckedDocument& document, const CadastralSchema& schema,
                 std::vector<Finding>& findings, const EarlyValidation* early)
{
    const XmlNamespaces& names = document.names();
    const pugi::xml_node root = document.xml().document_element();
    // A file whose namespaces or root are already an Error is not what its author meant to
    // validate: the schema would only repeat it in other words.
    if (!names.unbound().empty() || names.declares(kOldCadastralParcelsUri) ||
        names.declares(kOldCadastralParcelsUrn))
        return;
    const bool download = names.is(root, kWfsUri, "FeatureCollection");
    if (!download && !names.is(root, kGmlUri, "FeatureCollection"))
        return;

    auto add = [&](std::string message, int line, std::string parcel) {
        Finding finding =
            makeFinding(Severity::Error, {document.name(), std::move(parcel)}, std::move(message));
        if (line > 0)
            finding.line = line;
        findings.push_back(std::move(finding));
    };
    // A collection is read once, as a stream, without libxml2's tree, which takes several times
    // the file's size and most of the time.
    std::optional<Validation> validation;
    if (!download) {
        validation = early && !early->run.notCollection
                         ? validationOf(document, early->run)
                         : validateStream(document, schema.parsed().schema);
    }
    if (!validation)
        validation = validateTree(document, schema.parsed().schema, download);
    if (validation->refusal) {
        add(refusalMessage(*validation), validation->first.line, {});
        return;
    }
    const Problem* previous = nullptr;
    for (const Problem& problem : validation->problems) {
        // libxml2 names a bad item of a list, then the whole list: the first says it all.
        const bool listAfterItsItem =
            previous && previous->line == problem.line &&
            previous->message.find("of the atomic type") != std::string::npos &&
            problem.message.find("of the list type") != std::string::npos;
        previous = &problem;
        if (listAfterItsItem)
            continue;
        const Violation violation = classify(problem);
        if (!saidElsewhere(violation))
            add(messageOf(violation), problem.line, problem.place.parcel);
    }
}

}  // namespace linderia::check
