#pragma once

#include <QRectF>
#include <functional>
#include <vector>

#include "check/Finding.h"
#include "report/ParcelSheet.h"
#include "report/SheetCanvas.h"

// The plan of a sheet's page: frame and ticks, the neighbours, the parcels, the findings marked,
// north arrow and scale. Only report/ uses it.
namespace linderia::report::detail {

// Whether a point of the page, in millimetres, lies in the plan's frame.
bool inFrame(const PlanView& view, double pageX, double pageY);

// A label placed on the plan when it overlaps none placed before and stays in the frame.
class LabelPlaces {
public:
    explicit LabelPlaces(const PlanView& view) : view_(view) {}

    bool take(const QRectF& place)
    {
        // Clear of the frame's line and ticks.
        const QRectF room = place.adjusted(-0.8, -0.8, 0.8, 0.8);
        if (!inFrame(view_, room.left(), room.top()) ||
            !inFrame(view_, room.right(), room.bottom()))
            return false;
        for (const QRectF& taken : taken_) {
            if (taken.intersects(place))
                return false;
        }
        taken_.push_back(place);
        return true;
    }

    void reserve(const QRectF& place) { taken_.push_back(place); }

private:
    const PlanView& view_;
    std::vector<QRectF> taken_;
};

// Draws the plan of `parcels` in `view`: the frame with its UTM ticks, the request's neighbours
// lighter and named, the grouping's other parcels in grey, the parcels filled with their
// vertices, the findings with a point marked with their numbers, the north arrow, the scale and
// the legend below. `labels` places the parcels' own labels before the neighbours' names.
void drawPlan(Canvas& canvas, const PlanView& view, const SheetRequest& request,
              const std::vector<const SheetParcel*>& parcels,
              const std::vector<const check::Finding*>& findings,
              const std::function<void(LabelPlaces&)>& labels);

// Numbers each vertex of the parcel beside it, outside the parcel, continuing through its rings
// as the listing does; a number that would cover another is left out. Returns how many were.
int drawVertexNumbers(Canvas& canvas, const PlanView& view, const SheetParcel& parcel,
                      LabelPlaces& places);

}  // namespace linderia::report::detail
