/*
 * Writes a PDF on one or more parcels: a plan with measures, a coordinate listing and the check's
 * findings for each, with a key plan in front when there are several. writeParcelSheet measures
 * the parcels, opens the file and has addKeyPlan and addParcelSheet queue page-drawing functions
 * in a SheetPages; its write then runs them in order, when the total number of pages is known.
 * Text that may run past a page is first measured as Blocks and spread over pages by flow. The
 * queued functions refer to the request and the measured parcels, so both must outlive write.
 */
#include "report/ParcelSheet.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "check/CheckSummary.h"
#include "gml/BuildInfo.h"
#include "parcel/Errors.h"
#include "report/SheetCanvas.h"
#include "report/SheetPlan.h"

namespace linderia::report {

namespace {

using namespace detail;

// The page, in millimetres.
constexpr double kFooterRule = 286;
// Leaves 4 mm above the footer rule, room for the 3.5 mm notice on a parcel's first page that its
// findings go on elsewhere.
constexpr double kFlowBottom = 282;        // where the findings and tables stop on a page
// Clears the rule that the continuation pages draw at 16.5.
constexpr double kContinuedTop = 20;       // where they go on, on the pages that follow
// The measures above it start at 197, take 5.2 for their heading and 4.3 for each of six lines,
// and so end at 228. A seventh line would reach 232.3 and run into the verdict unless this moved
// down too.
constexpr double kParcelVerdictTop = 231;  // the verdict on a parcel's first page

// The coordinate listing: two columns of rows on each of its pages.
constexpr double kListingTop = 25.4;
constexpr double kRowHeight = 3.0;
// 256.6 / 3 is 85.5, cut to 85 whole rows, the last of which ends at 280.4. The two columns of a
// page therefore hold 170 rows.
constexpr int kRowsPerColumn = static_cast<int>((kFlowBottom - kListingTop) / kRowHeight);
constexpr double kColumnWidth = 86;
constexpr double kColumnGap = kContentWidth - 2 * kColumnWidth;

std::string areaText(double area, int decimals)
{
    return decimalText(area, decimals) + " m²";
}

QString longDate(const QDate& date)
{
    // The locale is named outright so that the month comes out in Spanish whatever the computer's
    // language is. The quotes in the pattern keep the d of "de" from being read as the day.
    return QLocale(QLocale::Spanish, QLocale::Spain)
        .toString(date, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

// A parcel with its measures and the names the sheet gives it.
struct MeasuredParcel {
    // Points into the request's parcels, which must neither move nor go away while this is in use.
    const SheetParcel* parcel = nullptr;
    ParcelMeasures measures;
    std::string system;  // the reference system in words and code
    int vertexCount = 0;
    // These point into the request's findings; their order here gives each its number in the
    // verdict.
    std::vector<const check::Finding*> findings;  // the check's findings about it
    // Stays 0 for a parcel alone and while the key plan is first counted; the key plan's table is
    // what reads it.
    int firstPage = 0;                            // 1-based, once the pages are counted
};

// A line of the listing: a vertex, or the heading of a ring when the parcel has several.
struct ListingRow {
    QString heading;  // empty for a vertex
    // Runs on from ring to ring through the parcel; 0 in a heading.
    int number = 0;
    geom::Position point;
    // Length in metres from this vertex to the next of its ring, the last one's leading back to
    // the first.
    double side = 0;
};

// Flattens the parcel's surfaces and rings into the rows of the listing. An outer ring of 4
// vertices with a hole of 3 gives 9 rows: a heading, vertices 1 to 4, the heading "Hueco 1", and
// vertices 5 to 7. A single ring gets no heading.
std::vector<ListingRow> listingOf(const MeasuredParcel& measured)
{
    const SheetParcel& parcel = *measured.parcel;
    std::size_t ringCount = 0;
    for (const SheetSurface& surface : parcel.surfaces)
        ringCount += surface.size();
    std::vector<ListingRow> rows;
    rows.reserve(static_cast<std::size_t>(measured.vertexCount) + ringCount);
    int number = 0;
    std::size_t ringIndex = 0;
    for (std::size_t s = 0; s < parcel.surfaces.size(); ++s) {
        // ringIndex is not reset with each surface, because the measured sides form one list over
        // all the parcel's rings. It needs the same ring order there as here, and one side for
        // each vertex.
        for (std::size_t r = 0; r < parcel.surfaces[s].size(); ++r, ++ringIndex) {
            if (ringCount > 1) {
                QString heading = r == 0 ? QStringLiteral("Contorno exterior")
                                         : QStringLiteral("Hueco %1").arg(r);
                // With several surfaces the heading names the surface too, as in "Recinto 2: hueco
                // 1". Ring 0 of a surface is its outer contour, so r already numbers the holes
                // from 1.
                if (parcel.surfaces.size() > 1)
                    heading = QStringLiteral("Recinto %1: ").arg(s + 1) + heading.toLower();
                rows.push_back({heading, 0, {}, 0});
            }
            const SheetRing& ring = parcel.surfaces[s][r];
            for (std::size_t i = 0; i < ring.size(); ++i)
                rows.push_back({{}, ++number, ring[i], measured.measures.sides[ringIndex][i]});
        }
    }
    return rows;
}

int listingPages(std::size_t rows)
{
    // Division rounded up: 170 rows take one page and 171 take two. No rows still count as one
    // page, since the first page's text refers to at least one page of listing.
    const std::size_t perPage = 2 * static_cast<std::size_t>(kRowsPerColumn);
    return static_cast<int>(std::max<std::size_t>(1, (rows + perPage - 1) / perPage));
}

// A piece of text that flows down the pages: a heading, a finding, a table row.
struct Block {
    // In millimetres, including the gap to the next block. It is fixed before anything is drawn,
    // because flow places the blocks by it.
    double height = 0;
    // Called long after the block was built, so it holds its texts by value rather than by
    // reference to locals.
    std::function<void(Canvas&, double y)> draw;
};

// The blocks of each page with the height each is drawn at.
using LaidBlocks = std::vector<std::vector<std::pair<const Block*, double>>>;

// Lays blocks from `top` of a first page down to kFlowBottom, and on from kContinuedTop of the
// pages that follow.
LaidBlocks flow(const std::vector<Block>& blocks, double top)
{
    // One page exists from the start, so front() is valid even for an empty list of blocks.
    LaidBlocks pages(1);
    double y = top;
    for (const Block& block : blocks) {
        // A block is moved whole, not split: one of 5 mm at 279 would end at 284, so it goes to 20
        // on the next page, while one ending exactly at 282 stays. A block too tall for an empty
        // page is placed there anyway, as another page would give it no more room.
        if (y + block.height > kFlowBottom && !pages.back().empty()) {
            pages.emplace_back();
            y = kContinuedTop;
        }
        // Stores the address of the caller's block, not a copy. The vector must therefore stay
        // alive and must not grow while the laid pages are in use.
        pages.back().emplace_back(&block, y);
        y += block.height;
    }
    return pages;
}

// Joins label, place and message as "label. file, place: message". The file appears when withFile
// is set, and the colon is dropped when neither file nor place is known.
QString findingText(const check::Finding& finding, bool withFile)
{
    QString where;
    if (withFile)
        where = qs(finding.file);
    const std::string place = check::placeText(finding);
    if (!place.empty())
        where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + qs(place);
    QString text =
        QString::fromLatin1(check::severityLabel(finding.severity)) + QStringLiteral(". ") +
        (where.isEmpty() ? QString() : where + QStringLiteral(": ")) + qs(finding.message);
    return text;
}

const QString kVerdictHeading =
    QStringLiteral("Comprobación con las reglas del Catastro (sin conexión)");

// In a grouping each sheet tells its parcel's findings; the key plan tells them all.
QString parcelVerdictHeading(const SheetRequest& request)
{
    return request.parcels.size() == 1
               ? kVerdictHeading
               : QStringLiteral("Comprobación de esta parcela (la del conjunto, en la página 1)");
}

// The blocks of a verdict: its heading line, then each finding numbered as the plan marks it.
std::vector<Block> verdictBlocks(Canvas& measure, const SheetRequest& request,
                                 const std::vector<const check::Finding*>& findings, bool withFile,
                                 const QString& heading)
{
    std::vector<Block> blocks;
    QString verdict;
    // A reason for not checking replaces the summary; the findings passed in, if there are some,
    // are still listed below it.
    if (request.notChecked) {
        verdict = QStringLiteral("No se puede comprobar: ") + qs(*request.notChecked);
    } else {
        // The summary covers just the findings passed in, so these are copied out of the request
        // into a list of their own.
        std::vector<check::Finding> listed;
        for (const check::Finding* finding : findings)
            listed.push_back(*finding);
        verdict = qs(check::checkSummary(listed));
    }
    const QFont verdictFont = sheetFont(8.5, true);
    blocks.push_back({5.0, [heading](Canvas& canvas, double y) {
                          canvas.text(kLeft, y, kContentWidth, 5, Qt::AlignLeft | Qt::AlignTop,
                                      heading, sheetFont(9.5, true));
                      }});
    // Measured with the same font and width as the drawing below uses. If one changes without the
    // other, the text wraps into a different number of lines than flow made room for. The 1.2 is
    // the gap beneath.
    const double verdictHeight = measure.wrappedHeight(verdict, verdictFont, kContentWidth) + 1.2;
    blocks.push_back({verdictHeight, [verdict, verdictHeight](Canvas& canvas, double y) {
                          canvas.text(kLeft, y, kContentWidth, verdictHeight,
                                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, verdict,
                                      sheetFont(8.5, true));
                      }});
    const QFont findingFont = sheetFont(7.5);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const QString number = QStringLiteral("%1.").arg(i + 1);
        const QString text = findingText(*findings[i], withFile);
        // The width is 7 less than the content's because the text is drawn 7 to the right of its
        // number; the two must change together.
        const double height = measure.wrappedHeight(text, findingFont, kContentWidth - 7) + 0.8;
        const bool error = findings[i]->severity == check::Severity::Error;
        blocks.push_back({height, [number, text, height, error](Canvas& canvas, double y) {
                              canvas.text(kLeft, y, 6, height, Qt::AlignRight | Qt::AlignTop,
                                          number, sheetFont(7.5, true), error ? kMarker : kInk);
                              canvas.text(kLeft + 7, y, kContentWidth - 7, height,
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text,
                                          sheetFont(7.5));
                          }});
    }
    return blocks;
}

// What every sheet's pages share: the footer with the reference and the page's number.
void drawFooter(Canvas& canvas, const QString& subject, const QString& date, int page, int total)
{
    canvas.rule(kFooterRule);
    const QFont font = sheetFont(7);
    canvas.text(kLeft, kFooterRule + 0.8, 140, 4, Qt::AlignLeft | Qt::AlignTop,
                subject + QStringLiteral(" · ") + date, font, kGrey);
    canvas.text(kRight - 40, kFooterRule + 0.8, 40, 4, Qt::AlignRight | Qt::AlignTop,
                QStringLiteral("página %1 de %2").arg(page).arg(total), font);
}

// The first lines of a first page: the title, what it is about, the date, program and
// technician.
void drawHeader(Canvas& canvas, const QString& title, const QString& subject,
                const QString& subtitle, const SheetRequest& request)
{
    canvas.text(kLeft, 9, 120, 7, Qt::AlignLeft | Qt::AlignTop, title, sheetFont(15, true));
    canvas.text(kRight - 80, 9.6, 80, 4, Qt::AlignRight | Qt::AlignTop, longDate(request.date),
                sheetFont(8.5));
    canvas.text(kRight - 80, 13.8, 80, 4, Qt::AlignRight | Qt::AlignTop,
                QStringLiteral("Linderia %1").arg(QString::fromLatin1(programVersion())),
                sheetFont(7.5), kGrey);
    canvas.text(kLeft, 17.2, 140, 6, Qt::AlignLeft | Qt::AlignTop, subject, sheetFont(11, true));
    QStringList lines;
    if (!subtitle.isEmpty())
        lines << subtitle;
    if (!request.technician.empty())
        lines << QStringLiteral("Técnico: ") + qs(request.technician);
    // With neither subtitle nor technician the joined text is empty. The rule below stays at 29 in
    // either case, so the plan's place does not depend on them.
    canvas.text(kLeft, 23.4, kContentWidth, 5, Qt::AlignLeft | Qt::AlignTop,
                lines.join(QStringLiteral("   ·   ")), sheetFont(8.5));
    canvas.rule(29);
}

QString subjectOf(const SheetParcel& parcel)
{
    return QString::fromLatin1(referenceKindName(parcel.kind)) + QStringLiteral(": ") +
           qs(parcel.reference);
}

using PageDraw = std::function<void(Canvas&, int page, int total)>;

// Everything a sheet is made of, counted before it is drawn so that each page knows the total.
class SheetPages {
public:
    // Queues a page without drawing it; the order of the calls is the order of the pages.
    void add(PageDraw draw) { pages_.push_back(std::move(draw)); }
    // Pages queued so far, so count() + 1 is the number that the next one added will bear.
    int count() const { return static_cast<int>(pages_.size()); }

    void write(QPdfWriter& writer, QPainter& painter)
    {
        Canvas canvas(painter);
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            // The painter already stands on a first page when it begins, so a new one is started
            // just between pages; otherwise the document would open with a blank page.
            if (i > 0)
                writer.newPage();
            // By now the queue is complete, so count() is the final total that the footers print.
            pages_[i](canvas, static_cast<int>(i) + 1, count());
        }
    }

private:
    // What these functions capture by reference must still exist when write runs them.
    std::vector<PageDraw> pages_;
};

// The findings that are a parcel's: of its file and its gml:id.
std::vector<const check::Finding*> findingsOf(const SheetRequest& request,
                                              const SheetParcel& parcel)
{
    std::vector<const check::Finding*> found;
    for (const check::Finding& finding : request.findings) {
        // A parcel alone takes every finding, including those that name no parcel. In a grouping
        // both file and gml:id must match, since two files may use the same id. A parcel with an
        // empty gml:id takes none, and such findings appear in the key plan's verdict alone.
        if (request.parcels.size() == 1 || (finding.file == parcel.file && !parcel.gmlId.empty() &&
                                            finding.parcel == parcel.gmlId))
            found.push_back(&finding);
    }
    return found;
}

bool severalFiles(const std::vector<const check::Finding*>& findings)
{
    // Counts distinct names, so that the file is written beside each finding just when it tells
    // them apart. No findings, or several from one file, give false.
    std::set<std::string> files;
    for (const check::Finding* finding : findings)
        files.insert(finding->file);
    return files.size() > 1;
}

QString pagesText(int first, int last)
{
    // pagesText(3, 3) gives "en la página 3" and pagesText(3, 5) gives "en las páginas 3 a 5".
    return first == last ? QStringLiteral("en la página %1").arg(first)
                         : QStringLiteral("en las páginas %1 a %2").arg(first).arg(last);
}

// The sheet of one parcel: its first page, its listing and the findings that did not fit.
void addParcelSheet(SheetPages& pages, Canvas& measure, const SheetRequest& request,
                    const MeasuredParcel& measured, const QString& subtitle)
{
    const SheetParcel& parcel = *measured.parcel;
    const QString subject = subjectOf(parcel);
    const QString date = longDate(request.date);
    // Shared rather than local, because each listing page reads it after this function has
    // returned.
    auto rows = std::make_shared<std::vector<ListingRow>>(listingOf(measured));
    const int listing = listingPages(rows->size());
    // The page references printed below all derive from this number. With first 3, two listing
    // pages and findings laid over three pages, the listing is on 4 and 5 and the findings go on
    // at 6 and 7. The pages must be added in that order for the references to hold.
    const int first = pages.count() + 1;

    // The laid pages hold bare pointers into this vector, so it is complete before flow runs and
    // is shared with the functions that draw from it.
    auto blocks = std::make_shared<std::vector<Block>>(
        verdictBlocks(measure, request, measured.findings, severalFiles(measured.findings),
                      parcelVerdictHeading(request)));
    constexpr double kVerdictTop = kParcelVerdictTop;
    auto laid = std::make_shared<LaidBlocks>(flow(*blocks, kVerdictTop));

    const PlanView view = planOfParcels({parcel});
    // The request and the measured parcel are captured by reference and belong to
    // writeParcelSheet, which keeps them until the pages are written. The other captures are
    // locals of this function and are copied.
    pages.add([&request, &measured, view, subject, subtitle, date, first, listing, blocks,
               laid](Canvas& canvas, int page, int total) {
        drawHeader(canvas, QStringLiteral("Hoja de la parcela"), subject, subtitle, request);
        // Set by the callback given to drawPlan, so the plan has to be drawn before the lines of
        // measures are put together: the last line says that some vertices bear no number when
        // this is above 0.
        int left = 0;
        drawPlan(canvas, view, request, {measured.parcel}, measured.findings,
                 [&](LabelPlaces& places) {
                     left = drawVertexNumbers(canvas, view, *measured.parcel, places);
                 });
        const ParcelMeasures& m = measured.measures;
        const SheetParcel& p = *measured.parcel;
        double y = 197;
        canvas.text(kLeft, y, kContentWidth, 5, Qt::AlignLeft | Qt::AlignTop,
                    QStringLiteral("Superficie y medidas"), sheetFont(9.5, true));
        y += 5.2;
        // The declared area is printed as it was given, without rounding, so that it can be set
        // against the calculated one.
        QString declared = p.declaredArea.empty() ? QStringLiteral("no consta")
                                                  : qs(p.declaredArea) + QStringLiteral(" m²");
        const QStringList lines{
            QStringLiteral("Superficie calculada: ") + qs(areaText(m.area, 4)) +
                QStringLiteral(" (redondeada: ") + qs(areaText(m.area, 0)) + QStringLiteral(")"),
            QStringLiteral("Superficie declarada: ") + declared,
            QStringLiteral("Perímetro: ") + qs(decimalText(m.perimeter, 2)) + QStringLiteral(" m"),
            QStringLiteral("Centroide: X ") + qs(decimalText(m.centroid.x, 2)) +
                QStringLiteral(", Y ") + qs(decimalText(m.centroid.y, 2)),
            QStringLiteral("Sistema de referencia: ") + qs(measured.system),
            QStringLiteral("Vértices: %1, listados ").arg(measured.vertexCount) +
                pagesText(first + 1, first + listing) +
                (left > 0 ? QStringLiteral("; el plano numera los que caben sin taparse")
                          : QString())};
        // Each line takes 4.3, from 202.2 down; the space before the verdict holds no more than
        // these six.
        for (const QString& line : lines) {
            canvas.text(kLeft, y, kContentWidth, 4.3, Qt::AlignLeft | Qt::AlignTop, line,
                        sheetFont(8.5));
            y += 4.3;
        }
        for (const auto& [block, at] : laid->front())
            block->draw(canvas, at);
        // laid counts this first page as well, so a verdict laid over two pages goes on over one,
        // and both ends of the range are first + listing + 1.
        if (laid->size() > 1)
            canvas.text(kLeft, kFlowBottom, kContentWidth, 3.5, Qt::AlignRight | Qt::AlignTop,
                        QStringLiteral("La comprobación sigue ") +
                            pagesText(first + listing + 1,
                                      first + listing + static_cast<int>(laid->size()) - 1),
                        sheetFont(7, false), kGrey);
        drawFooter(canvas, subject, date, page, total);
    });

    for (int l = 0; l < listing; ++l) {
        pages.add([rows, l, subject, date, system = measured.system](Canvas& canvas, int page,
                                                                     int total) {
            canvas.text(kLeft, 9, 120, 6, Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("Listado de coordenadas"), sheetFont(11, true));
            canvas.text(kRight - 90, 9.8, 90, 5, Qt::AlignRight | Qt::AlignTop, subject,
                        sheetFont(8.5, true));
            canvas.text(kLeft, 15.2, kContentWidth, 4, Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("X e Y en metros con dos decimales, ") + qs(system) +
                            QStringLiteral(". Lado: distancia al vértice siguiente; el último "
                                           "cierra en el primero de su contorno."),
                        sheetFont(6.5), kGrey);
            const QFont headFont = sheetFont(7, true);
            const QFont rowFont = sheetFont(7);
            const std::size_t perColumn = static_cast<std::size_t>(kRowsPerColumn);
            for (int column = 0; column < 2; ++column) {
                const double x = kLeft + column * (kColumnWidth + kColumnGap);
                // Rows run down the left column, then the right one, then on to the next page. On
                // the second page (l = 1) the right column starts at row (1 * 2 + 1) * 85 = 255.
                const std::size_t from = (static_cast<std::size_t>(l) * 2 + column) * perColumn;
                // A right column without rows gets no headings either; the left one is headed even
                // when the listing is empty.
                if (from >= rows->size() && column > 0)
                    break;
                // The four widths, 12, 26, 28 and 20, add up to kColumnWidth. The cells of the
                // rows below use the same right edges for the coordinates and sides, so the
                // figures line up under their headings.
                canvas.text(x, 20.6, 12, 4, Qt::AlignRight | Qt::AlignTop,
                            QStringLiteral("Vértice"), headFont);
                canvas.text(x + 12, 20.6, 26, 4, Qt::AlignRight | Qt::AlignTop,
                            QStringLiteral("X (m)"), headFont);
                canvas.text(x + 38, 20.6, 28, 4, Qt::AlignRight | Qt::AlignTop,
                            QStringLiteral("Y (m)"), headFont);
                canvas.text(x + 66, 20.6, 20, 4, Qt::AlignRight | Qt::AlignTop,
                            QStringLiteral("Lado (m)"), headFont);
                canvas.line(x, 24.6, x + kColumnWidth, 24.6, 0.2, kGrey);
                for (std::size_t i = from; i < std::min(rows->size(), from + perColumn); ++i) {
                    const ListingRow& row = (*rows)[i];
                    // Counted from the column's own first row: the 85th starts at 25.4 + 84 * 3 =
                    // 277.4.
                    const double y = kListingTop + static_cast<double>(i - from) * kRowHeight;
                    if (!row.heading.isEmpty()) {
                        // A ring's heading fills a whole row, so the row counts behind
                        // listingPages and the column starts include headings.
                        canvas.text(x + 2, y, kColumnWidth - 2, kRowHeight,
                                    Qt::AlignLeft | Qt::AlignVCenter, row.heading, headFont);
                        continue;
                    }
                    canvas.text(x, y, 10, kRowHeight, Qt::AlignRight | Qt::AlignVCenter,
                                QString::number(row.number), rowFont);
                    canvas.text(x + 12, y, 26, kRowHeight, Qt::AlignRight | Qt::AlignVCenter,
                                qs(decimalText(row.point.x, 2)), rowFont);
                    canvas.text(x + 38, y, 28, kRowHeight, Qt::AlignRight | Qt::AlignVCenter,
                                qs(decimalText(row.point.y, 2)), rowFont);
                    canvas.text(x + 66, y, 20, kRowHeight, Qt::AlignRight | Qt::AlignVCenter,
                                qs(decimalText(row.side, 2)), rowFont);
                }
            }
            drawFooter(canvas, subject, date, page, total);
        });
    }

    // Starts at 1 because page 0 of the laid blocks is drawn on the parcel's first page. When all
    // the findings fit there, no page is added.
    for (std::size_t k = 1; k < laid->size(); ++k) {
        // blocks is not read in the body, but capturing it keeps alive the blocks that laid points
        // to.
        pages.add([laid, blocks, k, subject, date](Canvas& canvas, int page, int total) {
            canvas.text(kLeft, 9, 150, 6, Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("Comprobación (continuación)"), sheetFont(11, true));
            canvas.text(kRight - 90, 9.8, 90, 5, Qt::AlignRight | Qt::AlignTop, subject,
                        sheetFont(8.5, true));
            canvas.rule(16.5);
            for (const auto& [block, at] : (*laid)[k])
                block->draw(canvas, at);
            drawFooter(canvas, subject, date, page, total);
        });
    }
}

// The key plan of a grouping: every parcel, named where its name fits, then their table and the
// verdict on them all.
void addKeyPlan(SheetPages& pages, Canvas& measure, const SheetRequest& request,
                const std::vector<MeasuredParcel>& parcels)
{
    const QString subject = QStringLiteral("Agrupación de %1 parcelas").arg(parcels.size());
    const QString date = longDate(request.date);
    auto blocks = std::make_shared<std::vector<Block>>();
    blocks->push_back({5.0, [](Canvas& canvas, double y) {
                           canvas.text(kLeft, y, kContentWidth, 5, Qt::AlignLeft | Qt::AlignTop,
                                       QStringLiteral("Parcelas"), sheetFont(9.5, true));
                       }});
    // Shared by the heading, the parcels and the total, so their columns agree. It reads exactly
    // five cells, so each list passed must have that many, empty ones included.
    const auto columns = [](Canvas& canvas, double y, const QStringList& cells, const QFont& font) {
        const double xs[] = {kLeft, kLeft + 10, kLeft + 62, kLeft + 100, kLeft + 140};
        const double ws[] = {8, 50, 36, 38, 40};
        const int align[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight,
                             Qt::AlignRight};
        for (int i = 0; i < 5; ++i)
            canvas.text(xs[i], y, ws[i], 3.6, align[i] | Qt::AlignVCenter, cells[i], font);
    };
    blocks->push_back({4.4, [columns](Canvas& canvas, double y) {
                           columns(canvas, y,
                                   {QStringLiteral("Nº"), QStringLiteral("Referencia"),
                                    QStringLiteral("Declarada (m²)"),
                                    QStringLiteral("Calculada (m²)"), QStringLiteral("Su hoja")},
                                   sheetFont(7.5, true));
                           canvas.line(kLeft, y + 3.9, kRight, y + 3.9, 0.2, kGrey);
                       }});
    double total = 0;
    for (std::size_t i = 0; i < parcels.size(); ++i) {
        const MeasuredParcel& p = parcels[i];
        // Sums the unrounded areas, so the printed total may differ in its last decimal from the
        // sum of the printed rows: three areas of 10.00004 are each shown as 10.0000 and their
        // total as 30.0001.
        total += p.measures.area;
        const QStringList cells{
            QString::number(i + 1), qs(p.parcel->reference),
            p.parcel->declaredArea.empty() ? QStringLiteral("—") : qs(p.parcel->declaredArea),
            qs(decimalText(p.measures.area, 4)), QStringLiteral("página %1").arg(p.firstPage)};
        // The height is the same whatever page number the row shows, so the table takes as many
        // pages in the first count, where the numbers are still 0, as in the final one.
        blocks->push_back({3.6, [columns, cells](Canvas& canvas, double y) {
                               columns(canvas, y, cells, sheetFont(7.5));
                           }});
    }
    const QStringList totals{QString(), QStringLiteral("Total"), QString(),
                             qs(decimalText(total, 4)), QString()};
    // The row takes 0.6 + 3.6 of the 6 mm; the rest sets the verdict's heading apart from the
    // table.
    blocks->push_back({6.0, [columns, totals](Canvas& canvas, double y) {
                           canvas.line(kLeft, y + 0.3, kRight, y + 0.3, 0.2, kGrey);
                           columns(canvas, y + 0.6, totals, sheetFont(7.5, true));
                       }});
    std::vector<const check::Finding*> all;
    for (const check::Finding& finding : request.findings)
        all.push_back(&finding);
    for (Block& block : verdictBlocks(measure, request, all, severalFiles(all), kVerdictHeading))
        blocks->push_back(std::move(block));
    // Nothing may be added to blocks from here on, since growing the vector would move the blocks
    // that laid points to.
    auto laid = std::make_shared<LaidBlocks>(flow(*blocks, 197));

    std::vector<const SheetParcel*> drawn;
    for (const MeasuredParcel& p : parcels)
        drawn.push_back(p.parcel);
    const PlanView view = planOfParcels(request.parcels);
    for (std::size_t k = 0; k < laid->size(); ++k) {
        // parcels is the vector that writeParcelSheet owns, captured by reference along with the
        // request; the remaining captures are copies.
        pages.add([&request, &parcels, drawn, all, view, laid, blocks, k, subject,
                   date](Canvas& canvas, int page, int totalPages) {
            if (k == 0) {
                drawHeader(canvas, QStringLiteral("Plano de conjunto"), subject, QString(),
                           request);
                drawPlan(canvas, view, request, drawn, all, [&](LabelPlaces& places) {
                    for (std::size_t i = 0; i < parcels.size(); ++i) {
                        const MeasuredParcel& p = parcels[i];
                        const double cx = view.pageX(p.measures.centroid.x);
                        const double cy = view.pageY(p.measures.centroid.y);
                        // The parcel's bounding box, turned from metres into millimetres on the
                        // page: at 0.5 metres per millimetre, a parcel 30 metres wide is 60 mm
                        // wide.
                        const Box box = boxOf({*p.parcel});
                        const double boxWidth = box.width() / view.metresPerMm();
                        const double boxHeight = box.height() / view.metresPerMm();
                        // The reference where it fits, else the number of the table, smaller if
                        // need be.
                        const std::pair<QString, double> tries[] = {{qs(p.parcel->reference), 6.5},
                                                                    {QString::number(i + 1), 6.5},
                                                                    {QString::number(i + 1), 4.5}};
                        // The first try that fits is drawn and ends the loop. If none does, the
                        // parcel has no name on the plan and is found through the table alone.
                        for (const auto& [name, points] : tries) {
                            const QFont font = sheetFont(points, true);
                            const double width = canvas.width(name, font) + 0.4;
                            // Height in millimetres from the size in points: 6.5 points give about
                            // 2.9 and 4.5 points about 2.0.
                            const double height = points * 0.45;
                            const QRectF place(cx - width / 2, cy - height / 2, width, height);
                            // places.take comes last, so it is not asked about a name that is
                            // already too large for the parcel's box. The test uses the box and
                            // not the outline, so a name may cross the edge of a slanted parcel.
                            if (width < boxWidth && boxHeight > height && places.take(place)) {
                                canvas.text(place.x(), place.y(), place.width(), place.height(),
                                            Qt::AlignCenter, name, font);
                                break;
                            }
                        }
                    }
                });
            } else {
                canvas.text(kLeft, 9, 150, 6, Qt::AlignLeft | Qt::AlignTop,
                            QStringLiteral("Plano de conjunto (continuación)"),
                            sheetFont(11, true));
                canvas.text(kRight - 90, 9.8, 90, 5, Qt::AlignRight | Qt::AlignTop, subject,
                            sheetFont(8.5, true));
                canvas.rule(16.5);
            }
            for (const auto& [block, at] : (*laid)[k])
                block->draw(canvas, at);
            drawFooter(canvas, subject, date, page, totalPages);
        });
    }
}

// The number of pages of a parcel's sheet, as addParcelSheet lays it.
int parcelSheetPages(Canvas& measure, const SheetRequest& request, const MeasuredParcel& measured)
{
    // Must follow addParcelSheet step by step, with the same blocks and the same top, or the key
    // plan's table would send the reader to wrong pages. The first page, two pages of listing and
    // findings laid over three make 1 + 2 + 3 - 1 = 5, as the first part of the findings shares
    // the first page.
    const std::vector<Block> blocks =
        verdictBlocks(measure, request, measured.findings, severalFiles(measured.findings),
                      parcelVerdictHeading(request));
    return 1 + listingPages(listingOf(measured).size()) +
           static_cast<int>(flow(blocks, kParcelVerdictTop).size()) - 1;
}

}  // namespace

PlanView planOfParcels(const std::vector<SheetParcel>& parcels)
{
    // The box round all the parcels given is fitted into the same area of the page, so a parcel's
    // own sheet and the key plan may have different scales.
    return planFor(boxOf(parcels), kPlanLeft, kPlanTop, kPlanWidth, kPlanHeight, kPlanMargin);
}

int writeParcelSheet(const SheetRequest& request, const std::string& path)
{
    if (request.parcels.empty())
        throw PlatformError("No hay ninguna parcela para la hoja.");
    // Sized once and never resized, because the queued pages keep references to its elements. All
    // parcels are examined before the file is opened, so one that is refused leaves a file already
    // at the path as it was.
    std::vector<MeasuredParcel> measured(request.parcels.size());
    for (std::size_t i = 0; i < request.parcels.size(); ++i) {
        const SheetParcel& parcel = request.parcels[i];
        MeasuredParcel& m = measured[i];
        m.parcel = &parcel;
        // Parcels whose system has no name here are refused before measuring, since the sheet
        // labels areas, sides and coordinates in metres.
        const std::optional<std::string> system = referenceSystemName(parcel.epsg);
        if (!system)
            throw PlatformError(
                "La parcela «" + parcel.reference +
                "» no está en coordenadas UTM (EPSG:" + std::to_string(parcel.epsg) +
                "): la hoja dibuja el plano en metros, en ETRS89 o WGS 84 / UTM "
                "husos 28 a 31.");
        m.system = *system;
        try {
            m.measures = measureParcel(parcel);
        } catch (const PlatformError&) {
            // Replaces the error of measureParcel with one that names the parcel, so that the user
            // can tell which of a grouping is at fault.
            throw PlatformError("La parcela «" + parcel.reference +
                                "» no tiene superficie: sus vértices no encierran ningún área.");
        }
        for (const SheetSurface& surface : parcel.surfaces) {
            for (const SheetRing& ring : surface)
                m.vertexCount += static_cast<int>(ring.size());
        }
        // Needs the request's findings to stay in place from here on, since it keeps pointers to
        // them.
        m.findings = findingsOf(request, parcel);
    }

    // QSaveFile writes to a temporary file and replaces the target at commit, so an exception
    // before that leaves an earlier file untouched. File, writer and painter are declared in this
    // order so that they are destroyed in reverse, each before the one it writes to.
    QSaveFile file(qs(path));
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError("No se puede escribir el " + namedFile(path) + ": " +
                            file.errorString().toStdString() + ".");
    QPdfWriter writer(&file);
    // Resolution and layout are set before the painter begins, as that starts the first page. With
    // margins of 0, positions count from the edge of the paper.
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const QString title =
        request.parcels.size() == 1
            ? QStringLiteral("Hoja de la parcela ") + qs(request.parcels.front().reference)
            : QStringLiteral("Plano de conjunto de %1 parcelas").arg(request.parcels.size());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Linderia %1").arg(QString::fromLatin1(programVersion())));
    QPainter painter;
    if (!painter.begin(&writer))
        throw PlatformError("No se puede escribir el " + namedFile(path) + ".");
    painter.setRenderHint(QPainter::Antialiasing);
    // Used for measuring text alone; the pages get a canvas of their own in write, on the same
    // painter.
    Canvas measure(painter);

    SheetPages pages;
    if (measured.size() > 1) {
        // The key plan's table gives the page of each parcel's sheet, so the sheets are counted
        // first; the table's own pages come from a first count with the pages unknown.
        SheetPages trial;
        // This trial is counted and then dropped without being written, so the page numbers still
        // missing from its table are never seen.
        addKeyPlan(trial, measure, request, measured);
        int page = trial.count() + 1;
        for (MeasuredParcel& m : measured) {
            // With a key plan of 2 pages and sheets of 3 and 4 pages, the parcels start on pages 3
            // and 6.
            m.firstPage = page;
            page += parcelSheetPages(measure, request, m);
        }
        // Built anew because the table's cells are made into text when the blocks are built; now
        // firstPage is filled in. The sheets follow in the order in which they were counted.
        addKeyPlan(pages, measure, request, measured);
        for (std::size_t i = 0; i < measured.size(); ++i)
            addParcelSheet(pages, measure, request, measured[i],
                           QStringLiteral("Parcela %1 de %2 de la agrupación")
                               .arg(i + 1)
                               .arg(measured.size()));
    } else {
        addParcelSheet(pages, measure, request, measured.front(), QString());
    }
    pages.write(writer, painter);
    // The painter ends first because that completes the PDF, which commit then puts in place. If
    // ending fails, commit is not tried and the earlier file stays.
    if (!painter.end() || !file.commit())
        throw PlatformError("No se puede escribir el " + namedFile(path) + ": " +
                            file.errorString().toStdString() + ".");
    return pages.count();
}

}  // namespace linderia::report
