#pragma once

// The area a parcel grouped as one declares: the members' sum, or the united polygon's where the
// sum misses it only by the rounding of each member.

#include <cstddef>

#include "geom/SurfaceUnion.h"
#include "parcel/Dialogs.h"

namespace linderia::merge {

// The area to write for `members` parcels whose declared areas sum to `sum`, united into
// `surface`; tells the user when it is the polygon's instead of the sum.
double groupArea(double sum, std::size_t members, const geom::SurfaceTexts& surface,
                 Dialogs& dialogs);

}  // namespace linderia::merge
