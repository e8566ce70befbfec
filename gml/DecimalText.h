#pragma once

#include <optional>
#include <string_view>

namespace linderia {

// The value of a number written as XML Schema writes doubles ("435000.12", "+7", "4.35e5"),
// with "." as separator; nullopt for anything else, infinities and NaN included.
std::optional<double> readDecimal(std::string_view text);

// The decimals that count in a number as written: "0.120" has 2, "4.35001e2" has 3, "7" none.
int significantDecimals(std::string_view text);

}  // namespace linderia
