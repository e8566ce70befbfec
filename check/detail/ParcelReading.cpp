/*
 * Finds the parcels of a document and turns the geometry of each into the coordinate texts of its
 * rings, without parsing the numbers. readSurfaces hands cp:geometry to a SurfaceReader, which
 * descends from the multi-surface through members, surfaces and patches to the rings, adding an
 * Error where the structure fails and going on with the siblings. Surfaces pile up in the reader
 * and are moved out at the end, so each reader serves one geometry. The other functions select the
 * parcels to check, or climb from an element to its parcel.
 */
#include "check/detail/ParcelReading.h"

#include <optional>

#include "check/detail/GmlNames.h"

namespace linderia::check {

namespace {

std::string tagOf(pugi::xml_node element)
{
    return std::string("<") + element.name() + ">";
}

// Skips text and comments between the tags; gives an empty handle when there is no element.
pugi::xml_node firstElement(pugi::xml_node parent)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() == pugi::node_element)
            return child;
    }
    return {};
}

// Walks one parcel's geometry down to its rings, reporting each structure the cadastre would
// not read as a parcel boundary.
class SurfaceReader {
public:
    // Keeps references only: the document, the subject and the findings must outlive the reader.
    SurfaceReader(const CheckedDocument& document, const Subject& subject,
                  std::vector<Finding>& findings)
        : names_(document.names()), subject_(subject), findings_(findings)
    {
    }

    // To be called once per reader: it moves the surfaces out, and crsMissing_ is not cleared.
    std::vector<SurfaceSource> read(pugi::xml_node geometry)
    {
        const pugi::xml_node top = firstElement(geometry);
        if (!top) {
            error(
                "cp:geometry está vacío: falta el gml:MultiSurface con el contorno de la parcela.");
            return {};
        }
        if (isGml(top, "MultiSurface"))
            readMultiSurface(top);
        else if (isGml(top, "Surface") || isGml(top, "Polygon"))
            readSurface(top, false);
        else
            error("La geometría de la parcela es " + tagOf(top) +
                  "; debe ser un gml:MultiSurface con sus superficies.");
        // Reported after the walk, so several surfaces without a reference system give a single
        // Error.
        if (crsMissing_)
            error("La geometría no indica su sistema de referencia: falta srsName en "
                  "gml:MultiSurface.");
        return std::move(surfaces_);
    }

private:
    bool isGml(pugi::xml_node element, std::string_view local) const
    {
        return names_.is(element, kGmlUri, local);
    }
    // In pugixml, empty() on an attribute asks whether the attribute is absent, not whether its
    // value is blank.
    bool hasCrs(pugi::xml_node element) const { return !element.attribute("srsName").empty(); }
    void error(std::string message)
    {
        findings_.push_back(makeFinding(Severity::Error, subject_, std::move(message)));
    }

    void readMultiSurface(pugi::xml_node multi)
    {
        const std::size_t before = surfaces_.size();
        for (pugi::xml_node member : multi.children()) {
            if (isGml(member, "surfaceMember")) {
                readMember(firstElement(member), hasCrs(multi));
            } else if (isGml(member, "surfaceMembers")) {
                // This form holds many surfaces in one element, so each child is passed on,
                // including any text or comment between them; readMember ignores those.
                for (pugi::xml_node surface : member.children())
                    readMember(surface, hasCrs(multi));
            }
        }
        // An empty multi-surface is one fault; members already reported need no second word.
        if (surfaces_.size() == before && findings_.empty())
            error("El gml:MultiSurface de la parcela no contiene ninguna superficie.");
    }

    void readMember(pugi::xml_node surface, bool crsAbove)
    {
        // An empty handle comes from a gml:surfaceMember without any element and is an Error. A
        // text or comment node comes from the children of gml:surfaceMembers and is passed over in
        // silence.
        if (surface.type() != pugi::node_element) {
            if (!surface)
                error("Un gml:surfaceMember está vacío: la superficie debe ir dentro, no enlazada "
                      "con xlink:href.");
            return;
        }
        if (isGml(surface, "Surface") || isGml(surface, "Polygon"))
            readSurface(surface, crsAbove);
        else
            error("Un gml:surfaceMember contiene " + tagOf(surface) +
                  ", que no es una superficie (gml:Surface).");
    }

    void readSurface(pugi::xml_node surface, bool crsAbove)
    {
        // One surface without srsName, on itself or on its multi-surface, sets the flag for the
        // whole geometry. If only the first of two surfaces has it and the gml:MultiSurface does
        // not, the second sets it.
        crsMissing_ = crsMissing_ || !(crsAbove || hasCrs(surface));
        if (isGml(surface, "Polygon")) {
            readPolygon(surface);
            return;
        }
        const pugi::xml_node patches = names_.child(surface, kGmlUri, "patches");
        if (!patches) {
            error("Un gml:Surface no tiene gml:patches con su polígono.");
            return;
        }
        // Each patch becomes a surface of its own, so a gml:Surface with two patches adds two
        // entries.
        for (pugi::xml_node patch : patches.children()) {
            if (isGml(patch, "PolygonPatch"))
                readPolygon(patch);
            else if (patch.type() == pugi::node_element)
                error("Un gml:Surface contiene " + tagOf(patch) +
                      "; solo se admite gml:PolygonPatch.");
        }
    }

    void readPolygon(pugi::xml_node polygon)
    {
        // The exterior is added before the holes, wherever it stands in the file. When it is
        // absent or unreadable the first ring stored may be a hole, so the first ring can be taken
        // as the exterior only if complete is true.
        SurfaceSource surface;
        const pugi::xml_node exterior = names_.child(polygon, kGmlUri, "exterior");
        if (!exterior) {
            error("Un recinto no tiene anillo exterior (gml:exterior).");
            surface.complete = false;
        } else {
            addRing(surface, exterior);
        }
        for (pugi::xml_node boundary : polygon.children()) {
            if (isGml(boundary, "interior"))
                addRing(surface, boundary);
        }
        // Added even when incomplete, so that the count of surfaces, and the numbers given to
        // them, match the file.
        surfaces_.push_back(std::move(surface));
    }

    void addRing(SurfaceSource& surface, pugi::xml_node boundary)
    {
        std::optional<RingSource> ring = readRing(boundary);
        if (ring)
            surface.rings.push_back(std::move(*ring));
        else
            surface.complete = false;
    }

    // Whenever it gives nullopt an Error has already been added, so addRing only has to mark the
    // surface as incomplete.
    std::optional<RingSource> readRing(pugi::xml_node boundary)
    {
        const pugi::xml_node ring = names_.child(boundary, kGmlUri, "LinearRing");
        if (!ring) {
            error("Un anillo (" + std::string(boundary.name()) +
                  ") no contiene un gml:LinearRing.");
            return std::nullopt;
        }
        // A gml:posList wins: gml:pos elements are read only when there is none.
        if (const pugi::xml_node posList = names_.child(ring, kGmlUri, "posList"))
            return readPosList(posList);
        RingSource source;
        for (pugi::xml_node pos : ring.children()) {
            // The space keeps neighbouring positions apart: "1 2" and "3 4" become "1 2 3 4 ", not
            // "1 23 4 ".
            if (isGml(pos, "pos"))
                source.coordinates.append(pos.child_value()).append(" ");
        }
        // Each gml:pos adds at least a space, so this is empty only when the ring has none.
        if (source.coordinates.empty()) {
            error("Un anillo no tiene coordenadas (gml:posList).");
            return std::nullopt;
        }
        return source;
    }

    std::optional<RingSource> readPosList(pugi::xml_node posList)
    {
        const pugi::xml_attribute dimension = posList.attribute("srsDimension");
        // Without the attribute the text is accepted as it stands. With "3" the ring is dropped,
        // since its numbers could not be taken in pairs.
        if (dimension && std::string_view(dimension.value()) != "2") {
            error(std::string("Las coordenadas de un anillo tienen srsDimension=\"") +
                  dimension.value() + "\"; el Catastro solo admite dos (X Y).");
            return std::nullopt;
        }
        return RingSource{posList.child_value()};
    }

    const XmlNamespaces& names_;
    const Subject& subject_;
    std::vector<Finding>& findings_;
    std::vector<SurfaceSource> surfaces_;
    bool crsMissing_ = false;
};

}  // namespace

std::vector<pugi::xml_node> findParcels(const CheckedDocument& document)
{
    std::vector<pugi::xml_node> parcels;
    parcels.reserve(document.parcels().size());
    for (const CheckedDocument::Parcel& parcel : document.parcels()) {
        if (parcel.version == CpVersion::V4)
            parcels.push_back(parcel.element);
    }
    return parcels;
}

pugi::xml_node parcelOf(const CheckedDocument& document, pugi::xml_node element)
{
    // Ends at the document node, which is not an element, or at once for an empty handle.
    for (pugi::xml_node node = element; node.type() == pugi::node_element; node = node.parent()) {
        if (document.isParcel(node))
            return node;
    }
    return {};
}

std::string parcelIdOf(const CheckedDocument& document, pugi::xml_node element)
{
    const pugi::xml_node parcel = parcelOf(document, element);
    return parcel ? document.names().attribute(parcel, kGmlUri, "id").value() : std::string();
}

std::vector<SurfaceSource> readSurfaces(const CheckedDocument& document, pugi::xml_node parcel,
                                        const Subject& subject, std::vector<Finding>& findings)
{
    const pugi::xml_node geometry =
        document.names().child(parcel, kCadastralParcelsUri, "geometry");
    if (!geometry)
        return {};
    // The reader needs a list of its own: readMultiSurface takes an empty list to mean that no
    // member was reported. Given the caller's list, a finding of an earlier check would silence
    // the Error for an empty multi-surface.
    std::vector<Finding> found;
    std::vector<SurfaceSource> surfaces = SurfaceReader(document, subject, found).read(geometry);
    findings.insert(findings.end(), found.begin(), found.end());
    return surfaces;
}

}  // namespace linderia::check
