#pragma once

// The schema validation as the checker reports it: what libxml2 finds against the Cadastral
// Parcels 4.0 schema set, as Errors on the file's lines.

#include <vector>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"
#include "check/detail/EarlyValidation.h"
#include "check/detail/SchemaSet.h"

namespace linderia::check {

// Validates a document against the schema as the cadastre does before anything else: the whole
// document when its root is gml:FeatureCollection; each parcel on its own inside a download of
// the cadastre (wfs:FeatureCollection with member elements, whose wrapper is not in the schema
// set). Adds an Error with its line for each violation, in Spanish for the common ones (a date or
// time in the wrong form, an element missing, repeated or out of order), in libxml2's words
// otherwise. Leaves out what the checker's own rules report in their words (the order of a
// parcel's own elements, areaValue, the coordinates, gml:id) and documents whose root or
// namespaces are already an Error. The line is where the element's start tag ends (the owner's,
// for an attribute). A collection is validated while libxml2 reads its text, without libxml2's
// tree; a download, and a file with a DOCTYPE, an entity reference or an xs:ID attribute other
// than gml:id, through libxml2's tree, which reads them differently.
// `early`, when given, is validateEarly of the document's own text and name, which the
// collection's validation then takes instead of reading the text again.
void checkSchema(const CheckedDocument& document, const CadastralSchema& schema,
                 std::vector<Finding>& findings, const EarlyValidation* early = nullptr);

}  // namespace linderia::check
