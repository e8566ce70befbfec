#include "preview/MultiLabels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "preview/CentredLabel.h"

namespace linderia {

namespace {

using LabelBox = MultiLabelSpace::Box;

bool meet(const LabelBox& a, const LabelBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr int kLabelAdvance = 7;
constexpr int kLabelHeight = 13;

// The box a centred label takes, as drawCentredLabel places it, with the advance and height of
// "Courier New" as the picture draws it.
LabelBox boxOf(const std::string& text, int x, int top)
{
    const int n = characterCount(text);
    const int a = n / 2 + (n % 4 == 3 ? 1 : 0);  // n / 2, half to even
    return {x - 6 * a, top, x - 6 * a + kLabelAdvance * n, top + kLabelHeight};
}

// A label that would cover one already written moves a line down, else a line up; when both
// are taken it is left out, rather than writing two labels over each other.
void drawLabels(Surface& picture, const MultiTable& SGAux, std::string MultiPolygon::*text, int dy,
                MultiLabelSpace& space)
{
    if (!SGAux.drawn())
        return;
    picture.setFontFace(kLabelFace);
    std::string label;
    std::vector<LabelBox>& written = space.written;
    for (const MultiPolygon& polygon : SGAux.polygons) {
        if (!(polygon.*text).empty())
            label = polygon.*text;
        const int x = polygon.anchor.x;
        const int top = polygon.anchor.y + dy;
        for (const int shift : {0, kLabelHeight, -kLabelHeight}) {
            const LabelBox box = boxOf(label, x, top + shift);
            const bool free =
                std::none_of(written.begin(), written.end(),
                             [&box](const LabelBox& other) { return meet(box, other); });
            if (!free)
                continue;
            drawCentredLabel(picture, label, x, top + shift);
            if (!label.empty())
                written.push_back(box);
            break;
        }
    }
}

}  // namespace

void drawPolygonVertexNumbers(Surface& picture, const MultiTable& SGAux)
{
    if (!SGAux.drawn())
        return;
    std::size_t first = 0;
    for (const MultiPolygon& polygon : SGAux.polygons) {
        for (std::size_t r = first; r + 1 < polygon.end; ++r) {
            const Pixel& pixel = SGAux.pixels[r];
            picture.textOut(pixel.x, pixel.y, std::to_string(r - first + 1));
        }
        first = polygon.end;
    }
}

void drawReferenceLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space)
{
    drawLabels(picture, SGAux, &MultiPolygon::reference, -10, space);
}

void drawAreaLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space)
{
    drawLabels(picture, SGAux, &MultiPolygon::area, +10, space);
}

}  // namespace linderia
