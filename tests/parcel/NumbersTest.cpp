/*
 * Checks how number texts become doubles, how doubles become texts, and how a number is rounded as
 * text without passing through a double. Tables of named rows cover the accepted forms and the
 * edges, while loops over random values compare reading and writing with the standard library. The
 * decimal separator travels in NumberSettings and does not come from the C locale, which one test
 * switches to prove it. Refusals differ by function: MiStrToFloat throws a PlatformError with a
 * message for the user, while parseLocaleNumber returns nullopt.
 */
#include "parcel/Numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "sys/Numbers.h"

namespace linderia {
namespace {

NumberSettings pointLocale()
{
    return NumberSettings{"."};
}

NumberSettings commaLocale()
{
    return NumberSettings{","};
}

// In this string constructor the count comes first: one copy of the separator.
NumberSettings settingsFor(char separator)
{
    return NumberSettings{std::string(1, separator)};
}

// The message MiStrToFloat throws, or "" when it converts.
std::string failureOf(std::string_view text, const NumberSettings& settings)
{
    // Only a PlatformError becomes text. An exception of another type escapes and fails the
    // calling test, so a library error cannot pass for a refusal.
    try {
        MiStrToFloat(text, settings);
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "";
}

// An independent reading: the C library's extended conversion in the "C" locale, then double.
double referenceValue(const std::string& pointText)
{
    // The cast is a second rounding, after the one to extended precision. Expected values must
    // take the same two steps, since a direct conversion to double can differ in the last bit. The
    // text must use a point.
    return static_cast<double>(sys::extendedOf(pointText.c_str()));
}

// ---------------------------------------------------------------------------------------------
// MiStrToFloat: texts that convert.

struct ConvertCase {
    // Also the last part of the generated test's name, so it must be unique within the table and
    // consist of letters, digits or underscores.
    const char* name;
    const char* text;
    char separator;  // the locale's
    double expected;

    // Makes GoogleTest print the row's name in its reports instead of the bytes of the struct.
    friend void PrintTo(const ConvertCase& row, std::ostream* out) { *out << row.name; }
};

class MiStrToFloatConverts : public testing::TestWithParam<ConvertCase> {};

// The comparison is exact, with no tolerance, so a result that is off by one bit fails.
TEST_P(MiStrToFloatConverts, GivesTheValue)
{
    const ConvertCase& c = GetParam();
    EXPECT_EQ(MiStrToFloat(c.text, settingsFor(c.separator)), c.expected) << " in case " << c.name;
}

// Empty text reads as zero, although a text of blanks alone is refused further down. "1e-400" is
// too small for a double but not for an extended value, so it converts and then rounds to zero.
// With "0e999999999999" the digits are zero, so the size of the exponent does not matter. Leading
// zeros in an exponent do not count towards its size either.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MiStrToFloatConverts,
    testing::Values(ConvertCase{"CommaUnderPoint", "512,67", '.', 512.67},
                    ConvertCase{"PointUnderPoint", "512.67", '.', 512.67},
                    ConvertCase{"CommaUnderComma", "512,67", ',', 512.67},
                    ConvertCase{"PointUnderComma", "512.67", ',', 512.67},
                    ConvertCase{"EmptyUnderPoint", "", '.', 0.0},
                    ConvertCase{"EmptyUnderComma", "", ',', 0.0},
                    ConvertCase{"BlanksAround", " 12.5 ", '.', 12.5},
                    ConvertCase{"BlanksAroundComma", "  12,5   ", ',', 12.5},
                    ConvertCase{"Exponent", "1e3", '.', 1000.0},
                    ConvertCase{"ExponentCapital", "1E3", ',', 1000.0},
                    ConvertCase{"ExponentPlus", "2.5e+2", '.', 250.0},
                    ConvertCase{"ExponentMinus", "25e-1", '.', 2.5},
                    ConvertCase{"ExponentAfterSeparator", "1,5E2", '.', 150.0},
                    ConvertCase{"PlusSign", "+7", '.', 7.0},
                    ConvertCase{"MinusSign", "-7,25", '.', -7.25},
                    ConvertCase{"TrailingSeparator", "12.", '.', 12.0},
                    ConvertCase{"LeadingSeparator", ".5", '.', 0.5},
                    ConvertCase{"SignedLeadingSeparator", "-,5", '.', -0.5},
                    ConvertCase{"Integer", "440", ',', 440.0},
                    ConvertCase{"LeadingZeros", "000123.4500", '.', 123.45},
                    ConvertCase{"Easting", "412345.678", '.', 412345.678},
                    ConvertCase{"Northing", "4412345,678", '.', 4412345.678},
                    ConvertCase{"ZeroWithHugeExponent", "0e999999999999", '.', 0.0},
                    ConvertCase{"NineteenDigits", "1234567890123456789", '.',
                                static_cast<double>(1234567890123456789.0L)},
                    ConvertCase{"ManyDigits", "0.1000000000000000000000000000001", '.', 0.1},
                    ConvertCase{"BelowDoubleRange", "1e-400", '.', 0.0},
                    ConvertCase{"LargeExponentDigits", "1e0000000000000000000000003", '.', 1000.0}),
    [](const testing::TestParamInfo<ConvertCase>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// MiStrToFloat: texts that do not convert, quoted in the message as the user typed them, not as
// the separator swap left them.

struct RefuseCase {
    // Becomes part of the test's name, under the same limits as in the table above.
    const char* name;
    const char* text;
    char separator;
    const char* reported;  // the text quoted in the message

    friend void PrintTo(const RefuseCase& row, std::ostream* out) { *out << row.name; }
};

class MiStrToFloatRefuses : public testing::TestWithParam<RefuseCase> {};

// The whole message is compared, so the quotation marks and the quoted text must match byte for
// byte.
TEST_P(MiStrToFloatRefuses, ThrowsNotAValidFloatingPointValue)
{
    const RefuseCase& c = GetParam();
    EXPECT_EQ(failureOf(c.text, settingsFor(c.separator)),
              "«" + std::string(c.reported) + "» no es un número válido.")
        << " in case " << c.name;
}

// "1.234,5" fails under both separators: swapping the foreign one gives "1.234.5" under a point
// and "1,234,5" under a comma, each with two separators. Blanks are allowed around a number but
// not inside it, and a tab is not a blank. The last two rows lie outside even the extended range,
// about 1E-4951 to 1E4932, so they are refused as invalid instead of becoming zero or an overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, MiStrToFloatRefuses,
    testing::Values(
        RefuseCase{"GroupedUnderPoint", "1.234,5", '.', "1.234,5"},
        RefuseCase{"GroupedUnderComma", "1.234,5", ',', "1.234,5"},
        RefuseCase{"LetterQuotedAsTyped", "12a.5", ',', "12a.5"},
        RefuseCase{"TwoPoints", "1.2.3", '.', "1.2.3"},
        RefuseCase{"TwoPointsUnderComma", "1.2.3", ',', "1.2.3"},
        RefuseCase{"Nan", "nan", '.', "nan"}, RefuseCase{"NanCapital", "NAN", '.', "NAN"},
        RefuseCase{"Inf", "inf", '.', "inf"}, RefuseCase{"Infinity", "-Infinity", '.', "-Infinity"},
        RefuseCase{"HexFloat", "0x1p3", '.', "0x1p3"}, RefuseCase{"Hex", "0x10", '.', "0x10"},
        RefuseCase{"GroupingBlank", "1 000", '.', "1 000"},
        RefuseCase{"GroupingUnderscore", "1_000", '.', "1_000"},
        RefuseCase{"Tab", "\t1", '.', "\t1"}, RefuseCase{"TrailingTab", "1\t", '.', "1\t"},
        RefuseCase{"LonePlus", "+", '.', "+"}, RefuseCase{"LoneMinus", "-", '.', "-"},
        RefuseCase{"LoneSeparator", ".", '.', "."}, RefuseCase{"BlanksOnly", "   ", '.', "   "},
        RefuseCase{"ExponentWithoutDigits", "1e", '.', "1e"},
        RefuseCase{"ExponentSignWithoutDigits", "1e+", '.', "1e+"},
        RefuseCase{"ExponentOnly", "e5", '.', "e5"},
        RefuseCase{"SeparatorAndExponentOnly", ".e5", '.', ".e5"},
        RefuseCase{"FractionalExponent", "1e3.5", '.', "1e3.5"},
        RefuseCase{"BlankAfterSign", "- 5", '.', "- 5"}, RefuseCase{"TwoSigns", "--5", '.', "--5"},
        RefuseCase{"SignAfter", "5-", '.', "5-"}, RefuseCase{"Letters", "abc", ',', "abc"},
        RefuseCase{"NonAsciiDigit", "\xd9\xa1", '.', "\xd9\xa1"},
        RefuseCase{"AboveExtendedRange", "1e5000", '.', "1e5000"},
        RefuseCase{"BelowExtendedRange", "1e-5000", '.', "1e-5000"}),
    [](const testing::TestParamInfo<RefuseCase>& row) { return std::string(row.param.name); });

TEST(MiStrToFloat, OnlyTheFirstForeignSeparatorIsSwapped)
{
    // The first comma becomes a point, giving "1.5,"; the comma left over makes the text invalid.
    // Swapping every one would give "1.5.", which is no number either, but the message must quote
    // the typed text in both directions.
    EXPECT_EQ(failureOf("1,5,", pointLocale()), "«1,5,» no es un número válido.");
    EXPECT_EQ(failureOf("1.5.", commaLocale()), "«1.5.» no es un número válido.");
}

TEST(MiStrToFloat, OtherLocaleSeparatorsSwapNothing)
{
    // The swap is between point and comma only. Under a third separator neither is foreign, so
    // both are refused and the separator itself is read.
    const NumberSettings apostrophe{"'"};
    EXPECT_EQ(MiStrToFloat("12'5", apostrophe), 12.5);
    EXPECT_EQ(failureOf("12.5", apostrophe), "«12.5» no es un número válido.");
    EXPECT_EQ(failureOf("12,5", apostrophe), "«12,5» no es un número válido.");
}

TEST(MiStrToFloat, WithoutSettingsNothingIsSwappedAndThePointIsRead)
{
    const NumberSettings none{""};
    EXPECT_EQ(MiStrToFloat("12.5", none), 12.5);
    EXPECT_EQ(failureOf("12,5", none), "«12,5» no es un número válido.");
    EXPECT_EQ(MiStrToFloat("", none), 0.0);
}

TEST(MiStrToFloat, PastTheDoubleRangeIsAnOverflow)
{
    // 1e400 fits the extended range and fails only when narrowed to double, which is why it has
    // its own message, while "1e5000" in the table above is reported as not valid.
    EXPECT_EQ(failureOf("1e400", pointLocale()),
              "Desbordamiento de coma flotante: el número es demasiado grande.");
    EXPECT_EQ(failureOf("-2,5e308", pointLocale()),
              "Desbordamiento de coma flotante: el número es demasiado grande.");
    // The largest double itself must still convert, so the overflow check has to come after
    // rounding and must not reject the limit.
    EXPECT_EQ(MiStrToFloat("1.7976931348623157e308", pointLocale()),
              std::numeric_limits<double>::max());
}

TEST(MiStrToFloat, KeepsTheSignOfZero)
{
    // -0.0 == 0.0 holds, so an equality check could not see a lost sign.
    EXPECT_TRUE(std::signbit(MiStrToFloat("-0.0", pointLocale())));
    EXPECT_FALSE(std::signbit(MiStrToFloat("0", pointLocale())));
}

// The text is read as an 80-bit value first, then rounded to double: these texts lie just above
// a point halfway between two doubles and within half an extended unit of it, so the extended
// value is the halfway point and the double is the even neighbour below, where a direct reading
// would round up. One goes through the exact path (19 digits), one through the long path.
TEST(MiStrToFloat, RoundsThroughTheExtendedValue)
{
    // At this size neighbouring doubles are 2^-33 apart, about 1.2E-10, and the two readings land
    // on neighbours. The strtod line proves that the text really tells the two ways of rounding
    // apart.
    EXPECT_EQ(MiStrToFloat("598078.9952872036374", pointLocale()), 598078.9952872037);
    EXPECT_EQ(std::strtod("598078.9952872036374", nullptr), 598078.99528720358);

    // Halfway between 1 and the next double is 1 + 2^-53 = 1.00000000000000011102230246..., and
    // this text exceeds it by about 4E-26. Extended values near 1 are 2^-63 apart, so that excess
    // vanishes, the tie goes to the even 1.0, and strtod alone rounds up.
    const char* justAboveHalfway = "1.0000000000000001110223025";
    EXPECT_EQ(MiStrToFloat(justAboveHalfway, pointLocale()), 1.0);
    EXPECT_EQ(std::strtod(justAboveHalfway, nullptr), 1.0000000000000002);
}

// Random texts of every length and exponent agree with the C library's correctly rounded
// extended conversion, whichever path they take.
TEST(MiStrToFloat, AgreesWithTheCLibraryOnRandomTexts)
{
    // A fixed seed makes a failure repeatable. The engine's raw output is used because the
    // standard fixes its sequence, while the results of the library's distributions may vary
    // between implementations.
    std::mt19937_64 random(20240611);
    const auto below = [&](std::uint64_t n) { return static_cast<int>(random() % n); };
    for (int round = 0; round < 200000; ++round) {
        std::string point;
        if (below(4) == 0)
            point += below(2) == 0 ? '-' : '+';
        // Up to 23 digits on each side of the point, so the texts fall both below and above the 19
        // digits that fit the exact path.
        const int whole = below(24);
        const int fraction = below(24);
        for (int k = 0; k < whole; ++k)
            point += static_cast<char>('0' + below(10));
        point += '.';
        for (int k = 0; k < fraction; ++k)
            point += static_cast<char>('0' + below(10));
        // A point without digits is not a number, so such a text becomes ".7".
        if (whole + fraction == 0)
            point += '7';
        // Exponents run from -45 to 44. With at most 23 digits on either side the values stay far
        // inside the double range, so no text should overflow.
        if (below(3) == 0)
            point += "e" + std::to_string(below(90) - 45);

        // The text was built with exactly one point, so the search cannot fail.
        std::string comma = point;
        comma[comma.find('.')] = ',';
        const double expected = referenceValue(point);
        // Stops at the first mismatch instead of reporting up to 200000 of them. The three calls
        // cover the native separator and the swap in both directions.
        ASSERT_EQ(MiStrToFloat(point, pointLocale()), expected) << " in case " << point;
        ASSERT_EQ(MiStrToFloat(comma, pointLocale()), expected) << " in case " << comma;
        ASSERT_EQ(MiStrToFloat(point, commaLocale()), expected) << " in case " << point;
    }
}

// Qt sets the C locale from the environment; under a locale whose separator is a comma the C
// library would read "12,5" and stop at "12.5". The conversion and the format must not care.
TEST(MiStrToFloat, IgnoresTheCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // Locale names vary between systems, so several are tried until one is installed. A failed
    // call leaves the current locale as it was.
    for (const char* name : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "de_DE.utf8",
                             "fr_FR.UTF-8", "Spanish_Spain.1252"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            found = name;
            break;
        }
    }
    // Skipping here needs no restoring, since none of the calls above took effect.
    if (found == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    // These checks continue after a failure, so the restoring line at the end is reached. A locale
    // left switched would carry over into later tests in the same process.
    EXPECT_EQ(MiStrToFloat("12.5", pointLocale()), 12.5);
    EXPECT_EQ(MiStrToFloat("12,5", pointLocale()), 12.5);
    EXPECT_EQ(MiStrToFloat("1234567890.1234567890123", pointLocale()), 1234567890.1234567890123);
    EXPECT_EQ(formatGeneral(16.0 + 2.0 / 3.0, pointLocale()), "16.6666666666667");
    EXPECT_EQ(formatGeneralPoint(1.5e-20), "1.5E-20");
    std::setlocale(LC_ALL, saved.c_str());
}

// ---------------------------------------------------------------------------------------------
// parseLocaleNumber: the locale's format alone.

TEST(ParseLocaleNumber, ReadsTheLocaleSeparatorOnly)
{
    EXPECT_EQ(parseLocaleNumber("123.56789", pointLocale()), 123.56789);
    EXPECT_EQ(parseLocaleNumber("123,56789", commaLocale()), 123.56789);
    // Unlike MiStrToFloat, nothing is swapped here: a foreign separator makes the text unreadable
    // even when it is the only one.
    EXPECT_EQ(parseLocaleNumber("123,56789", pointLocale()), std::nullopt);
    EXPECT_EQ(parseLocaleNumber("123.56789", commaLocale()), std::nullopt);
    EXPECT_EQ(parseLocaleNumber(" -1e3 ", commaLocale()), -1000.0);
}

TEST(ParseLocaleNumber, RefusesWhatIsNotANumber)
{
    // Two entries behave differently from MiStrToFloat: the empty text gives no value instead of
    // zero, and "1e400" gives nullopt instead of an overflow error.
    for (const char* text : {"", " ", "1.234,5", "1.234.5", "nan", "inf", "0x1p3", "1 000", "\t1",
                             "+", "-", "1e", "e5", "1e5000", "1e400"})
        EXPECT_EQ(parseLocaleNumber(text, pointLocale()), std::nullopt) << " in case " << text;
}

// ---------------------------------------------------------------------------------------------
// The general number format.

struct FormatCase {
    const char* name;
    double value;
    // The comma form is derived from this in the test, so a row states its text once.
    const char* point;  // under a "." locale

    friend void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }
};

class GeneralFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralFormat, WritesFifteenSignificantDigits)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatGeneralPoint(c.value), c.point) << " in case " << c.name;
    EXPECT_EQ(formatGeneral(c.value, pointLocale()), c.point) << " in case " << c.name;
    // A text without a point, such as "250" or "1E15", must be the same under both locales.
    std::string comma = c.point;
    if (const std::size_t at = comma.find('.'); at != std::string::npos)
        comma[at] = ',';
    EXPECT_EQ(formatGeneral(c.value, commaLocale()), comma) << " in case " << c.name;
}

// Plain decimals are used from 0.0001 up to below 1E15, and an exponent outside that range,
// without a plus sign or leading zeros. The choice is made after rounding to 15 digits:
// 999999999999999.9 rounds to 1E15 and gets an exponent, while 0.00009999999999999999 rounds to
// 0.0001 and stays plain. Zeros at the end of the decimals are dropped, and negative zero loses
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Numbers, GeneralFormat,
    testing::Values(
        FormatCase{"Zero", 0.0, "0"}, FormatCase{"NegativeZero", -0.0, "0"},
        FormatCase{"Whole", 250.0, "250"}, FormatCase{"WholeWithZeros", 1000000.0, "1000000"},
        FormatCase{"Fraction", 123.5, "123.5"}, FormatCase{"Negative", -2.25, "-2.25"},
        FormatCase{"Third", 1.0 / 3.0, "0.333333333333333"},
        FormatCase{"TwoThirds", 2.0 / 3.0, "0.666666666666667"},
        FormatCase{"CentroidX", 50.0 / 3.0, "16.6666666666667"},
        FormatCase{"CentroidY", 40.0 / 3.0, "13.3333333333333"},
        FormatCase{"RoundedAtFifteen", 123.456789012345678, "123.456789012346"},
        FormatCase{"TenthIsShort", 0.1, "0.1"}, FormatCase{"SmallestPlain", 0.0001, "0.0001"},
        FormatCase{"SmallPlain", 0.00012345, "0.00012345"},
        FormatCase{"RoundsUpToPlain", 0.00009999999999999999, "0.0001"},
        FormatCase{"FirstExponentBelow", 0.00001, "1E-5"},
        FormatCase{"ExponentBelowWithDigits", 0.000015, "1.5E-5"},
        FormatCase{"NegativeExponentBelow", -0.00001, "-1E-5"},
        FormatCase{"LargestPlain", 999999999999999.0, "999999999999999"},
        FormatCase{"LargestPlainWithFraction", 99999999999999.9, "99999999999999.9"},
        FormatCase{"RoundsUpToExponent", 999999999999999.9, "1E15"},
        FormatCase{"FirstExponentAbove", 1e15, "1E15"},
        FormatCase{"ExponentAboveWithDigits", 1.5e20, "1.5E20"},
        FormatCase{"ExponentAboveRounded", 123456789012345678.0, "1.23456789012346E17"},
        FormatCase{"LargeExponent", 1e100, "1E100"},
        FormatCase{"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E308"},
        FormatCase{"SmallestDouble", std::numeric_limits<double>::denorm_min(),
                   "4.94065645841247E-324"},
        // 123456789012.3125 is exact: a tie at 15 digits, broken away from zero.
        FormatCase{"TieAwayFromZero", 123456789012.3125, "123456789012.313"},
        FormatCase{"NegativeTieAwayFromZero", -123456789012.3125, "-123456789012.313"},
        FormatCase{"TieAwayFromZeroAtEvenDigit", 999999999999998.5, "999999999999999"},
        FormatCase{"TieCarries", 999999999999999.5, "1E15"},
        FormatCase{"RoundingCarries", 999999999999.9995, "1000000000000"},
        FormatCase{"Area", 1234567.891234567, "1234567.89123457"}),
    [](const testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

TEST(GeneralFormatSpecial, NotANumberAndInfinities)
{
    // These words are for display: MiStrToFloat refuses "NAN", so a value written this way does
    // not read back.
    EXPECT_EQ(formatGeneralPoint(std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatGeneralPoint(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(formatGeneralPoint(-std::numeric_limits<double>::infinity()), "-INF");
}

// Random values of every magnitude read back as their 15-digit rounding (the C library's
// rounding, ties to even; values that may be ties at 15 digits are left to the table above).
TEST(GeneralFormatSpecial, ReadsBackToTheFifteenDigitValue)
{
    std::mt19937_64 random(7);
    int checked = 0;
    for (int round = 0; round < 20000; ++round) {
        // Shifting by 11 leaves 53 bits, which a double holds exactly. The power of two runs from
        // -150 to 49, so the values reach both the exponent form and the plain one.
        const double value =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
        char sixteen[40];
        std::to_chars(sixteen, sixteen + sizeof sixteen, value, std::chars_format::scientific, 15);
        // With 15 decimals the text is one digit, the point and 15 more digits, so index 16 is the
        // sixteenth significant digit. A 5 there may be a tie, where formatGeneralPoint rounds
        // away from zero and to_chars to even. The value is not negative, so no sign shifts the
        // index.
        if (sixteen[16] == '5')
            continue;
        char fifteen[40];
        // 14 decimals make 15 significant digits. to_chars adds no terminator, so the returned end
        // pointer is needed to build the string.
        const auto end = std::to_chars(fifteen, fifteen + sizeof fifteen, value,
                                       std::chars_format::scientific, 14)
                             .ptr;
        const std::string text = formatGeneralPoint(value);
        EXPECT_EQ(MiStrToFloat(text, pointLocale()), referenceValue(std::string(fifteen, end)))
            << " in case " << text;
        ++checked;
    }
    // About one value in ten is skipped, which leaves some 18000. The bound makes sure the loop
    // did not pass by skipping nearly everything.
    EXPECT_GT(checked, 15000);
}

// ---------------------------------------------------------------------------------------------
// The fixed format: every digit a value needs, never an exponent.

TEST(FixedFormat, WritesTheShortestPlainDecimals)
{
    // The shortest digits that identify the double are written, so 0.1 does not show its binary
    // tail, and zeros fill the places an exponent would have covered. Negative zero is written
    // without its sign.
    for (const auto& [value, expected] :
         {std::pair{7.3e-15, "0.0000000000000073"}, std::pair{7.6e-05, "0.000076"},
          std::pair{-0.0, "0"}, std::pair{0.0, "0"}, std::pair{1e7, "10000000"},
          std::pair{4216598.106355899, "4216598.106355899"}, std::pair{-2.5, "-2.5"},
          std::pair{0.1, "0.1"}, std::pair{120.0, "120"}})
        EXPECT_EQ(formatFixedPoint(value), expected) << value;
    // 10^22 is exactly representable as a double, so its plain digits are a one and 22 zeros.
    EXPECT_EQ(formatFixedPoint(1e22), "1" + std::string(22, '0'));
}

// Read back correctly rounded: MiStrToFloat's rounding through the extended value can differ in
// the last bit.
TEST(FixedFormat, ReadsBackAsTheSameValueAtEveryMagnitude)
{
    std::mt19937_64 random(11);
    for (int round = 0; round < 20000; ++round) {
        const double magnitude =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
        // Alternates the sign so that both are covered equally.
        const double value = round % 2 ? -magnitude : magnitude;
        const std::string text = formatFixedPoint(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // from_chars takes a point whatever the C locale is, and gives the nearest double, so a
        // single wrong or missing digit would show as a different value.
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, value) << text;
    }
}

// ---------------------------------------------------------------------------------------------
// redondeaCadena with precision 4.

struct RoundCase {
    const char* name;
    // Rounded digit by digit as text. 20.49945 has no exact binary form, so rounding a double
    // could not tell a true half from a value just beside it.
    const char* origen;
    const char* expected;

    friend void PrintTo(const RoundCase& row, std::ostream* out) { *out << row.name; }
};

class RedondeaCadena : public testing::TestWithParam<RoundCase> {};

TEST_P(RedondeaCadena, RoundsByTheText)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(redondeaCadena(c.origen, 4), c.expected) << " in case " << c.name;
    // The one-reading form gives the same for a number and nothing for any other text.
    std::string number = "before";
    // The return value tells whether the text was a number. If it was not, the output must stay
    // untouched, which the starting "before" makes visible, while redondeaCadena still returns a
    // text for it.
    EXPECT_EQ(roundNumberText(c.origen, 4, number), isNumberText(c.origen))
        << " in case " << c.name;
    EXPECT_EQ(number, isNumberText(c.origen) ? c.expected : "before") << " in case " << c.name;
}

// Four decimals are kept and the dropped digits decide. 123.45696 drops a 6, so 4569 becomes 4570
// and the final zero goes, leaving "123.457". 9.99996 carries through all the decimals, so the
// separator goes too and "10" remains. Without a carry, zeros stay: 7.0703E-7 becomes
// 0.00000070703 in plain decimals and ends as "0.0000". An exact half keeps the lower text, as
// with 5E-5, while 5.01e-5 rounds up to "0.0001".
INSTANTIATE_TEST_SUITE_P(
    Numbers, RedondeaCadena,
    testing::Values(
        RoundCase{"Whole", "123", "123"}, RoundCase{"WholeArea", "250", "250"},
        RoundCase{"Empty", "", ""}, RoundCase{"ShortIsNotPadded", "123.5", "123.5"},
        RoundCase{"ExactlyFourDecimals", "123.5678", "123.5678"},
        RoundCase{"FiveKeeps", "123.56785", "123.5678"},
        RoundCase{"SixRoundsUp", "123.56786", "123.5679"},
        RoundCase{"CommaKept", "123,56786", "123,5679"},
        RoundCase{"CommaKeptNoRounding", "123,56784", "123,5678"},
        RoundCase{"NinesDropped", "12.30996", "12.31"},
        RoundCase{"NineRoundsUp", "2.12349", "2.1235"},
        // Every dropped digit counts: more than half a unit of the last kept decimal rounds up,
        // exactly one half keeps the kept text.
        RoundCase{"FiveThenMoreRoundsUp", "2.123451", "2.1235"},
        RoundCase{"FiveThenNineRoundsUp", "2.123459", "2.1235"},
        RoundCase{"FiveFarBehindRoundsUp", "30.53835209", "30.5384"},
        RoundCase{"UtmNorthingRoundsUp", "4216598.106355899", "4216598.1064"},
        RoundCase{"ExactHalfKeeps", "20.49945", "20.4994"},
        RoundCase{"ExactHalfWithZerosKeeps", "20.499450000", "20.4994"},
        RoundCase{"HalfAndALittleRoundsUp", "20.4994500001", "20.4995"},
        RoundCase{"FiveThenZerosThenDigitCarries", "9.99995000001", "10"},
        RoundCase{"BelowHalfKeeps", "2.1234499999", "2.1234"},
        RoundCase{"HalfBeforeABlankKeeps", "2.12345 7", "2.1234"},
        RoundCase{"FewerDecimalsAfterCarry", "123.45696", "123.457"},
        RoundCase{"CarryTwoPlaces", "0.12996", "0.13"},
        RoundCase{"LongTailDropped", "1234567.89123456789", "1234567.8912"},
        RoundCase{"CommaBeforePoint", "1,234.5678", "1,234.5678"},
        // The carry through the separator goes into the integer part, and the separator goes.
        RoundCase{"CarryIntoWhole", "3.99996", "4"}, RoundCase{"CarryIntoTen", "9.99996", "10"},
        RoundCase{"CarryIntoNegativeTen", "-9.99996", "-10"},
        RoundCase{"CarryThroughNines", "199.99996", "200"},
        RoundCase{"CarryIntoHundred", "99.99999", "100"},
        RoundCase{"CarryFromZero", "-0.99999", "-1"}, RoundCase{"CarryWithPlus", "+0.99997", "+1"},
        RoundCase{"CarryWithBlanks", " 9.99996 ", " 10"},
        RoundCase{"CarryWithoutWholeDigits", ".99996", "1"},
        RoundCase{"CarryWithoutWholeDigitsNegative", "-.99996", "-1"},
        RoundCase{"CarryComma", "9,99996", "10"},
        // A character that is not a digit where the decision digit would be never rounds up.
        RoundCase{"BlankAfterKeptDecimals", "123.5678 ", "123.5678"},
        // Further digits and blanks after the kept decimals are not part of the result.
        RoundCase{"BlankAfterDroppedDecimals", "123.56785 ", "123.5678"},
        // A number with an exponent is rounded by its value, written in plain decimals with its
        // own separator ("." when it has none).
        RoundCase{"ExponentAfterKeptDecimals", "123.5678E5", "12356780"},
        RoundCase{"ExponentAfterDroppedDecimals", "1.23456E3", "1234.56"},
        RoundCase{"ExponentWithoutRounding", "1.5E3", "1500"},
        RoundCase{"ExponentOfAnArea", "7.0703E-7", "0.0000"},
        RoundCase{"ExponentOfTheCircle", "7.34788079488412e-15", "0.0000"},
        RoundCase{"ExponentNegativeTiny", "-1.110223024625157E-16", "-0.0000"},
        RoundCase{"ExponentRoundsUp", "7.6E-05", "0.0001"},
        RoundCase{"ExponentExactHalfKeeps", "5E-5", "0.0000"},
        RoundCase{"ExponentAboveHalf", "5.01e-5", "0.0001"},
        RoundCase{"ExponentOfANorthing", "4.216598106355899E6", "4216598.1064"},
        RoundCase{"ExponentWithComma", "1,5E-3", "0,0015"},
        RoundCase{"ExponentWithSignAndBlanks", " +1.5e+3 ", " +1500"},
        RoundCase{"ExponentCarries", "9.99996E-1", "1"},
        RoundCase{"ExponentShiftsLeft", "12.5E-1", "1.25"},
        RoundCase{"ExponentOfZero", "-0.0E5", "-0"},
        RoundCase{"ExponentWithoutSeparator", "1E15", "1000000000000000"},
        RoundCase{"ExponentWithoutSeparatorBelowOne", "1E-3", "0.001"},
        RoundCase{"ExponentFarBelow", "3E-999999", "0.0000"},
        // Past any double: left as it is, for the reading to refuse.
        RoundCase{"ExponentPastEveryDouble", "1.5E3456", "1.5E3456"},
        RoundCase{"ExponentWithoutDigits", "1.5E", "1.5E"},
        RoundCase{"ExponentAfterLetters", "1.23456E3x", "1.2346"},
        // A number with fewer decimals than the precision comes back as it is.
        RoundCase{"ShortWithBlank", "123.5 ", "123.5 "},
        RoundCase{"TrailingSeparator", "123.", "123."},
        RoundCase{"TwoSeparators", "1.2.34567", "1.2.34567"},
        // Not a number at all: no crash, and no carry into a text that has no integer part.
        RoundCase{"LettersFront", "abc.123446", "abc.1234"},
        RoundCase{"LettersFrontRoundsDecimals", "abc.123466", "abc.1235"},
        RoundCase{"LettersFrontNoCarry", "abc.99999", "abc.9999"},
        RoundCase{"LetterInWholeNoCarry", "12a.99999", "12a.9999"},
        RoundCase{"SeparatorOnly", ".", "."}, RoundCase{"LettersOnly", "abc", "abc"}),
    [](const testing::TestParamInfo<RoundCase>& row) { return std::string(row.param.name); });

TEST(RedondeaCadenaPrecision, OtherPrecisions)
{
    EXPECT_EQ(redondeaCadena("123.7", 0), "124");
    // Without a carry the separator is kept even though no decimals follow it; "123.7" above loses
    // it because the carry goes into the whole part.
    EXPECT_EQ(redondeaCadena("123.4", 0), "123.");
    EXPECT_EQ(redondeaCadena("123.456", 2), "123.46");
    EXPECT_EQ(redondeaCadena("0.996", 2), "1");
    // A negative precision counts as zero.
    EXPECT_EQ(redondeaCadena("123.456", -1), redondeaCadena("123.456", 0));
}

// ---------------------------------------------------------------------------------------------
// isNumberText: the form of a number, either separator, whatever its value.

TEST(IsNumberText, TakesTheFormsTheReadersTake)
{
    // "1.5E3456" has the form of a number although it is past any double, so a true result does
    // not promise that MiStrToFloat will convert the text.
    for (const char* text : {"440123.5", "440123,5", "-0.0", "+5", ".5", "5.", "7.3e-15", "1E+02",
                             " 12.5 ", "1.5E3456", "0012"})
        EXPECT_TRUE(isNumberText(text)) << text;
    // The empty text is not a number here, although MiStrToFloat reads it as zero. A caller that
    // allows an empty box has to treat it separately.
    for (const char* text : {"", " ", "440 123.5", "1.2.3", "1,2.3", "abc", "12a", "nan", "inf",
                             "1e", "1e+", "e5", "-", ".", "\t12", "12\t", "0x1A", "1.5e3.2"})
        EXPECT_FALSE(isNumberText(text)) << text;
}

// ---------------------------------------------------------------------------------------------
// compruebaCaracteres.

struct CharactersCase {
    const char* name;
    // Given as bytes: the letters outside ASCII are spelled with escapes, so the result does not
    // depend on the encoding of the source.
    const char* cadena;
    bool accepted;

    friend void PrintTo(const CharactersCase& row, std::ostream* out) { *out << row.name; }
};

class CompruebaCaracteres : public testing::TestWithParam<CharactersCase> {};

TEST_P(CompruebaCaracteres, AcceptsLettersDigitsDashAndUnderscore)
{
    const CharactersCase& c = GetParam();
    EXPECT_EQ(compruebaCaracteres(c.cadena), c.accepted) << " in case " << c.name;
}

// Empty text passes because it holds no character to refuse. Letters with a tilde or an accent are
// refused both as two UTF-8 bytes and as the single Latin-1 byte of the last row, so the test for
// letters must not follow the C locale.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CompruebaCaracteres,
    testing::Values(CharactersCase{"Empty", "", true},
                    CharactersCase{"CadastralReference", "9872023VH5797S", true},
                    CharactersCase{"Mixed", "A-B_9", true},
                    CharactersCase{"LowerCase", "abcxyz", true},
                    CharactersCase{"Blank", "9872023 VH5797S", false},
                    CharactersCase{"TrailingBlank", "A1 ", false},
                    CharactersCase{"CapitalEnye",
                                   "A\xc3\x91"
                                   "O",
                                   false},
                    CharactersCase{"SmallEnye", "a\xc3\xb1o", false},
                    CharactersCase{"Accent", "caf\xc3\xa9", false},
                    CharactersCase{"Period", "A.1", false}, CharactersCase{"Slash", "A/1", false},
                    CharactersCase{"Tab", "A\t1", false},
                    CharactersCase{"Latin1Byte", "A\xd1", false}),
    [](const testing::TestParamInfo<CharactersCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace linderia
