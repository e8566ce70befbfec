#pragma once

#include <string>
#include <utility>

#include "parcel/ParcelEntry.h"

namespace linderia::test {

// An entry as a window fills it from its boxes: the lines of X and Y as typed and, where given,
// the reference and the area.
inline ParcelEntry entryOf(Lines xs, Lines ys, std::string reference = "", std::string area = "")
{
    ParcelEntry entry;
    entry.ERefCatas = std::move(reference);
    entry.ESup = std::move(area);
    entry.MX = std::move(xs);
    entry.MY = std::move(ys);
    return entry;
}

}  // namespace linderia::test
