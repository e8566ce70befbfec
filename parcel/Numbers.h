#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "parcel/NumberSettings.h"

namespace linderia {

// Converts a number written with the locale's number format: optional spaces around it (not
// tabs), an optional sign, digits with at most one decimal separator, an optional exponent.
// The text is read as an 80-bit extended value and then rounded to double. nullopt for
// anything else (grouping characters, "nan", "inf", hex, an empty text, a value outside the
// extended range).
std::optional<double> parseLocaleNumber(std::string_view text, const NumberSettings& settings);

// Reads a number written with either decimal separator: the first separator that is not the
// locale's becomes the locale's, the empty text is 0. Throws PlatformError
// "'%s' is not a valid floating point value" (with the text after that replacement) otherwise.
double MiStrToFloat(std::string_view cadena, const NumberSettings& settings);

// The general number format: at most 15 significant digits, trailing zeros dropped, the
// locale's decimal separator, plain notation from 0.0001 to below 10^15, otherwise 1.5E20.
std::string formatGeneral(double value, const NumberSettings& settings);

// The general number format with "." as separator, as the files always carry it.
std::string formatGeneralPoint(double value);

// Rounds the text of a number to at most `precision` decimals by its characters: only the first
// dropped digit decides (above 5 rounds up), trailing 9s are dropped when rounding up, and the
// separator character is kept. A text without "," or "." comes back unchanged.
std::string redondeaCadena(std::string_view origen, int precision);

// True when every character is "-", "_", an ASCII digit or an ASCII letter (the empty text too).
bool compruebaCaracteres(std::string_view cadena);

}  // namespace linderia
