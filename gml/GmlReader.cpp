/*
 * Loading works in two steps, so that the entry changes only after a file has been read without
 * error. readGml gathers the warnings and the first parcel's texts into a GmlReading and never
 * sees the entry. applyGmlReading then shows those warnings and copies the values across. An
 * exception from the first step therefore leaves the entry as it was, provided the caller applies
 * the reading only afterwards.
 */
#include "gml/GmlReader.h"

#include <algorithm>

#include "gml/PositionList.h"
#include "parcel/Errors.h"

namespace linderia {

namespace {

constexpr const char* kSeveralParcels =
    "¡Atención! GML con varias geometrías definidas. Sólo se cargará la primera.";
constexpr const char* kSeveralSurfaces =
    "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";

// The entry holds one outline: the holes of the parcel it is read from are lost, and it says so.
std::string holesWarning(int holes)
{
    if (holes == 1) {
        return "Aviso. La parcela tiene 1 hueco (anillo interior) que no se puede cargar: solo se "
               "ha cargado el contorno exterior.";
    }
    return "Aviso. La parcela tiene " + std::to_string(holes) +
           " huecos (anillos interiores) que no se pueden cargar: solo se ha cargado el contorno "
           "exterior.";
}

// Puts the values of the position list into alternate X and Y lines; an odd value at the end
// leaves MX one line longer.
void splitPositions(const std::string& text, Lines& mx, Lines& my)
{
    // Values stay as text, with no check that they are numbers: "10 20 30" adds 10 and 30 to MX
    // and 20 to MY.
    bool toX = true;
    for (const std::string_view value : splitPositionList(text)) {
        (toX ? mx : my).emplace_back(value);
        toX = !toX;
    }
}

// The warnings about what the entry cannot hold: several parcels, several surfaces (counted over
// every parcel), and the first parcel's interior rings.
void addWarnings(const ParcelFile& file, std::vector<std::string>& warnings)
{
    if (file.parcelCount > 1)
        warnings.push_back(kSeveralParcels);
    if (file.surfaceCount > 1)
        warnings.push_back(kSeveralSurfaces);
    if (file.parcels.empty())
        return;
    // Holes are summed over every surface of the first parcel, although only its first surface is
    // loaded: surfaces with 1 and 2 holes report 3.
    int holes = 0;
    for (const ParcelSurface& surface : file.parcels.front().surfaces) {
        holes += static_cast<int>(std::count_if(surface.rings.begin(), surface.rings.end(),
                                                [](const ParcelRing& r) { return !r.exterior; }));
    }
    if (holes > 0)
        warnings.push_back(holesWarning(holes));
}

std::string where(const ParcelFile& file, const ParcelRing& ring)
{
    std::string text = "El anillo exterior de la primera parcela del " + namedFile(file.name);
    if (ring.line > 0)
        text += " (línea " + std::to_string(ring.line) + ")";
    return text;
}

}  // namespace

void readGml(const ParcelFile& file, GmlReading& reading)
{
    addWarnings(file, reading.warnings);
    // Returning here keeps front() below from being called on an empty list.
    if (file.parcels.empty()) {
        reading.warnings.insert(reading.warnings.end(), file.warnings.begin(), file.warnings.end());
        reading.warnings.push_back("Aviso. El " + namedFile(file.name) +
                                   " no contiene ninguna parcela catastral (cp:CadastralParcel): "
                                   "no se ha leído ningún dato.");
        return;
    }
    const ParcelFeature& parcel = file.parcels.front();
    // Stays null unless the first ring of the first surface is marked exterior; no later ring or
    // surface is tried. The other fields are still read then, and MX and MY stay empty.
    const ParcelRing* exterior = nullptr;
    if (!parcel.surfaces.empty() && !parcel.surfaces.front().rings.empty() &&
        parcel.surfaces.front().rings.front().exterior)
        exterior = &parcel.surfaces.front().rings.front();
    // Must come before the writes below, so that a throw leaves no parcel value in the reading.
    if (exterior && splitPositionList(exterior->positions).empty())
        throw PlatformError(where(file, *exterior) + " no tiene coordenadas (gml:posList vacío).");
    reading.warnings.insert(reading.warnings.end(), file.warnings.begin(), file.warnings.end());
    if (parcel.localId)
        reading.ERefCatas = *parcel.localId;
    if (parcel.idNamespace) {
        // Only the exact text "ES.LOCAL.CP" means local; any other, even an empty one, means
        // cadastral.
        reading.kind =
            *parcel.idNamespace == "ES.LOCAL.CP" ? ReferenceKind::Local : ReferenceKind::Cadastral;
    }
    if (parcel.areaValue)
        reading.ESup = *parcel.areaValue;
    if (parcel.zone)
        reading.CBHuso = *parcel.zone;
    if (exterior)
        splitPositions(exterior->positions, reading.MX, reading.MY);
}

void applyGmlReading(const GmlReading& reading, ParcelEntry& entry, Dialogs& dialogs)
{
    for (const std::string& warning : reading.warnings)
        dialogs.message(warning);
    if (reading.ERefCatas)
        entry.ERefCatas = *reading.ERefCatas;
    if (reading.kind)
        entry.kind = *reading.kind;
    if (reading.ESup)
        entry.ESup = *reading.ESup;
    if (reading.CBHuso)
        entry.CBHuso = *reading.CBHuso;
    // Unlike the optional fields, the lists are copied unconditionally, so a reading without
    // coordinates empties MX and MY.
    entry.MX = reading.MX;
    entry.MY = reading.MY;
}

}  // namespace linderia
