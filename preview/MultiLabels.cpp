#include "preview/MultiLabels.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "preview/CentredLabel.h"

namespace linderia {

namespace {

// The cells hold integers written by the loading and the drawing; an empty one reads as 0.
int cellInt(const MultiCell& cell)
{
    int value = 0;
    const std::string_view text = cell.view();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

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
void drawLabels(Surface& picture, const MultiTable& SGAux, MultiColumn textColumn, int dy,
                MultiLabelSpace& space)
{
    picture.setFontFace(kLabelFace);
    std::string label;
    std::vector<LabelBox>& written = space.written;
    for (const MultiRow& row : SGAux) {
        if (!row[textColumn].empty())
            label = row[textColumn].view();
        if (row[kAnchorX].empty())
            continue;
        const int x = cellInt(row[kAnchorX]);
        const int top = cellInt(row[kAnchorY]) + dy;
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
    if (SGAux.empty())
        return;
    // Counting starts from the first polygon's own number: when the first parcels read gave no
    // rows that number is above 1, and starting from 1 would take the first row for the start
    // of a new polygon and shift its numbers.
    int c = cellInt(SGAux[0][kPolygon]);
    int b = 0;
    for (std::size_t r = 1; r < SGAux.size(); ++r) {
        const MultiRow& previous = SGAux[r - 1];
        const int polygon = cellInt(SGAux[r][kPolygon]);
        if (polygon > c) {
            c = polygon;
            b = cellInt(previous[kRowNumber]);
            continue;
        }
        picture.textOut(cellInt(previous[kPixelX]), cellInt(previous[kPixelY]),
                        std::to_string(cellInt(previous[kRowNumber]) - b));
    }
}

void drawReferenceLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space)
{
    drawLabels(picture, SGAux, kReference, -10, space);
}

void drawAreaLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space)
{
    drawLabels(picture, SGAux, kArea, +10, space);
}

}  // namespace linderia
