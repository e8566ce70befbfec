#pragma once

// The schema validation of a collection made from its text alone, before the text is parsed as
// the checker's tree, so that it can run beside that parse (check/GmlCheck.cpp runs it on a thread
// of its own); checkSchema then places what it found on the tree.

#include <memory>
#include <string>
#include <string_view>

#include "check/detail/SchemaSet.h"

namespace linderia::check {

// What the early validation found, kept until the tree is parsed.
struct EarlyValidation;
struct EarlyValidationFree {
    void operator()(EarlyValidation* early) const noexcept;
};
using EarlyValidationPtr = std::unique_ptr<EarlyValidation, EarlyValidationFree>;

// Validates `text`, named `name` in libxml2's messages, as checkSchema validates a
// gml:FeatureCollection; the reading stops at the root when it is anything else. Throws
// PlatformError when libxml2 cannot start.
EarlyValidationPtr validateEarly(std::string_view text, const std::string& name,
                                 const CadastralSchema& schema);

}  // namespace linderia::check
