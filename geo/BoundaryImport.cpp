#include "geo/BoundaryImport.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "geo/Gdal.h"
#include "geo/Projection.h"
#include "gml/GmlWriter.h"
#include "io/FileError.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "sys/Files.h"

namespace linderia::geo {

namespace {

constexpr int kDecimals = 4;

// The text a coordinate takes in the lists: 15 significant digits, then at most 4 decimals, as
// the hatch import rounds the values it reads; the zeros the rounding leaves at the end go.
std::string coordinateText(double value)
{
    std::string text = redondeaCadena(formatGeneralPoint(value), kDecimals);
    if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Gathers the candidates of one file, numbering them in the order they are met.
class Gatherer {
public:
    explicit Gatherer(BoundaryFile& file) : file_(file) {}

    // Adds the rings of a geometry: the exterior of a polygon (of the first polygon of a
    // multipolygon, the rest named in a warning), a closed line, each member of a collection.
    void add(const OGRGeometry& geometry, const std::string& capa)
    {
        if (geometry.hasCurveGeometry()) {
            const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
            if (linear)
                add(*linear, capa);
            return;
        }
        switch (wkbFlatten(geometry.getGeometryType())) {
        case wkbPolygon: {
            const auto& polygon = *geometry.toPolygon();
            addPolygon(polygon, capa, polygon.getNumInteriorRings(), 0);
            break;
        }
        case wkbMultiPolygon: {
            const auto& parts = *geometry.toMultiPolygon();
            if (parts.getNumGeometries() == 0)
                break;
            int holes = 0;
            for (const OGRPolygon* part : parts)
                holes += part->getNumInteriorRings();
            addPolygon(*parts.getGeometryRef(0), capa, holes, parts.getNumGeometries() - 1);
            break;
        }
        case wkbLineString:
        case wkbLinearRing:
            addLine(*geometry.toSimpleCurve(), capa);
            break;
        case wkbGeometryCollection:
        case wkbMultiLineString:
            for (const OGRGeometry* member : *geometry.toGeometryCollection())
                add(*member, capa);
            break;
        default:
            break;  // points and texts bound nothing
        }
    }

private:
    void addPolygon(const OGRPolygon& polygon, const std::string& capa, int holes, int parts)
    {
        const OGRLinearRing* exterior = polygon.getExteriorRing();
        if (!exterior || exterior->getNumPoints() < 4)
            return;
        BoundaryCandidate& candidate = addRing(*exterior, capa);
        if (holes == 0 && parts == 0)
            return;
        std::string extra;
        if (holes > 0)
            extra = plural(holes, "hueco", "huecos");
        if (parts > 0)
            extra += (extra.empty() ? "" : " y ") + plural(parts, "parte más", "partes más");
        candidate.aviso = "El elemento " + std::to_string(candidate.elemento) + " (capa «" + capa +
                          "») tiene además " + extra + ": solo se toma su contorno exterior.";
    }

    // A line bounds a parcel when it comes back to its first point (a closed polyline is read
    // that way too) after at least three vertices.
    void addLine(const OGRSimpleCurve& line, const std::string& capa)
    {
        const int n = line.getNumPoints();
        if (n < 4 || line.getX(0) != line.getX(n - 1) || line.getY(0) != line.getY(n - 1))
            return;
        addRing(line, capa);
    }

    BoundaryCandidate& addRing(const OGRSimpleCurve& ring, const std::string& capa)
    {
        BoundaryCandidate candidate;
        candidate.capa = capa;
        candidate.elemento = static_cast<int>(file_.candidates.size()) + 1;
        int n = ring.getNumPoints();
        if (n > 1 && ring.getX(0) == ring.getX(n - 1) && ring.getY(0) == ring.getY(n - 1))
            --n;
        candidate.x.reserve(static_cast<std::size_t>(n));
        candidate.y.reserve(static_cast<std::size_t>(n));
        double twiceArea = 0;
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            twiceArea += ring.getX(i) * ring.getY(j) - ring.getX(j) * ring.getY(i);
            candidate.x.push_back(coordinateText(ring.getX(i)));
            candidate.y.push_back(coordinateText(ring.getY(i)));
        }
        candidate.area = (twiceArea < 0 ? -twiceArea : twiceArea) / 2;
        file_.candidates.push_back(std::move(candidate));
        return file_.candidates.back();
    }

    BoundaryFile& file_;
};

// The drawing's layer of a feature (group 8, which GDAL gives as the field "Layer"), otherwise
// the layer's own name.
std::string layerOf(const OGRFeature& feature, OGRLayer& layer, bool drawing)
{
    if (drawing) {
        const int field = feature.GetFieldIndex("Layer");
        if (field >= 0 && feature.IsFieldSetAndNotNull(field))
            return feature.GetFieldAsString(field);
    }
    return layer.GetName();
}

// A file in a projected system other than the zone's is taken as it stands, since the zone box
// may be what is wrong; the user is told, because a wrong zone puts the parcel far away.
std::string otherZoneWarning(const OGRSpatialReference& source, const std::string& huso)
{
    OGRSpatialReference identified(source);
    identified.AutoIdentifyEPSG();
    const char* code = identified.GetAuthorityCode(nullptr);
    const char* authority = identified.GetAuthorityName(nullptr);
    if (!code || !authority || !EQUAL(authority, "EPSG"))
        return {};
    const std::string expected = epsgForZone(huso);
    if (code == expected || (huso != "28" && huso != "29" && huso != "30" && huso != "31"))
        return {};
    return "El archivo está en el sistema EPSG " + std::string(code) + " y el huso elegido es " +
           huso + " (EPSG " + expected +
           "): las coordenadas se toman como están. Compruebe el huso.";
}

}  // namespace

BoundaryFile readBoundaries(const std::string& path, const std::string& huso)
{
    // A missing file gets the words every other command uses, not GDAL's list of drivers tried.
    sys::FileStatus status;
    if (!sys::statusOf(path, status))
        throwFileError("No se puede abrir el fichero", path, errno);
    ensureGdal();
    const GdalErrorScope errors;
    const GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
    if (!dataset)
        errors.fail("No se puede abrir el fichero «" + path +
                    "» como dibujo DXF ni como archivo SIG");
    const bool drawing = EQUAL(dataset->GetDriverName(), "DXF");

    BoundaryFile file;
    Gatherer gatherer(file);
    for (OGRLayer* layer : dataset->GetLayers()) {
        const OGRSpatialReference* source = layer->GetSpatialRef();
        std::unique_ptr<Projection> toZone;
        if (source && source->IsGeographic()) {
            toZone = std::make_unique<Projection>(*source, zoneReference(huso));
            file.proyeccion =
                "El archivo está en coordenadas geográficas: se ha proyectado al huso " + huso +
                " (" + zoneName(huso) + ").";
        } else if (source && source->IsProjected() && file.proyeccion.empty()) {
            file.proyeccion = otherZoneWarning(*source, huso);
        }
        layer->ResetReading();
        for (const auto& feature : *layer) {
            const OGRGeometry* geometry = feature->GetGeometryRef();
            if (!geometry)
                continue;
            const std::string capa = layerOf(*feature, *layer, drawing);
            if (!toZone) {
                gatherer.add(*geometry, capa);
                continue;
            }
            const std::unique_ptr<OGRGeometry> projected(geometry->clone());
            toZone->apply(*projected, "No se puede proyectar el fichero «" + path + "» al huso " +
                                          huso + " (" + zoneName(huso) + ")");
            gatherer.add(*projected, capa);
        }
    }
    // An error part-way leaves the rings after it unread: what was read is not the file.
    if (!errors.lastError().empty())
        errors.fail("No se puede leer el fichero «" + path + "»");
    return file;
}

std::string describeBoundary(const BoundaryCandidate& candidate)
{
    char area[64];
    std::snprintf(area, sizeof area, "%.2f", candidate.area);
    return std::to_string(candidate.elemento) + ": capa «" + candidate.capa + "», " +
           plural(static_cast<int>(candidate.x.size()), "vértice", "vértices") + ", " + area +
           " m²";
}

std::optional<BoundaryCandidate> pickBoundary(const BoundaryFile& file,
                                              const std::optional<std::string>& capa,
                                              std::optional<int> elemento, std::string& problem)
{
    std::vector<const BoundaryCandidate*> left;
    for (const BoundaryCandidate& candidate : file.candidates) {
        if (!capa || candidate.capa == *capa)
            left.push_back(&candidate);
    }
    auto listing = [&left] {
        std::string text;
        for (const BoundaryCandidate* candidate : left)
            text += "\n  " + describeBoundary(*candidate);
        return text;
    };
    if (file.candidates.empty()) {
        problem = "No se ha encontrado ningún contorno cerrado (polilínea cerrada, sombreado o "
                  "polígono) en el archivo.";
        return std::nullopt;
    }
    if (left.empty()) {
        left.clear();
        for (const BoundaryCandidate& candidate : file.candidates)
            left.push_back(&candidate);
        problem = "No hay ningún contorno cerrado en la capa «" + *capa +
                  "». Contornos del archivo:" + listing();
        return std::nullopt;
    }
    if (elemento) {
        for (const BoundaryCandidate* candidate : left) {
            if (candidate->elemento == *elemento)
                return *candidate;
        }
        problem = "No hay ningún elemento " + std::to_string(*elemento) +
                  (capa ? " en la capa «" + *capa + "»" : std::string()) +
                  ". Contornos:" + listing();
        return std::nullopt;
    }
    if (left.size() > 1) {
        problem = "Hay " + std::to_string(left.size()) +
                  " contornos cerrados; indique cuál se toma con --elemento N:" + listing();
        return std::nullopt;
    }
    return *left.front();
}

}  // namespace linderia::geo
