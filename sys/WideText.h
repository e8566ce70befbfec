#pragma once

// UTF-8 and Windows' UTF-16 text, for the wide-character calls. Windows only.

#include <string>
#include <string_view>

namespace linderia::sys {

std::wstring wideOf(std::string_view utf8);
std::string utf8OfWide(std::wstring_view wide);

}  // namespace linderia::sys
