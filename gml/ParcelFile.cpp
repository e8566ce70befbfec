#include "gml/ParcelFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <utility>

#include <pugixml.hpp>

#include "gml/GmlNamespaces.h"
#include "gml/XmlNodes.h"
#include "gml/detail/ParcelTrees.h"
#include "parcel/Errors.h"

namespace linderia {

namespace {

// The namespace URI and local name of an element, its prefix looked up in the declarations in
// scope there.
struct Name {
    std::string_view uri;
    std::string_view local;

    bool is(std::string_view u, std::string_view l) const { return uri == u && local == l; }
};

// The namespace declarations in scope at an element. The readers ask in document order, mostly
// for siblings of the element asked last: the declarations of its ancestors are kept from one
// question to the next, and only the ancestors not asked through before have their attributes
// read.
class Namespaces {
public:
    // The URI bound to `prefix` (empty for the default namespace) at `element`; empty when none.
    std::string_view uriOf(pugi::xml_node element, std::string_view prefix)
    {
        if (prefix == "xml")
            return gmlns::kXml;
        if (const std::optional<std::string_view> own = declared(element, prefix))
            return *own;
        enterParentOf(element);
        for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
            if (binding->prefix == prefix)
                return binding->uri;
        }
        return {};
    }

private:
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };

    static std::optional<std::string_view> declared(pugi::xml_node element, std::string_view prefix)
    {
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const std::string_view name = attribute.name();
            if (prefix.empty() ? name == "xmlns"
                               : name.size() == prefix.size() + 6 && name.starts_with("xmlns:") &&
                                     name.substr(6) == prefix)
                return std::string_view(attribute.value());
        }
        return std::nullopt;
    }

    // Makes the kept chain of ancestors, and their declarations, that of `element`'s parent.
    void enterParentOf(pugi::xml_node element)
    {
        const pugi::xml_node parent = element.parent();
        if (!chain_.empty() && chain_.back() == parent)
            return;
        // The walks go down one level, or back up to an ancestor asked through before: neither
        // needs the way to the root.
        if (!chain_.empty() && parent.parent() == chain_.back()) {
            enter(parent);
            return;
        }
        for (std::size_t d = chain_.size(); d-- > 1;) {
            if (chain_[d - 1] == parent) {
                chain_.resize(d);
                ends_.resize(d);
                bindings_.resize(ends_.back());
                return;
            }
        }
        path_.clear();
        for (pugi::xml_node node = parent; node.type() == pugi::node_element; node = node.parent())
            path_.push_back(node);
        const std::size_t depth = path_.size();
        std::size_t common = 0;
        while (common < chain_.size() && common < depth &&
               chain_[common] == path_[depth - 1 - common])
            ++common;
        chain_.resize(common);
        ends_.resize(common);
        bindings_.resize(common == 0 ? 0 : ends_.back());
        for (std::size_t d = common; d < depth; ++d)
            enter(path_[depth - 1 - d]);
    }

    // Adds `node`, a child of the chain's last element, to the chain with its declarations.
    void enter(pugi::xml_node node)
    {
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                bindings_.push_back({{}, attribute.value()});
            else if (name.starts_with("xmlns:"))
                bindings_.push_back({name.substr(6), attribute.value()});
        }
        chain_.push_back(node);
        ends_.push_back(bindings_.size());
    }

    std::vector<pugi::xml_node> chain_;  // from the root down to the parent asked through last
    std::vector<std::size_t> ends_;      // where each one's declarations end in `bindings_`
    std::vector<Binding> bindings_;
    std::vector<pugi::xml_node> path_;
};

Name nameOf(Namespaces& names, pugi::xml_node element)
{
    const std::string_view qualified = element.name();
    const std::size_t colon = qualified.find(':');
    if (colon == std::string_view::npos)
        return {names.uriOf(element, {}), qualified};
    return {names.uriOf(element, qualified.substr(0, colon)), qualified.substr(colon + 1)};
}

// The local name of an element, without looking up its namespace.
std::string_view localOf(pugi::xml_node element)
{
    const std::string_view qualified = element.name();
    return qualified.substr(qualified.find(':') + 1);
}

bool isCp(std::string_view uri)
{
    return uri == gmlns::kCp4 || uri == gmlns::kCp3 || uri == gmlns::kCp3Urn;
}

bool isBase(std::string_view uri)
{
    return uri == gmlns::kBase || uri == gmlns::kBase32 || uri == gmlns::kBase32Urn;
}

// Calls `each` with every element child of `parent` and its name.
template <class Each>
void forChildren(Namespaces& names, pugi::xml_node parent, Each&& each)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            each(child, nameOf(names, child));
    }
}

// The first element child of `parent` named `local` in GML.
pugi::xml_node gmlChild(Namespaces& names, pugi::xml_node parent, std::string_view local)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && nameOf(names, child).is(gmlns::kGml, local))
            return child;
    }
    return {};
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

// An element's srsName, as the tree holds it: empty when it states none.
std::string_view srsOf(pugi::xml_node element)
{
    return element.attribute("srsName").value();
}

// The srsName attribute of `element`, else of the first element inside it that has one, in
// document order; an empty attribute when none has.
pugi::xml_attribute firstSrsAttribute(pugi::xml_node element)
{
    if (const pugi::xml_attribute own = element.attribute("srsName"))
        return own;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (const pugi::xml_attribute inside = firstSrsAttribute(child))
            return inside;
    }
    return {};
}

// The lines of a text, from the offsets of its line feeds, four bytes each: the loader takes no
// text of 4 GB. Only the first `indexed` bytes are looked at; a node past them has no known
// line.
class Lines {
public:
    explicit Lines(std::string_view text, std::size_t indexed = std::string_view::npos)
        : indexed_(std::min(indexed, text.size()))
    {
        text = text.substr(0, indexed_);
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1))
            feeds_.push_back(static_cast<std::uint32_t>(at));
    }

    int at(pugi::xml_node node) const
    {
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < 0 || static_cast<std::size_t>(offset) >= indexed_)
            return 0;
        const auto before =
            std::lower_bound(feeds_.begin(), feeds_.end(), static_cast<std::size_t>(offset));
        return static_cast<int>(before - feeds_.begin()) + 1;
    }

private:
    std::size_t indexed_;
    std::vector<std::uint32_t> feeds_;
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
    // `listed`: how many parcels are listed; the others are only counted.
    // `elements`, when given, receives the element of each parcel listed; `each`, when given,
    // is handed each parcel with its element instead of having it listed.
    Reader(ParcelFile& file, const Lines& lines, ParcelContent content, std::size_t listed,
           std::vector<pugi::xml_node>* elements = nullptr, const ParcelVisitor* each = nullptr)
        : file_(file), lines_(lines), content_(content), listed_(listed), elements_(elements),
          each_(each)
    {
    }

    void read(pugi::xml_node root)
    {
        if (root.type() == pugi::node_document)
            root = root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!root)
            return;
        const Name name = nameOf(ns_, root);
        if (isCp(name.uri) && name.local == "CadastralParcel") {
            readParcel(root, name, ParcelFeature::npos);
        } else {
            envelopeSrs_ = envelopeSrsOf(root);
            // A collection holds about one parcel a child: a municipality's list of them is then
            // not moved as it grows.
            std::size_t children = 0;
            for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
                ++children;
            if (!each_)
                file_.parcels.reserve(std::min(children, listed_));
            walkCollection(root);
        }
        warn();
    }

private:
    std::string_view envelopeSrsOf(pugi::xml_node collection)
    {
        const pugi::xml_node envelope =
            gmlChild(ns_, gmlChild(ns_, collection, "boundedBy"), "Envelope");
        return envelope ? srsOf(envelope) : std::string_view();
    }

    // Finds the members at any depth below the collection, as featureMembers does; a member
    // inside another belongs to it.
    void walkCollection(pugi::xml_node parent)
    {
        forChildren(ns_, parent, [&](pugi::xml_node child, const Name& name) {
            if (name.is(gmlns::kGml, "featureMember") || name.is(gmlns::kWfs, "member")) {
                const std::size_t member = file_.members++;
                forChildren(ns_, child, [&](pugi::xml_node feature, const Name& featureName) {
                    readFeature(feature, featureName, member);
                });
            } else if (name.is(gmlns::kGml, "featureMembers")) {
                forChildren(ns_, child, [&](pugi::xml_node feature, const Name& featureName) {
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
        ++file_.parcelCount;
        if (file_.parcels.size() >= listed_) {
            // Counted, the surfaces only tell one from several.
            if (file_.surfaceCount > 1)
                return;
            for (pugi::xml_node child = element.first_child(); child;
                 child = child.next_sibling()) {
                if (child.type() == pugi::node_element && localOf(child) == "geometry" &&
                    isCp(nameOf(ns_, child).uri))
                    file_.surfaceCount += countSurfaces(child);
            }
            return;
        }
        ParcelFeature parcel;
        parcel.version = name.uri == gmlns::kCp4 ? CpVersion::V4 : CpVersion::V3;
        parcel.line = lines_.at(element);
        parcel.member = member;
        if (content_ == ParcelContent::Outline) {
            readOutline(element, parcel);
            return;
        }
        if (std::optional<std::string> id = gmlIdOf(element))
            parcel.gmlId = std::move(id);
        if (content_ == ParcelContent::Identity) {
            // Only the one child of that local name has its namespace looked up.
            for (pugi::xml_node child = element.first_child(); child;
                 child = child.next_sibling()) {
                if (child.type() == pugi::node_element && localOf(child) == "inspireId" &&
                    isCp(nameOf(ns_, child).uri))
                    readIdentifier(child, parcel);
            }
            list(std::move(parcel), element);
            return;
        }
        std::string_view geometrySrs;
        forChildren(ns_, element, [&](pugi::xml_node child, const Name& childName) {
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
                parcel.referencePoint = textOf(gmlChild(ns_, gmlChild(ns_, child, "Point"), "pos"));
            else if (childName.local == "geometry")
                geometrySrs = readGeometry(child, parcel.surfaces);
        });
        if (const pugi::xml_node envelope =
                gmlChild(ns_, gmlChild(ns_, element, "boundedBy"), "Envelope")) {
            parcel.lowerCorner = textOf(gmlChild(ns_, envelope, "lowerCorner"));
            parcel.upperCorner = textOf(gmlChild(ns_, envelope, "upperCorner"));
        }
        parcel.srsName = !parcel.surfaces.empty() ? parcel.surfaces.front().srsName
                         : !geometrySrs.empty()   ? std::string(geometrySrs)
                                                  : std::string(envelopeSrs_);
        if (!parcel.srsName.empty()) {
            if (const Result<std::string> zone = zoneFromSrsName(parcel.srsName))
                parcel.zone = *zone;
        }
        file_.surfaceCount += parcel.surfaces.size();
        list(std::move(parcel), element);
    }

    void list(ParcelFeature&& parcel, pugi::xml_node element)
    {
        if (each_) {
            (*each_)(parcel, element);
            return;
        }
        if (elements_)
            elements_->push_back(element);
        file_.parcels.push_back(std::move(parcel));
    }

    // What a map takes of a parcel: what names it and its rings, in views of the tree.
    void readOutline(pugi::xml_node element, ParcelFeature& parcel)
    {
        forChildren(ns_, element, [&](pugi::xml_node child, const Name& childName) {
            if (!isCp(childName.uri))
                return;
            if (childName.local == "inspireId")
                readIdentifier(child, parcel);
            else if (childName.local == "nationalCadastralReference")
                parcel.nationalCadastralReference = textOf(child);
            else if (childName.local == "geometry")
                readGeometry(child, parcel.surfaces);
        });
        file_.surfaceCount += parcel.surfaces.size();
        list(std::move(parcel), element);
    }

    // The gml:PolygonPatch and gml:Polygon elements below `element` (a parcel's cp:geometry),
    // each a surface; only the elements of those local names have their namespace looked up.
    std::size_t countSurfaces(pugi::xml_node element)
    {
        std::size_t count = 0;
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view local = localOf(child);
            if ((local == "PolygonPatch" || local == "Polygon") &&
                nameOf(ns_, child).uri == gmlns::kGml)
                ++count;
            else
                count += countSurfaces(child);
        }
        return count;
    }

    // The element's id attribute in GML, under whatever prefix the file binds to it.
    std::optional<std::string> gmlIdOf(pugi::xml_node element)
    {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view qualified = attribute.name();
            const std::size_t colon = qualified.find(':');
            if (colon != std::string_view::npos && qualified.substr(colon + 1) == "id" &&
                ns_.uriOf(element, qualified.substr(0, colon)) == gmlns::kGml)
                return std::string(attribute.value());
        }
        return std::nullopt;
    }

    void readIdentifier(pugi::xml_node inspireId, ParcelFeature& parcel)
    {
        forChildren(ns_, inspireId, [&](pugi::xml_node identifier, const Name& name) {
            if (!isBase(name.uri) || name.local != "Identifier")
                return;
            forChildren(ns_, identifier, [&](pugi::xml_node part, const Name& partName) {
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
    std::string_view readGeometry(pugi::xml_node geometry, std::vector<ParcelSurface>& surfaces)
    {
        std::string_view top;
        forChildren(ns_, geometry, [&](pugi::xml_node element, const Name& name) {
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
    void readGeometryElement(pugi::xml_node element, const Name& name, std::string_view inherited,
                             std::vector<ParcelSurface>& surfaces)
    {
        const std::string_view own = srsOf(element);
        const std::string_view srs = own.empty() ? inherited : own;
        if (name.local == "Polygon" || name.local == "PolygonPatch") {
            surfaces.push_back(readPolygon(element, srs));
            return;
        }
        if (name.local != "MultiSurface" && name.local != "Surface" &&
            name.local != "surfaceMember" && name.local != "surfaceMembers" &&
            name.local != "patches")
            return;
        forChildren(ns_, element, [&](pugi::xml_node child, const Name& childName) {
            if (childName.uri == gmlns::kGml)
                readGeometryElement(child, childName, srs, surfaces);
        });
    }

    ParcelSurface readPolygon(pugi::xml_node polygon, std::string_view srs)
    {
        ParcelSurface surface;
        // An outline's reference system is not looked at.
        if (content_ != ParcelContent::Outline)
            surface.srsName = srs;
        std::vector<ParcelRing> interiors;
        forChildren(ns_, polygon, [&](pugi::xml_node boundary, const Name& name) {
            if (name.uri != gmlns::kGml || (name.local != "exterior" && name.local != "interior"))
                return;
            const pugi::xml_node ring = gmlChild(ns_, boundary, "LinearRing");
            if (!ring)
                return;
            ParcelRing read;
            read.exterior = name.local == "exterior";
            if (content_ == ParcelContent::Outline) {
                if (const pugi::xml_node posList = gmlChild(ns_, ring, "posList"))
                    read.view = posList.child_value();
                else
                    read.positions = positionsOf(ring);
            } else {
                read.positions = positionsOf(ring);
                read.line = lines_.at(ring);
            }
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

    std::string positionsOf(pugi::xml_node linearRing)
    {
        if (const pugi::xml_node posList = gmlChild(ns_, linearRing, "posList"))
            return posList.child_value();
        std::string positions;
        forChildren(ns_, linearRing, [&](pugi::xml_node pos, const Name& name) {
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
                "Aviso. El " + namedFile(file_.name) + " contiene " + listed + ", que no " +
                (skipped_.size() == 1 && skipped_.begin()->second == 1
                     ? std::string("es una parcela catastral")
                     : std::string("son parcelas catastrales")) +
                " (cp:CadastralParcel): no se lee" +
                (skipped_.size() == 1 && skipped_.begin()->second == 1 ? "" : "n") + ".");
        }
        // Read for its identity or outline alone, a parcel's reference system is not looked at.
        if (content_ != ParcelContent::Whole)
            return;
        for (const ParcelFeature& parcel : file_.parcels) {
            const std::string where = "la parcela " + describe(parcel);
            if (parcel.srsName.empty()) {
                file_.warnings.push_back("Aviso. La geometría de " + where + " del archivo «" +
                                         file_.name +
                                         "» no indica su sistema de referencia (srsName).");
            } else if (!parcel.zone) {
                file_.warnings.push_back(
                    "Aviso. " + zoneFromSrsName(parcel.srsName).problem().text + ". Lo usa " +
                    where + " del " + namedFile(file_.name) + ".");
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
    ParcelContent content_;
    std::size_t listed_;
    std::vector<pugi::xml_node>* elements_;
    const ParcelVisitor* each_;
    Namespaces ns_;
    std::string_view envelopeSrs_;
    std::map<std::string, std::size_t> skipped_;
};

ParcelFile readTree(const pugi::xml_node& root, const Lines& lines, const std::string& name,
                    ParcelContent content = ParcelContent::Whole,
                    std::size_t listed = ParcelFeature::npos)
{
    ParcelFile file;
    file.name = name;
    Reader(file, lines, content, listed).read(root);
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

Result<std::string> zoneFromSrsName(std::string_view srsName)
{
    static constexpr std::array<std::pair<int, const char*>, 4> kZones{
        {{25829, "29"}, {25830, "30"}, {25831, "31"}, {32628, "28"}}};
    const std::optional<int> code = epsgCodeOfSrsName(srsName);
    if (code) {
        for (const auto& [epsg, zone] : kZones) {
            if (epsg == *code)
                return std::string(zone);
        }
    }
    const std::string named =
        code ? "EPSG:" + std::to_string(*code) : "«" + std::string(srsName) + "»";
    return Problem{"El sistema de referencia " + named +
                   " no es una proyección UTM que acepte el Catastro (ETRS89 / UTM 29N a 31N, "
                   "EPSG 25829 a 25831, o WGS 84 / UTM 28N, EPSG 32628): el huso no se toma de él"};
}

ParcelTree readParcelElements(const pugi::xml_node& root, std::string_view text,
                              const std::string& name, ParcelContent content)
{
    ParcelTree tree;
    tree.file.name = name;
    // An outline never gives lines: its text need not be indexed.
    const Lines lines(content == ParcelContent::Outline ? std::string_view() : text);
    Reader(tree.file, lines, content, ParcelFeature::npos, &tree.elements).read(root);
    return tree;
}

ParcelFile visitParcelTree(const pugi::xml_node& root, const std::string& name,
                           ParcelContent content, const ParcelVisitor& each)
{
    ParcelFile file;
    file.name = name;
    const Lines none{std::string_view()};
    Reader(file, none, content, ParcelFeature::npos, nullptr, &each).read(root);
    return file;
}

ParcelFile readParcelTree(const pugi::xml_node& root, std::string_view text,
                          const std::string& name)
{
    return std::move(readParcelElements(root, text, name).file);
}

ParcelFile readParcelText(std::string text, const std::string& name)
{
    const Lines lines(text);
    xml::Document document;
    document.takeString(std::move(text), "El " + namedFile(name));
    return readTree(document.rootElement(), lines, name);
}

ParcelFile readParcelFile(const std::string& path, const std::string& name)
{
    std::optional<Lines> lines;
    xml::Document document;
    document.loadFile(path, {xml::Document::Namespaces::Unchecked, {}, [&](std::string_view text) {
                                 lines.emplace(text);
                             }});
    return readTree(document.rootElement(), *lines, name);
}

ParcelFile readFirstParcel(const std::string& path, const std::string& name)
{
    // The first parcel of a file stands near its start: indexing the lines of a municipality's
    // whole file would cost a tenth of the reading.
    constexpr std::size_t kIndexed = 4 << 20;
    std::optional<Lines> lines;
    xml::Document document;
    document.loadFile(path, {xml::Document::Namespaces::Unchecked, {}, [&](std::string_view text) {
                                 lines.emplace(text, kIndexed);
                             }});
    return readTree(document.rootElement(), *lines, name, ParcelContent::Whole, 1);
}

ParcelFile readParcelDocument(const xml::Document& document, const std::string& name,
                              ParcelContent content)
{
    const Lines none{std::string_view()};
    if (const pugi::xml_node root = document.rootElement())
        return readTree(root, none, name, content);
    ParcelFile file;
    file.name = name;
    return file;
}

std::optional<std::string> geometrySrsNameOf(pugi::xml_node parcel)
{
    for (pugi::xml_node child : parcel.children()) {
        if (child.type() != pugi::node_element || localOf(child) != "geometry" ||
            !isCp(xml::namespaceUri(child)))
            continue;
        if (const pugi::xml_attribute declared = firstSrsAttribute(child))
            return std::string(declared.value());
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace linderia
