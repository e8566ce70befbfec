#include "preview/MultiPreview.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>

#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "preview/PreviewMessages.h"
#include "preview/Rounding.h"

namespace linderia {

namespace {

// The colour step between polygons: the n-th polygon drawn is n × 34986 (hexadecimal 88AA).
constexpr std::uint32_t kColourStep = 34986;

// Fills the table file after file, keeping the polygon counter, the last reference and area,
// and the vertex being read across files, as one loading does.
class TableBuilder {
public:
    TableBuilder(MultiTable& table, const NumberSettings& settings)
        : table_(table), settings_(settings)
    {
    }

    void readDocument(const xml::Document& document, const std::string& path);
    // Gives the table its one vertex when none was read.
    void finish();
    // Keeps the row prepared for the next vertex, when the loading fails.
    void keepPrepared() { table_.prepared = next_; }

private:
    void readParcel(const ParcelFeature& parcel, const std::string& path);
    void startPolygon();
    // False when the ring has no value.
    bool readRing(std::string_view text);
    // The value, or 0 with its failure kept in `failure` when it is not a number.
    double read(std::string_view value, std::exception_ptr& failure) const;
    void addVertex(double y, std::exception_ptr yFailure);
    // Keeps a ring's text for the window's table, from its first vertex on.
    void keepRingText(std::string_view text, std::size_t firstVertex);

    MultiTable& table_;
    const NumberSettings& settings_;
    int k_ = 0;
    std::string reference_;
    std::string area_;
    // The polygon the next vertex belongs to, with the texts read for it: a parcel that gives
    // no vertex leaves its texts here for the next one.
    MultiPolygon next_;
    // The last ring read that gave no vertex (a lone X), copied as its file goes before the
    // end: the one row of a table without vertices shows it.
    std::string loneRing_;
    // The X of the vertex being read, when its Y has not come yet.
    bool xDue_ = true;
    double x_ = 0;
    std::exception_ptr xFailure_;
};

void TableBuilder::readDocument(const xml::Document& document, const std::string& path)
{
    const ParcelFile file =
        readParcelDocument(document, std::filesystem::path(path).filename().string());
    for (const ParcelFeature& parcel : file.parcels)
        readParcel(parcel, path);
}

// Each surface of a parcel is one polygon, with the parcel's reference and area; its exterior
// ring and then its interior rings give its vertices, each ring closed as the file writes it,
// which is where the drawing lifts the pen.
void TableBuilder::readParcel(const ParcelFeature& parcel, const std::string& path)
{
    if (parcel.member == ParcelFeature::npos)
        return;
    startPolygon();
    if (parcel.localId) {
        reference_ = *parcel.localId;
        next_.reference = reference_;
    }
    if (parcel.areaValue) {
        area_ = *parcel.areaValue + " m2";
        next_.area = area_;
    }
    for (std::size_t q = 0; q < parcel.surfaces.size(); ++q) {
        if (q > 0) {
            startPolygon();
            next_.reference = reference_;
            next_.area = area_;
        }
        for (const ParcelRing& ring : parcel.surfaces[q].rings) {
            if (!readRing(ring.positions)) {
                std::string where = "Error. Un anillo de la parcela «" +
                                    parcel.localId.value_or(parcel.gmlId.value_or("")) + "» del " +
                                    namedFile(path);
                throw PlatformError(where + " está vacío.");
            }
        }
    }
}

void TableBuilder::startPolygon()
{
    next_.number = ++k_;
}

// The values are the pieces between runs of whitespace, X and Y in turn, from the ring's first.
bool TableBuilder::readRing(std::string_view text)
{
    xDue_ = true;
    bool any = false;
    const std::size_t firstVertex = table_.vertices.size();
    forEachPositionValue(text, [this, &any](std::string_view value) {
        any = true;
        if (xDue_) {
            xFailure_ = nullptr;
            x_ = read(value, xFailure_);
            xDue_ = false;
            return;
        }
        std::exception_ptr yFailure;
        const double y = read(value, yFailure);
        addVertex(y, yFailure);
        xDue_ = true;
    });
    if (table_.vertices.size() > firstVertex)
        keepRingText(text, firstVertex);
    else if (any)
        loneRing_ = text;
    return any;
}

double TableBuilder::read(std::string_view value, std::exception_ptr& failure) const
{
    if (const std::optional<double> number = readNumber(value, settings_))
        return *number;
    // Only the first failure is reported; MiStrToFloat words it.
    if (!table_.unreadable) {
        try {
            MiStrToFloat(value, settings_);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    return 0;
}

void TableBuilder::addVertex(double y, std::exception_ptr yFailure)
{
    if (!table_.unreadable)
        table_.unreadable = xFailure_ ? xFailure_ : yFailure;
    table_.vertices.push_back({x_, y});
    if (table_.polygons.empty() || table_.polygons.back().number != next_.number)
        table_.polygons.push_back(std::move(next_));
    table_.polygons.back().end = table_.vertices.size();
    next_ = MultiPolygon();
    next_.number = table_.polygons.back().number;
}

void TableBuilder::keepRingText(std::string_view text, std::size_t firstVertex)
{
    const std::size_t begin = table_.worldTexts.size();
    table_.worldTexts.append(text);
    table_.worldRings.push_back({firstVertex, begin, table_.worldTexts.size()});
}

void TableBuilder::finish()
{
    if (!table_.vertices.empty())
        return;
    if (xDue_) {
        x_ = 0;
        xFailure_ = nullptr;
    } else {
        // Every ring gave one value alone: the row shows the last one's.
        keepRingText(loneRing_, 0);
    }
    addVertex(0, nullptr);
}

struct PixelBox {
    int maxX = 0;
    int maxY = 0;
    int minX = 99999999;
    int minY = 99999999;
};

void extendPixelBox(PixelBox& box, const Pixel& p)
{
    if (p.x > box.maxX)
        box.maxX = p.x;
    if (p.x <= box.minX)
        box.minX = p.x;
    if (p.y > box.maxY)
        box.maxY = p.y;
    if (p.y <= box.minY)
        box.minY = p.y;
}

}  // namespace

void cargaArchivos(MultiTable& SGAux, xml::Document& XMLDibujo,
                   const std::vector<std::string>& paths, const NumberSettings& settings,
                   const LoadProgress& progress)
{
    SGAux = MultiTable();
    TableBuilder builder(SGAux, settings);
    try {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (progress)
                progress(i, paths.size());
            XMLDibujo.loadFile(paths[i]);
            builder.readDocument(XMLDibujo, paths[i]);
        }
    } catch (...) {
        builder.keepPrepared();
        throw;
    }
    builder.finish();
}

void dibujaTodos(MultiTable& SGAux, Surface& picture, const Underlay& underlay,
                 const BoundingBox* view)
{
    if (SGAux.unreadable)
        std::rethrow_exception(SGAux.unreadable);
    const std::vector<MultiVertex>& vertices = SGAux.vertices;
    BoundingBox box;
    for (const MultiVertex& v : vertices)
        extendBox(box, v.x, v.y);
    const std::optional<Placement> placement =
        placePreview(view ? *view : box, picture.width(), picture.height());
    if (vertices.empty() || !placement)
        throw PlatformError(msg::kNothingToDraw);

    picture.clear();
    if (underlay)
        underlay(picture, *placement);
    std::vector<Pixel>& pixels = SGAux.pixels;
    pixels.resize(vertices.size());
    for (std::size_t r = 0; r < vertices.size(); ++r)
        pixels[r] = placePoint(*placement, vertices[r].x, vertices[r].y);
    picture.setPenWidth(1);
    picture.setPenColor(0);
    std::size_t first = 0;
    for (MultiPolygon& polygon : SGAux.polygons) {
        const std::size_t end = polygon.end;
        picture.setPenColor(picture.penColor() + kColourStep);
        // A polygon's rings follow one another, each closed: the pen lifts after the vertex that
        // returns to the ring's first, and the next vertex starts the next ring.
        std::size_t ringStart = first;
        PixelBox pixelBox;
        extendPixelBox(pixelBox, pixels[first]);
        picture.moveTo(pixels[first].x, pixels[first].y);
        for (std::size_t r = first + 1; r < end; ++r) {
            extendPixelBox(pixelBox, pixels[r]);
            if (r == ringStart) {
                picture.moveTo(pixels[r].x, pixels[r].y);
                continue;
            }
            picture.lineTo(pixels[r].x, pixels[r].y);
            if (vertices[r].x == vertices[ringStart].x && vertices[r].y == vertices[ringStart].y)
                ringStart = r + 1;
        }
        polygon.anchor = {toPixel((pixelBox.maxX + pixelBox.minX) / 2.0),
                          toPixel((pixelBox.maxY + pixelBox.minY) / 2.0)};
        first = end;
    }
}

namespace {

// The text of the row's X (`y` false) or Y as the file writes it: its ring's value at that place,
// found by splitting the ring again; empty when the ring gives none there.
std::string worldText(const MultiTable& SGAux, std::size_t row, bool y)
{
    const auto ring = std::upper_bound(
        SGAux.worldRings.begin(), SGAux.worldRings.end(), row,
        [](std::size_t r, const MultiTable::RingText& t) { return r < t.firstVertex; });
    if (ring == SGAux.worldRings.begin())
        return {};
    const MultiTable::RingText& text = *std::prev(ring);
    const std::size_t wanted = 2 * (row - text.firstVertex) + (y ? 1 : 0);
    std::size_t index = 0;
    std::string found;
    forEachPositionValue(
        std::string_view(SGAux.worldTexts).substr(text.begin, text.end - text.begin),
        [&](std::string_view value) {
            if (index++ == wanted)
                found = value;
        });
    return found;
}

}  // namespace

std::string multiCellText(const MultiTable& SGAux, std::size_t row, MultiColumn column)
{
    if (SGAux.prepared && row == SGAux.vertices.size()) {
        const MultiPolygon& prepared = *SGAux.prepared;
        switch (column) {
        case kPolygon:
            return prepared.number > 0 ? std::to_string(prepared.number) : std::string();
        case kReference:
            return prepared.reference;
        case kArea:
            return prepared.area;
        default:
            return {};
        }
    }
    const auto polygon =
        std::upper_bound(SGAux.polygons.begin(), SGAux.polygons.end(), row,
                         [](std::size_t r, const MultiPolygon& p) { return r < p.end; });
    if (row >= SGAux.vertices.size() || polygon == SGAux.polygons.end())
        return {};
    const std::size_t first = polygon == SGAux.polygons.begin() ? 0 : std::prev(polygon)->end;
    const bool firstRow = row == first;
    const bool lastRow = row + 1 == polygon->end;
    const bool drawn = SGAux.drawn();
    switch (column) {
    case kPolygon:
        return polygon->number > 0 ? std::to_string(polygon->number) : std::string();
    case kRowNumber:
        return drawn ? std::to_string(row + 1) : std::string();
    case kPixelX:
        return drawn ? std::to_string(SGAux.pixels[row].x) : std::string();
    case kPixelY:
        return drawn ? std::to_string(SGAux.pixels[row].y) : std::string();
    case kWorldX:
        return worldText(SGAux, row, false);
    case kWorldY:
        return worldText(SGAux, row, true);
    case kReference:
        return firstRow ? polygon->reference : std::string();
    case kArea:
        return firstRow ? polygon->area : std::string();
    case kAnchorX:
        return drawn && lastRow ? std::to_string(polygon->anchor.x) : std::string();
    case kAnchorY:
        return drawn && lastRow ? std::to_string(polygon->anchor.y) : std::string();
    case kMultiColumns:
        break;
    }
    return {};
}

}  // namespace linderia
