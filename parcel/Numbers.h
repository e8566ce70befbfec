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
std::optional<double> readNumber(std::string_view cadena, const NumberSettings& settings);

// The general number format: at most 15 significant digits (rounded to nearest, ties away from
// zero), trailing zeros dropped, the locale's decimal separator ("." when the settings have
// none), plain notation from 0.0001 to below 10^15, otherwise 1.5E20 or 1E-5; "NAN", "INF".
std::string formatGeneral(double value, const NumberSettings& settings);

// The general number format with "." as separator, as the files always carry it.
std::string formatGeneralPoint(double value);

// Rounds the text of a number to at most `precision` decimals by its characters: only the first
// dropped digit decides (above 5 rounds up), trailing 9s are dropped when rounding up, the
// separator character is kept, and whatever follows the kept decimals is dropped. A text without
// "," or "." comes back unchanged, and so does one with fewer than `precision` digits after the
// separator (1.5E3 stays whole). A character that is not a digit where the deciding digit would
// be never rounds up (123.5678E5 gives 123.5678). A carry through the separator increments the
// integer part and drops the separator (9.99996 gives 10, -0.99999 gives -1); when the text
// before the separator is not spaces, a sign and digits, the kept text comes back unrounded.
std::string redondeaCadena(std::string_view origen, int precision);

// True when every character is "-", "_", an ASCII digit or an ASCII letter (the empty text too).
bool compruebaCaracteres(std::string_view cadena);

}  // namespace linderia
