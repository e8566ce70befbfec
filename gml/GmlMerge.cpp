#include "gml/GmlMerge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "geom/SurfaceUnion.h"
#include "gml/CpUpgrade.h"
#include "gml/FeatureMembers.h"
#include "gml/GmlNamespaces.h"
#include "gml/MovedNamespaces.h"
#include "gml/NodeSearch.h"
#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "gml/XmlDocument.h"
#include "gml/XmlNodes.h"
#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"
#include "parcel/Polygon.h"
#include "sys/Files.h"

namespace linderia {

namespace {

using geom::RingTexts;
using geom::SurfaceTexts;
using geom::UnionPart;
using geom::VertexText;

constexpr const char* kTooFewFiles =
    "Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos.";
constexpr const char* kNoBase = "Error. No se ha podido encontrar la base para unir los GMLs";
constexpr const char* kOneParcelQuestion = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";
constexpr const char* kNoName = "Error. No ha rellenado ningún nombre/referencia";
// Follows the message of a single-parcel grouping that cannot be written.
constexpr const char* kNothingDone = " No se ha realizado ninguna acción.";

std::string withoutParcelMessage(const std::string& path)
{
    return "Aviso. El archivo «" + sys::utf8Of(sys::pathOf(path).filename()) +
           "» no contiene ninguna parcela catastral (cp:CadastralParcel): no se incluye en la "
           "agrupación.";
}

std::string duplicateMessage(const std::string& referencia)
{
    return "Error. Referencia catastral " + referencia +
           " repetida. No puede estar la misma referencia varias veces en el mismo GML.";
}

// An input file, its feature members in document order, listed before any member moves, and
// the parcel the reader finds in each.
struct InputFile {
    xml::Document doc;
    std::vector<FeatureMember> members;
    ParcelFile parcels;
    std::vector<const ParcelFeature*> parcelOf;  // by member; null for one that holds no parcel
    const ParcelFeature* firstParcel = nullptr;
};

InputFile loadInput(const std::string& path, ParcelContent content)
{
    InputFile file;
    // Its members carry their prefixes into the grouping; one bound nowhere could not be declared
    // there, and the saved file would not be namespace-well-formed.
    file.doc.loadFile(path, xml::Document::Namespaces::Checked);
    file.parcels =
        readParcelDocument(file.doc, std::filesystem::path(path).filename().string(), content);
    // Cadastral Parcels 3.0 members land in their 4.0 form: the namespaces are what differs.
    if (std::any_of(file.parcels.parcels.begin(), file.parcels.parcels.end(),
                    [](const ParcelFeature& parcel) { return parcel.version == CpVersion::V3; }))
        upgradeToCp4(file.doc);
    file.members = featureMembers(file.doc);
    file.parcelOf.assign(file.members.size(), nullptr);
    for (const ParcelFeature& parcel : file.parcels.parcels) {
        if (parcel.member < file.parcelOf.size() && !file.parcelOf[parcel.member]) {
            file.parcelOf[parcel.member] = &parcel;
            if (!file.firstParcel)
                file.firstParcel = &parcel;
        }
    }
    return file;
}

void report(const MergeProgress& progress, std::size_t i, std::size_t total)
{
    if (progress)
        progress(i + 1, total);
}

// The joint bounding box; a side stays at its start value until some member gives it.
struct Box {
    double minX = 999999999.0;
    double minY = 999999999.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool hasMin = false;
    bool hasMax = false;

    void lowerWith(double x, double y)
    {
        if (x < minX)
            minX = x;
        if (y < minY)
            minY = y;
        hasMin = true;
    }
    void upperWith(double x, double y)
    {
        if (x > maxX)
            maxX = x;
        if (y > maxY)
            maxY = y;
        hasMax = true;
    }
};

// A corner's text is X, one space, Y: split at the first space, so a text without one is all Y.
std::pair<double, double> readCorner(const std::string& text, const NumberSettings& settings)
{
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {MiStrToFloat("", settings), MiStrToFloat(text, settings)};
    const double x = MiStrToFloat(text.substr(0, space), settings);
    return {x, MiStrToFloat(text.substr(space + 1), settings)};
}

// The positions of a ring. Nullopt when the values do not pair up; throws PlatformError for a
// value that is not a number.
std::optional<RingTexts> readRing(const ParcelRing& source, const NumberSettings& settings)
{
    std::vector<std::string> values;
    forEachPositionValue(source.positions,
                         [&](std::string_view value) { values.emplace_back(value); });
    if (values.size() % 2 != 0)
        return std::nullopt;
    RingTexts ring;
    ring.reserve(values.size() / 2);
    for (std::size_t k = 0; k < values.size(); k += 2) {
        const double x = MiStrToFloat(values[k], settings);
        const double y = MiStrToFloat(values[k + 1], settings);
        ring.push_back({values[k], values[k + 1], x, y});
    }
    return ring;
}

// Every surface of a parcel, its exterior ring then its holes; false when a ring's values do
// not pair up.
bool readSurfaces(const ParcelFeature& parcel, const NumberSettings& settings,
                  std::vector<SurfaceTexts>& surfaces)
{
    for (const ParcelSurface& source : parcel.surfaces) {
        SurfaceTexts surface;
        for (const ParcelRing& ring : source.rings) {
            std::optional<RingTexts> read = readRing(ring, settings);
            if (!read)
                return false;
            surface.rings.push_back(std::move(*read));
        }
        surfaces.push_back(std::move(surface));
    }
    return true;
}

// Our own files carry no corners: a side a parcel's corners do not give comes from the
// positions of its surfaces instead, and a parcel with neither gives nothing.
void addParcelBox(const ParcelFeature& parcel, const std::vector<SurfaceTexts>& surfaces,
                  const NumberSettings& settings, Box& box)
{
    if (parcel.lowerCorner) {
        const auto [x, y] = readCorner(*parcel.lowerCorner, settings);
        box.lowerWith(x, y);
    }
    if (parcel.upperCorner) {
        const auto [x, y] = readCorner(*parcel.upperCorner, settings);
        box.upperWith(x, y);
    }
    if (parcel.lowerCorner && parcel.upperCorner)
        return;
    Box positions;
    for (const SurfaceTexts& surface : surfaces) {
        for (const RingTexts& ring : surface.rings) {
            for (const VertexText& v : ring) {
                positions.lowerWith(v.xValue, v.yValue);
                positions.upperWith(v.xValue, v.yValue);
            }
        }
    }
    if (!positions.hasMin)
        return;
    if (!parcel.lowerCorner)
        box.lowerWith(positions.minX, positions.minY);
    if (!parcel.upperCorner)
        box.upperWith(positions.maxX, positions.maxY);
}

// The references added so far, kept as the number of times each was added: every earlier
// equal entry gets its own message, without comparing against the whole list each time.
using ReferenceCounts = std::unordered_map<std::string, int>;

// A member that holds a parcel is added, after a message for every earlier parcel of the same
// reference; any other member is left out.
void addCollectionMember(const FeatureMember& member, const ParcelFeature* parcel,
                         pugi::xml_node collection, ReferenceCounts& references, Dialogs& dialogs)
{
    if (!parcel)
        return;
    if (parcel->localId) {
        const std::string& reference = *parcel->localId;
        int& earlier = references[reference];
        for (int k = 0; k < earlier; ++k)
            dialogs.message(duplicateMessage(reference));
        ++earlier;
    }
    appendFeatureMember(collection, member);
}

void mergeCollection(const std::vector<std::string>& paths, xml::Document& output, Dialogs& dialogs,
                     const MergeProgress& progress)
{
    ReferenceCounts references;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        report(progress, i, paths.size());
        InputFile file = loadInput(paths[i], ParcelContent::Identity);
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(paths[i]));
            continue;
        }
        // Most of a file's members move: in one memory, each move relinks them. The smaller
        // document is copied into the other's memory, so both are looked up again after it.
        output.shareMemory(file.doc);
        file.members = featureMembers(file.doc);
        const pugi::xml_node collection = buscaNodo("gml:FeatureCollection", output);
        for (std::size_t j = 0; j < file.members.size(); ++j)
            addCollectionMember(file.members[j], file.parcelOf[j], collection, references, dialogs);
    }
}

// The running values of a single-parcel grouping.
struct SingleParcel {
    xml::Document firstFile;  // holds the output parcel's member until it moves
    FeatureMember first;      // the member of the first file's first parcel
    std::string srsName;      // that parcel's reference system
    double area = 0.0;
    Box box;
    std::vector<UnionPart> parts;  // every parcel's surfaces, in walk order
};

std::string pointText(double x, double y)
{
    return formatGeneralPoint(x) + " " + formatGeneralPoint(y);
}

// How messages call a parcel: its reference, else its gml:id, else its place.
std::string parcelName(const ParcelFeature& parcel, std::size_t j, const std::string& path)
{
    if (parcel.localId)
        return *parcel.localId;
    if (parcel.gmlId && !parcel.gmlId->empty())
        return *parcel.gmlId;
    return "nº " + std::to_string(j + 1) + " de «" + path + "»";
}

// Adds a parcel's area, box and surfaces. Area texts are whole square metres, but a decimal one
// must be summed right under either locale: our own files always write a point, so either
// separator is read. Returns the message that stops the grouping when the parcel declares no
// area or a ring's values do not pair up, nullopt otherwise.
std::optional<std::string> addSingleParcelMember(const ParcelFeature& source, std::size_t j,
                                                 const std::string& path,
                                                 const NumberSettings& settings,
                                                 SingleParcel& parcel)
{
    UnionPart part;
    part.nombre = parcelName(source, j, path);
    // The sum is the group's declared area: a parcel that declares none would leave it short.
    if (!source.areaValue)
        return "Error. La parcela " + part.nombre +
               " no indica su superficie (cp:areaValue), que la agrupación suma.";
    parcel.area += MiStrToFloat(*source.areaValue, settings);
    if (!readSurfaces(source, settings, part.surfaces))
        return "Error. Un anillo de la parcela " + part.nombre +
               " tiene un número impar de valores: a algún vértice le falta la X o la Y.";
    addParcelBox(source, part.surfaces, settings, parcel.box);
    parcel.parts.push_back(std::move(part));
    return std::nullopt;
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

// Writes the sums, the group name and the united surface into the first parcel, each element
// found by namespace where that parcel holds it.
void editFirstMember(SingleParcel& parcel, const std::string& name, const SurfaceTexts& surface)
{
    const std::initializer_list<std::string_view> cp{gmlns::kCp4};
    const std::initializer_list<std::string_view> base{gmlns::kBase};
    const pugi::xml_node cadastral = parcel.first.content(gmlns::kCp4, "CadastralParcel");
    if (!cadastral)
        return;
    const Box& box = parcel.box;
    if (const pugi::xml_node area = childIn(cadastral, cp, "areaValue"))
        xml::writeValue(area, formatGeneralPoint(parcel.area));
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
        replaceGeometry(geometry, surface, name, parcel.srsName);
}

// The area of a ring written with the members' own texts, computed as "Cal. Área" does.
double ringArea(const RingTexts& ring)
{
    ParcelEntry entry;
    for (const VertexText& vertex : ring) {
        entry.MX.push_back(vertex.x);
        entry.MY.push_back(vertex.y);
    }
    return CalculaArea(entry, NumberSettings{"."});
}

// Each member declares its area rounded to the square metre, so their sum can miss the united
// polygon's area by up to half a metre a member, and the cadastre refuses a parcel whose declared
// area is not its polygon's, rounded. When the sum misses by no more than that rounding, the
// polygon's area, rounded, is what the members meant: it is written and the user is told both
// figures. A sum further off is the members' own disagreement with their polygons and stays, as
// declared, for the check after saving to show.
void keepAreaOfPolygon(SingleParcel& parcel, const SurfaceTexts& surface, Dialogs& dialogs)
{
    double polygon = 0;
    for (std::size_t r = 0; r < surface.rings.size(); ++r)
        polygon += (r == 0 ? 1 : -1) * ringArea(surface.rings[r]);
    const double rounded = std::round(polygon);
    const double rounding = 0.5 * static_cast<double>(parcel.parts.size());
    if (std::round(parcel.area) == rounded || std::fabs(parcel.area - polygon) > rounding)
        return;
    dialogs.message("Aviso. La suma de las superficies de las parcelas (" +
                    formatGeneralPoint(parcel.area) +
                    " m²) no coincide con la del polígono unido (" + formatGeneralPoint(polygon) +
                    " m²) por el redondeo de cada una: se escribe " + formatGeneralPoint(rounded) +
                    " m², la superficie del polígono, que es la que comprueba el Catastro.");
    parcel.area = rounded;
}

Outcome mergeSingleParcel(const std::vector<std::string>& paths, const std::string& name,
                          pugi::xml_node collection, const NumberSettings& settings,
                          Dialogs& dialogs, const MergeProgress& progress,
                          const MergeWording& wording)
{
    SingleParcel parcel;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        report(progress, i, paths.size());
        InputFile file = loadInput(paths[i], ParcelContent::Whole);
        if (!file.firstParcel && i == 0) {
            dialogs.message(wording.firstFileWithoutParcel);
            return Outcome::Stopped;
        }
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(paths[i]));
            continue;
        }
        if (i == 0) {
            parcel.first = file.members[file.firstParcel->member];
            parcel.srsName = file.firstParcel->srsName;
        }
        for (std::size_t j = 0; j < file.members.size(); ++j) {
            if (!file.parcelOf[j])
                continue;
            if (const std::optional<std::string> problem =
                    addSingleParcelMember(*file.parcelOf[j], j, paths[i], settings, parcel)) {
                dialogs.message(*problem + kNothingDone);
                return Outcome::Stopped;
            }
        }
        if (i == 0)
            parcel.firstFile = std::move(file.doc);
    }
    const geom::SurfaceUnion united = geom::uneSuperficies(parcel.parts);
    if (!united.surface) {
        dialogs.message(united.problem + kNothingDone +
                        (united.separateParcels ? wording.asCollectionHint : ""));
        return Outcome::Stopped;
    }
    keepAreaOfPolygon(parcel, *united.surface, dialogs);
    editFirstMember(parcel, name, *united.surface);
    appendFeatureMember(collection, parcel.first);
    return Outcome::Done;
}

// Asks for the group name: Done with `name` set, or the outcome of a cancel or a refused text
// after its message.
Outcome askGroupName(Dialogs& dialogs, std::string& name)
{
    // Cancelling the prompt is the user's own answer: nothing more to read about it.
    const std::optional<std::string> answer = dialogs.askName();
    if (!answer)
        return Outcome::Cancelled;
    if (answer->empty()) {
        dialogs.message(kNoName);
        return Outcome::Stopped;
    }
    if (!compruebaCaracteres(*answer)) {
        dialogs.message(msg::kBadReference);
        return Outcome::Stopped;
    }
    name = *answer;
    return Outcome::Done;
}

}  // namespace

Outcome agrupaGMLs(const std::vector<std::string>& archivos,
                   const std::optional<std::string>& plantilla, const NumberSettings& settings,
                   Dialogs& dialogs, const MergeProgress& progress, const MergeWording& wording)
{
    if (archivos.size() < 2) {
        dialogs.message(kTooFewFiles);
        return Outcome::Stopped;
    }
    if (!plantilla) {
        dialogs.message(kNoBase);
        return Outcome::Stopped;
    }
    // Every grouping fills its own copy of the template: one that fails part-way leaves
    // nothing behind for the next.
    xml::Document salida;
    salida.loadString(*plantilla);
    const pugi::xml_node collection = buscaNodo("gml:FeatureCollection", salida);
    if (!collection) {
        dialogs.message(kNoBase);
        return Outcome::Stopped;
    }

    const std::optional<bool> oneParcel = dialogs.askYesNoCancel(kOneParcelQuestion);
    if (!oneParcel)
        return Outcome::Cancelled;  // Escape: neither answer
    if (!*oneParcel) {
        mergeCollection(archivos, salida, dialogs, progress);
    } else {
        std::string nombre;
        Outcome outcome = askGroupName(dialogs, nombre);
        if (outcome == Outcome::Done)
            outcome = mergeSingleParcel(archivos, nombre, collection, settings, dialogs, progress,
                                        wording);
        if (outcome != Outcome::Done)
            return outcome;
    }

    const std::optional<std::string> path = dialogs.chooseFile(FileDialog::SaveGml);
    if (!path)
        return Outcome::Cancelled;
    salida.saveFile(*path);
    return Outcome::Done;
}

}  // namespace linderia
