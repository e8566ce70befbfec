#pragma once

#include <string>
#include <vector>

#include "parcel/Dialogs.h"
#include "parcel/NumberSettings.h"
#include "parcel/ParcelEntry.h"
#include "preview/NeighbourLayer.h"
#include "preview/Placement.h"
#include "preview/Surface.h"

namespace linderia {

// One row of the single-parcel preview's vertex table SGAux.
struct VertexRow {
    int numero = 0;  // vertex number, i + 1
    int px = 0;      // pixel of the vertex
    int py = 0;
    int labelX = 0;  // px + 2: left edge of the vertex number
    int labelY = 0;  // py + 2: top edge of the vertex number
};

// What a drawing leaves in the preview window's hidden controls for the labels.
struct SingleDrawing {
    std::vector<VertexRow> SGAux;
    std::string ERef;  // the reference as typed
    std::string ESup;  // the area as typed, followed by " m2"
    int ECentroX = 0;  // pixel centre of the polygon's bounding box
    int ECentroY = 0;
};

// Draws the polygon of MX/MY on `picture`, scaled into the preview placement, after closing the
// ring (which may append the first vertex to both lists and tell the user so). Lines that a list
// does not have read as 0. Throws PlatformError, with the lists unchanged, when a line is not a
// number or when all vertices coincide (one vertex included); two empty lists draw nothing.
// `underlay`, when given, draws beneath the polygon (the neighbours) with its placement. `view`,
// when given, is the world box placed on the picture instead of the polygon's (a zoomed view).
SingleDrawing DibujaGML(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs,
                        Surface& picture, const Underlay& underlay = {},
                        const BoundingBox* view = nullptr);

}  // namespace linderia
