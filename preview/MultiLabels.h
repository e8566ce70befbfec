#pragma once

#include "preview/MultiPreview.h"
#include "preview/Surface.h"

namespace linderia {

// The labels of the multi preview, drawn on top of the picture from a table that dibujaTodos
// has drawn. None of them fails; a label past the picture's edge is cut off there.

// Numbers each polygon's vertices from 1 on the vertex pixel itself, in the current face; a
// polygon's last row (its closing vertex) gets no number.
void drawPolygonVertexNumbers(Surface& picture, const MultiTable& SGAux);

// Writes each polygon's reference in "Courier New" centred 10 pixels above its anchor; a
// polygon whose parcel had none carries the last reference met above it in the table.
void drawReferenceLabels(Surface& picture, const MultiTable& SGAux);

// Writes each polygon's area likewise, 10 pixels below its anchor.
void drawAreaLabels(Surface& picture, const MultiTable& SGAux);

}  // namespace linderia
