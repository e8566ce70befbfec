#pragma once

#include <string>

#include "parcel/ParcelEntry.h"

namespace linderia {

// Shown when the reference box is left with a cadastral reference longer than 14 characters.
inline constexpr const char* kReferenceHint =
    "Si va a rellenar la Referencia Catastral real para validar el GML en catastro, recuerde que "
    "sólo debe introducir los 14 primeros caracteres";

// True when leaving the reference box should remind the user of the 14 characters: the kind
// is cadastral and the reference, counted in characters (not bytes), is not 14 long.
bool needsReferenceHint(const ParcelEntry& entry);

// The hint for a reference that needs one: kReferenceHint when it is longer than 14 characters;
// when it is shorter, that it has 14 and how many this one has ("los 14 primeros" would send the
// user looking for characters that are not there).
std::string referenceHint(const ParcelEntry& entry);

}  // namespace linderia
