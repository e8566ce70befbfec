#include "preview/MultiLabels.h"

#include <charconv>
#include <string>
#include <string_view>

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

void drawLabels(Surface& picture, const MultiTable& SGAux, MultiColumn textColumn, int dy)
{
    picture.setFontFace(kLabelFace);
    std::string label;
    for (const MultiRow& row : SGAux) {
        if (!row[textColumn].empty())
            label = row[textColumn].view();
        if (!row[kAnchorX].empty())
            drawCentredLabel(picture, label, cellInt(row[kAnchorX]), cellInt(row[kAnchorY]) + dy);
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

void drawReferenceLabels(Surface& picture, const MultiTable& SGAux)
{
    drawLabels(picture, SGAux, kReference, -10);
}

void drawAreaLabels(Surface& picture, const MultiTable& SGAux)
{
    drawLabels(picture, SGAux, kArea, +10);
}

}  // namespace linderia
