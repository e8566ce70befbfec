#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <vector>

#include "check/Finding.h"
#include "geom/MapParcels.h"
#include "report/SheetMeasures.h"
#include "report/SheetParcel.h"

namespace linderia::report {

// What a parcel sheet shows: the parcels, the check's verdict on them and who signs it.
struct SheetRequest {
    std::vector<SheetParcel> parcels;  // one for a parcel's sheet; several for a grouping
    // The municipality's map the check compared the parcels with, drawn lighter on the plans;
    // null for none.
    const geom::NeighbourMap* neighbours = nullptr;
    std::vector<check::Finding> findings;   // what the check found
    std::optional<std::string> notChecked;  // why the check did not run, when it did not
    std::string technician;                 // "Nombre, colegiado nº"; empty for none
    QDate date;                             // the day the sheet is made
};

// Writes the sheet as an A4 PDF of vectors and selectable text, in Spanish. For one parcel:
// a first page with the header (reference and its kind, date, program and version, technician),
// the plan at the largest standard scale that fits (vertices numbered, scale bar and scale, north
// arrow, a frame with UTM ticks, the neighbours lighter and the check's findings marked), the
// areas, perimeter, centroid and reference system, and the verdict with its findings; then the
// coordinate listing (vertex, X, Y with two decimals, side lengths) on as many pages as it needs.
// For several parcels, a key plan of them all with their table comes first, then one sheet
// each. Every page carries the reference and "página N de M". The file is replaced only when
// complete. Throws PlatformError when there is no parcel, a parcel is not in a UTM system a
// plan can be drawn in or has no area, or the file cannot be written (naming it). Returns the
// number of pages written.
int writeParcelSheet(const SheetRequest& request, const std::string& path);

// The frame of every plan on its page, in millimetres from the page's top-left corner, and the
// room kept inside it round the parcels for the vertex numbers.
inline constexpr double kPlanLeft = 24;
inline constexpr double kPlanTop = 34;
inline constexpr double kPlanWidth = 166;
inline constexpr double kPlanHeight = 140;
inline constexpr double kPlanMargin = 6;

// Where the plan of the parcels puts them: a parcel's own sheet, or the key plan of a grouping.
PlanView planOfParcels(const std::vector<SheetParcel>& parcels);

// The standard page: A4 portrait, 210 × 297 mm.
inline constexpr double kPageWidth = 210;
inline constexpr double kPageHeight = 297;

}  // namespace linderia::report
