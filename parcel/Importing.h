#pragma once

#include <functional>

#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// Asked when an import brings vertices while the lists already hold some.
inline constexpr const char* kReplaceOrAdd =
    "Las listas ya tienen coordenadas. ¿Quiere reemplazarlas por las del archivo o añadir las "
    "del archivo a continuación?";
inline constexpr const char* kReplace = "Reemplazar";
inline constexpr const char* kAdd = "Añadir";

// Runs `import` (a command that appends to MX and MY) on a copy of the entry whose lists start
// empty, then puts what it brought into `entry`: when `entry` already held vertices, after
// asking whether to replace them or add to them ("Reemplazar" the default; closing the question
// cancels and changes nothing). The import's outcome, or Cancelled. The entry's other fields
// are the import's to read, never to change. A failure of the import leaves `entry` unchanged.
Outcome importaCoordenadas(ParcelEntry& entry, Dialogs& dialogs,
                           const std::function<Outcome(ParcelEntry&)>& import);

}  // namespace linderia
