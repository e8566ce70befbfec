#include "parcel/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "parcel/Errors.h"
#include "sys/Numbers.h"

namespace linderia {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Without regional settings the platform's own default, a point, is in force.
std::string_view separatorOf(const NumberSettings& settings)
{
    if (settings.decimalSeparator.empty())
        return ".";
    return settings.decimalSeparator;
}

// Where the first separator that is not the locale's stands, or kNone: the one character that
// MiStrToFloat reads as the locale's separator. Only "," and "." locales swap.
std::size_t foreignSeparatorAt(std::string_view text, const NumberSettings& settings)
{
    if (settings.decimalSeparator == ",")
        return text.find('.');
    if (settings.decimalSeparator == ".")
        return text.find(',');
    return kNone;
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The numbers 10^0 to 10^27 are exact in the 64-bit significand (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr std::array<long double, kMaxExactPower + 1> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A number text that passed the grammar, reduced to what the conversion needs.
struct Scanned {
    bool negative = false;
    std::uint64_t mantissa = 0;  // the first 19 significant digits
    std::int64_t exponent = 0;   // value = mantissa * 10^exponent, when nothing was dropped
    bool dropped = false;        // a nonzero digit after the 19th was left out of mantissa
    std::size_t begin = 0;       // the number without its surrounding spaces
    std::size_t end = 0;
    std::size_t separatorAt = kNone;
    std::size_t separatorLength = 0;
};

// Where `text` begins and ends once the spaces at both ends are left out.
struct Bounds {
    std::size_t begin = 0;
    std::size_t end = 0;
};

Bounds withoutSpaces(std::string_view text)
{
    Bounds bounds{0, text.size()};
    while (bounds.begin < bounds.end && text[bounds.begin] == ' ')
        ++bounds.begin;
    while (bounds.end > bounds.begin && text[bounds.end - 1] == ' ')
        --bounds.end;
    return bounds;
}

constexpr int kMaxMantissaDigits = 19;
// Far beyond any exponent that converts; capping keeps the accumulation from overflowing.
constexpr std::int64_t kExponentCap = 1'000'000;

// The exponent written after an "e" or "E": an optional sign, then digits to the end of `text`.
// nullopt when no digit follows the sign or a character is not a digit. Past kExponentCap the
// value stops growing, which is already past every double either way.
std::optional<std::int64_t> readExponent(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t exponent = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        if (exponent < kExponentCap)
            exponent = exponent * 10 + (text[i] - '0');
    }
    return negative ? -exponent : exponent;
}

// The grammar: spaces, an optional sign, digits with at most one separator (the locale's, or
// the character at `alternativeAt`), at least one digit, an optional exponent, spaces.
std::optional<Scanned> scan(std::string_view text, std::string_view separator,
                            std::size_t alternativeAt)
{
    Scanned s;
    const auto [begin, end] = withoutSpaces(text);
    std::size_t i = begin;
    s.begin = begin;
    s.end = end;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }

    int significant = 0;
    bool anyDigit = false;
    bool afterSeparator = false;
    while (i < end) {
        const char ch = text[i];
        if (isDigit(ch)) {
            anyDigit = true;
            const auto digit = static_cast<std::uint64_t>(ch - '0');
            if (significant == 0 && digit == 0) {
                if (afterSeparator)
                    --s.exponent;
            } else if (significant < kMaxMantissaDigits) {
                s.mantissa = s.mantissa * 10 + digit;
                ++significant;
                if (afterSeparator)
                    --s.exponent;
            } else {
                if (!afterSeparator)
                    ++s.exponent;
                if (digit != 0)
                    s.dropped = true;
            }
            ++i;
            continue;
        }
        if (afterSeparator)
            break;
        if (i == alternativeAt) {
            s.separatorLength = 1;
        } else if (text.substr(i, end - i).starts_with(separator)) {
            s.separatorLength = separator.size();
        } else {
            break;
        }
        afterSeparator = true;
        s.separatorAt = i;
        i += s.separatorLength;
    }
    if (!anyDigit)
        return std::nullopt;
    if (i == end)
        return s;

    if (text[i] != 'e' && text[i] != 'E')
        return std::nullopt;
    const std::optional<std::int64_t> exponent = readExponent(text.substr(i + 1, end - i - 1));
    if (!exponent)
        return std::nullopt;
    s.exponent += *exponent;
    return s;
}

// The correctly rounded extended value of a scanned text through the C library, for the texts
// that the exact path below cannot take (more than 19 digits, large powers of ten).
std::optional<long double> convertSlowly(std::string_view text, const Scanned& s)
{
    std::string plain;
    plain.reserve(s.end - s.begin + 1);
    std::size_t i = s.begin;
    if (text[i] == '+')
        ++i;
    while (i < s.end) {
        if (i == s.separatorAt) {
            plain += '.';
            i += s.separatorLength;
        } else {
            plain += text[i++];
        }
    }
    const long double value = sys::extendedOf(plain.c_str());
    if (std::isinf(value) || value == 0)
        return std::nullopt;  // past the largest or below the smallest extended value
    return value;
}

std::optional<long double> toExtended(std::string_view text, std::string_view separator,
                                      std::size_t alternativeAt)
{
    const std::optional<Scanned> s = scan(text, separator, alternativeAt);
    if (!s)
        return std::nullopt;
    if (s->mantissa == 0)
        return s->negative ? -0.0L : 0.0L;
    // An exact integer and an exact power of ten: one operation, so one correct rounding.
    if (!s->dropped && s->exponent >= -kMaxExactPower && s->exponent <= kMaxExactPower) {
        const auto mantissa = static_cast<long double>(s->mantissa);
        const long double magnitude =
            s->exponent < 0 ? mantissa / kPowersOfTen[static_cast<std::size_t>(-s->exponent)]
                            : mantissa * kPowersOfTen[static_cast<std::size_t>(s->exponent)];
        return s->negative ? -magnitude : magnitude;
    }
    return convertSlowly(text, *s);
}

// Adds one to a string of decimal digits; all 9s become 1 followed by zeros, one digit longer.
void incrementDigits(std::string& digits)
{
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9')
        digits[--k] = '0';
    if (k == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[k - 1];
}

// The significant digits of a nonzero finite magnitude and the decimal exponent of the first.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The magnitude rounded to 1 + `precision` significant digits, ties to even.
Digits scientificDigits(double magnitude, int precision)
{
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision)
            .ptr;
    const char* e = std::find(text, end, 'e');
    Digits d;
    d.digits += text[0];
    if (e - text > 2)
        d.digits.append(text + 2, static_cast<std::size_t>(e - text - 2));
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, d.exponent);
    return d;
}

// True when the magnitude's exact decimal expansion has no nonzero digit after the first `count`.
bool endsWithin(double magnitude, std::size_t count)
{
    char text[800];  // a double's exact expansion has at most 767 significant digits
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 766).ptr;
    const char* e = std::find(text, end, 'e');
    const char* firstDropped = text + 1 + count;  // digit k >= 1 stands at k + 1, after the point
    return std::all_of(firstDropped, e, [](char ch) { return ch == '0'; });
}

// The magnitude rounded to 15 significant digits, to nearest with ties away from zero, without
// trailing zeros.
Digits roundTo15(double magnitude)
{
    Digits d = scientificDigits(magnitude, 15);
    const bool tie = d.digits[15] == '5' && endsWithin(magnitude, 16);
    if (tie) {
        d.digits.pop_back();
        incrementDigits(d.digits);
        if (d.digits.size() > 15) {
            d.digits.pop_back();
            ++d.exponent;
        }
    } else {
        d = scientificDigits(magnitude, 14);
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string generalFormat(double value, std::string_view separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    const Digits d = roundTo15(std::fabs(value));
    std::string text = value < 0 ? "-" : "";
    const auto count = static_cast<int>(d.digits.size());
    if (d.exponent < -4 || d.exponent > 14) {
        text += d.digits[0];
        if (count > 1) {
            text += separator;
            text.append(d.digits, 1);
        }
        text += 'E';
        text += std::to_string(d.exponent);
        return text;
    }
    if (d.exponent < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += d.digits;
        return text;
    }
    const int whole = d.exponent + 1;
    if (count <= whole) {
        text += d.digits;
        text.append(static_cast<std::size_t>(whole - count), '0');
        return text;
    }
    text.append(d.digits, 0, static_cast<std::size_t>(whole));
    text += separator;
    text.append(d.digits, static_cast<std::size_t>(whole));
    return text;
}

// The integer part of a number text (spaces, an optional sign, digits) plus one, for the carry
// that leaves the decimals; nullopt when the text before the separator is not of that shape.
std::optional<std::string> incrementIntegerPart(std::string_view integerPart)
{
    std::size_t digitsFrom = integerPart.size();
    while (digitsFrom > 0 && isDigit(integerPart[digitsFrom - 1]))
        --digitsFrom;
    std::size_t i = 0;
    while (i < digitsFrom && integerPart[i] == ' ')
        ++i;
    if (i < digitsFrom && (integerPart[i] == '+' || integerPart[i] == '-'))
        ++i;
    if (i != digitsFrom)
        return std::nullopt;

    std::string digits(integerPart.substr(digitsFrom));
    incrementDigits(digits);
    return std::string(integerPart.substr(0, digitsFrom)) + digits;
}

// The largest power of ten a double reaches is 10^308: an exponent text whose plain form
// would need more integer digits than this is past every double and left as it is.
constexpr std::int64_t kMaxPlainWholeDigits = 400;

// A number text with an exponent (blanks, a sign, digits with at most one "," or ".", at least
// one digit, "e" or "E", a signed exponent, blanks) written in plain decimals: the blanks and sign
// before it, the digits moved by the exponent with the text's separator ("." when it has none)
// and no blank after. Leading zeros of the whole part go; zeros beyond the first dropped decimal
// of `precision`, which cannot change the rounding, are not written. nullopt for any other text
// and for a value past every double.
std::optional<std::string> plainOfExponent(std::string_view text, std::size_t precision)
{
    const auto [begin, end] = withoutSpaces(text);
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::string_view lead = text.substr(0, i);

    std::string digits;
    std::int64_t whole = 0;  // digits before the separator
    char separator = '.';
    bool afterSeparator = false;
    for (; i < end && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char ch = text[i];
        if (isDigit(ch)) {
            digits += ch;
            if (!afterSeparator)
                ++whole;
        } else if ((ch == ',' || ch == '.') && !afterSeparator) {
            separator = ch;
            afterSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty() || i == end)
        return std::nullopt;
    const std::optional<std::int64_t> exponent = readExponent(text.substr(i + 1, end - i - 1));
    if (!exponent)
        return std::nullopt;

    // The value is 0.<digits> * 10^point.
    std::int64_t point = whole + *exponent;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == kNone)
        return std::string(lead) + '0';
    digits.erase(0, first);
    point -= static_cast<std::int64_t>(first);
    if (point > kMaxPlainWholeDigits)
        return std::nullopt;

    std::string plain(lead);
    const auto count = static_cast<std::int64_t>(digits.size());
    if (point <= 0) {
        const auto zeros = static_cast<std::size_t>(-point);
        plain += '0';
        plain += separator;
        if (zeros > precision) {
            // The first dropped decimal is a zero: the digits cannot round anything up.
            plain.append(precision + 1, '0');
        } else {
            plain.append(zeros, '0');
            plain += digits;
        }
    } else if (point < count) {
        plain.append(digits, 0, static_cast<std::size_t>(point));
        plain += separator;
        plain.append(digits, static_cast<std::size_t>(point));
    } else {
        plain += digits;
        plain.append(static_cast<std::size_t>(point - count), '0');
    }
    return plain;
}

// True when the digits from `at` on are more than half a unit of the decimal before them: a
// first digit above 5, or a 5 followed by a digit other than 0 before the first character that
// is not a digit. A character that is not a digit there is nothing, so never rounds up.
bool moreThanHalf(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return false;
    const char first = text[at];
    if (first > '5' && first <= '9')
        return true;
    if (first != '5')
        return false;
    for (std::size_t k = at + 1; k < text.size() && isDigit(text[k]); ++k) {
        if (text[k] != '0')
            return true;
    }
    return false;
}

// An extended value rounded to double; nothing when there is none or it is beyond the double range.
std::optional<double> toDouble(std::optional<long double> value)
{
    if (!value)
        return std::nullopt;
    const auto result = static_cast<double>(*value);
    if (std::isinf(result))
        return std::nullopt;
    return result;
}

}  // namespace

std::optional<double> parseLocaleNumber(std::string_view text, const NumberSettings& settings)
{
    return toDouble(toExtended(text, separatorOf(settings), kNone));
}

std::optional<double> readNumber(std::string_view text, const NumberSettings& settings)
{
    if (text.empty())
        return 0.0;
    return toDouble(toExtended(text, separatorOf(settings), foreignSeparatorAt(text, settings)));
}

namespace {

// Where the parts of a number text stand, as isNumberText reads it.
struct NumberForm {
    bool valid = false;
    std::size_t separatorAt = kNone;
    std::size_t decimals = 0;
    bool exponent = false;
};

// The grammar of scan with either separator, in one pass and nothing converted: every value of
// a drawing's hatch comes here, so the usual shape (a sign, digits, a separator, digits) takes
// two plain loops.
NumberForm numberForm(std::string_view text)
{
    NumberForm form;
    const char* const begin = text.data();
    const char* at = begin;
    const char* end = begin + text.size();
    while (at < end && *at == ' ')
        ++at;
    while (end > at && end[-1] == ' ')
        --end;
    if (at < end && (*at == '+' || *at == '-'))
        ++at;
    const char* const whole = at;
    while (at < end && isDigit(*at))
        ++at;
    bool digits = at != whole;
    if (at < end && (*at == '.' || *at == ',')) {
        form.separatorAt = static_cast<std::size_t>(at - begin);
        const char* const decimals = ++at;
        while (at < end && isDigit(*at))
            ++at;
        form.decimals = static_cast<std::size_t>(at - decimals);
        digits = digits || form.decimals > 0;
    }
    if (!digits)
        return form;
    if (at < end) {
        if (*at != 'e' && *at != 'E')
            return form;
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        if (at == end || !std::all_of(at, end, isDigit))
            return form;
        form.exponent = true;
    }
    form.valid = true;
    return form;
}

}  // namespace

bool isNumberText(std::string_view text)
{
    return numberForm(text).valid;
}

bool roundNumberText(std::string_view text, int precision, std::string& rounded)
{
    const NumberForm form = numberForm(text);
    if (!form.valid)
        return false;
    const auto p = static_cast<std::size_t>(precision < 0 ? 0 : precision);
    // The usual case, a coordinate with more decimals than kept, in place; the rest as
    // redondeaCadena rounds it.
    if (!form.exponent && form.separatorAt != kNone && form.decimals > p) {
        const std::size_t a = form.separatorAt;
        if (!moreThanHalf(text, a + 1 + p)) {
            rounded.assign(text.data(), a + 1 + p);
            return true;
        }
        std::size_t k = a + p;
        while (k > a && text[k] == '9')
            --k;
        if (k > a) {
            rounded.assign(text.data(), k);
            rounded += static_cast<char>(text[k] + 1);
            return true;
        }
    }
    rounded = redondeaCadena(text, precision);
    return true;
}

double MiStrToFloat(std::string_view cadena, const NumberSettings& settings)
{
    if (const std::optional<double> value = readNumber(cadena, settings))
        return *value;
    const std::size_t foreign = foreignSeparatorAt(cadena, settings);
    if (toExtended(cadena, separatorOf(settings), foreign))
        // Storing an extended value past the double range raises the platform's overflow error.
        throw PlatformError(platform::kOverflow);
    // The text is quoted as the user typed it, so that it can be found in the lists.
    throw PlatformError(platform::notANumber(cadena));
}

std::string formatGeneral(double value, const NumberSettings& settings)
{
    return generalFormat(value, separatorOf(settings));
}

std::string formatGeneralPoint(double value)
{
    return generalFormat(value, ".");
}

std::string formatFixedPoint(double value)
{
    if (value == 0)
        return "0";
    // Shortest digits in plain notation: at most 309 whole digits or 327 decimals for a double.
    char text[512];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

std::string redondeaCadena(std::string_view origen, int precision)
{
    const auto p = static_cast<std::size_t>(precision < 0 ? 0 : precision);
    std::size_t a = origen.find(',');
    if (a == kNone)
        a = origen.find('.');
    if (a == kNone) {
        if (origen.find_first_of("eE") != kNone)
            if (const std::optional<std::string> plain = plainOfExponent(origen, p))
                return redondeaCadena(*plain, precision);  // it has no exponent
        return std::string(origen);
    }
    std::size_t decimals = 0;
    while (a + 1 + decimals < origen.size() && isDigit(origen[a + 1 + decimals]))
        ++decimals;
    const std::size_t after = a + 1 + decimals;
    if (after < origen.size() && (origen[after] == 'e' || origen[after] == 'E'))
        if (const std::optional<std::string> plain = plainOfExponent(origen, p))
            return redondeaCadena(*plain, precision);
    // Fewer decimals than the precision: nothing to round.
    if (decimals < p)
        return std::string(origen);

    const std::string_view kept = origen.substr(0, a + 1 + p);
    if (!moreThanHalf(origen, a + 1 + p))
        return std::string(kept);
    std::size_t k = a + p;
    while (k > a && origen[k] == '9')
        --k;
    if (k > a) {
        std::string result(origen.substr(0, k));
        result += static_cast<char>(origen[k] + 1);
        return result;
    }
    // Every kept decimal was 9: the carry goes into the integer part and the separator goes.
    std::optional<std::string> carried = incrementIntegerPart(origen.substr(0, a));
    return carried ? *carried : std::string(kept);
}

bool compruebaCaracteres(std::string_view cadena)
{
    for (const char ch : cadena) {
        const bool allowed = ch == '-' || ch == '_' || isDigit(ch) || (ch >= 'A' && ch <= 'Z') ||
                             (ch >= 'a' && ch <= 'z');
        if (!allowed)
            return false;
    }
    return true;
}

}  // namespace linderia
