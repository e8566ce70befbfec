#include "preview/MultiPreview.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <iterator>
#include <string_view>

#include "gml/FeatureMembers.h"
#include "gml/NodeSearch.h"
#include "gml/OccurrenceIndex.h"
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

// The text of a reference, area or ring element, valid while `element` is held and unchanged; an
// empty one cannot be read.
std::string_view valueOf(const xml::Node& element, const std::string& path)
{
    const std::optional<std::string_view> value = element.viewValue();
    if (!value)
        throw PlatformError("Error. El elemento " + element.name() + " del archivo " + path +
                            " está vacío.");
    return *value;
}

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
        MultiColumn column;  // kWorldX for a ring
        MultiCell text;      // a cell's
        xml::Node ring;      // read again when written: the plan keeps no copy of the vertices
        int polygon = 0;     // a ring's polygon number, which its rows after the first get
    };

    void readParcel(const FeatureMember& member, int p, const std::string& path);
    void plan(MultiColumn column, std::string_view text);
    void write(const std::string& path);
    void splitRing(std::string_view text, int polygon);
    void addValue(std::string_view value, int polygon);

    MultiTable& table_;
    std::size_t r_ = 0;
    int k_ = 0;
    std::string reference_;
    std::string area_;
    bool xDue_ = true;
    const OccurrenceIndex* references_ = nullptr;
    const OccurrenceIndex* areas_ = nullptr;
    std::vector<Write> plan_;
    std::size_t plannedRows_ = 0;
};

void TableBuilder::readDocument(const xml::Document& document, const std::string& path)
{
    const xml::NodeList top = document.topLevel();
    const std::vector<FeatureMember> members = featureMembers(document);
    if (members.empty())
        return;
    // The p-th reference and area are those of the whole document, not of the member; indexing
    // them once, in one walk, keeps a file of many members linear instead of quadratic. The
    // reference is base:localId's, or localId's when the file has no base:localId; our files and
    // the cadastre's write it unprefixed, so a file that never writes base:localId is not asked.
    std::vector<std::string> names{"localId", "cp:areaValue"};
    if (document.mightHoldElement("base:localId"))
        names.push_back("base:localId");
    const std::vector<OccurrenceIndex> indexes = OccurrenceIndex::ofEach(names, top);
    references_ = indexes.size() > 2 && indexes[2].count() > 0 ? &indexes[2] : &indexes[0];
    areas_ = &indexes[1];
    // A parcel of one surface plans its number, reference, area and ring.
    plan_.reserve(plan_.size() + 4 * members.size());
    try {
        for (std::size_t p = 0; p < members.size(); ++p)
            readParcel(members[p], static_cast<int>(p + 1), path);
    } catch (...) {
        write(path);
        throw;
    }
    write(path);
    references_ = nullptr;
    areas_ = nullptr;
}

void TableBuilder::readParcel(const FeatureMember& member, int p, const std::string& path)
{
    if (!buscaNodo("cp:CadastralParcel", member.childNodes()))
        return;
    ++k_;
    plan(kPolygon, Decimal(k_).view());
    if (const xml::Node id = references_->at(p)) {
        reference_ = valueOf(id, path);
        plan(kReference, reference_);
    }
    if (const xml::Node value = areas_->at(p)) {
        area_ = valueOf(value, path);
        area_ += " m2";
        plan(kArea, area_);
    }
    // Most parcels have one surface, found by a walk that stops at a second; only a parcel of
    // several indexes them.
    bool several = false;
    const xml::Node only = onlyOccurrence("gml:surfaceMember", member.childNodes(), several);
    const OccurrenceIndex surfaces =
        several ? OccurrenceIndex("gml:surfaceMember", member.childNodes()) : OccurrenceIndex();
    const int count = several ? surfaces.count() : only ? 1 : 0;
    for (int q = 1; q <= count; ++q) {
        if (q > 1) {
            ++k_;
            plan(kPolygon, Decimal(k_).view());
            plan(kReference, reference_);
            plan(kArea, area_);
        }
        const xml::Node surface = several ? surfaces.at(q) : only;
        if (!surface)
            continue;
        // For a surface of one ring this is that ring whatever q is.
        const xml::Node ring = buscaOcurrencia("gml:posList", surface.childNodes(), q);
        if (!ring)
            continue;
        // Each Y ends a row.
        plannedRows_ += countPositionValues(valueOf(ring, path)) / 2;
        plan_.push_back({kWorldX, MultiCell(), ring, k_});
    }
}

void TableBuilder::plan(MultiColumn column, std::string_view text)
{
    plan_.push_back({column, MultiCell(text), {}, 0});
}

void TableBuilder::write(const std::string& path)
{
    table_.reserve(table_.size() + plannedRows_);
    for (const Write& planned : plan_) {
        if (planned.column == kWorldX)
            splitRing(valueOf(planned.ring, path), planned.polygon);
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
    const std::optional<Placement> placement = placePreview(view ? *view : box, picture.width());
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
        picture.moveTo(pixels[first].x, pixels[first].y);
        for (r = first + 1; r < end; ++r)
            picture.lineTo(pixels[r].x, pixels[r].y);
    }
    if (cells.valid())
        cells.get();
}

}  // namespace linderia
