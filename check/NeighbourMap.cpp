#include "check/NeighbourMap.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "check/RingValues.h"
#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "gml/TreeReading.h"
#include "parcel/Errors.h"

namespace linderia::check {

namespace {

// A parcel of the map whose every ring could be read, with the box of its exterior rings; nullopt
// for one with a ring whose coordinates cannot be read or that has fewer than four positions.
std::optional<MapParcel> mapParcelOf(const ParcelFeature& feature)
{
    MapParcel parcel;
    for (const ParcelSurface& surface : feature.surfaces) {
        std::vector<std::vector<Position>> rings;
        for (const ParcelRing& ring : surface.rings) {
            RingValues values = readRingValues(ring.positions);
            if (!values.problem.empty() || values.points.size() < 4)
                return std::nullopt;
            rings.push_back(std::move(values.points));
        }
        if (!rings.empty())
            parcel.surfaces.push_back(std::move(rings));
    }
    if (parcel.surfaces.empty())
        return std::nullopt;
    const std::optional<std::string>& localId = feature.localId;
    parcel.reference =
        std::string(trimXmlSpace(localId && !trimXmlSpace(*localId).empty()
                                     ? *localId
                                     : feature.nationalCadastralReference.value_or("")));
    bool first = true;
    for (const auto& surface : parcel.surfaces) {
        for (const Position& p : surface.front()) {
            parcel.minX = first ? p.x : std::min(parcel.minX, p.x);
            parcel.minY = first ? p.y : std::min(parcel.minY, p.y);
            parcel.maxX = first ? p.x : std::max(parcel.maxX, p.x);
            parcel.maxY = first ? p.y : std::max(parcel.maxY, p.y);
            first = false;
        }
    }
    return parcel;
}

}  // namespace

NeighbourMap parseNeighbourMap(std::string text, const std::string& name)
{
    const xml::ReadOnlyTree tree = xml::parseReadOnly(std::move(text), "El mapa «" + name + "»");
    const ParcelFile file = readParcelTree(*tree, {}, name);
    NeighbourMap map;
    map.name = name;
    map.parcels.reserve(file.parcels.size());
    for (const ParcelFeature& feature : file.parcels) {
        if (std::optional<MapParcel> parcel = mapParcelOf(feature))
            map.parcels.push_back(std::move(*parcel));
        else
            ++map.unreadable;
    }
    if (map.parcels.empty() && map.unreadable == 0)
        throw PlatformError("El mapa «" + name +
                            "» no contiene ninguna parcela catastral (cp:CadastralParcel).");
    return map;
}

NeighbourMap readNeighbourMap(const std::string& path, const std::string& name)
{
    return parseNeighbourMap(xml::readFileForLoading(path), name);
}

}  // namespace linderia::check
