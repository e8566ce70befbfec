#pragma once

// What a CadastralSchema holds: libxml2's parse of the schema set, for the validations.

#include <libxml/xmlschemas.h>

#include "check/detail/SchemaSet.h"

namespace linderia::check {

struct CadastralSchema::Parsed {
    xmlSchemaPtr schema = nullptr;
};

}  // namespace linderia::check
