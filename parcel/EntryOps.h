#pragma once

#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// The first "," of every line of MX, then MY, becomes "."; when any line changed, one message
// tells the user so. Returns true when a line changed.
bool limpiaComas(ParcelEntry& entry, Dialogs& dialogs);

// Deletes every empty line of MX, then of MY, each list on its own (a line of blanks stays).
void limpiaCoordenadas(ParcelEntry& entry);

// Closes the ring: when the first and last lines differ (as texts) in MX or in MY, appends the
// first line of each list and tells the user. Returns true when it appended.
bool cierraPoligono(ParcelEntry& entry, Dialogs& dialogs);

// "Cal. Área": drops empty lines, checks the counts and puts the area, in the general number
// format rounded to 4 decimals, into ESup. A failed check shows its message and changes
// nothing else; a line that is not a number throws PlatformError naming its list and line
// ("Coord. X, línea 3: «44OO50.20» no es un número válido.") with ESup unchanged.
void fillAreaBox(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs);

}  // namespace linderia
