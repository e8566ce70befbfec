#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "gml/DocumentMemory.h"
#include "gml/XmlDocument.h"
#include "parcel/NumberSettings.h"
#include "preview/MultiCell.h"
#include "preview/NeighbourLayer.h"
#include "preview/Surface.h"

namespace linderia {

// The columns of the multi preview's vertex table SGAux; every cell is text.
enum MultiColumn : std::size_t {
    kPolygon = 0,  // polygon number (loading)
    kRowNumber,    // row number counted from 1 (drawing)
    kPixelX,       // pixel of the vertex (drawing)
    kPixelY,
    kWorldX,     // X as it stands in the file (loading)
    kWorldY,     // Y as it stands in the file
    kReference,  // the parcel's reference, on a polygon's first row (loading)
    kArea,       // the parcel's area followed by " m2", on a polygon's first row
    kAnchorX,    // label anchor, on a polygon's last row (drawing)
    kAnchorY,
    kMultiColumns
};

using MultiRow = std::array<MultiCell, kMultiColumns>;

// One row per vertex, a polygon's rows consecutive, polygons in number order.
using MultiTable = std::vector<MultiRow, xml::LargeAllocator<MultiRow>>;

// Called before each file is read with its 0-based index and the number of files.
using LoadProgress = std::function<void(std::size_t index, std::size_t count)>;

// Reads every file of `paths`, in order, into `XMLDibujo` and lists the vertices of each surface
// member of each cadastral parcel in SGAux (columns 0 and 4 to 7), as one polygon each, with the
// parcel's reference (base:localId, or localId in files without any base:localId) and area. The
// parcels are those of the members featureMembers finds (our gml:featureMember, the cadastre's
// WFS member, gml:featureMembers); a ring's values are split at any run of whitespace.
// The time grows linearly with the files' size. Throws PlatformError when a file is missing or
// not well-formed XML, or when a reference, area or ring element is empty or not plain text;
// SGAux then holds the rows read so far.
void cargaArchivos(MultiTable& SGAux, xml::Document& XMLDibujo,
                   const std::vector<std::string>& paths, const LoadProgress& progress = {});

// Draws every polygon of SGAux in its own colour (the n-th in n × 34986 as 0x00BBGGRR, masked to
// 24 bits from the 480th on) with the preview placement of all vertices together, and writes the
// row numbers and pixels (columns 1 to 3) and each polygon's label anchor (columns 8 and 9).
// Throws PlatformError when a coordinate is not a number, or when there is no vertex or all
// vertices coincide, before the picture is touched. `underlay`, when given, draws beneath the
// polygons (the neighbours) with their placement.
// A large table's coordinates are read, and its cells written, on two threads.
// `view`, when given, is the world box placed on the picture instead of the vertices' (a zoomed
// view).
void dibujaTodos(MultiTable& SGAux, const NumberSettings& settings, Surface& picture,
                 const Underlay& underlay = {}, const BoundingBox* view = nullptr);

namespace detail {
// dibujaTodos, sharing the table's work between two threads from `sharedFrom` rows on.
void dibujaTodosSharingFrom(MultiTable& SGAux, const NumberSettings& settings, Surface& picture,
                            const Underlay& underlay, std::size_t sharedFrom,
                            const BoundingBox* view = nullptr);
}  // namespace detail

}  // namespace linderia
