#pragma once

#include <string>

namespace linderia {

// The user's regional number settings as the program uses them: only the decimal separator.
// An empty separator means that no settings were read (start-up stopped before reading them);
// the separator tests then change no text.
struct NumberSettings {
    std::string decimalSeparator = ".";
};

}  // namespace linderia
