#include "check/NeighbourMap.h"

#include <algorithm>
#include <string_view>

#include "check/GmlNames.h"
#include "check/RingValues.h"
#include "gml/GmlNamespaces.h"
#include "gml/PositionList.h"
#include "gml/TreeReading.h"
#include "parcel/Errors.h"

namespace linderia::check {

namespace {

// Cadastral Parcels 4.0, or 3.0 in either of its published forms, with their base types.
bool isCadastralParcels(std::string_view uri)
{
    return uri == gmlns::kCp4 || uri == gmlns::kCp3 || uri == gmlns::kCp3Urn;
}

bool isBase(std::string_view uri)
{
    return uri == gmlns::kBase || uri == gmlns::kBase32 || uri == gmlns::kBase32Urn;
}

// Walks the tree once, keeping the namespace declarations in force on a stack: a map holds
// millions of elements, and looking each prefix up from the element to the root would cost a
// walk per element.
class MapReader {
public:
    explicit MapReader(NeighbourMap& map) : map_(map) {}

    void walk(pugi::xml_node element)
    {
        const std::size_t mark = scope_.size();
        declare(element);
        const Name name = nameOf(element);
        bool parcelHere = false;
        bool ringHere = false;
        if (isCadastralParcels(name.uri) && name.local == "CadastralParcel" && !inParcel_) {
            parcelHere = inParcel_ = true;
            parcel_ = MapParcel{};
            broken_ = false;
            localId_ = {};
            nationalReference_ = {};
        } else if (inParcel_) {
            ringHere = noteParcelElement(name, element);
        }
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                walk(child);
        }
        if (ringHere)
            endRing(name.local == "exterior");
        if (parcelHere)
            endParcel();
        scope_.resize(mark);
    }

private:
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };

    struct Name {
        std::string_view uri;
        std::string_view local;
        bool is(std::string_view u, std::string_view l) const { return uri == u && local == l; }
    };

    void declare(pugi::xml_node element)
    {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                scope_.push_back({{}, attribute.value()});
            else if (name.substr(0, 6) == "xmlns:")
                scope_.push_back({name.substr(6), attribute.value()});
        }
    }

    Name nameOf(pugi::xml_node element) const
    {
        const std::string_view qualified = element.name();
        const std::size_t colon = qualified.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
        const std::string_view local =
            colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
        for (auto binding = scope_.rbegin(); binding != scope_.rend(); ++binding) {
            if (binding->prefix == prefix)
                return {binding->uri, local};
        }
        return {{}, local};
    }

    // True when the element opens a ring, whose coordinates its descendants give.
    bool noteParcelElement(const Name& name, pugi::xml_node element)
    {
        if (name.uri == kGmlUri) {
            if (name.local == "PolygonPatch" || name.local == "Polygon") {
                parcel_.surfaces.emplace_back();
            } else if (name.local == "exterior" || name.local == "interior") {
                ring_.clear();
                inRing_ = true;
                return true;
            } else if (inRing_ && (name.local == "posList" || name.local == "pos")) {
                ring_.append(element.child_value()).push_back(' ');
            }
        } else if (isBase(name.uri) && name.local == "localId") {
            localId_ = trimXmlSpace(element.child_value());
        } else if (isCadastralParcels(name.uri) && name.local == "nationalCadastralReference") {
            nationalReference_ = trimXmlSpace(element.child_value());
        }
        return false;
    }

    void endRing(bool exterior)
    {
        inRing_ = false;
        RingValues values = readRingValues(ring_);
        if (!values.problem.empty() || values.points.size() < 4) {
            broken_ = true;
            return;
        }
        if (parcel_.surfaces.empty() || (exterior && !parcel_.surfaces.back().empty()))
            parcel_.surfaces.emplace_back();
        parcel_.surfaces.back().push_back(std::move(values.points));
    }

    void endParcel()
    {
        inParcel_ = false;
        std::erase_if(parcel_.surfaces, [](const auto& surface) { return surface.empty(); });
        if (broken_ || parcel_.surfaces.empty()) {
            ++map_.unreadable;
            return;
        }
        parcel_.reference = std::string(localId_.empty() ? nationalReference_ : localId_);
        bool first = true;
        for (const auto& surface : parcel_.surfaces) {
            for (const Position& p : surface.front()) {
                parcel_.minX = first ? p.x : std::min(parcel_.minX, p.x);
                parcel_.minY = first ? p.y : std::min(parcel_.minY, p.y);
                parcel_.maxX = first ? p.x : std::max(parcel_.maxX, p.x);
                parcel_.maxY = first ? p.y : std::max(parcel_.maxY, p.y);
                first = false;
            }
        }
        map_.parcels.push_back(std::move(parcel_));
    }

    NeighbourMap& map_;
    std::vector<Binding> scope_;
    bool inParcel_ = false;
    bool inRing_ = false;
    bool broken_ = false;
    MapParcel parcel_;
    std::string ring_;
    std::string_view localId_;
    std::string_view nationalReference_;
};

// The map of a parsed download.
NeighbourMap mapOf(const xml::ReadOnlyTree& tree, const std::string& name)
{
    NeighbourMap map;
    map.name = name;
    MapReader reader(map);
    // The loader bounds the nesting, so the walk's recursion stays shallow.
    reader.walk(tree->document_element());
    if (map.parcels.empty() && map.unreadable == 0)
        throw PlatformError("El mapa «" + name +
                            "» no contiene ninguna parcela catastral (cp:CadastralParcel).");
    return map;
}

}  // namespace

NeighbourMap parseNeighbourMap(std::string text, const std::string& name)
{
    return mapOf(xml::parseReadOnly(std::move(text), "El mapa «" + name + "»"), name);
}

NeighbourMap readNeighbourMap(const std::string& path, const std::string& name)
{
    return mapOf(xml::readReadOnly(path, "El mapa «" + name + "»"), name);
}

}  // namespace linderia::check
