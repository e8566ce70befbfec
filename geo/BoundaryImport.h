#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parcel/Dialogs.h"
#include "parcel/ParcelEntry.h"
#include "parcel/Result.h"

namespace linderia::geo {

// A closed ring found in a drawing or a GIS file, ready for the coordinate lists.
struct BoundaryCandidate {
    std::string capa;   // the drawing's layer (group 8), or the GIS layer's name
    int elemento = 0;   // its number in file order, counted from 1
    Lines x;            // the vertices, the first not repeated at the end, each value in plain
    Lines y;            //   decimals rounded to at most 4 (redondeaCadena), never an exponent
    double area = 0;    // square metres of the ring as x and y hold it (CalculaArea)
    std::string aviso;  // names the polygon's holes, left out; empty when it has none
};

// Everything a file offers.
struct BoundaryFile {
    std::vector<BoundaryCandidate> candidates;
    std::string proyeccion;  // says the file was projected to the zone, or that it is in another
                             // projected system than the zone's; empty otherwise
    std::string sinArea;     // names the rings left out for having no area; empty when none were
};

// Reads every closed ring of a drawing (closed LWPOLYLINE and POLYLINE, or first point repeated;
// hatch boundaries) or of a GIS file (the exterior ring of each polygon, each polygon of a
// multipolygon on its own: shapefile, GeoJSON, KML, GeoPackage, GML, CSV with WKT), in file
// order. A ring whose area, with its vertices as the lists would hold them, is 0 m² to four
// decimals (vertices repeated or in a straight line) is no candidate and is named in `sinArea`. A
// file in geographic coordinates is projected to the UTM zone `zone` ("28" WGS 84, "29" to "31"
// ETRS89). Throws PlatformError when the file cannot be opened as a drawing or GIS file, when it is
// geographic and `zone` is not a zone from 28 to 31, or when a projection fails.
BoundaryFile readBoundaries(const std::string& path, const std::string& zone);

// The candidate a user picks by layer and number: with `elemento` the one of that number (which
// must be on `capa` when given too), otherwise the only one left on `capa` (or in the file).
// Otherwise the message that says why none could be taken (none, several listed, no such number
// or layer), followed by the names of the rings left out for having no area. `howToChoose`
// follows "Hay N contornos cerrados" when several are left: how the front end that asks picks
// one, e.g. "; indique cuál se toma con --elemento N".
Result<BoundaryCandidate> pickBoundary(const BoundaryFile& file,
                                       const std::optional<std::string>& capa,
                                       std::optional<int> elemento,
                                       std::string_view howToChoose = {});

// Tells the user, one message each, what reading `file` and taking `ring` from it left to know:
// that it was projected or is in another zone's system, the rings left out for having no area,
// the holes of the ring left out.
void tellBoundaryNotices(const BoundaryFile& file, const BoundaryCandidate& ring, Dialogs& dialogs);

// One line describing a candidate for a list the user chooses from:
// "3: capa PARCELA, 12 vértices, 1534.27 m²".
std::string describeBoundary(const BoundaryCandidate& candidate);

}  // namespace linderia::geo
