/*
 * Places a label by its character count and a fixed advance, without measuring the font.
 */
#include "preview/CentredLabel.h"

#include "preview/Rounding.h"

namespace linderia {

namespace {
constexpr int kAssumedAdvance = 6;
}  // namespace

int characterCount(const std::string& text)
{
    int count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts a two-byte "ñ"
        // once.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u)
            ++count;
    }
    return count;
}

void drawCentredLabel(Surface& picture, const std::string& text, int x, int top)
{
    const int a = static_cast<int>(roundHalfEven(characterCount(text) / 2.0));
    picture.setFontFace(kLabelFace);
    picture.textOut(x - kAssumedAdvance * a, top, text);
}

}  // namespace linderia
