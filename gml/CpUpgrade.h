#pragma once

#include "gml/XmlDocument.h"

namespace linderia {

// Rewrites, in a document just loaded, what Cadastral Parcels 3.0 writes differently from 4.0:
// every namespace declaration of Cadastral Parcels 3.0 (either published form) becomes 4.0's,
// every one of its base types 3.2 becomes base 3.3's, and in xsi:schemaLocation the 3.0 schema
// gives way to 4.0's (base's, which 4.0 imports, is left out). The element names, prefixes and
// order are those of both versions, so the parcels then read and validate as 4.0. Call it before
// the document's nodes are searched: it changes attribute values only. Returns the number of
// declarations changed, 0 for a document that uses neither 3.0 namespace. Throws PlatformError
// platform::kNoDocument when nothing is loaded.
int upgradeToCp4(xml::Document& document);

}  // namespace linderia
