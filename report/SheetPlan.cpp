/*
 * Paints the plan of a sheet from back to front, clipped to the frame until the parcels are done,
 * and then the frame, north arrow, markers, labels and the texts below. Ground coordinates go
 * through the view's pageX and pageY into page millimetres, which Canvas::at and Canvas::box turn
 * into the painter's units. One LabelPlaces collects the rectangles in use, so the order of the
 * calls sets who gets the room: arrow and markers first, then the caller's labels, then the
 * neighbours' names. The painter's pen and brush are shared too, so a drawing step sets the ones
 * it needs before it draws.
 */
#include "report/SheetPlan.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "report/SheetMeasures.h"

namespace linderia::report::detail {

namespace {

// The outline of a ring on the plan.
QPolygonF ringOnPlan(const SheetRing& ring, const PlanView& view)
{
    // Points are in the painter's units, so the polygon can't be compared with rectangles in
    // millimetres.
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(ring.size()));
    for (const geom::Position& p : ring)
        polygon << Canvas::at(view.pageX(p.x), view.pageY(p.y));
    return polygon;
}

// Puts all the rings of a surface in one path, so that one fill handles the exterior and its holes
// together.
QPainterPath surfacePath(const SheetSurface& surface, const PlanView& view)
{
    QPainterPath path;
    // With odd-even filling a ring inside the exterior stays empty whichever way either of them
    // runs.
    path.setFillRule(Qt::OddEvenFill);
    for (const SheetRing& ring : surface) {
        path.addPolygon(ringOnPlan(ring, view));
        // addPolygon leaves the subpath open; without this the side from the last vertex back to
        // the first would have no line.
        path.closeSubpath();
    }
    return path;
}

// The frame, its UTM ticks and the grid's crosses.
void drawFrame(Canvas& canvas, const PlanView& view)
{
    // Asks for a step of at least 25 mm on paper, to keep the labels apart: at 0.5 m per
    // millimetre that is 12.5 m or more.
    const double step = roundStepAtLeast(25 * view.metresPerMm());
    const double left = view.frameLeft;
    const double top = view.frameTop;
    const double right = left + view.frameWidth;
    const double bottom = top + view.frameHeight;
    const QFont font = sheetFont(6);
    const auto label = [step](double value) { return qs(decimalText(value, step < 1 ? 1 : 0)); };
    // Starts at the first multiple of the step inside the ground shown: from 1012 with a step of
    // 25, ceil(40.48) is 41 and the first tick falls at 1025.
    for (double x = std::ceil(view.groundLeft() / step) * step; x <= view.groundRight();
         x += step) {
        const double px = view.pageX(x);
        canvas.line(px, top, px, top + 2, 0.2);
        canvas.line(px, bottom - 2, px, bottom, 0.2);
        canvas.text(px - 15, bottom + 0.6, 30, 3, Qt::AlignHCenter | Qt::AlignTop, label(x), font);
        for (double y = std::ceil(view.groundBottom() / step) * step; y <= view.groundTop();
             y += step) {
            const double py = view.pageY(y);
            // A cross reaches 1 mm each way and the clip is already lifted here, so one that would
            // touch the frame is left out whole.
            if (px - 1 > left && px + 1 < right && py - 1 > top && py + 1 < bottom) {
                canvas.line(px - 1, py, px + 1, py, 0.12, kGrey);
                canvas.line(px, py - 1, px, py + 1, 0.12, kGrey);
            }
        }
    }
    for (double y = std::ceil(view.groundBottom() / step) * step; y <= view.groundTop();
         y += step) {
        const double py = view.pageY(y);
        canvas.line(left, py, left + 2, py, 0.2);
        canvas.line(right - 2, py, right, py, 0.2);
        QPainter& painter = canvas.painter();
        // The turn and shift apply to this label only; without the save and restore they would
        // pile up from tick to tick.
        painter.save();
        // After the quarter turn the text reads upwards: the box's 30 mm run along the frame,
        // centred on the tick, and its 3 mm extend outwards to the left.
        painter.translate(Canvas::at(left - 0.8, py));
        painter.rotate(-90);
        canvas.text(-15, -3, 30, 3, Qt::AlignHCenter | Qt::AlignBottom, label(y), font);
        painter.restore();
    }
    // The rectangle covers the whole plan already painted, so it must have no fill.
    canvas.painter().setBrush(Qt::NoBrush);
    canvas.painter().setPen(QPen(kInk, 0.3 * kUnitsPerMm));
    canvas.painter().drawRect(Canvas::box(left, top, view.frameWidth, view.frameHeight));
}

// The north arrow, in a white box at the frame's top-right corner, reserved from the labels.
QRectF drawNorthArrow(Canvas& canvas, const PlanView& view)
{
    const double width = 9;
    const double height = 13;
    const double x = view.frameLeft + view.frameWidth - width - 1.5;
    const double y = view.frameTop + 1.5;
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(kInk, 0.2 * kUnitsPerMm));
    painter.setBrush(Qt::white);
    painter.drawRect(Canvas::box(x, y, width, height));
    const double cx = x + width / 2;
    QPolygonF left;
    // Both halves share the tip and the notch on the axis; one is filled with ink and the other
    // with white.
    left << Canvas::at(cx, y + 5) << Canvas::at(cx - 2.4, y + 12) << Canvas::at(cx, y + 10.2);
    QPolygonF right;
    right << Canvas::at(cx, y + 5) << Canvas::at(cx + 2.4, y + 12) << Canvas::at(cx, y + 10.2);
    painter.setBrush(kInk);
    painter.drawPolygon(left);
    painter.setBrush(Qt::white);
    painter.drawPolygon(right);
    canvas.text(x, y + 0.6, width, 4, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("N"),
                sheetFont(8, true));
    // Returned in page millimetres, not painter units, because LabelPlaces compares in
    // millimetres.
    return QRectF(x, y, width, height);
}

// The scale written and its bar, below the frame at its left.
void drawScale(Canvas& canvas, const PlanView& view, double y)
{
    const QString written = QStringLiteral("Escala 1:%1").arg(view.scale);
    canvas.text(view.frameLeft, y, 60, 4, Qt::AlignLeft | Qt::AlignTop, written,
                sheetFont(8.5, true));
    // The bar takes a round ground length that is at most 40 mm long on paper.
    const double length = roundStepAtMost(40 * view.metresPerMm());
    const double leading = length / std::pow(10.0, std::floor(std::log10(length)) + 1e-12);
    // A length that begins with 2 is cut in four and any other in five, to give round parts: 20 m
    // in parts of 5 m, 50 m in parts of 10 m.
    const int parts = std::lround(leading) == 2 ? 4 : 5;
    // Back from ground to paper: 20 m at 0.5 m per millimetre make a bar of 40 mm.
    const double paper = length / view.metresPerMm();
    const double barY = y + 5;
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(kInk, 0.15 * kUnitsPerMm));
    for (int i = 0; i < parts; ++i) {
        painter.setBrush(i % 2 == 0 ? kInk : Qt::white);
        painter.drawRect(Canvas::box(view.frameLeft + paper * i / parts, barY, paper / parts, 1.4));
    }
    const QFont font = sheetFont(6);
    canvas.text(view.frameLeft - 5, barY + 1.8, 10, 3, Qt::AlignHCenter | Qt::AlignTop,
                QStringLiteral("0"), font);
    canvas.text(view.frameLeft + paper - 10, barY + 1.8, 20, 3, Qt::AlignHCenter | Qt::AlignTop,
                qs(decimalText(length, length < 1 ? 1 : 0)) + QStringLiteral(" m"), font);
}

// Compares bounding boxes only, touching edges included, so a parcel may pass though none of its
// outline shows. The callers allow for that with the clip or with their own test of the shape.
bool onPlan(const PlanView& view, const geom::MapParcel& neighbour)
{
    return neighbour.maxX >= view.groundLeft() && neighbour.minX <= view.groundRight() &&
           neighbour.maxY >= view.groundBottom() && neighbour.minY <= view.groundTop();
}

// The neighbours of the map inside the plan's ground, lighter; the parcel's own former shape
// dashed, since it is what the sheet replaces.
void drawNeighbours(Canvas& canvas, const PlanView& view, const geom::NeighbourMap& map,
                    const std::set<std::string>& own)
{
    QPainter& painter = canvas.painter();
    painter.setBrush(Qt::NoBrush);
    for (const geom::MapParcel& neighbour : map.parcels) {
        if (!onPlan(view, neighbour))
            continue;
        const bool former = own.count(neighbour.reference) > 0;
        painter.setPen(
            QPen(kNeighbourInk, 0.18 * kUnitsPerMm, former ? Qt::DashLine : Qt::SolidLine));
        for (const auto& surface : neighbour.surfaces) {
            for (const auto& ring : surface) {
                // Rings can go one by one here, since nothing is filled and no hole has to be kept
                // empty.
                QPolygonF polygon;
                for (const geom::Position& p : ring)
                    polygon << Canvas::at(view.pageX(p.x), view.pageY(p.y));
                painter.drawPolygon(polygon);
            }
        }
    }
}

// Each neighbour's reference inside it, as near the middle of the part the plan shows as it
// fits off the parcels drawn and over no other label.
void nameNeighbours(Canvas& canvas, const PlanView& view, const geom::NeighbourMap& map,
                    const std::set<std::string>& own, const QPainterPath& parcels,
                    LabelPlaces& places)
{
    const QFont font = sheetFont(5.5);
    constexpr int kSteps = 4;  // candidate places each way from the middle
    for (const geom::MapParcel& neighbour : map.parcels) {
        if (!onPlan(view, neighbour) || own.count(neighbour.reference) > 0)
            continue;
        // Cuts the parcel's bounding box to the ground shown, so that a large parcel is named
        // within its visible part. The highest y gives the top, as the page's y grows downwards.
        const double left = view.pageX(std::max(neighbour.minX, view.groundLeft()));
        const double right = view.pageX(std::min(neighbour.maxX, view.groundRight()));
        const double top = view.pageY(std::min(neighbour.maxY, view.groundTop()));
        const double bottom = view.pageY(std::max(neighbour.minY, view.groundBottom()));
        const QString name = qs(neighbour.reference);
        const double width = canvas.width(name, font);
        // Skips a parcel whose visible box can't hold the 2.6 mm high label with a little to
        // spare; this also keeps the candidates' steps below from turning negative.
        if (width + 1 > right - left || bottom - top < 3)
            continue;
        // A path fills odd-even by default, so a label over a hole of the neighbour doesn't count
        // as contained.
        QPainterPath shape;
        for (const auto& surface : neighbour.surfaces) {
            for (const auto& ring : surface) {
                QPolygonF polygon;
                for (const geom::Position& p : ring)
                    polygon << Canvas::at(view.pageX(p.x), view.pageY(p.y));
                shape.addPolygon(polygon);
            }
        }
        std::vector<QPointF> candidates;
        // Tries a grid of 9 by 9 centres whose outermost ones bring the label to the edge of the
        // box. With a box 40 mm wide and a label of 12 mm the step is 28 / 8 = 3.5 mm, and the
        // farthest centre lies 14 mm from the middle, where the label ends at 20 mm.
        for (int i = -kSteps; i <= kSteps; ++i) {
            for (int j = -kSteps; j <= kSteps; ++j)
                candidates.emplace_back(
                    (left + right) / 2 + i * (right - left - width) / (2 * kSteps),
                    (top + bottom) / 2 + j * (bottom - top - 2.6) / (2 * kSteps));
        }
        const QPointF middle((left + right) / 2, (top + bottom) / 2);
        // The middle itself comes first. Centres equally far away keep the order in which they
        // were made, so the same input gives the same sheet.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const QPointF& a, const QPointF& b) {
                             return QLineF(a, middle).length() < QLineF(b, middle).length();
                         });
        for (const QPointF& centre : candidates) {
            const QRectF place(centre.x() - width / 2, centre.y() - 1.3, width, 2.6);
            // The same rectangle in painter units, for the tests against the paths; `place` stays
            // in millimetres for LabelPlaces and the text.
            const QRectF onPage = Canvas::box(place.x(), place.y(), place.width(), place.height());
            // take() must come last: it records the place when it succeeds, and a place refused by
            // the shape tests would otherwise block later labels.
            if (!shape.contains(onPage) || parcels.intersects(onPage) || !places.take(place))
                continue;
            canvas.text(place.x(), place.y(), place.width(), place.height(), Qt::AlignCenter, name,
                        font, kNeighbourInk);
            // One name for each neighbour. When no candidate fits, the loop runs out and the
            // parcel stays unnamed.
            break;
        }
    }
}

// The findings with a point inside the plan, each marked with its number in the list. Returns
// whether any was.
bool drawMarkers(Canvas& canvas, const PlanView& view,
                 const std::vector<const check::Finding*>& findings, LabelPlaces& places)
{
    QPainter& painter = canvas.painter();
    bool marked = false;
    // The number is the position in the whole list plus one, so findings without a point or
    // outside the frame leave gaps: if the second is skipped, the plan shows 1 and 3.
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!findings[i]->position)
            continue;
        const double px = view.pageX(findings[i]->position->x);
        const double py = view.pageY(findings[i]->position->y);
        if (!inFrame(view, px, py))
            continue;
        marked = true;
        painter.setPen(QPen(kMarker, 0.35 * kUnitsPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(Canvas::at(px, py), 1.6 * kUnitsPerMm, 1.6 * kUnitsPerMm);
        const QRectF place(px + 1.6, py - 4.2, 6, 3);
        // Reserved without asking, unlike other labels: a marker's number is drawn even over
        // another, and only the labels placed later keep off it.
        places.reserve(place);
        canvas.text(place.x(), place.y(), place.width(), place.height(),
                    Qt::AlignLeft | Qt::AlignVCenter, QString::number(i + 1), sheetFont(6.5, true),
                    kMarker);
    }
    return marked;
}

// A parcel's outline, filled light, with its vertices as dots.
void drawParcel(Canvas& canvas, const PlanView& view, const SheetParcel& parcel)
{
    QPainter& painter = canvas.painter();
    for (const SheetSurface& surface : parcel.surfaces) {
        painter.setPen(QPen(kInk, 0.35 * kUnitsPerMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(kParcelFill);
        painter.drawPath(surfacePath(surface, view));
    }
}

// Kept apart from drawParcel so that the dots come after the fills of all the parcels; otherwise
// the fill of an adjoining parcel would cover half of the dots on a shared side.
void drawVertexDots(Canvas& canvas, const PlanView& view, const SheetParcel& parcel)
{
    QPainter& painter = canvas.painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    for (const SheetSurface& surface : parcel.surfaces) {
        for (const SheetRing& ring : surface) {
            for (const geom::Position& p : ring)
                painter.drawEllipse(Canvas::at(view.pageX(p.x), view.pageY(p.y)),
                                    0.45 * kUnitsPerMm, 0.45 * kUnitsPerMm);
        }
    }
}

// Twice the signed area of a ring, positive when it runs counter-clockwise.
double orientation(const SheetRing& ring)
{
    // Fewer than three vertices enclose nothing. Returning here also leaves an empty ring's
    // front() untouched.
    if (ring.size() < 3)
        return 0;
    // Adds the cross products of the triangles that fan out from the first vertex. Taking
    // coordinates relative to it keeps the products small, where full UTM values would lose
    // digits. The unit square (0,0), (1,0), (1,1), (0,1) gives 1 + 1 = 2.
    double sum = 0;
    const geom::Position& o = ring.front();
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
        sum +=
            (ring[i].x - o.x) * (ring[i + 1].y - o.y) - (ring[i + 1].x - o.x) * (ring[i].y - o.y);
    return sum;
}

// The unit normal of the side from `a` to `b` on its right (counter-clockwise: the outside).
geom::Position rightNormal(const geom::Position& a, const geom::Position& b)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // Coincident vertices have no direction; the zero vector adds nothing to the sum of normals at
    // a vertex.
    if (length == 0)
        return {0, 0};
    // A side running east, (1, 0), gives (0, -1), south, in ground axes with y upwards.
    return {(b.y - a.y) / length, -(b.x - a.x) / length};
}

}  // namespace

// Points exactly on the frame's line count as inside.
bool inFrame(const PlanView& view, double pageX, double pageY)
{
    return pageX >= view.frameLeft && pageX <= view.frameLeft + view.frameWidth &&
           pageY >= view.frameTop && pageY <= view.frameTop + view.frameHeight;
}

void drawPlan(Canvas& canvas, const PlanView& view, const SheetRequest& request,
              const std::vector<const SheetParcel*>& parcels,
              const std::vector<const check::Finding*>& findings,
              const std::function<void(LabelPlaces&)>& labels)
{
    LabelPlaces places(view);
    QPainter& painter = canvas.painter();
    // Saves the state before clipping, so that the restore below lifts the clip for what lies
    // outside the frame.
    painter.save();
    painter.setClipRect(
        Canvas::box(view.frameLeft, view.frameTop, view.frameWidth, view.frameHeight));
    // The references of the parcels on this sheet: neighbours that share one are drawn dashed and
    // not named.
    std::set<std::string> own;
    for (const SheetParcel* parcel : parcels)
        own.insert(parcel->reference);
    if (request.neighbours)
        drawNeighbours(canvas, view, *request.neighbours, own);
    // A sheet of a grouping shows the grouping's other parcels round its own.
    const bool others = request.parcels.size() > parcels.size();
    if (others) {
        painter.setPen(QPen(kGrey, 0.25 * kUnitsPerMm));
        painter.setBrush(Qt::NoBrush);
        for (const SheetParcel& other : request.parcels) {
            // Compares addresses, so `parcels` must point into request.parcels; pointers to copies
            // would have their parcels drawn again as others.
            if (std::find(parcels.begin(), parcels.end(), &other) != parcels.end())
                continue;
            for (const SheetSurface& surface : other.surfaces)
                painter.drawPath(surfacePath(surface, view));
        }
    }
    // Gathers the outlines of the sheet's parcels, which the neighbours' names must keep off.
    QPainterPath covered;
    for (const SheetParcel* parcel : parcels) {
        drawParcel(canvas, view, *parcel);
        for (const SheetSurface& surface : parcel->surfaces)
            covered.addPath(surfacePath(surface, view));
    }
    for (const SheetParcel* parcel : parcels)
        drawVertexDots(canvas, view, *parcel);
    // Lifts the clip: the tick labels, the scale and the legend are written outside the frame.
    painter.restore();
    drawFrame(canvas, view);
    // Must come before any labels are placed, or they could end up under the arrow.
    places.reserve(drawNorthArrow(canvas, view));
    const bool marked = drawMarkers(canvas, view, findings, places);
    // The vertex numbers first: the neighbours' names take what room is left.
    labels(places);
    if (request.neighbours)
        nameNeighbours(canvas, view, *request.neighbours, own, covered, places);
    const double below = view.frameTop + view.frameHeight + 5;
    drawScale(canvas, view, below);
    canvas.text(kRight - 110, below, 110, 4, Qt::AlignRight | Qt::AlignTop,
                QStringLiteral("Coordenadas UTM en metros"), sheetFont(7.5), kGrey);
    // The legend grows downwards by 4 mm for each line that applies, so absent lines leave no gap.
    double legend = below + 4;
    if (request.neighbours) {
        canvas.text(kRight - 110, legend, 110, 4, Qt::AlignRight | Qt::AlignTop,
                    QStringLiteral("En gris, las parcelas vecinas de ") +
                        qs(request.neighbours->name),
                    sheetFont(7.5), kGrey);
        legend += 4;
    }
    if (others) {
        canvas.text(kRight - 110, legend, 110, 4, Qt::AlignRight | Qt::AlignTop,
                    QStringLiteral("En gris, las demás parcelas de la agrupación"), sheetFont(7.5),
                    kGrey);
        legend += 4;
    }
    if (marked)
        canvas.text(kRight - 120, legend, 120, 4, Qt::AlignRight | Qt::AlignTop,
                    QStringLiteral("En rojo, los puntos que señala la comprobación, con su número"),
                    sheetFont(7.5), kMarker);
}

int drawVertexNumbers(Canvas& canvas, const PlanView& view, const SheetParcel& parcel,
                      LabelPlaces& places)
{
    const QFont font = sheetFont(6);
    int number = 0;
    int left = 0;
    for (const SheetSurface& surface : parcel.surfaces) {
        for (std::size_t r = 0; r < surface.size(); ++r) {
            // Ring 0 is the exterior and the rest are holes. The right side of a counter-clockwise
            // exterior is outside the parcel, so `away` is 1; for a clockwise exterior or a
            // counter-clockwise hole it is -1, and for a clockwise hole 1 again.
            const SheetRing& ring = surface[r];
            // Outward for the exterior, inward for a hole: the side away from the parcel.
            const double away = (orientation(ring) >= 0) == (r == 0) ? 1.0 : -1.0;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                // Counted before a place is sought, so a number left out is not passed on to the
                // next vertex.
                ++number;
                const geom::Position& p = ring[i];
                // Adding the size first keeps the unsigned index from wrapping below zero at the
                // first vertex.
                const geom::Position& before = ring[(i + ring.size() - 1) % ring.size()];
                const geom::Position& after = ring[(i + 1) % ring.size()];
                const geom::Position n1 = rightNormal(before, p);
                const geom::Position n2 = rightNormal(p, after);
                // The sum of the two sides' unit normals points along the bisector of the corner.
                // At (1,1) of the counter-clockwise unit square, (1,0) and (0,1) add up to (1,1),
                // or (0.71, 0.71) once divided by its length.
                double nx = n1.x + n2.x;
                double ny = n1.y + n2.y;
                double norm = std::hypot(nx, ny);
                // The normals cancel out where the outline doubles back on itself; the first
                // side's normal serves then.
                if (norm < 1e-6) {
                    nx = n1.x;
                    ny = n1.y;
                    norm = std::hypot(nx, ny);
                }
                // Still zero when neither side has any length, as in a ring of a single vertex:
                // any fixed direction will do, and the division below needs a norm above zero.
                if (norm < 1e-6) {
                    nx = 1;
                    ny = 1;
                    norm = std::sqrt(2.0);
                }
                // On the page y grows downwards.
                const double dx = away * nx / norm;
                const double dy = -away * ny / norm;
                const QString text = QString::number(number);
                const double width = canvas.width(text, font) + 0.4;
                const double height = 2.4;
                // Adds the label's half extent in this direction to a gap of 1.2 mm. Straight to
                // the right with a width of 3 mm, the centre lies 2.7 mm away and the near edge
                // 1.2 mm.
                const double reach = 1.2 + std::abs(dx) * width / 2 + std::abs(dy) * height / 2;
                const double lx = view.pageX(p.x) + dx * reach - width / 2;
                const double ly = view.pageY(p.y) + dy * reach - height / 2;
                const QRectF place(lx, ly, width, height);
                if (!places.take(place)) {
                    ++left;
                    continue;
                }
                canvas.text(lx, ly, width, height, Qt::AlignCenter, text, font);
            }
        }
    }
    return left;
}

}  // namespace linderia::report::detail
