#pragma once

#include <vector>

#include "preview/MultiPreview.h"
#include "preview/Surface.h"

namespace linderia {

// The labels of the multi preview, drawn on top of the picture from a table that dibujaTodos
// has drawn; a table not drawn gets none. None of them fails; a label past the picture's edge is
// cut off there.

// Numbers each polygon's vertices from 1 on the vertex pixel itself, in the current face; a
// polygon's last vertex (its closing one) gets no number.
void drawPolygonVertexNumbers(Surface& picture, const MultiTable& SGAux);

// The boxes the references and areas written on one picture take. A label that would cover one
// of them moves a line down, else a line up, and is left out when both are taken, so that an
// area never lands on a reference moved out of another's way, nor the other way round. Each
// drawing of the picture starts with an empty one.
struct MultiLabelSpace {
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> written;
};

// Writes each polygon's reference in "Courier New" centred 10 pixels above its anchor, where
// `space` leaves room; a polygon whose parcel had none carries the last reference met above it
// in the table.
void drawReferenceLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space);

// Writes each polygon's area likewise, 10 pixels below its anchor.
void drawAreaLabels(Surface& picture, const MultiTable& SGAux, MultiLabelSpace& space);

}  // namespace linderia
