#pragma once

#include <cstdint>
#include <string>

namespace linderia {

// The drawing canvas of a preview picture. Coordinates are whole pixels, origin at the top-left
// corner, x to the right and y downwards; drawing outside the picture is cut off at its edge.
// Colours are 24-bit values 0x00BBGGRR. None of the operations fails.
class Surface {
public:
    virtual ~Surface() = default;

    // Empties the picture: drawing starts again on a fresh white bitmap whose pen, font and
    // brush have their defaults (black 1-pixel pen, the default face, solid white brush).
    virtual void clear() = 0;

    // The picture's size in pixels, which the preview placement scales to; a picture is square
    // unless its surface says otherwise.
    virtual int width() const = 0;
    virtual int height() const { return width(); }

    // Sets the width of later lines.
    virtual void setPenWidth(int width) = 0;

    // Sets the colour of later lines; bits above the 24 colour bits are kept but not drawn.
    virtual void setPenColor(std::uint32_t color) = 0;

    // The colour value last set, unchanged, so that adding to it steps through colours.
    virtual std::uint32_t penColor() const = 0;

    // Makes (x, y) the current point without drawing.
    virtual void moveTo(int x, int y) = 0;

    // Draws a line from the current point to (x, y), both ends included; (x, y) becomes current.
    virtual void lineTo(int x, int y) = 0;

    // Sets the face of later text; size, colour and style stay. Kept until the next clear.
    virtual void setFontFace(const std::string& face) = 0;

    // Draws one line of UTF-8 text with the top-left corner of its box at (x, y), on an opaque
    // white background that hides what lies beneath. The empty text draws nothing.
    virtual void textOut(int x, int y, const std::string& text) = 0;
};

}  // namespace linderia
