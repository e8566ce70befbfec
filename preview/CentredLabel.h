#pragma once

#include <string>

#include "preview/Surface.h"

namespace linderia {

// The face the reference and area labels set before they write.
inline constexpr const char* kLabelFace = "Courier New";

// The number of characters of a UTF-8 text (code points, not bytes).
int characterCount(const std::string& text);

// Writes a reference or area label centred about x with its top edge at `top`: sets the face to
// "Courier New", then draws the text from x − 6·a, with a = n / 2 rounded half to even for a
// text of n characters (six pixels being the advance assumed per character). Never fails.
void drawCentredLabel(Surface& picture, const std::string& text, int x, int top);

}  // namespace linderia
