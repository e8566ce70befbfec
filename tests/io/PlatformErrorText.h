#pragma once

#include <optional>
#include <string>

#include "parcel/Errors.h"

namespace linderia::test {

// The text of the PlatformError that `action` throws, or nullopt when it throws none.
template <typename Action>
std::optional<std::string> platformErrorText(Action&& action)
{
    try {
        action();
    } catch (const PlatformError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace linderia::test
