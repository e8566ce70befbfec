#include "geo/MapExport.h"

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include "check/CheckedDocument.h"
#include "check/CrsCheck.h"
#include "check/GmlNames.h"
#include "check/GmlSource.h"
#include "check/ParcelReading.h"
#include "check/RingValues.h"
#include "geo/Gdal.h"
#include "geo/Projection.h"
#include "gml/GmlWriter.h"
#include "io/FileError.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "sys/Files.h"

namespace linderia::geo {

namespace {

using check::kBaseUri;
using check::kCadastralParcelsUri;
using check::kGmlUri;

// The srsName of a parcel's geometry: the first element under cp:geometry that carries one.
std::string srsNameOf(const check::CheckedDocument& document, pugi::xml_node parcel)
{
    const pugi::xml_node geometry =
        document.names().child(parcel, kCadastralParcelsUri, "geometry");
    for (pugi::xml_node element = geometry.first_child(); element;) {
        if (const pugi::xml_attribute srs = element.attribute("srsName"))
            return srs.value();
        if (element.first_child())
            element = element.first_child();
        else {
            while (element && !element.next_sibling() && element != geometry)
                element = element.parent();
            if (!element || element == geometry)
                break;
            element = element.next_sibling();
        }
    }
    return {};
}

// The parcel's localId, or its gml:id when it has none.
std::string referenceOf(const check::CheckedDocument& document, pugi::xml_node parcel)
{
    const check::XmlNamespaces& names = document.names();
    const pugi::xml_node identifier =
        names.child(names.child(parcel, kCadastralParcelsUri, "inspireId"), kBaseUri, "Identifier");
    if (const pugi::xml_node localId = names.child(identifier, kBaseUri, "localId"))
        return localId.child_value();
    return names.attribute(parcel, kGmlUri, "id").value();
}

// A GDAL polygon of a surface's rings, each closed.
OGRPolygon polygonOf(const MapSurface& surface)
{
    OGRPolygon polygon;
    for (const MapRing& ring : surface) {
        OGRLinearRing linear;
        for (const MapPoint& point : ring)
            linear.addPoint(point.x, point.y);
        linear.closeRings();
        polygon.addRing(&linear);
    }
    return polygon;
}

std::string temporaryBeside(const std::string& path)
{
    std::random_device seed;
    const std::filesystem::path target = sys::pathOf(path);
    return sys::utf8Of(target.parent_path() / sys::pathOf("." + sys::utf8Of(target.filename()) +
                                                          ".tmp" + std::to_string(seed())));
}

}  // namespace

std::vector<MapParcel> readMapParcels(const std::string& path)
{
    const check::GmlSource source = check::readGmlSource(path);
    std::vector<check::Finding> findings;
    const std::unique_ptr<check::CheckedDocument> document =
        check::CheckedDocument::parse(source, findings);
    if (!document) {
        if (findings.empty())
            throw PlatformError("No se puede leer el GML «" + path + "»: no es XML válido.");
        const check::Finding& refusal = findings.front();
        throw PlatformError(
            "No se puede leer el GML «" + path + "»" +
            (refusal.line ? " (línea " + std::to_string(*refusal.line) + ")" : std::string()) +
            ": " + refusal.message);
    }
    std::vector<MapParcel> parcels;
    for (const pugi::xml_node element : check::findParcels(*document)) {
        MapParcel parcel;
        parcel.referencia = referenceOf(*document, element);
        parcel.superficie =
            document->names().child(element, kCadastralParcelsUri, "areaValue").child_value();
        const std::string where = "La parcela «" + parcel.referencia + "» de \"" + path + "\"";
        const std::string srsName = srsNameOf(*document, element);
        const std::optional<std::string> code = check::epsgCodeOf(srsName);
        if (!code)
            throw PlatformError(where + " no indica un sistema de referencia EPSG (srsName «" +
                                srsName + "»).");
        parcel.epsg = std::stoi(*code);
        std::vector<check::Finding> problems;
        for (const check::SurfaceSource& surface :
             check::readSurfaces(*document, element, {path, parcel.referencia}, problems)) {
            MapSurface rings;
            for (const check::RingSource& ring : surface.rings) {
                const check::RingValues values = check::readRingValues(ring.coordinates);
                if (!values.problem.empty())
                    throw PlatformError(where + ": el anillo " + values.problem);
                MapRing points;
                for (const check::Position& position : values.points)
                    points.push_back({position.x, position.y});
                rings.push_back(std::move(points));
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
        throw PlatformError("El GML \"" + path +
                            "\" no contiene ninguna parcela (cp:CadastralParcel).");
    return parcels;
}

MapParcel parcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings)
{
    if (entry.MX.size() != entry.MY.size())
        throw PlatformError("Error. Debe haber el mismo número de coordenadas X que Y");
    if (entry.MX.size() < 3)
        throw PlatformError("Error. Debe haber al menos tres coordenadas X e Y.");
    zoneReference(entry.CBHuso);  // refuses a zone the writer would not code
    MapParcel parcel;
    parcel.referencia = entry.ERefCatas;
    parcel.superficie = entry.ESup;
    parcel.epsg = std::stoi(epsgForZone(entry.CBHuso));
    MapRing ring;
    for (std::size_t i = 0; i < entry.MX.size(); ++i)
        ring.push_back({MiStrToFloat(entry.MX[i], settings), MiStrToFloat(entry.MY[i], settings)});
    parcel.surfaces.push_back({std::move(ring)});
    return parcel;
}

void writeMap(const std::vector<MapParcel>& parcels, MapFormat format, const std::string& path)
{
    ensureGdal();
    const GdalErrorScope errors;
    const std::string cannotWrite = "No se puede escribir el fichero «" + path + "»";
    GDALDriver* driver =
        GetGDALDriverManager()->GetDriverByName(format == MapFormat::Kml ? "KML" : "GeoJSON");
    if (!driver)
        errors.fail(cannotWrite + ": GDAL no tiene el formato");
    std::error_code ignored;
    if (std::filesystem::is_directory(sys::pathOf(path), ignored))
        throw PlatformError(cannotWrite + ": es una carpeta, no un fichero.");
    const std::string temporary = temporaryBeside(path);
    struct RemoveUnlessMoved {
        const std::string& file;
        bool moved = false;
        ~RemoveUnlessMoved()
        {
            std::error_code ignore;
            if (!moved)
                std::filesystem::remove(sys::pathOf(file), ignore);
        }
    } cleanup{temporary};

    const OGRSpatialReference lonLat = wgs84();
    std::map<int, std::unique_ptr<Projection>> projections;
    {
        CPLStringList options;
        if (format == MapFormat::Kml)
            options.SetNameValue("NameField", "referencia");
        GDALDatasetUniquePtr dataset(
            driver->Create(temporary.c_str(), 0, 0, 0, GDT_Unknown, options.List()));
        if (!dataset)
            errors.fail(cannotWrite);
        CPLStringList layerOptions;
        if (format == MapFormat::GeoJson) {
            layerOptions.SetNameValue("RFC7946", "YES");
            // A tenth of a millimetre on the ground, more than any survey gives.
            layerOptions.SetNameValue("COORDINATE_PRECISION", "9");
        }
        OGRLayer* layer =
            dataset->CreateLayer("parcelas", const_cast<OGRSpatialReference*>(&lonLat),
                                 wkbMultiPolygon, layerOptions.List());
        if (!layer)
            errors.fail(cannotWrite);
        OGRFieldDefn referencia("referencia", OFTString);
        OGRFieldDefn superficie("superficie", OFTReal);
        if (layer->CreateField(&referencia) != OGRERR_NONE ||
            layer->CreateField(&superficie) != OGRERR_NONE)
            errors.fail(cannotWrite);
        for (const MapParcel& parcel : parcels) {
            std::unique_ptr<Projection>& projection = projections[parcel.epsg];
            if (!projection)
                projection = std::make_unique<Projection>(referenceForEpsg(parcel.epsg), lonLat);
            OGRMultiPolygon geometry;
            for (const MapSurface& surface : parcel.surfaces) {
                OGRPolygon polygon = polygonOf(surface);
                geometry.addGeometry(&polygon);
            }
            projection->apply(geometry, "No se puede pasar a longitud y latitud la parcela «" +
                                            parcel.referencia + "»");
            OGRFeature feature(layer->GetLayerDefn());
            feature.SetField("referencia", parcel.referencia.c_str());
            if (const std::optional<double> area =
                    readNumber(parcel.superficie, NumberSettings{"."});
                area && !parcel.superficie.empty())
                feature.SetField("superficie", *area);
            feature.SetGeometry(&geometry);
            if (layer->CreateFeature(&feature) != OGRERR_NONE)
                errors.fail(cannotWrite);
        }
        // Closing the dataset writes what is left; only then is the file complete.
        dataset.reset();
        if (!errors.lastError().empty())
            errors.fail(cannotWrite);
    }
    std::error_code renameError;
    std::filesystem::rename(sys::pathOf(temporary), sys::pathOf(path), renameError);
    if (renameError)
        throw PlatformError(cannotWrite + ": " + fileErrorReason(renameError.value()) + ".");
    cleanup.moved = true;
}

}  // namespace linderia::geo
