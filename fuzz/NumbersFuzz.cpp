// The number texts: MiStrToFloat, parseLocaleNumber, the general format and redondeaCadena.
// The first byte picks the locale's separator, the rest is the text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"

namespace {

using linderia::NumberSettings;

[[noreturn]] void fail(const char* what, std::string_view text, const std::string& detail)
{
    std::fprintf(stderr, "%s: «%.*s» %s\n", what, static_cast<int>(text.size()), text.data(),
                 detail.c_str());
    std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimals redondeaCadena keeps: the digits right after its separator (the first ",", else
// the first ".").
std::size_t decimalsOf(std::string_view text)
{
    std::size_t at = text.find(',');
    if (at == std::string_view::npos)
        at = text.find('.');
    if (at == std::string_view::npos)
        return 0;
    std::size_t count = 0;
    while (at + 1 + count < text.size() && isDigit(text[at + 1 + count]))
        ++count;
    return count;
}

// MiStrToFloat throws exactly where readNumber gives nothing, and both give the same value.
void checkReadersAgree(std::string_view text, const NumberSettings& settings)
{
    const std::optional<double> read = linderia::readNumber(text, settings);
    try {
        const double value = linderia::MiStrToFloat(text, settings);
        if (!read || !(value == *read || (std::isnan(value) && std::isnan(*read))))
            fail("MiStrToFloat and readNumber disagree", text, "");
    } catch (const linderia::PlatformError& error) {
        if (read)
            fail("MiStrToFloat threw on a text readNumber reads", text, error.what());
    }
}

// A rounded number text still reads as a number, with at most 4 decimals, and within half a
// unit of the fourth decimal of the text's value (an exponent is never lost).
void checkRounding(std::string_view text, const NumberSettings& settings)
{
    const std::optional<double> value = linderia::readNumber(text, settings);
    if (!value)
        return;
    const std::string rounded = linderia::redondeaCadena(text, 4);
    const std::optional<double> back = linderia::readNumber(rounded, settings);
    if (!back)
        fail("redondeaCadena gave a text that is not a number", text, "→ «" + rounded + "»");
    if (decimalsOf(rounded) > 4)
        fail("redondeaCadena kept more than 4 decimals", text, "→ «" + rounded + "»");
    if (std::fabs(*back - *value) > 0.00005 * (1 + 1e-9) + std::fabs(*value) * 1e-15)
        fail("redondeaCadena changed the value by more than its rounding", text,
             "→ «" + rounded + "»");
}

// The one-reading rounding of the hatch import: redondeaCadena's result for a number, nothing
// for any other text.
void checkNumberRounding(std::string_view text)
{
    std::string rounded;
    const bool number = linderia::roundNumberText(text, 4, rounded);
    if (number != linderia::isNumberText(text))
        fail("roundNumberText and isNumberText disagree", text, "");
    if (number && rounded != linderia::redondeaCadena(text, 4))
        fail("roundNumberText and redondeaCadena disagree", text, "→ «" + rounded + "»");
}

// The general format of a value reads back as that value to its 15 significant digits.
void checkFormatReadsBack(double value, const NumberSettings& settings, std::string_view text)
{
    if (!std::isfinite(value))
        return;
    const std::string formatted = linderia::formatGeneral(value, settings);
    const std::optional<double> back = linderia::parseLocaleNumber(formatted, settings);
    if (!back)
        fail("the general format does not read back", text, "→ «" + formatted + "»");
    if (std::fabs(value) < std::numeric_limits<double>::min())
        return;  // subnormals hold fewer than 15 significant digits
    const double difference = std::fabs(*back - value);
    if (difference > std::fabs(value) * 1e-14)
        fail("the general format changed the value", text, "→ «" + formatted + "»");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    NumberSettings settings;
    switch (data[0] % 3) {
    case 0:
        settings.decimalSeparator = ".";
        break;
    case 1:
        settings.decimalSeparator = ",";
        break;
    default:
        settings.decimalSeparator = "";
        break;
    }
    const std::string_view text = linderia::fuzz::asText(data + 1, size - 1);

    checkReadersAgree(text, settings);
    // Every text a reader takes has the form isNumberText sees (the empty text reads as 0).
    if (!text.empty() && linderia::readNumber(text, settings) && !linderia::isNumberText(text))
        fail("isNumberText refused a number", text, "");
    checkRounding(text, settings);
    checkNumberRounding(text);
    if (const std::optional<double> value = linderia::parseLocaleNumber(text, settings))
        checkFormatReadsBack(*value, settings, text);
    linderia::compruebaCaracteres(text);
    return 0;
}
