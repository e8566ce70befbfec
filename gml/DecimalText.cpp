/*
 * Reads decimal numbers from text and counts the decimals they carry. The two functions are
 * independent: the count works on the characters and does not check that they form a number.
 */
#include "gml/DecimalText.h"

#include <charconv>
#include <cmath>

namespace linderia {

std::optional<double> readDecimal(std::string_view text)
{
    // XML Schema allows a leading "+", which from_chars does not.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end check refuses "1,5"; it
    // accepts "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

int significantDecimals(std::string_view text)
{
    const std::size_t exponentAt = text.find_first_of("eE");
    int exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
        text = text.substr(0, exponentAt);
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    std::string_view fraction = text.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // A negative exponent adds decimals: "1.50e-2" leaves the fraction "5", and 1 - (-2) = 3, as
    // in 0.015.
    const int decimals = static_cast<int>(fraction.size()) - exponent;
    return decimals > 0 ? decimals : 0;
}

}  // namespace linderia
