#pragma once

// The schema validation of a gml:FeatureCollection as libxml2 reads its text, in one pass and
// without libxml2's tree, which takes several times the file's size and most of the time. The
// checker's own tree, parsed from the same text, has the same elements in the same order: a
// violation is placed on the element of its number there.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <libxml/xmlschemas.h>

#include "check/detail/CheckedDocument.h"
#include "check/detail/SchemaProblems.h"

namespace linderia::check::schema {

// The number of no element: a complaint outside every element.
inline constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);

// A complaint of the validator, on the element of its number in document order.
struct StreamFound {
    std::string message;
    std::size_t element;              // kNoElement outside every element
    int line;                         // the line of that element
    std::optional<std::string> text;  // its text, when it has ended and holds no element
};

// What reading a text as a stream gave, before it is placed on the checker's tree.
struct StreamRun {
    std::vector<StreamFound> found;
    std::vector<Problem> parsing;  // the parser's complaints
    bool wellFormed = false;
    bool namespacesWellFormed = false;
    bool needsTree = false;
    bool notCollection = false;  // stopped at a root other than gml:FeatureCollection
};

// Reads `text`, named `name` in libxml2's messages, in one pass with the validator plugged into
// the parser's events, a few kilobytes at a time. With `onlyCollection`, stops at once at a root
// that is not gml:FeatureCollection. Throws PlatformError when libxml2 cannot start.
StreamRun runStream(std::string_view text, const std::string& name, xmlSchemaPtr schema,
                    bool onlyCollection);

// The validation a stream run gives `document`, read from the same text; nullopt when the text
// holds what only the tree reads as the checks expect: a DOCTYPE, an entity reference, or an
// attribute of type xs:ID other than gml:id.
std::optional<Validation> validationOf(const CheckedDocument& document, const StreamRun& run);

// Validates a gml:FeatureCollection in one pass over its text, as validationOf gives it.
std::optional<Validation> validateStream(const CheckedDocument& document, xmlSchemaPtr schema);

}  // namespace linderia::check::schema

namespace linderia::check {

// The early validation (check/detail/EarlyValidation.h) is a stream run made from the text alone.
struct EarlyValidation {
    schema::StreamRun run;
};

}  // namespace linderia::check
