#include "gml/GmlMerge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "gml/FeatureMembers.h"
#include "gml/NodeSearch.h"
#include "gml/OccurrenceIndex.h"
#include "gml/PositionList.h"
#include "gml/SurfaceUnion.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"
#include "parcel/Polygon.h"

namespace linderia {

namespace {

constexpr const char* kTooFewFiles =
    "Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos.";
constexpr const char* kNoBase = "Error. No se ha podido encontrar la base para unir los GMLs";
constexpr const char* kOneParcelQuestion = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";
constexpr const char* kNoName = "Error. No ha rellenado ningún nombre/referencia";
constexpr const char* kFirstFileWithoutParcel =
    "Error. El primer archivo GML de la columna de la derecha no contiene ninguna parcela. No se "
    "ha realizado ninguna acción.";
// Follows the message of a single-parcel grouping that cannot be written.
constexpr const char* kNothingDone = " No se ha realizado ninguna acción.";
// Follows it when the parcels are sound but do not make one.
constexpr const char* kAsCollectionHint =
    " Si deben ir en un mismo GML sin unirse, use «Agrupar como colección»: pulse de nuevo "
    "«Agrupar GMLs» y responda «No» a la pregunta «¿Los GML que va a agrupar forman UNA ÚNICA "
    "PARCELA?».";

std::string withoutParcelMessage(const std::string& path)
{
    return "Aviso. El archivo «" + std::filesystem::path(path).filename().string() +
           "» no contiene ninguna parcela catastral (cp:CadastralParcel): no se incluye en la "
           "agrupación.";
}

std::string duplicateMessage(const std::string& referencia)
{
    return "Error. Referencia catastral " + referencia +
           " repetida. No puede estar la misma referencia varias veces en el mismo GML.";
}

// A member's base:localId, else its localId, as `find` finds a name: our template and the
// cadastre's files write it unprefixed, and `prefixedIds` tells whether the file may hold a
// base:localId at all.
template <class Find>
xml::Node localIdBy(bool prefixedIds, const Find& find)
{
    const xml::Node prefixed = prefixedIds ? find("base:localId") : xml::Node();
    return prefixed ? prefixed : find("localId");
}

// The searches inside one feature member. Each name's counting rule is walked once over the
// member, so asking for every position of a name costs no more than asking for one.
class MemberSearch {
public:
    // `prefixedIds`: whether the member's file may hold a base:localId at all.
    MemberSearch(const FeatureMember& member, bool prefixedIds)
        : lista_(member.childNodes()), prefixedIds_(prefixedIds)
    {
    }

    xml::Node find(const std::string& nombre, int posicion) { return index(nombre).at(posicion); }
    int count(const std::string& nombre) { return index(nombre).count(); }

    xml::Node findLocalId(int posicion)
    {
        return localIdBy(prefixedIds_,
                         [&](const std::string& nombre) { return find(nombre, posicion); });
    }

private:
    const OccurrenceIndex& index(const std::string& nombre)
    {
        auto found = indexes_.find(nombre);
        if (found == indexes_.end())
            found = indexes_.emplace(nombre, OccurrenceIndex(nombre, lista_)).first;
        return found->second;
    }

    xml::NodeList lista_;
    bool prefixedIds_;
    std::map<std::string, OccurrenceIndex> indexes_;
};

// An input file and its feature members in document order, all listed before any member moves,
// so that every position refers to the file as loaded.
struct InputFile {
    xml::Document doc;
    std::vector<FeatureMember> members;
    bool holdsParcel = false;  // some member holds a cp:CadastralParcel
    bool prefixedIds = true;   // the file may hold a base:localId: ours and the cadastre's do not
};

bool holdsParcel(const FeatureMember& member)
{
    return !buscaNodo("cp:CadastralParcel", member.childNodes()).isNone();
}

InputFile loadInput(const std::string& path)
{
    InputFile file;
    // Its members carry their prefixes into the grouping; one bound nowhere could not be declared
    // there, and the saved file would not be namespace-well-formed.
    file.doc.loadFile(path, xml::Document::Namespaces::Checked);
    file.members = featureMembers(file.doc);
    file.prefixedIds = file.doc.mightHoldElement("base:localId");
    file.holdsParcel = std::any_of(file.members.begin(), file.members.end(),
                                   [](const FeatureMember& member) { return holdsParcel(member); });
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
std::pair<double, double> readCorner(const xml::Node& corner, const NumberSettings& settings)
{
    const std::string text = xml::toText(corner.readValue());
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {MiStrToFloat("", settings), MiStrToFloat(text, settings)};
    const double x = MiStrToFloat(text.substr(0, space), settings);
    return {x, MiStrToFloat(text.substr(space + 1), settings)};
}

// Adds the values of `text`, split at XML blanks, to `values`.
void addValues(const std::string& text, std::vector<std::string>& values)
{
    forEachPositionValue(text, [&](std::string_view value) { values.emplace_back(value); });
}

// The positions of a gml:LinearRing: its gml:posList, or its gml:pos in turn. Nullopt when
// the values do not pair up; throws PlatformError for a value that is not a number.
std::optional<RingTexts> readRing(const xml::Node& linearRing, const NumberSettings& settings)
{
    std::vector<std::string> values;
    if (const xml::Node posList = buscaNodo("gml:posList", linearRing.childNodes())) {
        if (const std::optional<std::string> text = posList.readValue())
            addValues(*text, values);
    } else {
        const xml::NodeList children = linearRing.childNodes();
        for (std::size_t i = 0; i < children.count(); ++i) {
            if (children.item(i).name() == "gml:pos")
                addValues(children.item(i).readValue().value_or(""), values);
        }
    }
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

// A polygon patch or polygon: its exterior ring, then its interior rings, in file order. A
// boundary that is not a gml:LinearRing counts as a ring without positions.
std::optional<SurfaceTexts> readSurface(const xml::Node& patch, const NumberSettings& settings)
{
    SurfaceTexts surface;
    std::vector<RingTexts> holes;
    const xml::NodeList children = patch.childNodes();
    for (std::size_t i = 0; i < children.count(); ++i) {
        const xml::Node boundary = children.item(i);
        const bool exterior = boundary.name() == "gml:exterior";
        if (!exterior && boundary.name() != "gml:interior")
            continue;
        RingTexts ring;
        if (const xml::Node linearRing = buscaNodo("gml:LinearRing", boundary.childNodes())) {
            std::optional<RingTexts> read = readRing(linearRing, settings);
            if (!read)
                return std::nullopt;
            ring = std::move(*read);
        }
        if (exterior && surface.rings.empty())
            surface.rings.push_back(std::move(ring));
        else
            holes.push_back(std::move(ring));
    }
    if (!surface.rings.empty())
        surface.rings.insert(surface.rings.end(), holes.begin(), holes.end());
    return surface;
}

// Every surface under `lista`; false when a ring's values do not pair up.
bool readSurfaces(const xml::NodeList& lista, const NumberSettings& settings,
                  std::vector<SurfaceTexts>& surfaces)
{
    for (std::size_t i = 0; i < lista.count(); ++i) {
        const xml::Node node = lista.item(i);
        if (node.name() == "gml:PolygonPatch" || node.name() == "gml:Polygon") {
            std::optional<SurfaceTexts> surface = readSurface(node, settings);
            if (!surface)
                return false;
            surfaces.push_back(std::move(*surface));
        } else if (node.hasChildNodes() && !readSurfaces(node.childNodes(), settings, surfaces)) {
            return false;
        }
    }
    return true;
}

// Our own files carry no corners: a side a member's corners do not give comes from the
// positions of its surfaces instead, and a member with neither gives nothing.
void addMemberBox(MemberSearch& search, int j, const std::vector<SurfaceTexts>& surfaces,
                  const NumberSettings& settings, Box& box)
{
    const xml::Node lower = search.find("gml:lowerCorner", j);
    if (lower) {
        const auto [x, y] = readCorner(lower, settings);
        box.lowerWith(x, y);
    }
    const xml::Node upper = search.find("gml:upperCorner", j);
    if (upper) {
        const auto [x, y] = readCorner(upper, settings);
        box.upperWith(x, y);
    }
    if (lower && upper)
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
    if (!lower)
        box.lowerWith(positions.minX, positions.minY);
    if (!upper)
        box.upperWith(positions.maxX, positions.maxY);
}

// The references added so far, kept as the number of times each was added: every earlier
// equal entry gets its own message, without comparing against the whole list each time.
using ReferenceCounts = std::unordered_map<std::string, int>;

// A collection's member is asked for its reference alone, at one position: one search for each
// name costs less than indexing them, and answers alike.
void addCollectionMember(const FeatureMember& member, int j, bool prefixedIds,
                         xml::Node& collection, ReferenceCounts& referencias, Dialogs& dialogs)
{
    if (!holdsParcel(member))
        return;
    const xml::NodeList lista = member.childNodes();
    const xml::Node id = localIdBy(
        prefixedIds, [&](const std::string& nombre) { return buscaOcurrencia(nombre, lista, j); });
    if (id) {
        const std::string referencia = xml::toText(id.readValue());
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
        InputFile file = loadInput(archivos[i]);
        if (!file.holdsParcel) {
            dialogs.message(withoutParcelMessage(archivos[i]));
            continue;
        }
        // Most of a file's members move: in one memory, each move relinks them.
        salida.shareMemory(file.doc);
        for (std::size_t j = 0; j < file.members.size(); ++j) {
            addCollectionMember(file.members[j], static_cast<int>(j + 1), file.prefixedIds,
                                collection, referencias, dialogs);
        }
    }
}

// The running values of a single-parcel grouping.
struct SingleParcel {
    xml::Document firstFile;  // keeps the output parcel's document alive until it moves
    FeatureMember first;
    double area = 0.0;
    Box box;
    std::vector<UnionPart> parts;  // every member's surfaces, in walk order
    int lastCounter = 0;           // one past the member count of the last file that held members
};

std::string pointText(double x, double y)
{
    return formatGeneralPoint(x) + " " + formatGeneralPoint(y);
}

// Area texts are whole square metres, but a decimal one must be summed right under either
// locale: our own files always write a point, so either separator is read.
double readArea(const xml::Node& area, const NumberSettings& settings)
{
    return MiStrToFloat(xml::toText(area.readValue()), settings);
}

// How messages call a member: its reference, else its parcel's gml:id, else its place.
std::string memberName(MemberSearch& search, int j, const std::string& path)
{
    if (const xml::Node id = search.findLocalId(j)) {
        if (const std::optional<std::string> text = id.readValue())
            return *text;
    }
    if (const xml::Node parcel = search.find("cp:CadastralParcel", j)) {
        if (const std::optional<std::string> id = parcel.readAttribute("gml:id"))
            return *id;
    }
    return "nº " + std::to_string(j) + " de «" + path + "»";
}

// Adds a member's area, box and, when it holds a parcel, its surfaces. Returns the message that
// stops the grouping when a ring's values do not pair up, nullopt otherwise.
std::optional<std::string> addSingleParcelMember(const FeatureMember& member, int j,
                                                 const std::string& path,
                                                 const NumberSettings& settings,
                                                 SingleParcel& parcel)
{
    MemberSearch search(member, true);
    if (const xml::Node area = search.find("cp:areaValue", j))
        parcel.area += readArea(area, settings);
    UnionPart part;
    part.nombre = memberName(search, j, path);
    if (const xml::Node geometry = search.find("cp:geometry", j)) {
        if (!readSurfaces(geometry.childNodes(), settings, part.surfaces))
            return "Error. Un anillo de la parcela " + part.nombre +
                   " tiene un número impar de valores: a algún vértice le falta la X o la Y.";
    }
    addMemberBox(search, j, part.surfaces, settings, parcel.box);
    // A member that holds no parcel (a zoning, say) widens the box but is no piece of the parcel.
    if (search.count("cp:CadastralParcel") > 0)
        parcel.parts.push_back(std::move(part));
    return std::nullopt;
}

constexpr const char* kGmlNamespace = "http://www.opengis.net/gml/3.2";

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

// The reference system of the first member's geometry, as its surfaces gave it.
std::optional<std::string> geometrySrsName(const xml::Node& geometry)
{
    for (const char* name : {"gml:MultiSurface", "gml:Surface", "gml:Polygon"}) {
        if (const xml::Node node = buscaNodo(name, geometry.childNodes())) {
            if (std::optional<std::string> srs = node.readAttribute("srsName"))
                return srs;
        }
    }
    return std::nullopt;
}

// Replaces all the first member's cp:geometry holds by one multi-surface of one surface, the
// united one, with the group's identifiers and the reference system the geometry had.
void replaceGeometry(const FeatureMember& first, const SurfaceTexts& surface,
                     const std::string& nombre)
{
    xml::Node geometry = buscaNodo("cp:geometry", first.childNodes());
    if (!geometry)
        return;
    const std::optional<std::string> srs = geometrySrsName(geometry);

    const std::string ring = "<gml:LinearRing><gml:posList srsDimension=\"2\"/></gml:LinearRing>";
    std::string text = std::string("<w xmlns:gml=\"") + kGmlNamespace +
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
    if (srs) {
        multi.writeAttribute("srsName", *srs);
        surfaceNode.writeAttribute("srsName", *srs);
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
    geometry.appendChild(multi);
}

// Writes the sums, the group name and the united surface into the first member. Every element
// but the area is looked for at the last member counter, as the counting rule then gives the
// first member's own element whenever it holds one.
void editFirstMember(SingleParcel& parcel, const std::string& nombre, const SurfaceTexts& surface)
{
    const xml::NodeList lista = parcel.first.childNodes();
    const int p = parcel.lastCounter;
    const Box& box = parcel.box;
    if (xml::Node area = buscaOcurrencia("cp:areaValue", lista, 1))
        area.writeValue(formatGeneralPoint(parcel.area));
    if (xml::Node lower = buscaOcurrencia("gml:lowerCorner", lista, p); lower && box.hasMin)
        lower.writeValue(pointText(box.minX, box.minY));
    if (xml::Node upper = buscaOcurrencia("gml:upperCorner", lista, p); upper && box.hasMax)
        upper.writeValue(pointText(box.maxX, box.maxY));
    if (xml::Node pos = buscaOcurrencia("gml:pos", lista, p); pos && box.hasMin && box.hasMax)
        pos.writeValue(pointText((box.maxX + box.minX) / 2, (box.maxY + box.minY) / 2));
    xml::Node id = buscaOcurrencia("base:localId", lista, p);
    if (!id)
        id = buscaOcurrencia("localId", lista, p);
    if (id)
        id.writeValue(nombre);
    // The group is a local parcel: its identifier's namespace says so, as its gml:id does.
    xml::Node ns = buscaOcurrencia("base:namespace", lista, p);
    if (!ns)
        ns = buscaOcurrencia("namespace", lista, p);
    if (ns)
        ns.writeValue("ES.LOCAL.CP");
    if (xml::Node cadastral = buscaOcurrencia("cp:CadastralParcel", lista, p))
        cadastral.writeAttribute("gml:id", "ES.LOCAL.CP." + nombre);
    if (xml::Node point = buscaOcurrencia("gml:Point", lista, p))
        point.writeAttribute("gml:id", "ReferencePoint_ES.LOCAL.CP." + nombre);
    // Last: the member's child lists keep the surfaces that leave.
    replaceGeometry(parcel.first, surface, nombre);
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
                          const MergeProgress& progress)
{
    SingleParcel parcel;
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        report(progress, i, archivos.size());
        InputFile file = loadInput(archivos[i]);
        if (!file.holdsParcel && i == 0) {
            dialogs.message(kFirstFileWithoutParcel);
            return Outcome::Stopped;
        }
        if (!file.holdsParcel) {
            dialogs.message(withoutParcelMessage(archivos[i]));
            continue;
        }
        if (i == 0)
            parcel.first = file.members.front();
        for (std::size_t j = 0; j < file.members.size(); ++j) {
            if (const std::optional<std::string> problem = addSingleParcelMember(
                    file.members[j], static_cast<int>(j + 1), archivos[i], settings, parcel)) {
                dialogs.message(*problem + kNothingDone);
                return Outcome::Stopped;
            }
        }
        parcel.lastCounter = static_cast<int>(file.members.size()) + 1;
        if (i == 0)
            parcel.firstFile = std::move(file.doc);
    }
    const SurfaceUnion united = uneSuperficies(parcel.parts);
    if (!united.surface) {
        dialogs.message(united.problem + kNothingDone +
                        (united.separateParcels ? kAsCollectionHint : ""));
        return Outcome::Stopped;
    }
    keepAreaOfPolygon(parcel, *united.surface, dialogs);
    editFirstMember(parcel, nombre, *united.surface);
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
                   Dialogs& dialogs, const MergeProgress& progress)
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
            outcome = mergeSingleParcel(archivos, nombre, collection, settings, dialogs, progress);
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
