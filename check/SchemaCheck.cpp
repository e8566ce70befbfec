/*
 * Validates a GML document against the Cadastral Parcels schema with libxml2 and turns the
 * complaints into findings in Spanish. CadastralSchema loads a schema set through its catalog once
 * and keeps it for the rest of the process, behind one mutex. checkSchema parses the document's
 * text into a libxml2 tree, validates it whole or feature by feature, and gathers the errors as
 * Problem values. Each is then analysed by classify, dropped when saidElsewhere finds that another
 * rule covers it, or worded by messageOf. Those steps read nodes of the tree, so it must stay
 * alive until the last finding is made.
 */
#include "check/SchemaCheck.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include "check/GmlNames.h"
#include "gml/DataFiles.h"
#include "parcel/Errors.h"

namespace linderia::check {

// Holds the libxml2 schema without freeing it: that is left to ~CadastralSchema.
struct CadastralSchema::Parsed {
    xmlSchemaPtr schema = nullptr;
};

namespace {

namespace fs = std::filesystem;

// The schema's main document, under the folder of its catalog.
constexpr const char* kMainSchema = "insp/schemas/cp/4.0/CadastralParcels.xsd";

// One complaint of libxml2 with its place.
struct Problem {
    std::string message;
    int line = 0;
    // Borrowed from the tree being validated, so it is valid only while that document lives; null
    // when the error names no node.
    xmlNodePtr node = nullptr;
};

// Keeps libxml2's errors; its warnings say nothing about validity.
void keepProblem(void* sink, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    // The error belongs to libxml2 and is reused after the callback, so the text is copied. Its
    // messages end in a line break, which would split the finding.
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    static_cast<std::vector<Problem>*>(sink)->push_back(
        {std::move(message), error->line, static_cast<xmlNodePtr>(error->node)});
}

// Function-local statics, here and in the two functions below, are built on first use, so no call
// depends on the order in which files are initialised.
std::mutex& schemaMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Parsed schema sets by catalog, and the catalog installed() gives; both guarded by the mutex.
std::map<std::string, std::unique_ptr<CadastralSchema>>& parsedSchemas()
{
    static std::map<std::string, std::unique_ptr<CadastralSchema>> schemas;
    return schemas;
}

std::string& chosenCatalog()
{
    static std::string catalog;
    return catalog;
}

// Folder of the running executable, from Linux's /proc link; empty when the link cannot be read.
std::string programFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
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
        // The search resumes at the place just replaced; the prefix written there has no brace, so
        // it cannot match again and the loop moves on. A namespace that is not in kPrefixes keeps
        // its braces.
        for (std::size_t at = text.find(braced); at != std::string::npos;
             at = text.find(braced, at))
            text.replace(at, braced.size(), std::string(prefix) + ":");
    }
    return text;
}

std::string_view uriOf(xmlNodePtr node)
{
    // The view points into the node's own string, so it must not outlive the document. A node
    // without a namespace gives an empty view, and so does a null node.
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

// The element's name as a surveyor reads it: "cp:label", "base:versionId".
std::string shownName(xmlNodePtr node)
{
    if (!node)
        return "el documento";
    return withPrefixes("{" + std::string(uriOf(node)) + "}" + std::string(localOf(node)));
}

std::string textOf(xmlNodePtr node)
{
    // libxml2 returns a new string that the caller must free, hence the copy before xmlFree. It
    // joins the text of all descendants.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Skips the text and comments between elements, such as the indentation of the file, which libxml2
// keeps as sibling nodes.
xmlNodePtr previousElement(xmlNodePtr node)
{
    for (xmlNodePtr sibling = node->prev; sibling; sibling = sibling->prev) {
        if (sibling->type == XML_ELEMENT_NODE)
            return sibling;
    }
    return nullptr;
}

// The list libxml2 gives after "Expected is ( ... )" or "Expected is one of ( ... )", as
// "cp:label" or "gml:PolygonPatch, gml:Triangle o gml:Rectangle"; empty when it gives none.
std::string expectedOf(const std::string& message)
{
    const std::size_t open = message.find("Expected is");
    if (open == std::string::npos)
        return {};
    // The opening bracket is looked for after the phrase and the closing one from the end, so
    // brackets earlier in the message do not count. From "Expected is one of ( {uri}a, {uri}b )."
    // the list is "{uri}a, {uri}b".
    const std::size_t start = message.find("( ", open);
    const std::size_t end = message.rfind(" )");
    if (start == std::string::npos || end == std::string::npos || end <= start)
        return {};
    std::vector<std::string> items;
    const std::string list = message.substr(start + 2, end - start - 2);
    // The last item has no comma after it: `comma` becomes the list's size and `from` ends two
    // past it, which stops the loop.
    for (std::size_t from = 0; from <= list.size();) {
        std::size_t comma = list.find(", ", from);
        if (comma == std::string::npos)
            comma = list.size();
        items.push_back(withPrefixes(list.substr(from, comma - from)));
        from = comma + 2;
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last item is joined with " o " and the others with commas: a, b and c give "a, b o
        // c", and a single item stands alone.
        if (i > 0)
            text += i + 1 == items.size() ? " o " : ", ";
        text += items[i];
    }
    return text;
}

// What a violation is about, for the words and for leaving out what the checker's own rules say.
struct Violation {
    // A reference, so the Problem must outlive the Violation; checkSchema builds one per turn of
    // its loop over the problems.
    const Problem& problem;
    xmlNodePtr element;  // the element it names (the owner, for an attribute)
    xmlNodePtr parent;
    bool notExpected;
    bool missingChild;
    bool onGmlId;
    const char* temporalType;  // "xs:dateTime" or "xs:date" when the value is of that type
};

Violation classify(const Problem& problem)
{
    // For an attribute libxml2 reports the attribute's own node. The words and the rules are about
    // elements, so its owner is taken; a node of another kind leaves no element at all.
    xmlNodePtr element = problem.node;
    if (element && element->type == XML_ATTRIBUTE_NODE)
        element = element->parent;
    if (element && element->type != XML_ELEMENT_NODE)
        element = nullptr;
    const std::string& m = problem.message;
    // The kind of violation is recognised by libxml2's English wording, so these phrases must
    // match the library's messages. The closing quote keeps 'xs:date' from matching 'xs:dateTime'.
    const char* temporal = nullptr;
    if (m.find("atomic type 'xs:dateTime'") != std::string::npos)
        temporal = "xs:dateTime";
    else if (m.find("atomic type 'xs:date'") != std::string::npos)
        temporal = "xs:date";
    // The parent stays null for the root element, whose parent is the document node. An
    // attribute's bad date gets no temporalType, because messageOf would quote the element's text
    // instead of the attribute's value.
    return {problem,
            element,
            element && element->parent && element->parent->type == XML_ELEMENT_NODE
                ? element->parent
                : nullptr,
            m.find("This element is not expected") != std::string::npos,
            m.find("Missing child element") != std::string::npos,
            m.find("attribute '{" + std::string(kGmlUri) + "}id'") != std::string::npos,
            m.find(", attribute '") == std::string::npos ? temporal : nullptr};
}

bool hasChild(xmlNodePtr element, std::string_view uri, std::string_view local)
{
    for (xmlNodePtr child = element->children; child; child = child->next) {
        if (is(child, uri, local))
            return true;
    }
    return false;
}

// True when the checker's own rules already report this in their words: the order of a
// parcel's own elements, areaValue, the coordinates, gml:id, a date left empty.
bool saidElsewhere(const Violation& v)
{
    if (v.onGmlId)
        return true;
    // These elements are left out whatever the schema complains of, not just for a bad value.
    if (is(v.element, kCadastralParcelsUri, "areaValue") || is(v.element, kGmlUri, "posList") ||
        is(v.element, kGmlUri, "pos"))
        return true;
    if (v.notExpected && is(v.parent, kCadastralParcelsUri, "CadastralParcel"))
        return true;
    if (v.missingChild && is(v.element, kCadastralParcelsUri, "CadastralParcel"))
        return true;
    // The identifier's own check names a missing or foreign Identifier, localId or namespace.
    if ((v.notExpected && is(v.parent, kCadastralParcelsUri, "inspireId")) ||
        (v.missingChild && is(v.element, kCadastralParcelsUri, "inspireId")))
        return true;
    // An unexpected element is reported on the child, a missing one on the Identifier itself, so
    // the Identifier is the parent in one case and the element in the other. The violation is
    // dropped only if localId or namespace is absent; with both present, a stray extra element is
    // still reported.
    const xmlNodePtr identifier = is(v.parent, kBaseUri, "Identifier") ? v.parent : v.element;
    if (is(identifier, kBaseUri, "Identifier") && (v.notExpected || v.missingChild) &&
        (!hasChild(identifier, kBaseUri, "localId") ||
         !hasChild(identifier, kBaseUri, "namespace")))
        return true;
    // The reading of the geometry names any patch other than gml:PolygonPatch.
    if (v.notExpected && is(v.parent, kGmlUri, "patches"))
        return true;
    // Only a blank date of the cp namespace is left to the other rule. One holding "2024-13-01"
    // goes on to messageOf, which quotes it.
    return v.temporalType && uriOf(v.element) == kCadastralParcelsUri && isBlank(textOf(v.element));
}

// Goes from the most precise wording to the most general. A violation that fits no case, or a
// missing child with no list of what was expected, falls through to libxml2's own text with the
// prefixes put in.
std::string messageOf(const Violation& v)
{
    const std::string element = shownName(v.element);
    const std::string parent = v.parent ? shownName(v.parent) : std::string("el documento");
    const std::string expected = expectedOf(v.problem.message);
    if (v.notExpected && v.element) {
        // libxml2 calls a second copy of an element merely unexpected; an equal element just
        // before it shows that it is a repetition. Copies with another element between them get
        // the general wording.
        const xmlNodePtr before = previousElement(v.element);
        if (before && uriOf(before) == uriOf(v.element) && localOf(before) == localOf(v.element))
            return element + " está repetido dentro de " + parent +
                   ": solo puede aparecer una vez.";
        if (!expected.empty())
            return element + " no va en ese lugar de " + parent +
                   " (sobra o está fuera de orden): se esperaba " + expected + ".";
        return element + " sobra dentro de " + parent + ": ahí no se espera ningún elemento más.";
    }
    if (v.missingChild && v.element && !expected.empty()) {
        // With a single candidate the missing element can be named outright; with several, the
        // message can only list them.
        if (v.problem.message.find("Expected is one of") == std::string::npos)
            return "Falta " + expected + " dentro de " + element + ".";
        return "Falta un elemento dentro de " + element + ": se esperaba " + expected + ".";
    }
    if (v.temporalType && v.element) {
        const std::string value = "«" + textOf(v.element) + "»";
        if (std::string_view(v.temporalType) == "xs:dateTime")
            return element + " tiene " + value +
                   ", que no es una fecha con hora: debe escribirse AAAA-MM-DDThh:mm:ss (por "
                   "ejemplo "
                   "2024-05-01T00:00:00), o quedar vacío con xsi:nil=\"true\".";
        return element + " tiene " + value +
               ", que no es una fecha: debe escribirse AAAA-MM-DD (por ejemplo 2024-05-01).";
    }
    return "No cumple el esquema de Parcelas Catastrales 4.0: " + withPrefixes(v.problem.message);
}

// The gml:id of the parcel that holds `node`; empty outside parcels.
std::string parcelIdOf(xmlNodePtr node)
{
    // Starts at the node itself, so a violation on the parcel element finds its own id. A parcel
    // without gml:id gives the same empty text as a node outside parcels.
    for (; node; node = node->parent) {
        if (is(node, kCadastralParcelsUri, "CadastralParcel")) {
            // The namespace is passed as a bare pointer without its length, so kGmlUri must be a
            // null-terminated constant. The value returned is a copy to free.
            xmlChar* id = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("id"),
                                       reinterpret_cast<const xmlChar*>(kGmlUri.data()));
            std::string text = id ? reinterpret_cast<const char*>(id) : "";
            xmlFree(id);
            return text;
        }
    }
    return {};
}

struct DocumentFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct ParserFree {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct ValidatorFree {
    void operator()(xmlSchemaValidCtxtPtr context) const { xmlSchemaFreeValidCtxt(context); }
};

}  // namespace

CadastralSchema::CadastralSchema(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}

// Reads parsed_ without a test, so a CadastralSchema must always be built with a Parsed; the
// schema inside may be null.
CadastralSchema::~CadastralSchema()
{
    xmlSchemaFree(parsed_->schema);
}

const CadastralSchema& CadastralSchema::at(const std::string& catalogPath)
{
    std::error_code error;
    // Made absolute and normalised so that "a/../b/catalog.xml" and "b/catalog.xml" share one
    // entry, and the schema is parsed once for both.
    const fs::path catalog = fs::absolute(catalogPath, error).lexically_normal();
    // Held through the whole load: a second thread asking for the same catalog waits and then
    // finds the slot filled. It also keeps the changes to libxml2's global state below from
    // running twice at once.
    const std::lock_guard<std::mutex> lock(schemaMutex());
    // Creates an empty slot when there is none. If the load throws, the slot stays empty and the
    // next call tries again.
    std::unique_ptr<CadastralSchema>& slot = parsedSchemas()[catalog.string()];
    if (slot)
        return *slot;
    const std::string main = (catalog.parent_path() / kMainSchema).string();
    // Always throws, so the code after each call can count on its condition having held.
    auto refuse = [&](const std::string& why) {
        throw PlatformError("No se puede leer el esquema de Parcelas Catastrales (" + main +
                            "): " + why);
    };
    if (!fs::is_regular_file(catalog, error) || !fs::is_regular_file(main, error))
        refuse("falta el archivo o su catálogo (" + catalog.string() + ")");
    xmlInitParser();
    // Every schema address goes through the catalog; what it does not map is refused, not fetched.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    if (xmlLoadCatalog(catalog.string().c_str()) != 0)
        refuse("no se puede leer su catálogo " + catalog.string());
    std::vector<Problem> problems;
    xmlSchemaParserCtxtPtr context = xmlSchemaNewParserCtxt(main.c_str());
    if (!context)
        refuse("libxml2 no puede empezar");
    // The errors go to a local vector, so that a refusal can give the first reason libxml2 found.
    xmlSchemaSetParserStructuredErrors(context, keepProblem, &problems);
    xmlSchemaPtr schema = xmlSchemaParse(context);
    xmlSchemaFreeParserCtxt(context);
    if (!schema)
        refuse(problems.empty() ? "libxml2 no lo acepta" : problems.front().message);
    auto parsed = std::make_unique<Parsed>();
    parsed->schema = schema;
    // From here the CadastralSchema owns the schema. The map holds it by pointer and nothing here
    // removes it, so the reference returned stays valid when other catalogs are added.
    slot.reset(new CadastralSchema(std::move(parsed)));
    return *slot;
}

const CadastralSchema& CadastralSchema::installed()
{
    std::string catalog;
    {
        // The lock is released before at() is called, since at() takes the same mutex and
        // std::mutex cannot be locked twice by one thread.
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

// Affects only later calls of installed(): references already given stay valid and parsed sets
// stay cached. An empty path brings back the search of the installation's folders.
void CadastralSchema::useCatalog(const std::string& catalogPath)
{
    const std::lock_guard<std::mutex> lock(schemaMutex());
    chosenCatalog() = catalogPath;
}

void checkSchema(const CheckedDocument& document, const CadastralSchema& schema,
                 std::vector<Finding>& findings)
{
    const XmlNamespaces& names = document.names();
    const pugi::xml_node root = document.xml().document_element();
    // A file whose namespaces or root are already an Error is not what its author meant to
    // validate: the schema would only repeat it in other words.
    if (!names.unbound().empty() || names.declares(kOldCadastralParcelsUri))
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
    std::vector<Problem> problems;
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser)
        throw PlatformError("libxml2 no puede empezar a leer " + document.name());
    // No network, no DTD, line numbers past 65535 kept; the checker's gate already refused
    // what nests too deeply or is too large.
    const std::string_view text = document.text();
    // The handler keeps the address of the local `problems`, so it is taken off right after the
    // parse; left in place, a later libxml2 error would write to a vector that is gone.
    xmlSetStructuredErrorFunc(&problems, keepProblem);
    const std::unique_ptr<xmlDoc, DocumentFree> doc(
        xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()),
                          document.name().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_BIG_LINES));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Broken namespaces do not stop libxml2 from building a tree, so nsWellFormed is tested apart,
    // and the message tells the two failures apart. Only the first error is reported, as the later
    // ones often follow from it.
    if (!doc || !parser->wellFormed || !parser->nsWellFormed) {
        const Problem first =
            problems.empty() ? Problem{"libxml2 no lo acepta", 0, nullptr} : problems.front();
        const char* what = doc && parser->wellFormed
                               ? "El archivo no cumple las reglas de los espacios de nombres XML: "
                               : "El archivo no es XML bien formado: ";
        add(what + first.message, first.line, {});
        return;
    }
    // Errors kept from the parse are dropped, so that only those of the validation become
    // findings.
    problems.clear();
    const std::unique_ptr<xmlSchemaValidCtxt, ValidatorFree> validator(
        xmlSchemaNewValidCtxt(schema.parsed().schema));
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
                // Each call adds to the same `problems`, so the findings of all the members come
                // out together, in file order.
                if (feature->type == XML_ELEMENT_NODE)
                    xmlSchemaValidateOneElement(validator.get(), feature);
            }
        }
    }
    for (const Problem& problem : problems) {
        // The nodes behind each problem belong to `doc`, which is still alive here; the finding
        // takes copies of the texts and keeps no node.
        const Violation violation = classify(problem);
        if (!saidElsewhere(violation))
            add(messageOf(violation), problem.line, parcelIdOf(violation.element));
    }
}

}  // namespace linderia::check
