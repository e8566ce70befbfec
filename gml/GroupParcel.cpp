#include "gml/GroupParcel.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "gml/GmlNamespaces.h"
#include "gml/MovedNamespaces.h"
#include "gml/XmlNodes.h"
#include "parcel/Numbers.h"

namespace linderia::merge {

namespace {

using geom::RingTexts;
using geom::SurfaceTexts;
using geom::VertexText;

std::string pointText(double x, double y)
{
    return formatGeneralPoint(x) + " " + formatGeneralPoint(y);
}

std::string ringText(const RingTexts& ring)
{
    std::string text;
    for (const VertexText& v : ring) {
        if (!text.empty())
            text += ' ';
        text += v.x;
        text += ' ';
        text += v.y;
    }
    return text;
}

bool isOneOf(const std::string& uri, std::initializer_list<std::string_view> uris)
{
    return std::find(uris.begin(), uris.end(), uri) != uris.end();
}

// The first element child of `parent` named `local` in one of `uris`; an empty node when
// `parent` is empty or has no such child.
pugi::xml_node childIn(pugi::xml_node parent, std::initializer_list<std::string_view> uris,
                       std::string_view local)
{
    for (pugi::xml_node node : parent.children()) {
        if (node.type() == pugi::node_element && xml::localName(node) == local &&
            isOneOf(xml::namespaceUri(node), uris))
            return node;
    }
    return {};
}

pugi::xml_node gmlChild(pugi::xml_node parent, std::string_view local)
{
    return childIn(parent, {gmlns::kGml}, local);
}

// An element named `qualifiedName` appended to `parent`, with the group's `gml:id` and the
// reference system, when there is one.
pugi::xml_node appendIdentified(pugi::xml_node parent, const std::string& qualifiedName,
                                const std::string& id, const std::string& srs)
{
    const pugi::xml_node element = xml::appendElement(parent, qualifiedName);
    xml::writeAttribute(element, "gml:id", id);
    if (!srs.empty())
        xml::writeAttribute(element, "srsName", srs);
    return element;
}

// Replaces all the first member's cp:geometry holds by one multi-surface of one surface, the
// united one, with the group's identifiers and the reference system of the first parcel. The
// multi-surface declares the GML namespace where the file binds gml to nothing or to another URI.
void replaceGeometry(pugi::xml_node geometry, const SurfaceTexts& surface, const std::string& name,
                     const std::string& srs)
{
    geometry.remove_children();
    const std::string id = "ES.LOCAL.CP." + name;
    const pugi::xml_node multi =
        appendIdentified(geometry, "gml:MultiSurface", "Multisurface_" + id, srs);
    if (xml::detail::namespaceInScope(geometry, "gml") != std::string(gmlns::kGml))
        xml::writeAttribute(multi, "xmlns:gml", gmlns::kGml);
    const pugi::xml_node member = xml::appendElement(multi, "gml:surfaceMember");
    const pugi::xml_node patch = xml::appendElement(
        xml::appendElement(appendIdentified(member, "gml:Surface", "Surface_" + id, srs),
                           "gml:patches"),
        "gml:PolygonPatch");
    for (std::size_t r = 0; r < surface.rings.size(); ++r) {
        const pugi::xml_node ring = xml::appendElement(
            xml::appendElement(patch, r == 0 ? "gml:exterior" : "gml:interior"), "gml:LinearRing");
        const pugi::xml_node posList = xml::appendElement(ring, "gml:posList");
        xml::writeAttribute(posList, "srsDimension", "2");
        xml::writeValue(posList, ringText(surface.rings[r]));
    }
}

}  // namespace

void Box::lowerWith(double x, double y)
{
    if (x < minX)
        minX = x;
    if (y < minY)
        minY = y;
    hasMin = true;
}

void Box::upperWith(double x, double y)
{
    if (x > maxX)
        maxX = x;
    if (y > maxY)
        maxY = y;
    hasMax = true;
}

void editGroupParcel(pugi::xml_node cadastral, const GroupValues& group,
                     const SurfaceTexts& surface)
{
    const std::initializer_list<std::string_view> cp{gmlns::kCp4};
    const std::initializer_list<std::string_view> base{gmlns::kBase};
    const std::string& name = group.name;
    const Box& box = group.box;
    if (const pugi::xml_node area = childIn(cadastral, cp, "areaValue"))
        xml::writeValue(area, formatGeneralPoint(group.area));
    const pugi::xml_node envelope = gmlChild(gmlChild(cadastral, "boundedBy"), "Envelope");
    if (const pugi::xml_node lower = gmlChild(envelope, "lowerCorner"); lower && box.hasMin)
        xml::writeValue(lower, pointText(box.minX, box.minY));
    if (const pugi::xml_node upper = gmlChild(envelope, "upperCorner"); upper && box.hasMax)
        xml::writeValue(upper, pointText(box.maxX, box.maxY));
    const pugi::xml_node point = gmlChild(childIn(cadastral, cp, "referencePoint"), "Point");
    if (const pugi::xml_node pos = gmlChild(point, "pos"); pos && box.hasMin && box.hasMax)
        xml::writeValue(pos, pointText((box.maxX + box.minX) / 2, (box.maxY + box.minY) / 2));
    const pugi::xml_node identifier =
        childIn(childIn(cadastral, cp, "inspireId"), base, "Identifier");
    if (const pugi::xml_node id = childIn(identifier, base, "localId"))
        xml::writeValue(id, name);
    // The group is a local parcel: its identifier's namespace says so, as its gml:id does.
    if (const pugi::xml_node ns = childIn(identifier, base, "namespace"))
        xml::writeValue(ns, "ES.LOCAL.CP");
    const pugi::xml_node geometry = childIn(cadastral, cp, "geometry");
    // The parcel's gml:id takes the prefix the file binds to GML, as its geometry shows it.
    const pugi::xml_node shape = gmlChild(geometry, "MultiSurface");
    const std::string gml = shape && !xml::prefixOf(shape).empty()
                                ? std::string(xml::prefixOf(shape))
                                : std::string("gml");
    xml::writeAttribute(cadastral, gml + ":id", "ES.LOCAL.CP." + name);
    if (point)
        xml::writeAttribute(
            point, (xml::prefixOf(point).empty() ? gml : std::string(xml::prefixOf(point))) + ":id",
            "ReferencePoint_ES.LOCAL.CP." + name);
    if (geometry)
        replaceGeometry(geometry, surface, name, group.srsName);
}

}  // namespace linderia::merge
