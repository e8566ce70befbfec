#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "preview/Surface.h"

namespace linderia::test {

// A Surface that records what is drawn on it, for the tests of the drawing and label logic:
// each text with the face in force when it was written, each line, and the clears.
class RecordingSurface : public Surface {
public:
    static constexpr const char* kDefaultFace = "(default)";

    struct Text {
        int x;
        int y;
        std::string text;
        std::string face;
    };
    struct Line {
        int x0, y0, x1, y1;
        std::uint32_t color;
    };

    std::vector<Text> texts;
    std::vector<Line> lines;
    int clears = 0;

    void clear() override
    {
        ++clears;
        texts.clear();
        lines.clear();
        face_ = kDefaultFace;
        color_ = 0;
        x_ = y_ = 0;
    }
    int width() const override { return 390; }
    void setPenWidth(int) override {}
    void setPenColor(std::uint32_t color) override { color_ = color; }
    std::uint32_t penColor() const override { return color_; }
    void moveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
    }
    void lineTo(int x, int y) override
    {
        lines.push_back({x_, y_, x, y, color_});
        moveTo(x, y);
    }
    void setFontFace(const std::string& face) override { face_ = face; }
    void textOut(int x, int y, const std::string& text) override
    {
        texts.push_back({x, y, text, face_});
    }

private:
    std::string face_ = kDefaultFace;
    std::uint32_t color_ = 0;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace linderia::test
