/*
 * Both commands ask for the file before touching the entry, so cancelling changes nothing; they
 * then pass the MX and MY lists to or from the coordinate file.
 */
#include "io/CoordCommands.h"

#include <optional>
#include <string>

#include "io/CoordFile.h"
#include "parcel/EntryOps.h"

namespace linderia {

namespace {

constexpr const char* kUnequalCoordCounts =
    "Error. Debe haber el mismo número de coordenadas en X que en Y.";

}  // namespace

Outcome guardaCoordenadas(ParcelEntry& entry, Dialogs& dialogs)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::SaveCoord);
    if (!file)
        return Outcome::Cancelled;
    limpiaComas(entry, dialogs);
    // Line i of MX pairs with line i of MY, so unequal counts stop here, before the chosen file is
    // opened for writing.
    if (entry.MX.size() != entry.MY.size()) {
        dialogs.message(kUnequalCoordCounts);
        return Outcome::Stopped;
    }
    writeCoordFile(*file, entry.MX, entry.MY);
    return Outcome::Done;
}

Outcome cargaCoordenadas(ParcelEntry& entry, Dialogs& dialogs)
{
    const std::optional<std::string> file = dialogs.chooseFile(FileDialog::OpenCoord);
    if (!file)
        return Outcome::Cancelled;
    // Read the whole file before touching the lists, so a failed read leaves them as they were.
    CoordPairs pairs = readCoordFile(*file);
    // Existing lines stay, so an earlier mismatch persists: 3 and 2 lines plus two pairs give 5
    // and 4, which guardaCoordenadas refuses.
    appendLines(entry.MX, std::move(pairs.x));
    appendLines(entry.MY, std::move(pairs.y));
    return Outcome::Done;
}

}  // namespace linderia
