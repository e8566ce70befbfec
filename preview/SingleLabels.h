#pragma once

#include "preview/SinglePreview.h"
#include "preview/Surface.h"

namespace linderia {

// The labels of the single-parcel preview, drawn on top of the picture from what DibujaGML left.
// None of them fails; a label past the picture's edge is cut off there.

// Numbers every vertex but the last (the closing one) 2 pixels right of and below it, in the
// current face.
void drawVertexNumbers(Surface& picture, const SingleDrawing& drawing);

// Writes ERef in "Courier New" centred 10 pixels above the bounding box's centre.
void drawReferenceLabel(Surface& picture, const SingleDrawing& drawing);

// Writes ESup in "Courier New" centred 10 pixels below the bounding box's centre.
void drawAreaLabel(Surface& picture, const SingleDrawing& drawing);

}  // namespace linderia
