#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gml/XmlDocument.h"
#include "parcel/Dialogs.h"
#include "parcel/Outcome.h"
#include "parcel/ParcelEntry.h"

namespace linderia {

// What "Cargar GML" takes from a document: a field left unset keeps the entry's value, the
// lists replace MX and MY, and the warnings are shown before anything is filled.
struct GmlReading {
    std::vector<std::string> warnings;
    std::optional<std::string> ERefCatas;
    std::optional<ReferenceKind> kind;
    std::optional<std::string> ESup;
    std::optional<std::string> CBHuso;
    Lines MX;
    Lines MY;
};

// Reads the first parcel of a loaded document into `reading` (which starts empty), in this
// order: the warnings, the reference, its kind, the area, the zone, the coordinates (the first
// gml:posList, split at any run of whitespace). The warnings name what the entry cannot hold:
// several parcels, several surfaces, the first parcel's interior rings. Throws
// PlatformError for an element found without a single non-empty text or a gml:Surface without
// srsName; what the earlier steps read is then already in `reading`, as the command needs.
void readGml(const xml::Document& doc, GmlReading& reading);

// Shows the warnings, then puts every field read into the entry.
void applyGmlReading(const GmlReading& reading, ParcelEntry& entry, Dialogs& dialogs);

// "Cargar GML": asks for a file (OpenGml; Cancelled when none is chosen, nothing changed),
// empties MX and MY, loads the file into `XMLCarga` and fills the entry from it. Throws
// PlatformError for a file that cannot be loaded (the lists stay empty) or as readGml, after
// filling the fields read before the failure.
Outcome cargaGML(ParcelEntry& entry, xml::Document& XMLCarga, Dialogs& dialogs);

}  // namespace linderia
