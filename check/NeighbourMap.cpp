#include "check/NeighbourMap.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "check/detail/MapText.h"
#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "gml/RingValues.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"

namespace linderia::check {

namespace {

// The rings of one parcel's surfaces, or nullopt when one of them cannot be read: a ring
// whose coordinates are not numbers or are fewer than four positions, a surface without its
// exterior ring.
std::optional<std::vector<std::vector<std::vector<geom::Position>>>>
surfacesOf(const ParcelFeature& parcel)
{
    std::vector<std::vector<std::vector<geom::Position>>> surfaces;
    surfaces.reserve(parcel.surfaces.size());
    for (const ParcelSurface& surface : parcel.surfaces) {
        if (surface.rings.empty())
            continue;
        if (!surface.rings.front().exterior)
            return std::nullopt;
        std::vector<std::vector<geom::Position>>& rings = surfaces.emplace_back();
        rings.reserve(surface.rings.size());
        for (const ParcelRing& ring : surface.rings) {
            RingReading values = readRingValues(ring.text());
            if (!values || values->points.size() < 4)
                return std::nullopt;
            rings.push_back(std::move(values->points));
        }
    }
    return surfaces;
}

// What the map keeps of a parcel: its reference, rings and box; nullopt when a ring cannot be
// read or it has none.
std::optional<MapParcel> mapParcelOf(const ParcelFeature& feature)
{
    std::optional<std::vector<std::vector<std::vector<geom::Position>>>> surfaces =
        surfacesOf(feature);
    if (!surfaces || surfaces->empty())
        return std::nullopt;
    MapParcel parcel;
    parcel.surfaces = std::move(*surfaces);
    const std::string_view localId =
        feature.localId ? trimXmlSpace(*feature.localId) : std::string_view();
    parcel.reference = std::string(!localId.empty() ? localId
                                   : feature.nationalCadastralReference
                                       ? trimXmlSpace(*feature.nationalCadastralReference)
                                       : std::string_view());
    bool first = true;
    for (const auto& surface : parcel.surfaces) {
        for (const geom::Position& p : surface.front()) {
            parcel.minX = first ? p.x : std::min(parcel.minX, p.x);
            parcel.minY = first ? p.y : std::min(parcel.minY, p.y);
            parcel.maxX = first ? p.x : std::max(parcel.maxX, p.x);
            parcel.maxY = first ? p.y : std::max(parcel.maxY, p.y);
            first = false;
        }
    }
    return parcel;
}

// The map of a parsed download, from the parcels the parcel reader finds in it.
NeighbourMap mapOf(const xml::Document& document, const std::string& name)
{
    NeighbourMap map;
    map.name = name;
    visitParcelTree(document.rootElement(), name, ParcelContent::Outline,
                    [&](const ParcelFeature& feature, pugi::xml_node) {
                        std::optional<MapParcel> parcel = mapParcelOf(feature);
                        if (parcel)
                            map.parcels.push_back(std::move(*parcel));
                        else
                            ++map.unreadable;
                    });
    if (map.parcels.empty() && map.unreadable == 0)
        throw PlatformError("El " + namedFile(name) +
                            " no contiene ninguna parcela catastral (cp:CadastralParcel).");
    return map;
}

}  // namespace

NeighbourMap parseNeighbourMap(std::string text, const std::string& name)
{
    xml::Document document;
    document.takeString(std::move(text), "El mapa «" + name + "»");
    return mapOf(document, name);
}

NeighbourMap readNeighbourMap(const std::string& path, const std::string& name)
{
    xml::Document document;
    document.loadFile(path, {xml::Document::Namespaces::Unchecked, "El mapa «" + name + "»", {}});
    return mapOf(document, name);
}

}  // namespace linderia::check
