#include "gml/MergeCollection.h"

#include <unordered_map>

#include "gml/MergeInput.h"
#include "gml/XmlDocument.h"

namespace linderia::merge {

namespace {

std::string duplicateMessage(const std::string& reference)
{
    return "Error. Referencia catastral " + reference +
           " repetida. No puede estar la misma referencia varias veces en el mismo GML.";
}

// The references added so far, kept as the number of times each was added: every earlier
// equal entry gets its own message, without comparing against the whole list each time.
using ReferenceCounts = std::unordered_map<std::string, int>;

// A member that holds a parcel is added, after a message for every earlier parcel of the same
// reference; any other member is left out.
void addCollectionMember(const FeatureMember& member, const ParcelFeature* parcel,
                         pugi::xml_node collection, ReferenceCounts& references, Dialogs& dialogs)
{
    if (!parcel)
        return;
    if (parcel->localId) {
        const std::string& reference = *parcel->localId;
        int& earlier = references[reference];
        for (int k = 0; k < earlier; ++k)
            dialogs.message(duplicateMessage(reference));
        ++earlier;
    }
    appendFeatureMember(collection, member);
}

}  // namespace

void mergeCollection(const std::vector<std::string>& paths, xml::Document& output, Dialogs& dialogs,
                     const MergeProgress& progress)
{
    ReferenceCounts references;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        report(progress, i, paths.size());
        InputFile file = loadInput(paths[i], ParcelContent::Identity);
        if (!file.firstParcel) {
            dialogs.message(withoutParcelMessage(paths[i]));
            continue;
        }
        // Most of a file's members move: in one memory, each move relinks them. The smaller
        // document is copied into the other's memory, so both are looked up again after it.
        output.shareMemory(file.doc);
        file.members = featureMembers(file.doc);
        const pugi::xml_node collection = buscaNodo("gml:FeatureCollection", output);
        for (std::size_t j = 0; j < file.members.size(); ++j)
            addCollectionMember(file.members[j], file.parcelOf[j], collection, references, dialogs);
    }
}

}  // namespace linderia::merge
