#include "gml/GmlReader.h"

#include "gml/NodeSearch.h"
#include "parcel/Errors.h"

namespace linderia {

namespace {

constexpr const char* kSeveralParcels =
    "¡Atención! GML con varias geometrias definidas. Sólo se cargará la primera.";
constexpr const char* kSeveralSurfaces =
    "¡Atención! GML con varias superficies definidas. Sólo se cargará la primera.";

// The first element named `nombre`, else the first named `fallback`.
xml::Node findEither(const xml::Document& doc, const std::string& nombre,
                     const std::string& fallback)
{
    const xml::Node node = buscaNodo(nombre, doc.topLevel());
    return node ? node : buscaNodo(fallback, doc.topLevel());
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

// Splits the position list at single blanks into alternate X and Y lines. Only U+0020
// separates; one leading blank is dropped and a final blank is implied, so every further blank
// makes an empty piece and shifts the alternation, exactly as the lists were written.
void splitPositions(std::string text, Lines& mx, Lines& my)
{
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    if (text.empty() || text.back() != ' ')
        text.push_back(' ');
    bool toX = true;
    std::string piece;
    for (const char c : text) {
        if (c != ' ') {
            piece.push_back(c);
            continue;
        }
        (toX ? mx : my).push_back(piece);
        toX = !toX;
        piece.clear();
    }
}

}  // namespace

void readGml(const xml::Document& doc, GmlReading& reading)
{
    if (CuentaOcurrencias("cp:CadastralParcel", doc.topLevel()) > 1)
        reading.warnings.push_back(kSeveralParcels);
    if (CuentaOcurrencias("gml:surfaceMember", doc.topLevel()) > 1)
        reading.warnings.push_back(kSeveralSurfaces);

    if (const xml::Node id = findEither(doc, "base:localId", "localId"))
        reading.ERefCatas = xml::toText(id.readValue());
    if (const xml::Node ns = findEither(doc, "base:namespace", "namespace")) {
        reading.kind = xml::toText(ns.readValue()) == "ES.LOCAL.CP" ? ReferenceKind::Local
                                                                    : ReferenceKind::Cadastral;
    }
    if (const xml::Node area = buscaNodo("cp:areaValue", doc.topLevel()))
        reading.ESup = xml::toText(area.readValue());
    if (const xml::Node surface = buscaNodo("gml:Surface", doc.topLevel()))
        reading.CBHuso = lastCharacters(xml::toText(surface.readAttribute("srsName")), 2);
    if (const xml::Node posList = buscaNodo("gml:posList", doc.topLevel()))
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
