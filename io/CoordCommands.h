#pragma once

#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// "Guardar" (BBGuardarClick): asks for a file (SDCoord), normalises the decimal commas of MX and
// MY in place, and writes the pairs. Cancelled when the dialog is cancelled (nothing changed);
// Stopped with its message when the lists have different lengths, the chosen file then left
// untouched; throws PlatformError naming the file when it cannot be written, an earlier file
// then kept as it was and the commas already normalised.
Outcome guardaCoordenadas(ParcelEntry& entry, Dialogs& dialogs);

// "Cargar" (BBCargarClick): asks for a file (ODCoord) and appends its pairs to MX and MY.
// Cancelled when the dialog is cancelled; throws PlatformError naming the file when it cannot be
// opened or read, the lists then unchanged.
Outcome cargaCoordenadas(ParcelEntry& entry, Dialogs& dialogs);

}  // namespace linderia
