/*
 * Builds the parcels of a sheet from two sources, the typed coordinate lists and a GML file, and
 * puts their reference system and kind into words. Both sources pass their rings through
 * `openRing`, so later code can close each ring itself. Input that cannot be used ends in a
 * PlatformError with a message in Spanish, never in a partly filled result.
 */
#include "report/SheetParcel.h"

#include <string_view>

#include "gml/GmlWriter.h"
#include "gml/ParcelFile.h"
#include "gml/RingValues.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia::report {

namespace {

// The ring without the closing vertex that repeats its first.
SheetRing openRing(std::vector<geom::Position> points)
{
    // The comparison is exact, and a lone point stays. A closing vertex left in would add a side
    // of length zero and a repeated row to the listing.
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y)
        points.pop_back();
    return points;
}

// The EPSG code of the srsName a parcel's geometry declares, in the forms the cadastre's files
// write it: "http://www.opengis.net/def/crs/EPSG/0/25830", "urn:ogc:def:crs:EPSG::25830" (with
// or without a version) or "EPSG:25830"; nullopt for any other.
std::optional<int> sheetEpsgOf(std::string_view srsName)
{
    // This form is turned down before the general parser sees it; the caller reports nullopt as a
    // missing reference system.
    if (srsName.starts_with("https:"))
        return std::nullopt;
    const std::optional<int> code = epsgCodeOfSrsName(srsName);
    if (!code || *code <= 0)
        return std::nullopt;
    return code;
}

}  // namespace

SheetParcel sheetParcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings)
{
    // Checked first because the loop below indexes both lists by the length of `MX`.
    if (entry.MX.size() != entry.MY.size())
        throw PlatformError("Error. Debe haber el mismo número de coordenadas X que Y");
    if (entry.MX.size() < 3)
        throw PlatformError("Error. Debe haber al menos tres coordenadas X e Y.");
    SheetParcel parcel;
    parcel.reference = entry.ERefCatas;
    parcel.kind = entry.kind;
    parcel.declaredArea = entry.ESup;
    parcel.epsg = std::stoi(epsgForZone(entry.CBHuso));
    std::vector<geom::Position> points;
    points.reserve(entry.MX.size());
    for (std::size_t i = 0; i < entry.MX.size(); ++i)
        points.push_back(
            {MiStrToFloat(entry.MX[i], settings), MiStrToFloat(entry.MY[i], settings)});
    // One surface with a single ring: typed lists have no way to give holes.
    parcel.surfaces.push_back({openRing(std::move(points))});
    return parcel;
}

std::vector<SheetParcel> readSheetParcels(const std::string& path, const std::string& name)
{
    xml::Document document;
    document.loadFile(path, {xml::Document::Namespaces::Unchecked});
    std::vector<SheetParcel> parcels;
    visitParcelTree(
        document.rootElement(), name, ParcelContent::Whole,
        [&](const ParcelFeature& feature, pugi::xml_node element) {
            // A sheet shows what the cadastre takes: Cadastral Parcels 4.0.
            if (feature.version != CpVersion::V4)
                return;
            SheetParcel parcel;
            parcel.file = name;
            parcel.gmlId = feature.gmlId.value_or(std::string());
            // Falls back on the gml:id, so `gmlId` must be set before it.
            parcel.reference = feature.localId.value_or(parcel.gmlId);
            // Any other namespace, or none, counts as cadastral.
            parcel.kind = feature.idNamespace == "ES.LOCAL.CP" ? ReferenceKind::Local
                                                               : ReferenceKind::Cadastral;
            parcel.declaredArea = feature.areaValue.value_or(std::string());
            // Opens the error messages below, so it has to follow the choice of reference.
            const std::string where =
                "La parcela «" + parcel.reference + "» del " + namedFile(path);
            // A missing srsName becomes empty text and fails like an unknown one, with «» in the
            // message.
            const std::string srsName = geometrySrsNameOf(element).value_or(std::string());
            const std::optional<int> code = sheetEpsgOf(srsName);
            if (!code)
                throw PlatformError(where + " no indica un sistema de referencia EPSG (srsName «" +
                                    srsName + "»).");
            parcel.epsg = *code;
            for (const ParcelSurface& surface : feature.surfaces) {
                SheetSurface rings;
                for (const ParcelRing& ring : surface.rings) {
                    RingReading values = readRingValues(ring.text());
                    // One unreadable ring rejects the file. Leaving it out would change the area,
                    // and losing an exterior would put a hole at index 0, where `measureParcel`
                    // expects the exterior.
                    if (!values)
                        throw PlatformError(where + ": el anillo " + values.problem().text);
                    rings.push_back(openRing(std::move(values->points)));
                }
                // A surface without rings is dropped, so each one kept has an exterior.
                if (!rings.empty())
                    parcel.surfaces.push_back(std::move(rings));
            }
            if (parcel.surfaces.empty())
                throw PlatformError(where + " no tiene ningún contorno que se pueda leer.");
            parcels.push_back(std::move(parcel));
        });
    // Also reached when the file does hold parcels but all of another version, since those were
    // skipped above.
    if (parcels.empty())
        throw PlatformError("El " + namedFile(path) +
                            " no contiene ninguna parcela (cp:CadastralParcel).");
    return parcels;
}

std::optional<std::string> referenceSystemName(int epsg)
{
    // The zone is the code less the base of its series: 25830 - 25800 = 30, and 32628 - 32600 =
    // 28.
    const std::string code = ", EPSG:" + std::to_string(epsg);
    if (epsg >= 25828 && epsg <= 25831)
        return "ETRS89 / UTM huso " + std::to_string(epsg - 25800) + "N" + code;
    if (epsg >= 32628 && epsg <= 32631)
        return "WGS 84 / UTM huso " + std::to_string(epsg - 32600) + "N" + code;
    return std::nullopt;
}

const char* referenceKindName(ReferenceKind kind)
{
    return kind == ReferenceKind::Local ? "Nueva/Otra Referencia" : "Referencia Catastral";
}

}  // namespace linderia::report
