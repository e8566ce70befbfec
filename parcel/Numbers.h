#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "parcel/NumberSettings.h"

namespace linderia {

// Converts a number written with the locale's number format: optional spaces around it (not
// tabs), an optional sign, digits with at most one decimal separator, an optional exponent.
// The text is read as an 80-bit extended value, correctly rounded, and then rounded to double;
// the C library's locale plays no part. An empty separator in the settings reads ".". nullopt for
// anything else (grouping characters, "nan", "inf", hex, an empty text, a value outside the
// extended range, and a value past the double range).
std::optional<double> parseLocaleNumber(std::string_view text, const NumberSettings& settings);

// Reads a number written with either decimal separator: the first separator that is not the
// locale's becomes the locale's, the empty text is 0. Throws PlatformError
// platform::notANumber (quoting the text as given) otherwise, and platform::kOverflow for a
// value inside the extended range but past the double range.
double MiStrToFloat(std::string_view cadena, const NumberSettings& settings);

// MiStrToFloat without the exception: nullopt where MiStrToFloat throws.
std::optional<double> readNumber(std::string_view text, const NumberSettings& settings);

// True when the text has the form readNumber reads under a "." or a "," locale, whatever its
// value: spaces around it, an optional sign, digits with at most one "," or ".", at least one
// digit, an optional exponent. The empty text is not one; a value past the double range is.
bool isNumberText(std::string_view text);

// The general number format: at most 15 significant digits (rounded to nearest, ties away from
// zero), trailing zeros dropped, the locale's decimal separator ("." when the settings have
// none), plain notation from 0.0001 to below 10^15, otherwise 1.5E20 or 1E-5; "NAN", "INF".
std::string formatGeneral(double value, const NumberSettings& settings);

// The general number format with "." as separator, as the files always carry it.
std::string formatGeneralPoint(double value);

// The shortest text that reads back as the value, in plain decimals with "." and never an
// exponent: 7.3e-15 gives 0.0000000000000073, 1e7 gives 10000000, either zero gives 0. For
// finite values.
std::string formatFixedPoint(double value);

// Rounds the text of a number to at most `precision` decimals by its characters: the digits
// after the kept decimals round up when they are more than half a unit of the last kept one
// (2.123451 gives 2.1235; exactly one half, 20.49945, gives 20.4994), trailing 9s are dropped
// when rounding up, the separator character is kept, and whatever follows the kept decimals is
// dropped. A text without "," or "." comes back unchanged, and so does one with fewer than
// `precision` digits after the separator (123.5 stays 123.5). A character that is not a digit
// where the deciding digit would be never rounds up (123.5678 followed by a blank gives
// 123.5678). A number with an exponent is rounded by its value in plain decimals, with its own
// separator or "." (1.23456E3 gives 1234.56, 7.6E-7 gives 0.0000, 1E15 gives 1000000000000000);
// one past every double (1.5E3456) comes back unchanged. A carry through the separator
// increments the integer part and drops the separator (9.99996 gives 10, -0.99999 gives -1);
// when the text before the separator is not spaces, a sign and digits, the kept text comes back
// unrounded.
std::string redondeaCadena(std::string_view origen, int precision);

// Puts into `rounded` redondeaCadena of a text that isNumberText takes, reading it once, and
// returns true; returns false, `rounded` unchanged, for any other text.
bool roundNumberText(std::string_view text, int precision, std::string& rounded);

// True when every character is "-", "_", an ASCII digit or an ASCII letter (the empty text too).
bool compruebaCaracteres(std::string_view cadena);

}  // namespace linderia
