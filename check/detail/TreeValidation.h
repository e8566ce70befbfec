#pragma once

// The schema validation through libxml2's tree of the file: for a download of the cadastre, whose
// parcels are validated one by one, and for the files a stream does not read as a tree does.

#include <libxml/xmlschemas.h>

#include "check/detail/CheckedDocument.h"
#include "check/detail/SchemaProblems.h"

namespace linderia::check::schema {

// Validates the text of `document` as libxml2's tree of it: the whole document, or with
// `download` each feature of a wfs:member on its own (the wrapper of a download is not in the
// schema set). Each violation is placed on the element it names, its line where the element's
// start tag ends, lines past 65535 included. Throws PlatformError when libxml2 cannot start.
Validation validateTree(const CheckedDocument& document, xmlSchemaPtr schema, bool download);

}  // namespace linderia::check::schema
