#include "gml/MergeInput.h"

#include <algorithm>
#include <filesystem>

#include "gml/CpUpgrade.h"
#include "parcel/Errors.h"
#include "sys/Files.h"

namespace linderia::merge {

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

std::string withoutParcelMessage(const std::string& path)
{
    return "Aviso. El " + namedFile(sys::utf8Of(sys::pathOf(path).filename())) +
           " no contiene ninguna parcela catastral (cp:CadastralParcel): no se incluye en la "
           "agrupación.";
}

}  // namespace linderia::merge
