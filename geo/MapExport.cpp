/*
 * Turns parcels, read from a GML file or typed as coordinate lists, into a map in longitude and
 * latitude. Both sources are brought to the same MapParcel form, whose points stay in the parcel's
 * own reference system and whose area stays text. Only the writing step projects the points and
 * reads the area as a number. The map grows in a temporary file that takes the final name as the
 * last step, and whatever stops the work on the way is thrown as a PlatformError.
 */
#include "geo/MapExport.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include "geo/Gdal.h"
#include "geo/Projection.h"
#include "gml/GmlWriter.h"
#include "gml/ParcelFile.h"
#include "gml/RingValues.h"
#include "io/FileError.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "sys/Files.h"

namespace linderia::geo {

namespace {

// A GDAL polygon of a surface's rings, each closed.
OGRPolygon polygonOf(const MapSurface& surface)
{
    OGRPolygon polygon;
    for (const MapRing& ring : surface) {
        OGRLinearRing linear;
        for (const MapPoint& point : ring)
            linear.addPoint(point.x, point.y);
        // Adds the first point again when the last differs from it: four corners become five
        // points, while a ring that already ends where it began keeps its points.
        linear.closeRings();
        // addRing stores a copy, so `linear` may die at the end of each turn.
        polygon.addRing(&linear);
    }
    return polygon;
}

std::string temporaryBeside(const std::string& path)
{
    // The temporary file sits in the target's own directory because a rename cannot cross file
    // systems. The random number keeps two exports of the same map apart: "out/finca.kml" may give
    // "out/.finca.kml.tmp123".
    std::random_device seed;
    const std::filesystem::path target = sys::pathOf(path);
    return sys::utf8Of(target.parent_path() / sys::pathOf("." + sys::utf8Of(target.filename()) +
                                                          ".tmp" + std::to_string(seed())));
}

}  // namespace

std::vector<MapParcel> readMapParcels(const std::string& path)
{
    const ParcelFile file = readParcelFile(path, std::filesystem::path(path).filename().string());
    std::vector<MapParcel> parcels;
    for (const ParcelFeature& feature : file.parcels) {
        MapParcel parcel;
        // The localId is preferred, then the gml:id; with neither, the reference is empty and the
        // messages below show «».
        parcel.referencia = feature.localId.value_or(feature.gmlId.value_or(""));
        parcel.superficie = feature.areaValue.value_or("");
        std::string where = "La parcela «" + parcel.referencia + "» del " + namedFile(path);
        if (feature.line > 0)
            where += " (línea " + std::to_string(feature.line) + ")";
        // The code is looked up for each parcel, so one file may mix reference systems; writeMap
        // projects each from its own.
        const std::optional<int> code = epsgCodeOfSrsName(feature.srsName);
        if (!code)
            throw PlatformError(where + " no indica un sistema de referencia EPSG (srsName «" +
                                feature.srsName + "»).");
        parcel.epsg = *code;
        for (const ParcelSurface& surface : feature.surfaces) {
            MapSurface rings;
            for (const ParcelRing& ring : surface.rings) {
                const RingReading values = readRingValues(ring.positions);
                // One unreadable ring stops the whole import, since skipping it would draw a
                // parcel without a hole or a part.
                if (!values)
                    throw PlatformError(where + ": el anillo " + values.problem().text);
                MapRing points;
                for (const geom::Position& position : values->points)
                    points.push_back({position.x, position.y});
                rings.push_back(std::move(points));
            }
            // A surface without rings is dropped here, so the check after the loop also catches a
            // parcel whose surfaces were all empty.
            if (!rings.empty())
                parcel.surfaces.push_back(std::move(rings));
        }
        if (parcel.surfaces.empty())
            throw PlatformError(where + " no tiene ningún contorno que se pueda leer.");
        parcels.push_back(std::move(parcel));
    }
    if (parcels.empty()) {
        std::string message =
            "El " + namedFile(path) + " no contiene ninguna parcela (cp:CadastralParcel).";
        // The reader's warnings are added because they may tell why nothing was found.
        for (const std::string& warning : file.warnings)
            message += " " + warning;
        throw PlatformError(message);
    }
    return parcels;
}

MapParcel parcelFromEntry(const ParcelEntry& entry, const NumberSettings& settings)
{
    // The loop below indexes both lists with the size of MX, so equal lengths must be settled
    // first.
    if (entry.MX.size() != entry.MY.size())
        throw PlatformError("Error. Debe haber el mismo número de coordenadas X que Y");
    if (entry.MX.size() < 3)
        throw PlatformError("Error. Debe haber al menos tres coordenadas X e Y.");
    // Called only for its exception, and before the std::stoi below converts the zone's code: "30"
    // passes and gives 25830.
    zoneReference(entry.CBHuso);  // refuses a zone the writer would not code
    MapParcel parcel;
    parcel.referencia = entry.ERefCatas;
    parcel.superficie = entry.ESup;
    parcel.epsg = std::stoi(epsgForZone(entry.CBHuso));
    MapRing ring;
    // The vertices go in as listed, without repeating the first; polygonOf closes the ring when
    // the map is written.
    for (std::size_t i = 0; i < entry.MX.size(); ++i)
        ring.push_back({MiStrToFloat(entry.MX[i], settings), MiStrToFloat(entry.MY[i], settings)});
    parcel.surfaces.push_back({std::move(ring)});
    return parcel;
}

void writeMap(const std::vector<MapParcel>& parcels, MapFormat format, const std::string& path)
{
    ensureGdal();
    // Declared outside the block that holds the dataset, so it still collects what GDAL reports
    // while the dataset closes, also when an exception closes it.
    const GdalErrorScope errors;
    const std::string cannotWrite = "No se puede escribir el " + namedFile(path);
    GDALDriver* driver =
        GetGDALDriverManager()->GetDriverByName(format == MapFormat::Kml ? "KML" : "GeoJSON");
    if (!driver)
        errors.fail(cannotWrite + ": GDAL no tiene el formato");
    std::error_code ignored;
    // Checked before anything is written. A path that does not exist yet gives false, and its
    // error code is of no interest.
    if (std::filesystem::is_directory(sys::pathOf(path), ignored))
        throw PlatformError(cannotWrite + ": " + fileErrorReason(EISDIR) + ".");
    const std::string temporary = temporaryBeside(path);
    // Removes the temporary file on every exit before `moved` is set, a failed rename included. It
    // keeps a reference to `temporary`, so it must be declared after it. The dataset lives in the
    // inner block and is therefore closed before the removal.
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
    // One Projection for each EPSG code: two hundred parcels in 25830 build it once.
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
        // The fields must exist before the first feature, which is built from the layer's
        // definition.
        if (layer->CreateField(&referencia) != OGRERR_NONE ||
            layer->CreateField(&superficie) != OGRERR_NONE)
            errors.fail(cannotWrite);
        for (const MapParcel& parcel : parcels) {
            // A code not met before inserts a null pointer, which the reference lets the next
            // lines fill in place.
            std::unique_ptr<Projection>& projection = projections[parcel.epsg];
            if (!projection)
                projection = std::make_unique<Projection>(referenceForEpsg(parcel.epsg), lonLat);
            OGRMultiPolygon geometry;
            for (const MapSurface& surface : parcel.surfaces) {
                OGRPolygon polygon = polygonOf(surface);
                geometry.addGeometry(&polygon);
            }
            // Works on the copy made in `geometry`, so the caller's parcels keep their
            // coordinates.
            projection->apply(geometry, "No se puede pasar a longitud y latitud la parcela «" +
                                            parcel.referencia + "»");
            OGRFeature feature(layer->GetLayerDefn());
            feature.SetField("referencia", parcel.referencia.c_str());
            // An area that is empty or not a number leaves the attribute unset instead of writing
            // a false 0.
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
        // reset() returns nothing, so a failure in the last write shows only here. The text is
        // never cleared: any error GDAL reported to this scope since it began stops the export,
        // even if the call itself seemed to succeed.
        if (!errors.lastError().empty())
            errors.fail(cannotWrite);
    }
    std::error_code renameError;
    // Replaces an earlier file of that name. It has to follow the closing of the dataset, or an
    // incomplete map would take the name.
    std::filesystem::rename(sys::pathOf(temporary), sys::pathOf(path), renameError);
    if (renameError)
        throw PlatformError(cannotWrite + ": " + fileErrorReason(renameError.value()) + ".");
    cleanup.moved = true;
}

}  // namespace linderia::geo
