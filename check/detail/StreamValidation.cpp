// The schema validation of a collection as a stream: libxml2's parser with the validator plugged
// into its events, which notes where the reading stands so that each complaint can be placed on
// the checker's tree afterwards.

#include "check/detail/StreamValidation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include "check/detail/GmlNames.h"
#include "check/detail/ParcelReading.h"
#include "check/detail/SchemaWords.h"
#include "parcel/Errors.h"

namespace linderia::check::schema {

namespace {

// Where the stream stands.
struct Stream {
    struct Open {
        std::size_t element;  // its number in document order
        int line;             // the line where its start tag ends, as libxml2's tree gives it
        bool hasElements;     // an element has started inside it
    };
    using Found = StreamFound;
    static constexpr std::size_t kNone = kNoElement;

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

// Gives libxml2's parser the next piece of the text left to read (`context`, a string_view of
// it, advanced past what is given).
int readPiece(void* context, char* buffer, int length)
{
    std::string_view& unread = *static_cast<std::string_view*>(context);
    const std::size_t count =
        std::min(unread.size(), static_cast<std::size_t>(std::max(length, 0)));
    std::copy_n(unread.data(), count, buffer);
    unread.remove_prefix(count);
    return static_cast<int>(count);
}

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

}  // namespace

StreamRun runStream(std::string_view text, const std::string& name, xmlSchemaPtr schema,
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
    std::string_view unread = text;
    xmlParserInputBufferPtr buffer =
        xmlParserInputBufferCreateIO(readPiece, nullptr, &unread, XML_CHAR_ENCODING_NONE);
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
    return run;
}

std::optional<Validation> validationOf(const CheckedDocument& document, const StreamRun& run)
{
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

std::optional<Validation> validateStream(const CheckedDocument& document, xmlSchemaPtr schema)
{
    return validationOf(document, runStream(document.text(), document.name(), schema, false));
}

}  // namespace linderia::check::schema
