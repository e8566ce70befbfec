#include "gml/ParcelFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include <pugixml.hpp>

#include "gml/GmlNamespaces.h"
#include "gml/TreeReading.h"

namespace linderia {

namespace {

// The namespace URI and local name of an element, its prefix looked up in the declarations in
// scope there.
struct Name {
    std::string_view uri;
    std::string_view local;

    bool is(std::string_view u, std::string_view l) const { return uri == u && local == l; }
};

std::string_view boundUri(pugi::xml_node element, std::string_view prefix)
{
    if (prefix == "xml")
        return gmlns::kXml;
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (prefix.empty() ? name == "xmlns"
                               : name.size() == prefix.size() + 6 && name.starts_with("xmlns:") &&
                                     name.substr(6) == prefix)
                return attribute.value();
        }
    }
    return {};
}

Name nameOf(pugi::xml_node element)
{
    const std::string_view qualified = element.name();
    const std::size_t colon = qualified.find(':');
    if (colon == std::string_view::npos)
        return {boundUri(element, {}), qualified};
    return {boundUri(element, qualified.substr(0, colon)), qualified.substr(colon + 1)};
}

bool isCp(std::string_view uri)
{
    return uri == gmlns::kCp4 || uri == gmlns::kCp3 || uri == gmlns::kCp3Urn;
}

bool isBase(std::string_view uri)
{
    return uri == gmlns::kBase || uri == gmlns::kBase32 || uri == gmlns::kBase32Urn;
}

// The element children of `parent` in `uri` (any Cadastral Parcels or base namespace when told)
// named `local`.
template <class Each>
void forChildren(pugi::xml_node parent, Each&& each)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            each(child, nameOf(child));
    }
}

pugi::xml_node gmlChild(pugi::xml_node parent, std::string_view local)
{
    pugi::xml_node found;
    forChildren(parent, [&](pugi::xml_node child, const Name& name) {
        if (!found && name.is(gmlns::kGml, local))
            found = child;
    });
    return found;
}

// An element's text, nullopt when it has none.
std::optional<std::string> textOf(pugi::xml_node element)
{
    if (!element)
        return std::nullopt;
    const std::string_view value = element.child_value();
    if (value.empty())
        return std::nullopt;
    return std::string(value);
}

std::string srsOf(pugi::xml_node element)
{
    return element.attribute("srsName").value();
}

// The lines of a text, from the offsets of its line feeds.
class Lines {
public:
    explicit Lines(std::string_view text)
    {
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1))
            feeds_.push_back(at);
        known_ = !text.empty();
    }

    int at(pugi::xml_node node) const
    {
        const std::ptrdiff_t offset = node.offset_debug();
        if (!known_ || offset < 0)
            return 0;
        const auto before =
            std::lower_bound(feeds_.begin(), feeds_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(before - feeds_.begin()) + 1;
    }

private:
    std::vector<std::size_t> feeds_;
    bool known_ = false;
};

// How a feature that is not a parcel is named in the Aviso: with the prefix of its namespace
// when it is one of Cadastral Parcels, else as the file writes it.
std::string featureName(pugi::xml_node feature, const Name& name)
{
    if (isCp(name.uri))
        return "cp:" + std::string(name.local);
    return feature.name();
}

class Reader {
public:
    Reader(ParcelFile& file, const Lines& lines) : file_(file), lines_(lines) {}

    void read(pugi::xml_node root)
    {
        if (root.type() == pugi::node_document)
            root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!root)
            return;
        const Name name = nameOf(root);
        if (isCp(name.uri) && name.local == "CadastralParcel") {
            readParcel(root, name, ParcelFeature::npos);
        } else {
            envelopeSrs_ = envelopeSrsOf(root);
            walkCollection(root);
        }
        warn();
    }

private:
    static std::string envelopeSrsOf(pugi::xml_node collection)
    {
        const pugi::xml_node envelope = gmlChild(gmlChild(collection, "boundedBy"), "Envelope");
        return envelope ? srsOf(envelope) : std::string();
    }

    // Finds the members at any depth below the collection, as featureMembers does; a member
    // inside another belongs to it.
    void walkCollection(pugi::xml_node parent)
    {
        forChildren(parent, [&](pugi::xml_node child, const Name& name) {
            if (name.is(gmlns::kGml, "featureMember") || name.is(gmlns::kWfs, "member")) {
                const std::size_t member = file_.members++;
                forChildren(child, [&](pugi::xml_node feature, const Name& featureName) {
                    readFeature(feature, featureName, member);
                });
            } else if (name.is(gmlns::kGml, "featureMembers")) {
                forChildren(child, [&](pugi::xml_node feature, const Name& featureName) {
                    readFeature(feature, featureName, file_.members++);
                });
            } else if (child.first_child()) {
                walkCollection(child);
            }
        });
    }

    void readFeature(pugi::xml_node feature, const Name& name, std::size_t member)
    {
        if (isCp(name.uri) && name.local == "CadastralParcel")
            readParcel(feature, name, member);
        else
            ++skipped_[featureName(feature, name)];
    }

    void readParcel(pugi::xml_node element, const Name& name, std::size_t member)
    {
        ParcelFeature parcel;
        parcel.version = name.uri == gmlns::kCp4 ? CpVersion::V4 : CpVersion::V3;
        parcel.line = lines_.at(element);
        parcel.member = member;
        if (const pugi::xml_attribute id = element.attribute("gml:id"))
            parcel.gmlId = id.value();
        else
            parcel.gmlId = gmlIdOf(element);
        std::string geometrySrs;
        forChildren(element, [&](pugi::xml_node child, const Name& childName) {
            if (!isCp(childName.uri))
                return;
            if (childName.local == "areaValue")
                parcel.areaValue = textOf(child);
            else if (childName.local == "label")
                parcel.label = textOf(child);
            else if (childName.local == "nationalCadastralReference")
                parcel.nationalCadastralReference = textOf(child);
            else if (childName.local == "inspireId")
                readIdentifier(child, parcel);
            else if (childName.local == "referencePoint")
                parcel.referencePoint = textOf(gmlChild(gmlChild(child, "Point"), "pos"));
            else if (childName.local == "geometry")
                geometrySrs = readGeometry(child, parcel.surfaces);
        });
        parcel.srsName = !parcel.surfaces.empty() ? parcel.surfaces.front().srsName
                         : !geometrySrs.empty()   ? geometrySrs
                                                  : envelopeSrs_;
        if (!parcel.srsName.empty())
            parcel.zone = zoneFromSrsName(parcel.srsName).zone;
        file_.parcels.push_back(std::move(parcel));
    }

    static std::string gmlIdOf(pugi::xml_node element)
    {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view qualified = attribute.name();
            const std::size_t colon = qualified.find(':');
            if (colon != std::string_view::npos && qualified.substr(colon + 1) == "id" &&
                boundUri(element, qualified.substr(0, colon)) == gmlns::kGml)
                return attribute.value();
        }
        return {};
    }

    static void readIdentifier(pugi::xml_node inspireId, ParcelFeature& parcel)
    {
        forChildren(inspireId, [&](pugi::xml_node identifier, const Name& name) {
            if (!isBase(name.uri) || name.local != "Identifier")
                return;
            forChildren(identifier, [&](pugi::xml_node part, const Name& partName) {
                if (!isBase(partName.uri))
                    return;
                if (partName.local == "localId" && !parcel.localId)
                    parcel.localId = textOf(part);
                else if (partName.local == "namespace" && !parcel.idNamespace)
                    parcel.idNamespace = textOf(part);
            });
        });
    }

    // The surfaces of cp:geometry, each with the reference system in force over it; returns the
    // srsName the geometry's own element states.
    std::string readGeometry(pugi::xml_node geometry, std::vector<ParcelSurface>& surfaces)
    {
        std::string top;
        forChildren(geometry, [&](pugi::xml_node element, const Name& name) {
            if (name.uri != gmlns::kGml)
                return;
            if (top.empty())
                top = srsOf(element);
            readGeometryElement(element, name, envelopeSrs_, surfaces);
        });
        return top;
    }

    // A gml:MultiSurface, gml:Surface or gml:Polygon (or what their members hold), `inherited`
    // the srsName stated above it.
    void readGeometryElement(pugi::xml_node element, const Name& name, const std::string& inherited,
                             std::vector<ParcelSurface>& surfaces)
    {
        const std::string own = srsOf(element);
        const std::string& srs = own.empty() ? inherited : own;
        if (name.local == "Polygon" || name.local == "PolygonPatch") {
            surfaces.push_back(readPolygon(element, srs));
            return;
        }
        if (name.local != "MultiSurface" && name.local != "Surface" &&
            name.local != "surfaceMember" && name.local != "surfaceMembers" &&
            name.local != "patches")
            return;
        forChildren(element, [&](pugi::xml_node child, const Name& childName) {
            if (childName.uri == gmlns::kGml)
                readGeometryElement(child, childName, srs, surfaces);
        });
    }

    ParcelSurface readPolygon(pugi::xml_node polygon, const std::string& srs)
    {
        ParcelSurface surface;
        surface.srsName = srs;
        std::vector<ParcelRing> interiors;
        forChildren(polygon, [&](pugi::xml_node boundary, const Name& name) {
            if (name.uri != gmlns::kGml || (name.local != "exterior" && name.local != "interior"))
                return;
            const pugi::xml_node ring = gmlChild(boundary, "LinearRing");
            if (!ring)
                return;
            ParcelRing read{positionsOf(ring), name.local == "exterior", lines_.at(ring)};
            if (read.exterior && surface.rings.empty())
                surface.rings.push_back(std::move(read));
            else
                interiors.push_back(std::move(read));
        });
        for (ParcelRing& ring : interiors) {
            ring.exterior = false;
            surface.rings.push_back(std::move(ring));
        }
        return surface;
    }

    static std::string positionsOf(pugi::xml_node linearRing)
    {
        if (const pugi::xml_node posList = gmlChild(linearRing, "posList"))
            return posList.child_value();
        std::string positions;
        forChildren(linearRing, [&](pugi::xml_node pos, const Name& name) {
            if (!name.is(gmlns::kGml, "pos"))
                return;
            if (!positions.empty())
                positions += ' ';
            positions += pos.child_value();
        });
        return positions;
    }

    void warn()
    {
        if (!skipped_.empty()) {
            std::string listed;
            std::size_t n = 0;
            for (const auto& [type, count] : skipped_) {
                ++n;
                if (!listed.empty())
                    listed += n == skipped_.size() ? " y " : ", ";
                listed += std::to_string(count) + " " + type;
            }
            file_.warnings.push_back(
                "Aviso. El archivo «" + file_.name + "» contiene " + listed + ", que no " +
                (skipped_.size() == 1 && skipped_.begin()->second == 1
                     ? std::string("es una parcela catastral")
                     : std::string("son parcelas catastrales")) +
                " (cp:CadastralParcel): no se lee" +
                (skipped_.size() == 1 && skipped_.begin()->second == 1 ? "" : "n") + ".");
        }
        for (const ParcelFeature& parcel : file_.parcels) {
            const std::string where = "la parcela " + describe(parcel);
            if (parcel.srsName.empty()) {
                file_.warnings.push_back("Aviso. La geometría de " + where + " del archivo «" +
                                         file_.name +
                                         "» no indica su sistema de referencia (srsName).");
            } else if (!parcel.zone) {
                file_.warnings.push_back("Aviso. " + zoneFromSrsName(parcel.srsName).problem +
                                         " (" + where + " del archivo «" + file_.name + "»)");
            }
        }
    }

    static std::string describe(const ParcelFeature& parcel)
    {
        std::string text = "«" + parcel.localId.value_or(parcel.gmlId.value_or("")) + "»";
        if (parcel.line > 0)
            text += " (línea " + std::to_string(parcel.line) + ")";
        return text;
    }

    ParcelFile& file_;
    const Lines& lines_;
    std::string envelopeSrs_;
    std::map<std::string, std::size_t> skipped_;
};

ParcelFile readTree(const pugi::xml_node& root, const Lines& lines, const std::string& name)
{
    ParcelFile file;
    file.name = name;
    Reader(file, lines).read(root);
    return file;
}

std::optional<int> codeOf(std::string_view text)
{
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return code;
}

}  // namespace

std::optional<int> epsgCodeOfSrsName(std::string_view srsName)
{
    for (std::string_view web :
         {"http://www.opengis.net/def/crs/EPSG/0/", "https://www.opengis.net/def/crs/EPSG/0/"}) {
        if (srsName.starts_with(web))
            return codeOf(srsName.substr(web.size()));
    }
    constexpr std::string_view urn = "urn:ogc:def:crs:EPSG:";
    if (srsName.starts_with(urn)) {
        // The URN may carry a version between its last two colons: "EPSG:6.6:25830".
        const std::string_view rest = srsName.substr(urn.size());
        const std::size_t colon = rest.find(':');
        return colon == std::string_view::npos ? std::nullopt : codeOf(rest.substr(colon + 1));
    }
    constexpr std::string_view shortForm = "EPSG:";
    if (srsName.starts_with(shortForm))
        return codeOf(srsName.substr(shortForm.size()));
    return std::nullopt;
}

ZoneReading zoneFromSrsName(std::string_view srsName)
{
    static constexpr std::array<std::pair<int, const char*>, 4> kZones{
        {{25829, "29"}, {25830, "30"}, {25831, "31"}, {32628, "28"}}};
    const std::optional<int> code = epsgCodeOfSrsName(srsName);
    if (code) {
        for (const auto& [epsg, zone] : kZones) {
            if (epsg == *code)
                return {zone, {}};
        }
    }
    const std::string named =
        code ? "EPSG:" + std::to_string(*code) : "«" + std::string(srsName) + "»";
    return {std::nullopt, "El sistema de referencia " + named +
                              " no es una proyección UTM que acepte el Catastro (ETRS89 / UTM "
                              "29N a 31N, EPSG 25829 a 25831, o WGS 84 / UTM 28N, EPSG 32628): "
                              "el huso no se toma de él"};
}

ParcelFile readParcelTree(const pugi::xml_node& root, std::string_view text,
                          const std::string& name)
{
    return readTree(root, Lines(text), name);
}

ParcelFile readParcelText(std::string text, const std::string& name)
{
    const Lines lines(text);
    const xml::ReadOnlyTree tree = xml::parseReadOnly(std::move(text), "El archivo «" + name + "»");
    return readTree(*tree, lines, name);
}

ParcelFile readParcelFile(const std::string& path, const std::string& name)
{
    return readParcelText(xml::readFileForLoading(path), name);
}

ParcelFile readParcelDocument(const xml::Document& document, const std::string& name)
{
    const Lines none{std::string_view()};
    for (const pugi::xml_node node : xml::topLevelNodes(document)) {
        if (node.type() == pugi::node_element)
            return readTree(node, none, name);
    }
    ParcelFile file;
    file.name = name;
    return file;
}

}  // namespace linderia
