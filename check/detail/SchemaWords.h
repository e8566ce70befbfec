#pragma once

// The Spanish words of libxml2's complaints about a file: a violation of the schema as the
// surveyor reads it ("cp:label está repetido dentro de cp:CadastralParcel…"), with libxml2's own
// words in brackets where the checker has none of its own.

#include <optional>
#include <string>

#include "check/detail/SchemaProblems.h"

namespace linderia::check::schema {

// libxml2's own words, to follow a message in Spanish: " (libxml2: «...»)".
std::string inBrackets(std::string libraryText);

// "xs:dateTime" or "xs:date" when libxml2 says an element's value is not of that type.
const char* temporalTypeOf(const std::string& message);

// The Error of a text the validation refused.
std::string refusalMessage(const Validation& validation);

// The Error a violation gives: in Spanish for the common ones (a date or time in the wrong form,
// an element missing, repeated or out of order, an attribute not allowed), in libxml2's words
// otherwise; nullopt for what the checker's own rules report in their words (the order of a
// parcel's own elements, areaValue, the coordinates, gml:id, a date left empty).
std::optional<std::string> violationMessage(const Problem& problem);

}  // namespace linderia::check::schema
