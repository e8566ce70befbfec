#include "gml/GmlWriter.h"

#include <string_view>
#include <utility>

#include "gml/XmlDocument.h"
#include "gml/XmlNodes.h"
#include "parcel/EntryOps.h"
#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"
#include "parcel/Polygon.h"

namespace linderia {
namespace {

constexpr const char* kAreaMissing =
    "Error. Debe rellenar la superficie con el área del polígono representado por las coordenadas. "
    "Pulse el botón \"Cal. Área\" para rellenarlo";
constexpr const char* kAreaNotNumber =
    "Debe rellenar la superficie con un número. Asegúrese de no haber escrito letras ni símbolos.";

// The OGC's HTTP definition server for EPSG reference systems.
constexpr const char* kCrsPrefix = "http://www.opengis.net/def/crs/EPSG/0/";

struct Identifiers {
    std::string parcel;
    std::string multiSurface;
    std::string surface;
    std::string point;
    std::string nameSpace;
};

Identifiers identifiersFor(ReferenceKind kind, const std::string& reference)
{
    const std::string ns = kind == ReferenceKind::Local ? "ES.LOCAL.CP" : "ES.SDGC.CP";
    const std::string id = ns + "." + reference;
    return {id, "Multisurface_" + id, "Surface_" + id, "ReferencePoint_" + id, ns};
}

void replaceFirst(std::string& text, char from, char to)
{
    if (const auto at = text.find(from); at != std::string::npos)
        text[at] = to;
}

// The area counts as a number when it converts under the locale's format once its first
// foreign separator is the locale's; the empty text does not.
bool areaIsNumber(std::string area, const NumberSettings& settings)
{
    if (settings.decimalSeparator == ",")
        replaceFirst(area, '.', ',');
    else if (!settings.decimalSeparator.empty())
        replaceFirst(area, ',', '.');
    return parseLocaleNumber(area, settings).has_value();
}

// Blanks and control characters at both ends do not count as an area.
bool isBlankText(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    }
    return true;
}

// Normalises ESup in place and tells whether it holds a number.
bool normaliseArea(ParcelEntry& entry, const NumberSettings& settings)
{
    const bool isNumber = areaIsNumber(entry.ESup, settings);
    replaceFirst(entry.ESup, ',', '.');
    if (isNumber)
        entry.ESup = redondeaCadena(entry.ESup, 4);
    return isNumber;
}

// The message of the first check that fails, or an empty text. A zone the cadastre does not
// take is refused last, so every other message keeps its place.
std::string failedCheck(const ParcelEntry& entry, bool areaIsNumeric)
{
    if (entry.MX.size() < 3 || entry.MY.size() < 3)
        return msg::kTooFewCoordinates;
    if (entry.MX.size() != entry.MY.size())
        return msg::kUnequalCounts;
    if (isBlankText(entry.ESup))
        return kAreaMissing;
    if (!areaIsNumeric)
        return kAreaNotNumber;
    if (!compruebaCaracteres(entry.ERefCatas))
        return msg::kBadReference;
    if (!isKnownZone(entry.CBHuso))
        return unknownZoneMessage(entry.CBHuso);
    return {};
}

// Every value must read as a number, even when it is written as typed; the first that does not
// is reported, X before Y, vertex by vertex.
void requireNumbers(const ParcelEntry& entry, const NumberSettings& settings)
{
    for (std::size_t i = 0; i < entry.MX.size(); ++i) {
        MiStrToFloat(entry.MX[i], settings);
        MiStrToFloat(lineAt(entry.MY, i), settings);
    }
}

// The vertices as typed, each pair behind a blank.
std::string positionList(const ParcelEntry& entry)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < entry.MX.size(); ++i)
        length += entry.MX[i].size() + lineAt(entry.MY, i).size() + 2;
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < entry.MX.size(); ++i) {
        text += ' ';
        text += entry.MX[i];
        text += ' ';
        text += lineAt(entry.MY, i);
    }
    return text;
}

void setIds(const xml::Document& document, const char* name, const std::string& id,
            const std::string& crs)
{
    const pugi::xml_node node = buscaNodo(name, document);
    if (!node)
        return;
    xml::writeAttribute(node, "gml:id", id);
    xml::writeAttribute(node, "srsName", crs);
}

void fillTemplate(ParcelEntry& entry, const xml::Document& document, const std::string& crs,
                  const NumberSettings& settings)
{
    const Identifiers ids = identifiersFor(entry.kind, entry.ERefCatas);

    if (const pugi::xml_node parcel = buscaNodo("cp:CadastralParcel", document))
        xml::writeAttribute(parcel, "gml:id", ids.parcel);
    if (const pugi::xml_node area = buscaNodo("cp:areaValue", document))
        xml::writeValue(area, entry.ESup);
    setIds(document, "gml:MultiSurface", ids.multiSurface, crs);
    setIds(document, "gml:Surface", ids.surface, crs);
    setIds(document, "gml:Point", ids.point, crs);
    bool numbersRead = false;
    if (const pugi::xml_node pos = buscaNodo("gml:pos", document)) {
        const Centroid c = CalculaCentroide(entry, settings);
        xml::writeValue(pos, formatGeneralPoint(c.x) + " " + formatGeneralPoint(c.y));
        numbersRead = true;  // the centroid read every value, or it would have failed
    }
    if (const pugi::xml_node posList = buscaNodo("gml:posList", document)) {
        if (!numbersRead)
            requireNumbers(entry, settings);
        xml::writeValue(posList, positionList(entry));
    }
    if (const pugi::xml_node localId = buscaNodo("localId", document))
        xml::writeValue(localId, entry.ERefCatas);
    if (const pugi::xml_node ns = buscaNodo("namespace", document))
        xml::writeValue(ns, ids.nameSpace);
}

// Normalises the entry, checks it and, when every check passes, closes the ring and fills the
// template. Returns the message of the check that failed, or an empty text.
std::string writeEntry(ParcelEntry& entry, xml::Document& document, const NumberSettings& settings,
                       Dialogs& dialogs)
{
    // A template that is not loaded fails before any check.
    if (!document.isActive())
        throw PlatformError(platform::kNoDocument);
    limpiaComas(entry, dialogs);
    limpiaCoordenadas(entry);
    const bool areaIsNumeric = normaliseArea(entry, settings);

    if (std::string failure = failedCheck(entry, areaIsNumeric); !failure.empty())
        return failure;
    cierraPoligono(entry, dialogs);
    fillTemplate(entry, document, crsUri(epsgForZone(entry.CBHuso)), settings);
    return {};
}

// Dialogs that keep quiet: the draft must not talk to the user.
class SilentDialogs : public Dialogs {
public:
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> chooseFile(FileDialog) override { return std::nullopt; }
    std::optional<std::vector<std::string>> chooseFiles(FileDialog) override
    {
        return std::nullopt;
    }
    std::optional<std::string> askName() override { return std::nullopt; }
};

}  // namespace

bool isKnownZone(const std::string& zone)
{
    return zone == "28" || zone == "29" || zone == "30" || zone == "31";
}

std::string unknownZoneMessage(const std::string& zone)
{
    if (zone.empty())
        return "Error. Falta el huso: indique 28, 29, 30 o 31.";
    return "Error. El huso «" + zone +
           "» no es uno de los que admite el Catastro: indique 28, 29, 30 o 31.";
}

std::string epsgForZone(const std::string& zone)
{
    if (zone == "28")
        return "32628";
    if (zone == "29")
        return "25829";
    if (zone == "31")
        return "25831";
    return "25830";
}

std::string crsUri(const std::string& epsg)
{
    return kCrsPrefix + epsg;
}

Outcome creaGML(ParcelEntry& entry, xml::Document& plantilla, const NumberSettings& settings,
                Dialogs& dialogs)
{
    if (const std::string failure = writeEntry(entry, plantilla, settings, dialogs);
        !failure.empty()) {
        dialogs.message(failure);
        return Outcome::Stopped;
    }
    const auto path = dialogs.chooseFile(FileDialog::SaveGml);
    if (!path)
        return Outcome::Cancelled;
    plantilla.saveFile(*path);
    return Outcome::Done;
}

GmlDraft borradorGML(ParcelEntry entry, const xml::Document& plantilla,
                     const NumberSettings& settings)
{
    xml::Document copy;
    copy.loadString(plantilla.saveString());
    SilentDialogs silent;
    if (std::string failure = writeEntry(entry, copy, settings, silent); !failure.empty())
        return Problem{std::move(failure)};
    return copy.saveString();
}

}  // namespace linderia
