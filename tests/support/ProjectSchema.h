#pragma once

#include "check/detail/SchemaCheck.h"

namespace linderia::test {

// The checks of a test program validate against the project's own copy of the schema set, which
// a test program, unlike the installed one, does not find beside itself.
inline const bool kUsesProjectSchema = [] {
    check::CadastralSchema::useCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
    return true;
}();

}  // namespace linderia::test
