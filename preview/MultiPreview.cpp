#include "preview/MultiPreview.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <future>
#include <iterator>
#include <string_view>

#include "gml/ParcelFile.h"
#include "gml/PositionList.h"
#include "parcel/Errors.h"
#include "parcel/Numbers.h"
#include "preview/Placement.h"
#include "preview/PreviewMessages.h"
#include "preview/Rounding.h"

namespace linderia {

namespace {

// The colour step between polygons: the n-th polygon drawn is n × 34986 (hexadecimal 88AA).
constexpr std::uint32_t kColourStep = 34986;

// The decimal text of `n`, as std::to_string writes it, without making a string.
class Decimal {
public:
    explicit Decimal(long long n)
        : size_(std::to_chars(digits_, std::end(digits_), n).ptr - digits_)
    {
    }
    std::string_view view() const { return {digits_, size_}; }

private:
    char digits_[20];
    std::size_t size_;
};

// Fills SGAux file after file, keeping the polygon counter, the current row and the last
// reference and area across files, as one loading does.
//
// A file's writes are planned first and made after: the plan tells how many rows the file adds,
// so the table grows once per file instead of moving its rows each time it doubles. The writes
// are the same, in the same order; those planned before a file fails are made too.
class TableBuilder {
public:
    explicit TableBuilder(MultiTable& table) : table_(table) {}

    void readDocument(const xml::Document& document, const std::string& path);

    std::size_t rows() const { return r_; }

private:
    // One planned write: a cell of the current row, or the values of a ring.
    struct Write {
        MultiColumn column;                 // kWorldX for a ring
        MultiCell text;                     // a cell's
        const std::string* ring = nullptr;  // the reader's text, kept until the writes are made
        int polygon = 0;  // a ring's polygon number, which its rows after the first get
    };

    void readParcel(const ParcelFeature& parcel, const std::string& path);
    void plan(MultiColumn column, std::string_view text);
    void write();
    void splitRing(std::string_view text, int polygon);
    void addValue(std::string_view value, int polygon);

    MultiTable& table_;
    std::size_t r_ = 0;
    int k_ = 0;
    std::string reference_;
    std::string area_;
    bool xDue_ = true;
    std::vector<Write> plan_;
    std::size_t plannedRows_ = 0;
};

void TableBuilder::readDocument(const xml::Document& document, const std::string& path)
{
    const ParcelFile file =
        readParcelDocument(document, std::filesystem::path(path).filename().string());
    // A parcel of one surface plans its number, reference, area and ring.
    plan_.reserve(plan_.size() + 4 * file.parcels.size());
    try {
        for (const ParcelFeature& parcel : file.parcels)
            readParcel(parcel, path);
    } catch (...) {
        write();
        throw;
    }
    write();
}

// Each surface of a parcel is one polygon, with the parcel's reference and area on its first row;
// its exterior ring and then its interior rings give its rows, each ring closed as the file
// writes it, which is where the drawing lifts the pen.
void TableBuilder::readParcel(const ParcelFeature& parcel, const std::string& path)
{
    if (parcel.member == ParcelFeature::npos)
        return;
    ++k_;
    plan(kPolygon, Decimal(k_).view());
    if (parcel.localId) {
        reference_ = *parcel.localId;
        plan(kReference, reference_);
    }
    if (parcel.areaValue) {
        area_ = *parcel.areaValue + " m2";
        plan(kArea, area_);
    }
    for (std::size_t q = 0; q < parcel.surfaces.size(); ++q) {
        if (q > 0) {
            ++k_;
            plan(kPolygon, Decimal(k_).view());
            plan(kReference, reference_);
            plan(kArea, area_);
        }
        for (const ParcelRing& ring : parcel.surfaces[q].rings) {
            const std::size_t values = countPositionValues(ring.positions);
            if (values == 0) {
                std::string where = "Error. Un anillo de la parcela «" +
                                    parcel.localId.value_or(parcel.gmlId.value_or("")) + "» del " +
                                    namedFile(path);
                throw PlatformError(where + " está vacío.");
            }
            // Each Y ends a row.
            plannedRows_ += values / 2;
            plan_.push_back({kWorldX, MultiCell(), &ring.positions, k_});
        }
    }
}

void TableBuilder::plan(MultiColumn column, std::string_view text)
{
    plan_.push_back({column, MultiCell(text), nullptr, 0});
}

void TableBuilder::write()
{
    table_.reserve(table_.size() + plannedRows_);
    for (const Write& planned : plan_) {
        if (planned.column == kWorldX)
            splitRing(*planned.ring, planned.polygon);
        else
            table_[r_][planned.column] = planned.text;
    }
    plan_.clear();
    plannedRows_ = 0;
}

// The values are the pieces between runs of whitespace, X and Y in turn.
void TableBuilder::splitRing(std::string_view text, int polygon)
{
    bool first = true;
    forEachPositionValue(text, [&](std::string_view value) {
        if (first)
            xDue_ = true;
        first = false;
        addValue(value, polygon);
    });
}

void TableBuilder::addValue(std::string_view value, int polygon)
{
    if (xDue_) {
        table_[r_][kWorldX] = value;
        xDue_ = false;
        return;
    }
    table_[r_][kWorldY] = value;
    ++r_;
    // The next row is prepared for the polygon's next vertex.
    table_.emplace_back();
    table_[r_][kPolygon] = Decimal(polygon).view();
    xDue_ = true;
}

// Reads the world coordinates of rows [first, last) into xs and ys; their box. Throws
// PlatformError at the first that is not a number.
BoundingBox readCoordinates(const MultiTable& table, std::size_t first, std::size_t last,
                            const NumberSettings& settings, std::vector<double>& xs,
                            std::vector<double>& ys)
{
    BoundingBox box;
    for (std::size_t r = first; r < last; ++r) {
        xs[r] = MiStrToFloat(table[r][kWorldX].view(), settings);
        ys[r] = MiStrToFloat(table[r][kWorldY].view(), settings);
        extendBox(box, xs[r], ys[r]);
    }
    return box;
}

// The row after the last of the polygon whose first row is `first`.
std::size_t polygonEnd(const MultiTable& table, std::size_t first)
{
    const MultiCell& polygon = table[first][kPolygon];
    std::size_t end = first + 1;
    while (end < table.size() && table[end][kPolygon] == polygon)
        ++end;
    return end;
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

// Writes each row's number and pixel, and on each polygon's last row the middle of the
// polygon's pixels, where its labels are anchored.
void writePixels(MultiTable& table, const std::vector<Pixel>& pixels)
{
    std::size_t r = 0;
    while (r < table.size()) {
        const std::size_t end = polygonEnd(table, r);
        PixelBox box;
        for (; r < end; ++r) {
            extendPixelBox(box, pixels[r]);
            table[r][kRowNumber] = Decimal(static_cast<long long>(r) + 1).view();
            table[r][kPixelX] = Decimal(pixels[r].x).view();
            table[r][kPixelY] = Decimal(pixels[r].y).view();
        }
        table[r - 1][kAnchorX] = Decimal(toPixel((box.maxX + box.minX) / 2.0)).view();
        table[r - 1][kAnchorY] = Decimal(toPixel((box.maxY + box.minY) / 2.0)).view();
    }
}

}  // namespace

void cargaArchivos(MultiTable& SGAux, xml::Document& XMLDibujo,
                   const std::vector<std::string>& paths, const LoadProgress& progress)
{
    SGAux.assign(1, MultiRow{});
    TableBuilder builder(SGAux);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (progress)
            progress(i, paths.size());
        XMLDibujo.loadFile(paths[i]);
        builder.readDocument(XMLDibujo, paths[i]);
    }
    // Drops the row prepared for a next vertex.
    SGAux.resize(std::max<std::size_t>(builder.rows(), 1));
}

void dibujaTodos(MultiTable& SGAux, const NumberSettings& settings, Surface& picture,
                 const Underlay& underlay, const BoundingBox* view)
{
    // Below this the numbers take a few milliseconds.
    constexpr std::size_t kSharedFrom = 16384;
    detail::dibujaTodosSharingFrom(SGAux, settings, picture, underlay, kSharedFrom, view);
}

void detail::dibujaTodosSharingFrom(MultiTable& SGAux, const NumberSettings& settings,
                                    Surface& picture, const Underlay& underlay,
                                    std::size_t sharedFrom, const BoundingBox* view)
{
    const std::size_t rows = SGAux.size();
    // A large table's second half is read on another thread. Its box takes in the first
    // half's: the same box as one pass, and the first row that is not a number is the one
    // reported.
    std::vector<double> xs(rows);
    std::vector<double> ys(rows);
    const std::size_t half = rows >= sharedFrom ? rows / 2 : rows;
    std::future<BoundingBox> secondHalf;
    if (half < rows) {
        secondHalf = std::async(std::launch::async, [&] {
            return readCoordinates(SGAux, half, rows, settings, xs, ys);
        });
    }
    BoundingBox box = readCoordinates(SGAux, 0, half, settings, xs, ys);
    if (secondHalf.valid())
        extendBox(box, secondHalf.get());
    const std::optional<Placement> placement =
        placePreview(view ? *view : box, picture.width(), picture.height());
    if (!placement)
        throw PlatformError(msg::kNothingToDraw);

    picture.clear();
    if (underlay)
        underlay(picture, *placement);
    std::vector<Pixel> pixels(rows);
    for (std::size_t r = 0; r < rows; ++r)
        pixels[r] = placePoint(*placement, xs[r], ys[r]);
    // The cells are written beside the drawing, which reads only the polygon numbers.
    std::future<void> cells;
    if (rows >= sharedFrom)
        cells = std::async(std::launch::async, [&] { writePixels(SGAux, pixels); });
    else
        writePixels(SGAux, pixels);
    picture.setPenWidth(1);
    picture.setPenColor(0);
    // Loading numbers the polygons in rising order, so each polygon is one run of rows with the
    // same number; a number without rows draws nothing.
    std::size_t r = 0;
    while (r < rows) {
        const std::size_t first = r;
        const std::size_t end = polygonEnd(SGAux, first);
        picture.setPenColor(picture.penColor() + kColourStep);
        // A polygon's rings follow one another, each closed: the pen lifts after the row that
        // returns to the ring's first vertex, and the next row starts the next ring.
        std::size_t ringStart = first;
        picture.moveTo(pixels[first].x, pixels[first].y);
        for (r = first + 1; r < end; ++r) {
            if (r == ringStart) {
                picture.moveTo(pixels[r].x, pixels[r].y);
                continue;
            }
            picture.lineTo(pixels[r].x, pixels[r].y);
            if (xs[r] == xs[ringStart] && ys[r] == ys[ringStart])
                ringStart = r + 1;
        }
    }
    if (cells.valid())
        cells.get();
}

}  // namespace linderia
