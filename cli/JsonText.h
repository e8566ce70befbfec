#pragma once

#include <string>
#include <vector>

namespace linderia::cli {

// A JSON string: quotes, backslashes and control characters (NUL included) escaped, the rest
// copied as it is, which is UTF-8 for every text the readers give. Never fails.
std::string jsonString(const std::string& text);

// A JSON array of strings, in order. Never fails.
std::string jsonArray(const std::vector<std::string>& items);

}  // namespace linderia::cli
