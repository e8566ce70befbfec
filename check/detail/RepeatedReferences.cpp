/*
 * Finds parcels that share a reference in one pass over the list: the first holder is remembered,
 * and each later one gets an Error that names the first one's file.
 */
#include "check/detail/RepeatedReferences.h"

#include <unordered_map>

namespace linderia::check {

void checkRepeatedReferences(const std::vector<ParcelReference>& references,
                             std::vector<Finding>& findings)
{
    // Points into `references`, which stays unchanged during the call.
    std::unordered_map<std::string, const ParcelReference*> first;
    for (const ParcelReference& parcel : references) {
        const auto [earlier, isNew] = first.emplace(parcel.reference, &parcel);
        if (isNew)
            continue;
        findings.push_back(makeFinding(Severity::Error, parcel.subject,
                                       "La referencia " + parcel.reference +
                                           " está repetida: ya la tiene otra parcela de " +
                                           earlier->second->subject.file + "."));
    }
}

}  // namespace linderia::check
