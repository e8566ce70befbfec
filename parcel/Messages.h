#pragma once

// The program's own messages, shared by the commands that show them.
namespace linderia::msg {

inline constexpr const char* kCommasReplaced =
    "Se han sustituido las comas por puntos. (Formato de coordenada correcto)";
inline constexpr const char* kRingClosed =
    "Se ha cerrado el polígono añadiendo la primera coordenada.";
inline constexpr const char* kTooFewCoordinates =
    "Error. Debe haber al menos tres coordenadas X e Y.";
inline constexpr const char* kUnequalCounts =
    "Error. Debe haber el mismo número de coordenadas X que Y";
inline constexpr const char* kBadReference =
    "Error. No puede haber espacios o caracteres especiales en la referencia.";

}  // namespace linderia::msg
