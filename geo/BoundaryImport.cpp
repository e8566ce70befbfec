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
#include "parcel/Polygon.h"
#include "sys/Files.h"

namespace linderia::geo {

namespace {

constexpr int kDecimals = 4;

// The text a coordinate takes in the lists: every digit of the value in plain decimals (never
// an exponent: 7.3e-15 is a vertex on an axis, not 7.3 m off it), rounded to 4 decimals as the
// hatch import rounds the values it reads; the zeros the rounding leaves at the end go, and so
// does the sign of a zero.
std::string coordinateText(double value)
{
    std::string text = redondeaCadena(formatFixedPoint(value), kDecimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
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

    // Adds the rings of a geometry: the exterior of a polygon (its holes named in a warning),
    // of each polygon of a multipolygon, a closed line, each member of a collection.
    void add(const OGRGeometry& geometry, const std::string& capa)
    {
        if (geometry.hasCurveGeometry()) {
            const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
            if (linear)
                add(*linear, capa);
            return;
        }
        switch (wkbFlatten(geometry.getGeometryType())) {
        case wkbPolygon:
            addPolygon(*geometry.toPolygon(), capa);
            break;
        case wkbMultiPolygon:
            for (const OGRPolygon* part : *geometry.toMultiPolygon())
                addPolygon(*part, capa);
            break;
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

    // Names the rings left out for having no area, once all are gathered; empty when none were.
    std::string leftOut() const
    {
        if (withoutArea_.empty())
            return {};
        const int count = static_cast<int>(withoutArea_.size());
        std::string text =
            count == 1 ? "Se deja fuera un contorno sin superficie"
                       : "Se dejan fuera " + std::to_string(count) + " contornos sin superficie";
        text += " (0 m² con cuatro decimales: sus vértices están repetidos o en línea recta):";
        for (const std::string& ring : withoutArea_)
            text += "\n  " + ring;
        return text;
    }

private:
    void addPolygon(const OGRPolygon& polygon, const std::string& capa)
    {
        const OGRLinearRing* exterior = polygon.getExteriorRing();
        if (!exterior || exterior->getNumPoints() < 4)
            return;
        BoundaryCandidate* candidate = addRing(*exterior, capa);
        const int holes = polygon.getNumInteriorRings();
        if (!candidate || holes == 0)
            return;
        candidate->aviso = "El elemento " + std::to_string(candidate->elemento) + " (capa «" +
                           capa + "») tiene " + plural(holes, "hueco", "huecos") +
                           ": solo se toma su contorno exterior.";
    }

    // A line bounds a parcel when it comes back to its first point (a closed polyline is read
    // that way too) after at least three vertices.
    void addLine(const OGRSimpleCurve& line, const std::string& capa)
    {
        const int n = line.getNumPoints();
        // The ends are compared exactly, with no tolerance and before any rounding.
        if (n < 4 || line.getX(0) != line.getX(n - 1) || line.getY(0) != line.getY(n - 1))
            return;
        addRing(line, capa);
    }

    // The ring as the lists would hold it, numbered as the next candidate; nothing, and the ring
    // named among those left out, when its area there rounds to 0 m² (the centroid of the
    // parcel written from it could not be found).
    BoundaryCandidate* addRing(const OGRSimpleCurve& ring, const std::string& capa)
    {
        ParcelEntry lists;
        int n = ring.getNumPoints();
        if (n > 1 && ring.getX(0) == ring.getX(n - 1) && ring.getY(0) == ring.getY(n - 1))
            --n;
        lists.MX.reserve(static_cast<std::size_t>(n));
        lists.MY.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            lists.MX.push_back(coordinateText(ring.getX(i)));
            lists.MY.push_back(coordinateText(ring.getY(i)));
        }
        const double area = CalculaArea(lists, kPoint);
        if (isZero(formatArea(area, kPoint))) {
            withoutArea_.push_back("capa «" + capa + "», " + plural(n, "vértice", "vértices") +
                                   " desde (" + lists.MX.front() + ", " + lists.MY.front() + ")");
            return nullptr;
        }
        BoundaryCandidate candidate;
        candidate.capa = capa;
        candidate.elemento = static_cast<int>(file_.candidates.size()) + 1;
        candidate.x = std::move(lists.MX);
        candidate.y = std::move(lists.MY);
        candidate.area = area;
        file_.candidates.push_back(std::move(candidate));
        return &file_.candidates.back();
    }

    // True when an area's text, as formatArea writes it, is 0 (0, 0.0000, -0.0000).
    static bool isZero(const std::string& text)
    {
        return text.find_first_of("123456789") == std::string::npos;
    }

    static inline const NumberSettings kPoint{"."};

    BoundaryFile& file_;
    std::vector<std::string> withoutArea_;
};

// The drawing's layer of a feature (group 8, which GDAL gives as the field "Layer"), otherwise
// the layer's own name.
std::string layerOf(const OGRFeature& feature, OGRLayer& layer, bool drawing)
{
    // Only a drawing's field counts, because a GIS file may have an attribute of its own called
    // Layer.
    if (drawing) {
        const int field = feature.GetFieldIndex("Layer");
        if (field >= 0 && feature.IsFieldSetAndNotNull(field))
            return feature.GetFieldAsString(field);
    }
    return layer.GetName();
}

// A file in a projected system other than the zone's is taken as it stands, since the zone box
// may be what is wrong; the user is told, because a wrong zone puts the parcel far away.
std::string otherZoneWarning(const OGRSpatialReference& source, const std::string& zone)
{
    OGRSpatialReference identified(source);
    identified.AutoIdentifyEPSG();
    const char* code = identified.GetAuthorityCode(nullptr);
    const char* authority = identified.GetAuthorityName(nullptr);
    if (!code || !authority || !EQUAL(authority, "EPSG"))
        return {};
    const std::string expected = epsgForZone(zone);
    if (code == expected || (zone != "28" && zone != "29" && zone != "30" && zone != "31"))
        return {};
    return "El archivo está en el sistema EPSG " + std::string(code) + " y el huso elegido es " +
           zone + " (EPSG " + expected +
           "): las coordenadas se toman como están. Compruebe el huso.";
}

}  // namespace

BoundaryFile readBoundaries(const std::string& path, const std::string& zone)
{
    // A missing file gets the words every other command uses, not GDAL's list of drivers tried.
    sys::FileStatus status;
    if (!sys::statusOf(path, status))
        throwFileError("No se puede abrir el", path, errno);
    ensureGdal();
    const GdalErrorScope errors;
    const GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR));
    if (!dataset)
        errors.fail("No se puede abrir el " + namedFile(path) +
                    " como dibujo DXF ni como archivo SIG");
    const bool drawing = EQUAL(dataset->GetDriverName(), "DXF");

    BoundaryFile file;
    Gatherer gatherer(file);
    for (OGRLayer* layer : dataset->GetLayers()) {
        const OGRSpatialReference* source = layer->GetSpatialRef();
        std::unique_ptr<Projection> toZone;
        if (source && source->IsGeographic()) {
            toZone = std::make_unique<Projection>(*source, zoneReference(zone));
            file.proyeccion =
                "El archivo está en coordenadas geográficas: se ha proyectado al huso " + zone +
                " (" + zoneName(zone) + ").";
        } else if (source && source->IsProjected() && file.proyeccion.empty()) {
            file.proyeccion = otherZoneWarning(*source, zone);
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
            toZone->apply(*projected, "No se puede proyectar el " + namedFile(path) + " al huso " +
                                          zone + " (" + zoneName(zone) + ")");
            gatherer.add(*projected, capa);
        }
    }
    // An error part-way leaves the rings after it unread: what was read is not the file.
    if (!errors.lastError().empty())
        errors.fail("No se puede leer el " + namedFile(path));
    file.sinArea = gatherer.leftOut();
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

Result<BoundaryCandidate> pickBoundary(const BoundaryFile& file,
                                       const std::optional<std::string>& capa,
                                       std::optional<int> elemento, std::string_view howToChoose)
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
    // Whatever the reason, the rings left out are named too: the user may be looking for one.
    auto refuse = [&file](std::string text) {
        if (!file.sinArea.empty())
            text += "\n" + file.sinArea;
        return Problem{std::move(text)};
    };
    if (file.candidates.empty())
        return refuse("No se ha encontrado ningún contorno cerrado (polilínea cerrada, sombreado o "
                      "polígono) en el archivo.");
    if (left.empty()) {
        for (const BoundaryCandidate& candidate : file.candidates)
            left.push_back(&candidate);
        return refuse("No hay ningún contorno cerrado en la capa «" + *capa +
                      "». Contornos del archivo:" + listing());
    }
    if (elemento) {
        for (const BoundaryCandidate* candidate : left) {
            if (candidate->elemento == *elemento)
                return *candidate;
        }
        return refuse("No hay ningún elemento " + std::to_string(*elemento) +
                      (capa ? " en la capa «" + *capa + "»" : std::string()) +
                      ". Contornos:" + listing());
    }
    if (left.size() > 1)
        return refuse("Hay " + std::to_string(left.size()) + " contornos cerrados" +
                      std::string(howToChoose) + ":" + listing());
    return *left.front();
}

void tellBoundaryNotices(const BoundaryFile& file, const BoundaryCandidate& ring, Dialogs& dialogs)
{
    for (const std::string* notice : {&file.proyeccion, &file.sinArea, &ring.aviso}) {
        if (!notice->empty())
            dialogs.message(*notice);
    }
}

}  // namespace linderia::geo
