// The schema validation through libxml2's tree: the text parsed again as libxml2 reads it, with no
// network and no DTD, validated whole or parcel by parcel, and each violation placed on its
// element.

#include "check/detail/TreeValidation.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include "check/detail/GmlNames.h"
#include "check/detail/SchemaWords.h"
#include "parcel/Errors.h"

namespace linderia::check::schema {

namespace {

struct DocumentFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};

// The view points into the tree's own strings, so it holds only while the document lives. A null
// node or one without a namespace gives an empty view.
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
    // The type is tested first because the walks up through `parent` end at the document node,
    // which has no `ns` field to read.
    return node && node->type == XML_ELEMENT_NODE && uriOf(node) == uri && localOf(node) == local;
}

// Copies both names out of the tree, since a Place is still read after validateTree has freed the
// document. Text, comments and the document node give an empty name.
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
    // Joins the text of all descendants in a new buffer, which the caller must release with
    // xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// The gml:id of the parcel that holds `node`; empty outside parcels.
std::string parcelIdOf(xmlNodePtr node)
{
    // The walk starts at the node itself, so a complaint on the parcel element finds that parcel's
    // own id.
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
    // A complaint about an attribute is placed on the element that carries it; any other kind of
    // node gets an empty Place.
    if (element && element->type == XML_ATTRIBUTE_NODE)
        element = element->parent;
    if (element && element->type != XML_ELEMENT_NODE)
        element = nullptr;
    Place place;
    if (!element)
        return place;
    place.element = nameOf(element);
    place.parent = nameOf(element->parent);
    // Whitespace and comments between elements have an empty name, so the loop goes on back to the
    // nearest element.
    for (xmlNodePtr sibling = element->prev; sibling && !place.previous; sibling = sibling->prev)
        place.previous = nameOf(sibling);
    // The complaint may name the Identifier or a child such as localId; either way the same
    // Identifier is tested for its two parts.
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
    // This must come first: it creates the element and makes it `parser->node`, the key of the
    // note below.
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
                          attributeCount, defaultedCount, attributes);
    if (parser->node && parser->input && parser->input->line >= 65535)
        (*static_cast<LateLines*>(parser->_private))[parser->node] = parser->input->line;
}

}  // namespace

Validation validateTree(const CheckedDocument& document, xmlSchemaPtr schema, bool download)
{
    std::vector<Problem> problems;
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
    if (!parser)
        throw PlatformError("libxml2 no puede empezar a leer el " + namedFile(document.name()));
    LateLines lateLines;
    // libxml2 hands the handler the parser as its context, so the map has to travel in `_private`.
    parser->_private = &lateLines;
    parser->sax->startElementNs = startElementNoting;
    // No network, no DTD, line numbers past 65535 kept; the checker's gate already refused
    // what nests too deeply or is too large.
    const std::string_view text = document.text();
    // This handler is global to libxml2, not part of this parser, and points at a local list; it
    // is cleared right after the parse.
    xmlSetStructuredErrorFunc(&problems, keepProblem);
    const std::unique_ptr<xmlDoc, DocumentFree> doc(
        xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()),
                          document.name().c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_BIG_LINES));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Text that is not well formed passes false here; text whose only fault is in its namespaces
    // passes true.
    if (!doc || !parser->wellFormed || !parser->nsWellFormed)
        return refusalOf(problems, doc && parser->wellFormed);
    // From here the list holds only the validator's complaints, which the loop at the end places.
    problems.clear();
    const std::unique_ptr<xmlSchemaValidCtxt, ValidatorFree> validator(
        xmlSchemaNewValidCtxt(schema));
    if (!validator)
        throw PlatformError("libxml2 no puede empezar a validar el " + namedFile(document.name()));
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
                // Validates element children only, skipping the whitespace around them. Complaints
                // from all the calls gather in the one list.
                if (feature->type == XML_ELEMENT_NODE)
                    xmlSchemaValidateOneElement(validator.get(), feature);
            }
        }
    }
    // Places are worked out now, while the nodes still exist.
    for (Problem& problem : problems) {
        problem.place = placeInTree(problem.node, temporalTypeOf(problem.message));
        xmlNodePtr element = problem.node;
        if (element && element->type == XML_ATTRIBUTE_NODE)
            element = element->parent;
        if (const auto late = lateLines.find(element); late != lateLines.end())
            problem.line = late->second;
        // The tree is freed on return, so no pointer into it may leave with the result.
        problem.node = nullptr;
    }
    return {nullptr, {}, std::move(problems)};
}

}  // namespace linderia::check::schema
