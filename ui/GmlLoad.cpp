#include "ui/GmlLoad.h"

#include <filesystem>

#include "gml/GmlReader.h"
#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "parcel/Errors.h"

namespace linderia {

namespace {

ParcelChoice choiceOf(const ParcelFeature& parcel)
{
    ParcelChoice choice;
    choice.reference = parcel.nationalCadastralReference.value_or(
        parcel.localId.value_or(parcel.label.value_or(parcel.gmlId.value_or(""))));
    choice.area = parcel.areaValue.value_or("");
    if (!parcel.surfaces.empty() && !parcel.surfaces.front().rings.empty())
        choice.vertices =
            splitPositionList(parcel.surfaces.front().rings.front().positions).size() / 2;
    choice.line = parcel.line;
    return choice;
}

// "la referencia", "la referencia y la superficie", "la referencia, la superficie ni el huso".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " ni " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace

Outcome cargaParcelaGML(ParcelEntry& entry, Dialogs& dialogs, const ParcelChooser& choose)
{
    const std::optional<std::string> path = dialogs.chooseFile(FileDialog::OpenGml);
    if (!path)
        return Outcome::Cancelled;
    const std::string name = std::filesystem::path(*path).filename().string();
    ParcelFile file = readParcelFile(*path, name);

    if (file.parcels.size() > 1) {
        std::vector<ParcelChoice> choices;
        choices.reserve(file.parcels.size());
        for (const ParcelFeature& parcel : file.parcels)
            choices.push_back(choiceOf(parcel));
        const std::optional<std::size_t> chosen = choose(name, choices);
        if (!chosen || *chosen >= file.parcels.size())
            return Outcome::Cancelled;
        ParcelFeature parcel = std::move(file.parcels[*chosen]);
        file.parcels.clear();
        file.parcels.push_back(std::move(parcel));
        // The file is now the parcel chosen: its other parcels were offered, not left out.
        file.parcelCount = 1;
        file.surfaceCount = file.parcels.front().surfaces.size();
    }

    GmlReading reading;
    readGml(file, reading);
    if (file.parcels.empty()) {
        dialogs.message(reading.warnings.empty() ? std::string() : reading.warnings.back());
        return Outcome::Stopped;
    }

    // What the file does not give is emptied: a value left from the parcel before would go
    // into the next GML as this parcel's.
    std::vector<std::string> missing;
    if (!reading.ERefCatas) {
        missing.push_back("la referencia");
        reading.ERefCatas = "";
    }
    if (!reading.ESup) {
        missing.push_back("la superficie");
        reading.ESup = "";
    }
    if (!reading.CBHuso) {
        missing.push_back("el huso");
        reading.CBHuso = "";
    }
    if (!missing.empty()) {
        reading.warnings.push_back(
            "Aviso. El " + namedFile(name) + " no da " + listed(missing) + " de la parcela: " +
            (missing.size() == 1 ? "esa casilla se ha dejado vacía: rellénela"
                                 : "esas casillas se han dejado vacías: rellénelas") +
            " antes de crear el GML.");
    }
    // The Avisos in one box, not one box each.
    std::string warnings;
    for (const std::string& warning : reading.warnings)
        warnings += (warnings.empty() ? "" : "\n\n") + warning;
    reading.warnings.clear();
    if (!warnings.empty())
        reading.warnings.push_back(warnings);
    applyGmlReading(reading, entry, dialogs);
    return Outcome::Done;
}

}  // namespace linderia
