#pragma once

#include "parcel/NumberSettings.h"

namespace linderia::cli {

// The number settings of the user's locale (LC_ALL, LC_NUMERIC, LANG), as the windows read them.
NumberSettings localeSettings();

}  // namespace linderia::cli
