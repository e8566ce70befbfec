#include "gml/GmlMerge.h"

#include "gml/MergeCollection.h"
#include "gml/MergeSingleParcel.h"
#include "gml/XmlDocument.h"
#include "parcel/Messages.h"
#include "parcel/Numbers.h"

namespace linderia {

namespace {

constexpr const char* kTooFewFiles =
    "Error. Debe haber más de un archivo GML en la columna de la derecha para poder agruparlos.";
constexpr const char* kNoBase = "Error. No se ha podido encontrar la base para unir los GMLs";
constexpr const char* kOneParcelQuestion = "¿Los GML que va a agrupar forman UNA ÚNICA PARCELA?";
constexpr const char* kNoName = "Error. No ha rellenado ningún nombre/referencia";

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
        merge::mergeCollection(archivos, salida, dialogs, progress);
    } else {
        std::string nombre;
        Outcome outcome = askGroupName(dialogs, nombre);
        if (outcome == Outcome::Done)
            outcome = merge::mergeSingleParcel(archivos, nombre, collection, settings, dialogs,
                                               progress, wording);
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
