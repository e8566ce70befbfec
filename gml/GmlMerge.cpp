#include "gml/GmlMerge.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>

#include "gml/FeatureMembers.h"
#include "gml/NodeSearch.h"
#include "gml/OccurrenceIndex.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

constexpr const char* kTooFewFiles =
    "Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos.";
constexpr const char* kNoBase = "Error. No se ha podido encontrar la base para unir los GMLs";
constexpr const char* kOneParcelQuestion = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";
constexpr const char* kNameCancelled =
    "Se ha cancelado la agrupación. No se ha realizado ninguna acción.";
constexpr const char* kNoName = "Error. No ha rellenado ningún nombre/referencia";
constexpr const char* kFirstFileWithoutParcel =
    "Error. El primer archivo GML de la columna de la derecha no contiene ninguna parcela. No se "
    "ha realizado ninguna acción.";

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

// The searches inside one feature member. Each name's counting rule is walked once over the
// member, so asking for every position of a name costs no more than asking for one.
class MemberSearch {
public:
    explicit MemberSearch(const FeatureMember& member) : lista_(member.childNodes()) {}

    xml::Node find(const std::string& nombre, int posicion) { return index(nombre).at(posicion); }
    int count(const std::string& nombre) { return index(nombre).count(); }

    // base:localId, else localId: our template and the cadastre's files write it unprefixed.
    xml::Node findLocalId(int posicion)
    {
        const xml::Node prefixed = find("base:localId", posicion);
        return prefixed ? prefixed : find("localId", posicion);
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
    std::map<std::string, OccurrenceIndex> indexes_;
};

// An input file and its feature members in document order, all listed before any member moves,
// so that every position refers to the file as loaded.
struct InputFile {
    xml::Document doc;
    std::vector<FeatureMember> members;
    bool holdsParcel = false;  // some member holds a cp:CadastralParcel
};

bool holdsParcel(const FeatureMember& member)
{
    return !buscaNodo("cp:CadastralParcel", member.childNodes()).isNone();
}

InputFile loadInput(const std::string& path)
{
    InputFile file;
    file.doc.loadFile(path);
    // Its members carry their prefixes into the grouping; one bound nowhere could not be declared
    // there, and the saved file would not be namespace-well-formed.
    if (const std::optional<std::string> error = file.doc.namespaceError())
        throw PlatformError("El archivo «" + path + "» no es un XML válido: " + *error);
    file.members = featureMembers(file.doc);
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Widens `box` by the X Y pairs of one position list; an odd value at the end has no pair.
void addPositions(const std::string& text, const NumberSettings& settings, Box& box)
{
    std::vector<double> values;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        values.push_back(MiStrToFloat(text.substr(i, end - i), settings));
        i = end;
    }
    for (std::size_t k = 0; k + 1 < values.size(); k += 2) {
        box.lowerWith(values[k], values[k + 1]);
        box.upperWith(values[k], values[k + 1]);
    }
}

// The box of every gml:posList under the nodes of `lista`; an empty list holds no position.
void addPositionLists(const xml::NodeList& lista, const NumberSettings& settings, Box& box)
{
    for (std::size_t i = 0; i < lista.count(); ++i) {
        const xml::Node node = lista.item(i);
        if (node.name() == "gml:posList") {
            if (const std::optional<std::string> text = node.readValue())
                addPositions(*text, settings, box);
            continue;
        }
        if (node.hasChildNodes())
            addPositionLists(node.childNodes(), settings, box);
    }
}

// Our own files carry no corners: a side a member's corners do not give comes from the
// coordinates of its position lists instead, and a member with neither gives nothing.
void addMemberBox(MemberSearch& search, const FeatureMember& member, int j,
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
    addPositionLists(member.childNodes(), settings, positions);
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

void addCollectionMember(const FeatureMember& member, int j, xml::Node& collection,
                         ReferenceCounts& referencias, Dialogs& dialogs)
{
    MemberSearch search(member);
    if (search.count("cp:CadastralParcel") == 0)
        return;
    if (const xml::Node id = search.findLocalId(j)) {
        const std::string referencia = xml::toText(id.readValue());
        int& earlier = referencias[referencia];
        for (int k = 0; k < earlier; ++k)
            dialogs.message(duplicateMessage(referencia));
        ++earlier;
    }
    appendFeatureMember(collection, member);
}

void mergeCollection(const std::vector<std::string>& archivos, xml::Node& collection,
                     Dialogs& dialogs, const MergeProgress& progress)
{
    ReferenceCounts referencias;
    for (std::size_t i = 0; i < archivos.size(); ++i) {
        report(progress, i, archivos.size());
        const InputFile file = loadInput(archivos[i]);
        if (!file.holdsParcel) {
            dialogs.message(withoutParcelMessage(archivos[i]));
            continue;
        }
        for (std::size_t j = 0; j < file.members.size(); ++j) {
            addCollectionMember(file.members[j], static_cast<int>(j + 1), collection, referencias,
                                dialogs);
        }
    }
}

// The running values of a single-parcel grouping.
struct SingleParcel {
    xml::Document firstFile;  // keeps the output parcel's document alive until it moves
    FeatureMember first;
    double area = 0.0;
    Box box;
    std::string referencia;
    int lastCounter = 0;  // one past the member count of the last file that held members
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

void addSingleParcelMember(const FeatureMember& member, int j, const NumberSettings& settings,
                           SingleParcel& parcel)
{
    MemberSearch search(member);
    if (const xml::Node area = search.find("cp:areaValue", j))
        parcel.area += readArea(area, settings);
    addMemberBox(search, member, j, settings, parcel.box);
    if (const xml::Node id = search.findLocalId(j))
        parcel.referencia = xml::toText(id.readValue());

    const int surfaces = search.count("gml:surfaceMember");
    for (int k = 1; k <= surfaces; ++k) {
        if (xml::Node surface = search.find("gml:Surface", k)) {
            surface.writeAttribute("gml:id", "Surface_ES.LOCAL.CP." + std::to_string(k + 1) +
                                                 parcel.referencia);
        }
        const xml::Node surfaceMember = search.find("gml:surfaceMember", k);
        if (!surfaceMember)
            continue;
        if (xml::Node multi = buscaOcurrencia("gml:MultiSurface", parcel.first.childNodes(), 1))
            multi.appendChild(surfaceMember);
    }
}

// Writes the sums and the group name into the first member. Every element but the area is
// looked for at the last member counter, as the counting rule then gives the first member's
// own element whenever it holds one.
void editFirstMember(SingleParcel& parcel, const std::string& nombre)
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
    if (xml::Node cadastral = buscaOcurrencia("cp:CadastralParcel", lista, p))
        cadastral.writeAttribute("gml:id", "ES.LOCAL.CP." + nombre);
    if (xml::Node multi = buscaOcurrencia("gml:MultiSurface", lista, p))
        multi.writeAttribute("gml:id", "Multisurface_ES.LOCAL.CP." + nombre);
    if (xml::Node point = buscaOcurrencia("gml:Point", lista, p))
        point.writeAttribute("gml:id", "ReferencePoint_ES.LOCAL.CP." + nombre);
}

Outcome mergeSingleParcel(const std::vector<std::string>& archivos, const std::string& nombre,
                          xml::Node& collection, const NumberSettings& settings,
                          Dialogs& dialogs, const MergeProgress& progress)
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
        for (std::size_t j = 0; j < file.members.size(); ++j)
            addSingleParcelMember(file.members[j], static_cast<int>(j + 1), settings, parcel);
        parcel.lastCounter = static_cast<int>(file.members.size()) + 1;
        if (i == 0)
            parcel.firstFile = std::move(file.doc);
    }
    editFirstMember(parcel, nombre);
    appendFeatureMember(collection, parcel.first);
    return Outcome::Done;
}

// Asks for the group name: Done with `nombre` set, or the outcome of a cancel or a refused text
// after its message.
Outcome askGroupName(Dialogs& dialogs, std::string& nombre)
{
    const std::optional<std::string> answer = dialogs.askName();
    if (!answer) {
        dialogs.message(kNameCancelled);
        return Outcome::Cancelled;
    }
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

    if (!dialogs.askYesNo(kOneParcelQuestion)) {
        mergeCollection(archivos, collection, dialogs, progress);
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
