// The early validation: a stream run of the schema validation over a collection's text, made
// before the text is parsed as the checker's tree and kept until checkSchema places it there.

#include "check/detail/EarlyValidation.h"

#include "check/detail/SchemaSetParsed.h"
#include "check/detail/StreamValidation.h"

namespace linderia::check {

void EarlyValidationFree::operator()(EarlyValidation* early) const noexcept
{
    delete early;
}

EarlyValidationPtr validateEarly(std::string_view text, const std::string& name,
                                 const CadastralSchema& schema)
{
    return EarlyValidationPtr(
        new EarlyValidation{schema::runStream(text, name, schema.parsed().schema, true)});
}

}  // namespace linderia::check
