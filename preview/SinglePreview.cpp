/*
 * Reads a parcel's coordinate lists into a polyline on the canvas and a table for the labels drawn
 * later. DibujaGML gathers the bounding box and finds the placement first, then closes the ring
 * and clears the picture, so a bad number or a missing placement throws while the lists and the
 * old picture are still whole.
 */
#include "preview/SinglePreview.h"

#include "parcel/EntryOps.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "preview/Placement.h"
#include "preview/PreviewMessages.h"

namespace linderia {

namespace {

BoundingBox boxOf(const ParcelEntry& entry, const NumberSettings& settings)
{
    BoundingBox box;
    for (std::size_t i = 0; i < entry.MX.size(); ++i) {
        const double x = MiStrToFloat(entry.MX[i], settings);
        const double y = MiStrToFloat(lineAt(entry.MY, i), settings);
        extendBox(box, x, y);
    }
    return box;
}

}  // namespace

SingleDrawing DibujaGML(ParcelEntry& entry, const NumberSettings& settings, Dialogs& dialogs,
                        Surface& picture, const Underlay& underlay, const BoundingBox* view)
{
    const BoundingBox box = boxOf(entry, settings);
    const std::optional<Placement> placement =
        placePreview(view ? *view : box, picture.width(), picture.height());
    if (!placement)
        throw PlatformError(msg::kAllVerticesCoincide);
    // The box is not gathered again: the vertex the ring closing appends repeats the first.
    cierraPoligono(entry, dialogs);

    picture.clear();
    // Drawn after the clear and before the polygon, which therefore lies on top; the pen is set
    // afterwards.
    if (underlay)
        underlay(picture, *placement);
    picture.setPenWidth(1);
    picture.setPenColor(0);
    SingleDrawing drawing;
    drawing.SGAux.reserve(entry.MX.size());
    for (std::size_t i = 0; i < entry.MX.size(); ++i) {
        const double x = MiStrToFloat(entry.MX[i], settings);
        const double y = MiStrToFloat(lineAt(entry.MY, i), settings);
        const Pixel p = placePoint(*placement, x, y);
        if (i == 0)
            picture.moveTo(p.x, p.y);
        else
            picture.lineTo(p.x, p.y);
        // The closing vertex gets a row too, so a closed square leaves five. A vertex at pixel
        // (100, 50) has its number at (102, 52).
        drawing.SGAux.push_back({static_cast<int>(i) + 1, p.x, p.y, p.x + 2, p.y + 2});
    }
    drawing.ERef = entry.ERefCatas;
    drawing.ESup = entry.ESup + " m2";
    drawing.ECentroX = placement->centreX;
    drawing.ECentroY = placement->centreY;
    return drawing;
}

}  // namespace linderia
