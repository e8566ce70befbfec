/*
 * Loads the boundary vertices of a drawing's first hatch and turns a failed scan into a dialog
 * message. cargaDXF picks the file and passes it to leeSombreadoDXF, which opens and scans it,
 * while problemOf maps the scan's status to a text. The vertices travel in a DxfHatchTexts and
 * reach the entry only after Done.
 */
#include "io/DxfCommand.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "io/LineReader.h"
#include "sys/Files.h"

namespace linderia {

namespace {

constexpr const char* kCannotLoadDxf =
    "Error al cargar el fichero. Fichero abierto por otro programa o fichero erróneo. Pruebe a "
    "cerrar Autocad e intentelo de nuevo.";

constexpr const char* kNoHatch = "No se ha encontrado ningún sombreado (HATCH) en el archivo DXF.";
constexpr const char* kDamagedHatch =
    "Error. El contorno del sombreado (HATCH) del archivo DXF está incompleto o dañado. No se ha "
    "añadido ninguna coordenada.";
constexpr const char* kHatchNotFlat =
    "Error. El sombreado (HATCH) del archivo DXF no está dibujado en el plano XY del dibujo "
    "(dirección de extrusión distinta de 0,0,1). No se ha añadido ninguna coordenada.";
constexpr const char* kCurvedHatch =
    "Error. El contorno del sombreado (HATCH) del archivo DXF tiene arcos o curvas y solo se "
    "pueden importar tramos rectos. Convierta el contorno en una polilínea sin arcos y vuelva a "
    "intentarlo. No se ha añadido ninguna coordenada.";

// The message that stops the command, or nothing when the hatch's vertices were found.
const char* problemOf(HatchStatus status)
{
    switch (status) {
    case HatchStatus::Found:
        return nullptr;
    case HatchStatus::NoHatch:
        return kNoHatch;
    case HatchStatus::Damaged:
        return kDamagedHatch;
    case HatchStatus::NotFlat:
        return kHatchNotFlat;
    case HatchStatus::Curved:
        return kCurvedHatch;
    }
    // A status without a case above counts as damaged, since nullptr would let the caller go on as
    // if vertices had been found.
    return kDamagedHatch;
}

std::string fullPath(const std::string& file)
{
    // With an error_code a failed lookup does not throw; the name is then returned as given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(sys::pathOf(file), error);
    // Normalising works on the text alone: "/a/../b.dxf" becomes "/b.dxf" and links are not
    // resolved.
    return error ? file : sys::utf8Of(absolute.lexically_normal());
}

}  // namespace

Outcome leeSombreadoDXF(const std::string& file, Dialogs& dialogs, DxfHatchTexts& found)
{
    Result<LineReader> reader = LineReader::open(file);
    if (!reader) {
        dialogs.message(kCannotLoadDxf);
        return Outcome::Stopped;
    }
    // Overwrites `found` even when the command then stops, its lists empty unless the status is
    // Found.
    found = scanDxfHatchTexts(*reader);
    if (const char* problem = problemOf(found.status)) {
        dialogs.message(problem);
        return Outcome::Stopped;
    }
    return Outcome::Done;
}

Outcome cargaDXF(ParcelEntry& entry, std::string& archivoDXF, Dialogs& dialogs)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::OpenDxf);
    if (!file)
        return Outcome::Cancelled;
    // Set before the file is opened, so the new path stays even when loading stops or throws.
    archivoDXF = fullPath(*file);
    // Collected in full before the lists change, so a read failure leaves them as they were.
    DxfHatchTexts found;
    const Outcome outcome = leeSombreadoDXF(*file, dialogs, found);
    if (outcome != Outcome::Done)
        return outcome;
    // The scan accepts a path only when each X has its Y, so both lists grow by the same count.
    appendLines(entry.MX, found.x.take());
    appendLines(entry.MY, found.y.take());
    return Outcome::Done;
}

}  // namespace linderia
