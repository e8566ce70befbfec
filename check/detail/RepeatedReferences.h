#pragma once

#include <string>
#include <vector>

#include "check/Finding.h"

namespace linderia::check {

// A parcel's reference, "namespace.localId", and the parcel it belongs to.
struct ParcelReference {
    std::string reference;
    Subject subject;
};

// Adds an Error on each parcel whose reference an earlier parcel already has.
void checkRepeatedReferences(const std::vector<ParcelReference>& references,
                             std::vector<Finding>& findings);

}  // namespace linderia::check
