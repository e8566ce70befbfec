#include "gml/GmlReader.h"

#include "gml/NodeSearch.h"
#include "gml/PositionList.h"
#include "parcel/Errors.h"

namespace linderia {

namespace {

constexpr const char* kSeveralParcels =
    "¡Atención! GML con varias geometrías definidas. Sólo se cargará la primera.";
constexpr const char* kSeveralSurfaces =
    "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";

// The entry holds one outline: the holes of the parcel it is read from are lost, and it says so.
std::string holesWarning(int holes)
{
    if (holes == 1) {
        return "Aviso. La parcela tiene 1 hueco (anillo interior) que no se puede cargar: solo se "
               "ha cargado el contorno exterior.";
    }
    return "Aviso. La parcela tiene " + std::to_string(holes) +
           " huecos (anillos interiores) que no se pueden cargar: solo se ha cargado el contorno "
           "exterior.";
}

// The first element named `nombre` in the document; a name that the file never writes is not
// searched for, which in a large file would walk it all.
xml::Node findInDocument(const xml::Document& doc, const std::string& nombre)
{
    return doc.mightHoldElement(nombre) ? buscaNodo(nombre, doc.topLevel()) : xml::Node();
}

// The first element named `nombre`, else the first named `fallback`.
xml::Node findEither(const xml::Document& doc, const std::string& nombre,
                     const std::string& fallback)
{
    const xml::Node node = findInDocument(doc, nombre);
    return node ? node : findInDocument(doc, fallback);
}

// The last `n` characters of UTF-8 text, or all of it when shorter: a character's
// continuation bytes stay with it.
std::string lastCharacters(const std::string& text, int n)
{
    std::size_t start = text.size();
    while (n > 0 && start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            --n;
    }
    return text.substr(start);
}

// Puts the values of the position list into alternate X and Y lines; an odd value at the end
// leaves MX one line longer.
void splitPositions(const std::string& text, Lines& mx, Lines& my)
{
    bool toX = true;
    for (const std::string_view value : splitPositionList(text)) {
        (toX ? mx : my).emplace_back(value);
        toX = !toX;
    }
}

// The warnings about what the entry cannot hold, counted in the first parcel (the whole document
// when it holds none): several parcels, several surfaces (also written as several patches or in
// gml:surfaceMembers, which hold no gml:surfaceMember), and interior rings.
void addWarnings(const xml::Document& doc, std::vector<std::string>& warnings)
{
    if (occursMoreThan("cp:CadastralParcel", doc.topLevel(), 1))
        warnings.push_back(kSeveralParcels);
    const xml::Node parcel = findInDocument(doc, "cp:CadastralParcel");
    const xml::NodeList first = parcel ? parcel.childNodes() : doc.topLevel();
    if (occursMoreThan("gml:surfaceMember", doc.topLevel(), 1) ||
        occursMoreThan("gml:exterior", first, 1))
        warnings.push_back(kSeveralSurfaces);
    if (const int holes = CuentaOcurrencias("gml:interior", first); holes > 0)
        warnings.push_back(holesWarning(holes));
}

}  // namespace

void readGml(const xml::Document& doc, GmlReading& reading)
{
    addWarnings(doc, reading.warnings);

    if (const xml::Node id = findEither(doc, "base:localId", "localId"))
        reading.ERefCatas = xml::toText(id.readValue());
    if (const xml::Node ns = findEither(doc, "base:namespace", "namespace")) {
        reading.kind = xml::toText(ns.readValue()) == "ES.LOCAL.CP" ? ReferenceKind::Local
                                                                    : ReferenceKind::Cadastral;
    }
    if (const xml::Node area = findInDocument(doc, "cp:areaValue"))
        reading.ESup = xml::toText(area.readValue());
    if (const xml::Node surface = findInDocument(doc, "gml:Surface"))
        reading.CBHuso = lastCharacters(xml::toText(surface.readAttribute("srsName")), 2);
    if (const xml::Node posList = findInDocument(doc, "gml:posList"))
        splitPositions(xml::toText(posList.readValue()), reading.MX, reading.MY);
}

void applyGmlReading(const GmlReading& reading, ParcelEntry& entry, Dialogs& dialogs)
{
    for (const std::string& warning : reading.warnings)
        dialogs.message(warning);
    if (reading.ERefCatas)
        entry.ERefCatas = *reading.ERefCatas;
    if (reading.kind)
        entry.kind = *reading.kind;
    if (reading.ESup)
        entry.ESup = *reading.ESup;
    if (reading.CBHuso)
        entry.CBHuso = *reading.CBHuso;
    entry.MX = reading.MX;
    entry.MY = reading.MY;
}

Outcome cargaGML(ParcelEntry& entry, xml::Document& XMLCarga, Dialogs& dialogs)
{
    const std::optional<std::string> path = dialogs.chooseFile(FileDialog::OpenGml);
    if (!path)
        return Outcome::Cancelled;
    entry.MX.clear();
    entry.MY.clear();
    XMLCarga.loadFile(*path);
    GmlReading reading;
    try {
        readGml(XMLCarga, reading);
    } catch (const PlatformError&) {
        // The steps before the failure have already changed the window.
        applyGmlReading(reading, entry, dialogs);
        throw;
    }
    applyGmlReading(reading, entry, dialogs);
    return Outcome::Done;
}

}  // namespace linderia
