#pragma once

#include <string>

#include "io/DxfScanner.h"
#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// "Cargar Coordenadas desde un Fichero DXF" (SBCargarDXFClick): asks for a drawing (ODArchivoDXF),
// puts its full path into `archivoDXF` (EArchivoDXF) and appends the vertices of the boundary of
// its first hatch (scanDxfHatch) to MX and MY. Cancelled when the dialog is cancelled (nothing
// changed). Stopped, the lists unchanged, with the loading message when the file cannot be
// opened (missing, a folder, no access), and with a message of its own when the drawing has no
// hatch, when the hatch's boundary is damaged, curved or out of the drawing's XY plane. Done
// otherwise. Throws PlatformError naming the file and line when a read fails mid-file, the lists
// then unchanged.
Outcome cargaDXF(ParcelEntry& entry, std::string& archivoDXF, Dialogs& dialogs);

// What cargaDXF does with the drawing once it is chosen, without the lists: reads the hatch of
// `file` into `found`. Stopped with the same messages; Done when `found` holds the vertices.
// Throws PlatformError when a read fails mid-file.
Outcome leeSombreadoDXF(const std::string& file, Dialogs& dialogs, DxfHatchTexts& found);

}  // namespace linderia
