#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// One parcel of a file, as the chooser lists it.
struct ParcelChoice {
    std::string reference;     // its cadastral reference or local identifier, as the file writes it
    std::string area;          // its cp:areaValue, empty when the file gives none
    std::size_t vertices = 0;  // of its first surface's exterior ring, the closing one included
    int line = 0;              // where it starts in the file, 0 when not known
};

// Shows the parcels of the file named `file` and gives the index of the one the user picks,
// nullopt when the user cancels.
using ParcelChooser = std::function<std::optional<std::size_t>(const std::string& file,
                                                               const std::vector<ParcelChoice>&)>;

// "Cargar GML": asks for a file (OpenGml) and reads it whole before the entry is touched, so
// that a file that cannot be read or is not well-formed changes nothing (PlatformError naming
// it). A file of several parcels (a municipality's download) offers them to `choose`; a file
// without any is Stopped after its message. The parcel read replaces the reference, its kind,
// the area, the zone and both lists; a field the file does not give is emptied rather than left
// from the parcel before, and one Aviso, with the reader's, says which. Cancelled when a dialog
// is cancelled, nothing changed.
Outcome cargaParcelaGML(ParcelEntry& entry, Dialogs& dialogs, const ParcelChooser& choose);

}  // namespace linderia
