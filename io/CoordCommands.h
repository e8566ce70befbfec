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

// "Cargar" (BBCargarClick): asks for a file (ODCoord) and appends its pairs to MX and MY. The
// file is read as readCoordTable reads it: "X blank Y" lines, a table separated by ";", tabs or
// commas, a point list; a point list of three or more values a line asks which columns are X
// and Y (askColumns, the likely ones proposed). Cancelled when a dialog is cancelled. Throws
// PlatformError naming the file (and the line) when it cannot be opened or read, is not text,
// or has a line whose X or Y is missing or not a number; the lists are then unchanged.
Outcome cargaCoordenadas(ParcelEntry& entry, Dialogs& dialogs);

}  // namespace linderia
