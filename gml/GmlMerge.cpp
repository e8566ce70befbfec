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
#include "gml/NodeSearch.h"
#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "gml/XmlDocument.h"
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
                         xml::Node& collection, ReferenceCounts& referencias, Dialogs& dialogs)
{
    if (!parcel)
        return;
    if (parcel->localId) {
        const std::string& referencia = *parcel->localId;
        int& earlier = referencias[referencia];
        for (int k = 0; k < earlier; ++k)
            dialogs.message(duplicateMessage(referencia));
        ++earlier;
    }
    appendFeatureMember(collection, member);
}

void mergeCollection(const std::vector<std::string>& archivos, xml::Document& salida,
                     xml::Node& collection, Dialogs& dialogs, const MergeProgress& progress)
{
    ReferenceCounts referencias;
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        report(progress, i, archivos.size());
        InputFile file = loadInput(archivos[i], ParcelContent::Identity);
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(archivos[i]));
            continue;
        }
        // Most of a file's members move: in one memory, each move relinks them.
        salida.shareMemory(file.doc);
        for (std::size_t j = 0; j < file.members.size(); ++j)
            addCollectionMember(file.members[j], file.parcelOf[j], collection, referencias,
                                dialogs);
    }
}

// The running values of a single-parcel grouping.
struct SingleParcel {
    xml::Document firstFile;  // keeps the output parcel's document alive until it moves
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

// The first element of `list` named `local` in one of `uris`; none when there is none.
xml::Node elementIn(const xml::NodeList& list, std::initializer_list<std::string_view> uris,
                    std::string_view local)
{
    for (std::size_t i = 0; i < list.count(); ++i) {
        const xml::Node node = list.item(i);
        if (node.isElement() && node.localName() == local && isOneOf(node.namespaceUri(), uris))
            return node;
    }
    return {};
}

// The first element child of `parent` named `local` in one of `uris`; none when `parent` is
// none or has no such child.
xml::Node childIn(const xml::Node& parent, std::initializer_list<std::string_view> uris,
                  std::string_view local)
{
    return parent ? elementIn(parent.childNodes(), uris, local) : xml::Node();
}

xml::Node gmlChild(const xml::Node& parent, std::string_view local)
{
    return childIn(parent, {gmlns::kGml}, local);
}

// The prefix an element's name carries, empty for none.
std::string prefixOf(const xml::Node& element)
{
    const std::string name = element.name();
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

// Replaces all the first member's cp:geometry holds by one multi-surface of one surface, the
// united one, with the group's identifiers and the reference system of the first parcel.
void replaceGeometry(const xml::Node& geometry, const SurfaceTexts& surface,
                     const std::string& nombre, const std::string& srs)
{
    const std::string ring = "<gml:LinearRing><gml:posList srsDimension=\"2\"/></gml:LinearRing>";
    std::string text = std::string("<w xmlns:gml=\"") + std::string(gmlns::kGml) +
                       "\"><gml:MultiSurface><gml:surfaceMember><gml:Surface><gml:patches>"
                       "<gml:PolygonPatch><gml:exterior>" +
                       ring + "</gml:exterior>";
    for (std::size_t h = 1; h < surface.rings.size(); ++h)
        text += "<gml:interior>" + ring + "</gml:interior>";
    text += "</gml:PolygonPatch></gml:patches></gml:Surface></gml:surfaceMember>"
            "</gml:MultiSurface></w>";
    xml::Document built;
    built.loadString(text);

    const std::string id = "ES.LOCAL.CP." + nombre;
    xml::Node multi = buscaNodo("gml:MultiSurface", built.topLevel());
    xml::Node surfaceNode = buscaNodo("gml:Surface", built.topLevel());
    multi.writeAttribute("gml:id", "Multisurface_" + id);
    surfaceNode.writeAttribute("gml:id", "Surface_" + id);
    if (!srs.empty()) {
        multi.writeAttribute("srsName", srs);
        surfaceNode.writeAttribute("srsName", srs);
    }
    for (std::size_t r = 0; r < surface.rings.size(); ++r) {
        const int position = static_cast<int>(r + 1);
        xml::Node posList = buscaOcurrencia("gml:posList", built.topLevel(), position);
        posList.writeValue(ringText(surface.rings[r]));
    }

    // The XML layer moves nodes but never deletes them: the old surfaces leave for a scratch
    // document, where every handle to them stays valid.
    xml::Document discarded;
    discarded.loadString("<descartado/>");
    xml::Node bin = buscaNodo("descartado", discarded.topLevel());
    const xml::NodeList old = geometry.childNodes();
    const std::size_t count = old.count();
    for (std::size_t i = 0; i < count; ++i)
        bin.appendChild(old.item(i));
    xml::Node target = geometry;
    target.appendChild(multi);
}

// Writes the sums, the group name and the united surface into the first parcel, each element
// found by namespace where that parcel holds it.
void editFirstMember(SingleParcel& parcel, const std::string& nombre, const SurfaceTexts& surface)
{
    const std::initializer_list<std::string_view> cp{gmlns::kCp4};
    const std::initializer_list<std::string_view> base{gmlns::kBase};
    xml::Node cadastral = elementIn(parcel.first.childNodes(), cp, "CadastralParcel");
    if (!cadastral)
        return;
    const Box& box = parcel.box;
    if (xml::Node area = childIn(cadastral, cp, "areaValue"))
        area.writeValue(formatGeneralPoint(parcel.area));
    const xml::Node envelope = gmlChild(gmlChild(cadastral, "boundedBy"), "Envelope");
    if (xml::Node lower = gmlChild(envelope, "lowerCorner"); lower && box.hasMin)
        lower.writeValue(pointText(box.minX, box.minY));
    if (xml::Node upper = gmlChild(envelope, "upperCorner"); upper && box.hasMax)
        upper.writeValue(pointText(box.maxX, box.maxY));
    xml::Node point = gmlChild(childIn(cadastral, cp, "referencePoint"), "Point");
    if (xml::Node pos = gmlChild(point, "pos"); pos && box.hasMin && box.hasMax)
        pos.writeValue(pointText((box.maxX + box.minX) / 2, (box.maxY + box.minY) / 2));
    const xml::Node identifier = childIn(childIn(cadastral, cp, "inspireId"), base, "Identifier");
    if (xml::Node id = childIn(identifier, base, "localId"))
        id.writeValue(nombre);
    // The group is a local parcel: its identifier's namespace says so, as its gml:id does.
    if (xml::Node ns = childIn(identifier, base, "namespace"))
        ns.writeValue("ES.LOCAL.CP");
    xml::Node geometry = childIn(cadastral, cp, "geometry");
    // The parcel's gml:id takes the prefix the file binds to GML, as its geometry shows it.
    const xml::Node shape =
        geometry ? elementIn(geometry.childNodes(), {gmlns::kGml}, "MultiSurface") : xml::Node();
    const std::string gml = shape && !prefixOf(shape).empty() ? prefixOf(shape) : "gml";
    cadastral.writeAttribute(gml + ":id", "ES.LOCAL.CP." + nombre);
    if (point)
        point.writeAttribute((prefixOf(point).empty() ? gml : prefixOf(point)) + ":id",
                             "ReferencePoint_ES.LOCAL.CP." + nombre);
    // Last: the member's child lists keep the surfaces that leave.
    if (geometry)
        replaceGeometry(geometry, surface, nombre, parcel.srsName);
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

Outcome mergeSingleParcel(const std::vector<std::string>& archivos, const std::string& nombre,
                          xml::Node& collection, const NumberSettings& settings, Dialogs& dialogs,
                          const MergeProgress& progress, const MergeWording& wording)
{
    SingleParcel parcel;
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        report(progress, i, archivos.size());
        InputFile file = loadInput(archivos[i], ParcelContent::Whole);
        if (!file.firstParcel && i == 0) {
            dialogs.message(wording.firstFileWithoutParcel);
            return Outcome::Stopped;
        }
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(archivos[i]));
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
                    addSingleParcelMember(*file.parcelOf[j], j, archivos[i], settings, parcel)) {
                dialogs.message(*problem + kNothingDone);
                return Outcome::Stopped;
            }
        }
        if (i == 0)
            parcel.firstFile = std::move(file.doc);
    }
    const geom::SurfaceUnion united = geom::uneSuperficies(parcel.parts);
    if (!united) {
        const geom::UnionProblem& problem = united.problem();
        dialogs.message(problem.text + (problem.invalidContour ? wording.checkFileHint : "") +
                        kNothingDone + (problem.separateParcels ? wording.asCollectionHint : ""));
        return Outcome::Stopped;
    }
    keepAreaOfPolygon(parcel, *united, dialogs);
    editFirstMember(parcel, nombre, *united);
    appendFeatureMember(collection, parcel.first);
    return Outcome::Done;
}

// Asks for the group name: Done with `nombre` set, or the outcome of a cancel or a refused text
// after its message.
Outcome askGroupName(Dialogs& dialogs, std::string& nombre)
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
    nombre = *answer;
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
    xml::Node collection = buscaNodo("gml:FeatureCollection", salida.topLevel());
    if (!collection) {
        dialogs.message(kNoBase);
        return Outcome::Stopped;
    }

    const std::optional<bool> oneParcel = dialogs.askYesNoCancel(kOneParcelQuestion);
    if (!oneParcel)
        return Outcome::Cancelled;  // Escape: neither answer
    if (!*oneParcel) {
        mergeCollection(archivos, salida, collection, dialogs, progress);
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
