#pragma once

#include <vector>

#include <pugixml.hpp>

#include "check/Finding.h"
#include "check/detail/CheckedDocument.h"

namespace linderia::check {

// Checks the children of a cp:CadastralParcel against the schema's sequence (the GML feature
// properties, then areaValue, beginLifespanVersion, [endLifespanVersion], geometry, inspireId,
// label, nationalCadastralReference, [referencePoint], [validFrom], [validTo],
// [basicPropertyUnit...], [administrativeUnit], [zoning]), with areaValue required as the
// cadastre requires it. Adds an Error for each element missing, out of order, repeated or
// unknown, and for a date left empty without xsi:nil="true".
void checkParcelLayout(const CheckedDocument& document, pugi::xml_node parcel,
                       const Subject& subject, std::vector<Finding>& findings);

}  // namespace linderia::check
