/*
 * Writes the vertex numbers and the two centred captions from the values DibujaGML returns, so
 * they belong on the same picture, after it.
 */
#include "preview/SingleLabels.h"

#include <string>

#include "preview/CentredLabel.h"

namespace linderia {

void drawVertexNumbers(Surface& picture, const SingleDrawing& drawing)
{
    const std::vector<VertexRow>& rows = drawing.SGAux;
    // Comparing r + 1 with the size keeps an empty table from wrapping an unsigned size() - 1.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        picture.textOut(rows[r].labelX, rows[r].labelY, std::to_string(rows[r].numero));
}

void drawReferenceLabel(Surface& picture, const SingleDrawing& drawing)
{
    drawCentredLabel(picture, drawing.ERef, drawing.ECentroX, drawing.ECentroY - 10);
}

void drawAreaLabel(Surface& picture, const SingleDrawing& drawing)
{
    drawCentredLabel(picture, drawing.ESup, drawing.ECentroX, drawing.ECentroY + 10);
}

}  // namespace linderia
