#pragma once

// What libxml2 says of a text validated against the schema, and where: what the validation of a
// tree, that of a stream and the words the user reads share.

#include <string>
#include <string_view>
#include <vector>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace linderia::check::schema {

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

// What validating a document gave: libxml2's refusal of the text as XML, or the violations in
// the order libxml2 found them.
struct Validation {
    const char* refusal = nullptr;  // the refusal's Error, without its full stop; null when taken
    Problem first;  // libxml2's first complaint about the text (its message empty when it gave
                    //   none), which follows in brackets
    std::vector<Problem> problems;
};

// libxml2's message without the line end it gives it.
std::string messageOf(const xmlError& error);

// Keeps libxml2's errors in `sink`, a std::vector<Problem>; its warnings say nothing about
// validity.
void keepProblem(void* sink, xmlErrorPtr error);

// What validating a text gives when libxml2 refuses it as XML: not well-formed, or breaking the
// namespace rules; `parsing` is what the parser said of it.
Validation refusalOf(const std::vector<Problem>& parsing, bool wellFormed);

struct ParserFree {
    void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct ValidatorFree {
    void operator()(xmlSchemaValidCtxtPtr context) const { xmlSchemaFreeValidCtxt(context); }
};

}  // namespace linderia::check::schema
