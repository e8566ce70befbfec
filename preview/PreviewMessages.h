/*
 * Gathers the previews' Spanish error texts as shared constants, which code such as placePreview
 * and dibujaTodos throws in a PlatformError.
 */
#pragma once

// The previews' own messages.
namespace linderia::msg {

inline constexpr const char* kAllVerticesCoincide =
    "Error. No se puede dibujar el polígono: todos los vértices están en el mismo punto.";
inline constexpr const char* kNothingToDraw =
    "Error. No se pueden dibujar los GML: no tienen ningún vértice o todos sus vértices están en "
    "el mismo punto.";
// Thrown before any pixel is computed, when the extent times S or a box middle is not finite.
inline constexpr const char* kCoordinatesTooLarge =
    "Error. No se puede dibujar: las coordenadas son demasiado grandes.";
inline constexpr const char* kNoFileToPreview =
    "Error. Debe haber al menos un archivo en la columna de la derecha para poder visualizarlo.";

}  // namespace linderia::msg
