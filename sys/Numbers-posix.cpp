/*
 * Converts through strtold_l with a "C" locale object built once, so the process's own locale
 * cannot change the decimal point.
 */
#include <cstdlib>

#include <locale.h>

#include "sys/Numbers.h"

namespace linderia::sys {

namespace {

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

long double extendedOf(const char* text)
{
    return strtold_l(text, nullptr, cLocale());
}

}  // namespace linderia::sys
