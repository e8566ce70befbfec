#include "report/SheetParcel.h"

#include <memory>

#include "check/CheckedDocument.h"
#include "check/CrsCheck.h"
#include "check/GmlSource.h"
#include "check/ParcelReading.h"
#include "gml/GmlNamespaces.h"
#include "gml/GmlWriter.h"
#include "gml/RingValues.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace linderia::report {

namespace {

using gmlns::kBase;
using gmlns::kCp4;
using gmlns::kGml;

// The ring without the closing vertex that repeats its first.
SheetRing openRing(std::vector<check::Position> points)
{
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y)
        points.pop_back();
    return points;
}

// The srsName of a parcel's geometry: the first element under cp:geometry that carries one.
std::string srsNameOf(const check::CheckedDocument& document, pugi::xml_node parcel)
{
    pugi::xml_node geometry = document.names().child(parcel, kCp4, "geometry");
    struct Finder : pugi::xml_tree_walker {
        std::string srsName;
        bool for_each(pugi::xml_node& node) override
        {
            if (const pugi::xml_attribute srs = node.attribute("srsName")) {
                srsName = srs.value();
                return false;
            }
            return true;
        }
    } finder;
    if (const pugi::xml_attribute own = geometry.attribute("srsName"))
        return own.value();
    geometry.traverse(finder);
    return finder.srsName;
}

// The parcel's identifier: its localId and whether its namespace is the local one.
void readIdentifier(const check::CheckedDocument& document, pugi::xml_node element,
                    SheetParcel& parcel)
{
    const check::XmlNamespaces& names = document.names();
    const pugi::xml_node identifier =
        names.child(names.child(element, kCp4, "inspireId"), kBase, "Identifier");
    parcel.gmlId = names.attribute(element, kGml, "id").value();
    if (const pugi::xml_node localId = names.child(identifier, kBase, "localId"))
        parcel.reference = localId.child_value();
    else
        parcel.reference = parcel.gmlId;
    const pugi::xml_node ns = names.child(identifier, kBase, "namespace");
    parcel.kind = std::string_view(ns.child_value()) == "ES.LOCAL.CP" ? ReferenceKind::Local
                                                                      : ReferenceKind::Cadastral;
}

}  // namespace

SheetParcel sheetParcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings)
{
    if (entry.MX.size() != entry.MY.size())
        throw PlatformError("Error. Debe haber el mismo número de coordenadas X que Y");
    if (entry.MX.size() < 3)
        throw PlatformError("Error. Debe haber al menos tres coordenadas X e Y.");
    SheetParcel parcel;
    parcel.reference = entry.ERefCatas;
    parcel.kind = entry.kind;
    parcel.declaredArea = entry.ESup;
    parcel.epsg = std::stoi(epsgForZone(entry.CBHuso));
    std::vector<check::Position> points;
    points.reserve(entry.MX.size());
    for (std::size_t i = 0; i < entry.MX.size(); ++i)
        points.push_back(
            {MiStrToFloat(entry.MX[i], settings), MiStrToFloat(entry.MY[i], settings)});
    parcel.surfaces.push_back({openRing(std::move(points))});
    return parcel;
}

std::vector<SheetParcel> readSheetParcels(const std::string& path, const std::string& name)
{
    const check::GmlSource source = check::readGmlSource(path);
    std::vector<check::Finding> findings;
    const std::unique_ptr<check::CheckedDocument> document =
        check::CheckedDocument::parse(source, findings);
    if (!document)
        throw PlatformError(
            "No se puede leer el " + namedFile(path) + ": " +
            (findings.empty() ? std::string("no es XML válido.") : findings.front().message));
    std::vector<SheetParcel> parcels;
    for (const pugi::xml_node element : check::findParcels(*document)) {
        SheetParcel parcel;
        parcel.file = name;
        readIdentifier(*document, element, parcel);
        parcel.declaredArea = document->names().child(element, kCp4, "areaValue").child_value();
        const std::string where = "La parcela «" + parcel.reference + "» del " + namedFile(path);
        const std::string srsName = srsNameOf(*document, element);
        const std::optional<std::string> code = check::epsgCodeOf(srsName);
        if (!code)
            throw PlatformError(where + " no indica un sistema de referencia EPSG (srsName «" +
                                srsName + "»).");
        parcel.epsg = std::stoi(*code);
        std::vector<check::Finding> problems;
        for (const check::SurfaceSource& surface :
             check::readSurfaces(*document, element, {name, parcel.gmlId}, problems)) {
            SheetSurface rings;
            for (const check::RingSource& ring : surface.rings) {
                RingReading values = readRingValues(ring.coordinates);
                if (!values)
                    throw PlatformError(where + ": el anillo " + values.problem().text);
                rings.push_back(openRing(std::move(values->points)));
            }
            if (!rings.empty())
                parcel.surfaces.push_back(std::move(rings));
        }
        if (parcel.surfaces.empty())
            throw PlatformError(
                where + " no tiene ningún contorno que se pueda leer" +
                (problems.empty() ? std::string(".") : ": " + problems.front().message));
        parcels.push_back(std::move(parcel));
    }
    if (parcels.empty())
        throw PlatformError("El " + namedFile(path) +
                            " no contiene ninguna parcela (cp:CadastralParcel).");
    return parcels;
}

std::optional<std::string> referenceSystemName(int epsg)
{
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
