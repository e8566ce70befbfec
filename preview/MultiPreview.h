#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gml/XmlDocument.h"
#include "parcel/NumberSettings.h"
#include "preview/NeighbourLayer.h"
#include "preview/Placement.h"
#include "preview/Surface.h"

namespace linderia {

// One vertex of the multi preview, in world coordinates (UTM metres, y up).
struct MultiVertex {
    double x = 0;
    double y = 0;
};

// One polygon of the multi preview: a surface member of a parcel, its exterior ring's vertices
// and then each interior ring's, each ring closed as the file writes it.
struct MultiPolygon {
    // Counted from 1 over the surfaces read, across the files; a surface that gives no vertex
    // takes its number too, so numbers may be skipped.
    int number = 0;
    // One past the polygon's last vertex; it starts where the polygon before it ends.
    std::size_t end = 0;
    // The parcel's reference (base:localId, or localId in files without any base:localId) and
    // its area followed by " m2"; empty when the parcel has none. A parcel that gave no vertex
    // leaves its texts to the next polygon, where that polygon's own parcel has none.
    std::string reference;
    std::string area;
    // The middle of the polygon's pixels, where its labels are anchored (drawing).
    Pixel anchor;
};

// The multi preview's vertex table: what loading read, and where the drawing placed it.
struct MultiTable {
    std::vector<MultiVertex> vertices;
    std::vector<MultiPolygon> polygons;  // in number order, each with at least one vertex
    // The rings' texts as they stand in the file, for the window's table, which splits them
    // again for the cells it shows: each ring that gave a vertex, in the vertices' order, with
    // its first vertex and its place in worldTexts.
    struct RingText {
        std::size_t firstVertex = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::string worldTexts;
    std::vector<RingText> worldRings;
    // One per vertex once the table has been drawn; empty before.
    std::vector<Pixel> pixels;
    // The failure of the first coordinate, in the table's order, that is not a number; the
    // drawing throws it.
    std::exception_ptr unreadable;
    // After a loading that failed part-way, the row it had prepared for the next vertex: the
    // number of the polygon being read and the texts read for it, without coordinates.
    std::optional<MultiPolygon> prepared;

    // The rows of the window's table: one a vertex, and the prepared row.
    std::size_t rowCount() const { return vertices.size() + (prepared ? 1 : 0); }

    bool drawn() const { return !vertices.empty() && pixels.size() == vertices.size(); }
};

// Called before each file is read with its 0-based index and the number of files.
using LoadProgress = std::function<void(std::size_t index, std::size_t count)>;

// Reads every file of `paths`, in order, into `XMLDibujo` and lists the vertices of each surface
// member of each cadastral parcel in SGAux, as one polygon each, with the parcel's reference and
// area. The parcels are those of the members featureMembers finds (our gml:featureMember, the
// cadastre's WFS member, gml:featureMembers); a ring's values are split at any run of
// whitespace and read as numbers with `settings` (either decimal separator), X and Y in turn; a
// ring's last X without its Y is dropped. A coordinate that is not a number is kept in
// `unreadable` for the drawing to report. When no vertex is read the table holds one, at the
// last X read alone (or 0) and Y 0, with the texts read for it.
// The time grows linearly with the files' size. Throws PlatformError when a file is missing or
// not well-formed XML, or when a reference, area or ring element is empty or not plain text;
// SGAux then holds the vertices read so far.
void cargaArchivos(MultiTable& SGAux, xml::Document& XMLDibujo,
                   const std::vector<std::string>& paths, const NumberSettings& settings,
                   const LoadProgress& progress = {});

// Draws every polygon of SGAux in its own colour (the n-th in n × 34986 as 0x00BBGGRR, masked to
// 24 bits from the 480th on) with the preview placement of all vertices together, and keeps the
// pixels and each polygon's label anchor in the table. Throws PlatformError when a coordinate is
// not a number, or when there is no vertex or all vertices coincide, before the picture is
// touched. `underlay`, when given, draws beneath the polygons (the neighbours) with their
// placement. `view`, when given, is the world box placed on the picture instead of the
// vertices' (a zoomed view).
void dibujaTodos(MultiTable& SGAux, Surface& picture, const Underlay& underlay = {},
                 const BoundingBox* view = nullptr);

// The columns of the window's hidden vertex table, one row per vertex.
enum MultiColumn : std::size_t {
    kPolygon = 0,  // polygon number
    kRowNumber,    // row number counted from 1 (drawing)
    kPixelX,       // pixel of the vertex (drawing)
    kPixelY,
    kWorldX,     // X in metres, as it stands in the file
    kWorldY,     // Y in metres, as it stands in the file
    kReference,  // the polygon's reference, on its first row
    kArea,       // the polygon's area followed by " m2", on its first row
    kAnchorX,    // label anchor, on a polygon's last row (drawing)
    kAnchorY,
    kMultiColumns
};

// The text of one cell of that table: integers in decimals, metres as the file writes them, and
// nothing where the column has no value on that row (the drawing's columns before the table is
// drawn).
std::string multiCellText(const MultiTable& SGAux, std::size_t row, MultiColumn column);

}  // namespace linderia
