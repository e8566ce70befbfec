#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sys/Numbers.h"

namespace linderia::sys {

long double extendedOf(const char* text)
{
    // mingw's strtold is correctly rounded, as glibc's is, but reads the C library's decimal
    // point: the text gets that one. Nothing in the program changes the C locale while it runs.
    const char* const point = std::localeconv()->decimal_point;
    std::string local(text);
    if (point && std::string_view(point) != ".") {
        if (const std::size_t at = local.find('.'); at != std::string::npos)
            local.replace(at, 1, point);
    }
    return __mingw_strtold(local.c_str(), nullptr);
}

}  // namespace linderia::sys
