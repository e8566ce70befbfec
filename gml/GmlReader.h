#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gml/ParcelFile.h"
#include "parcel/Dialogs.h"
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

// Reads the first parcel of a file into `reading` (which starts empty): the warnings, then its
// own reference, kind, area, zone (from its reference system) and the coordinates of its first
// surface's exterior ring, split at any run of whitespace. A text the parcel does not give is
// left unset. The warnings name what the entry cannot hold (several parcels, several surfaces,
// the first parcel's interior rings), then the reader's (features that are not parcels, a
// reference system missing or without a zone); a file without parcels gives only warnings.
// Throws PlatformError naming the file (and the line, when the file was read from its text) when
// the exterior ring has no coordinates; `reading` then holds nothing but the first warnings.
void readGml(const ParcelFile& file, GmlReading& reading);

// Shows the warnings, then puts every field read into the entry.
void applyGmlReading(const GmlReading& reading, ParcelEntry& entry, Dialogs& dialogs);

}  // namespace linderia
