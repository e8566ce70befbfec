#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace linderia::cli {

// A JSON string: quotes, backslashes and control characters (NUL included) escaped, the rest
// copied as it is, which is UTF-8 for every text the readers give. Never fails.
std::string jsonString(const std::string& text);

// Appends jsonString(text) to `out`, for output built piece by piece. Never fails.
void appendJsonString(std::string& out, std::string_view text);

// A JSON array of strings, in order. Never fails.
std::string jsonArray(const std::vector<std::string>& items);

// A JSON number: a whole number up to 2^53 without a fraction, any other finite value in the
// shortest form that reads back the same, null for an infinity or NaN. Never fails.
std::string jsonNumber(double value);

// The members of an object, each name with the JSON text of its value, kept sorted by name.
using JsonMembers = std::map<std::string, std::string>;

// An object spread over lines, each member on its own line four spaces deeper than `level`
// (the depth of the line the object opens on) and the closing brace at `level`. Never fails.
std::string jsonObject(const JsonMembers& members, int level);

// An array of JSON texts spread over lines the same way. Never fails.
std::string jsonList(const std::vector<std::string>& values, int level);

}  // namespace linderia::cli
