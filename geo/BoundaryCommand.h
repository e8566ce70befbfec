#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/BoundaryImport.h"
#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia::geo {

// Shows the candidates of a file and gives the index of the one the user picks, nullopt when the
// user cancels.
using BoundaryChooser =
    std::function<std::optional<std::size_t>(const std::vector<BoundaryCandidate>&)>;

// The DXF button with GIS files: asks for a file (OpenDxf) and puts its full path into
// `archivoDXF`. A drawing with a hatch keeps the hatch import (its values appended to MX and MY,
// a drawing that cannot be opened stopped with the hatch import's message). A drawing without a
// hatch, or a GIS file, gives its closed rings: one is taken, several go to `choose`. The ring's
// vertices are appended to MX and MY, after the messages that say the file was projected to the
// zone CBHuso or that parts of the ring's feature were left out. A GIS file is read off the
// caller's thread while `dialogs` shows the progress; WorkCancelled when the user cancels it,
// the lists unchanged. Cancelled when a dialog is
// cancelled; Stopped after a message when the file has no closed ring. Throws PlatformError when
// the file cannot be read as a drawing or GIS file, or cannot be projected; the lists are then
// unchanged.
Outcome cargaContorno(ParcelEntry& entry, std::string& archivoDXF, Dialogs& dialogs,
                      const BoundaryChooser& choose);

}  // namespace linderia::geo
