#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geom/Position.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"

namespace linderia::report {

// A ring of a parcel's boundary, each vertex once: a closing vertex that repeats the first is
// left out, the side from the last vertex back to the first closes it.
using SheetRing = std::vector<geom::Position>;

// One surface of a parcel: its exterior ring, then its holes.
using SheetSurface = std::vector<SheetRing>;

// A parcel as its sheet shows it.
struct SheetParcel {
    std::string reference;  // the localId, or what the user typed
    ReferenceKind kind = ReferenceKind::Cadastral;
    std::string declaredArea;  // the area in square metres as written; empty when none
    int epsg = 0;              // the reference system of its coordinates
    std::vector<SheetSurface> surfaces;
    // How the check's findings name it: the file's name and the parcel's gml:id (empty for the
    // parcel of the coordinate lists, which has no file yet).
    std::string file;
    std::string gmlId;
};

// The parcel of the coordinate lists, as "Crear GML" would write it: the zone gives the reference
// system as the writer codes it. Throws PlatformError when the lists differ in length or hold
// fewer than three vertices, or when a line is not a number.
SheetParcel sheetParcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings);

// Every cp:CadastralParcel of a GML file, ours or the cadastre's download, in file order, with
// the file named `name` as the check names it. Throws PlatformError naming the file (and the
// parcel) when it cannot be read or is not well-formed, holds no parcel, or a parcel has no
// EPSG srsName or a ring whose coordinates cannot be read.
std::vector<SheetParcel> readSheetParcels(const std::string& path, const std::string& name);

// The reference system in words and by code: "ETRS89 / UTM huso 30N, EPSG:25830", "WGS 84 / UTM
// huso 28N, EPSG:32628"; nullopt for a code that is not one of the UTM systems a sheet draws
// (ETRS89 or WGS 84, zones 28 to 31 north), so that a plan in metres is never drawn from degrees.
std::optional<std::string> referenceSystemName(int epsg);

// The kind of a reference as the main window names it: "Referencia Catastral" or "Nueva/Otra
// Referencia".
const char* referenceKindName(ReferenceKind kind);

}  // namespace linderia::report
