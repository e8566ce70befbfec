// The parcel sheet read back as its reader gets it: the text pdftotext finds (the listing, the
// areas, the scale, the reference system, the page numbers), the pages pdftoppm renders (the
// outline where the plan's transform puts it), and qpdf's check of the file.

#include "report/ParcelSheet.h"

#include <QColor>
#include <QImage>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "support/ForeignGml.h"
#include "support/PdfTools.h"
#include "support/TempFolder.h"

namespace {

using linderia::PlatformError;
using linderia::ReferenceKind;
using linderia::check::Finding;
using linderia::check::Position;
using namespace linderia::report;
namespace test = linderia::test;

// A five-sided parcel; the second X is written with three decimals, and its listing must give
// the decimal text's rounding (435058.91), not the binary value's (435058.90499...).
linderia::ParcelEntry fivePointEntry()
{
    linderia::ParcelEntry entry;
    entry.ERefCatas = "9872023VH5797S";
    entry.ESup = "2674";
    // Zone 30 is what the sheet turns into "ETRS89 / UTM huso 30N, EPSG:25830" in the listing
    // test.
    entry.CBHuso = "30";
    // Six values for five corners: the last X and Y repeat the first to close the ring. The sheet
    // drops that repeat, so the tests below count five vertices and close the ring themselves.
    entry.MX = {"435012.35", "435058.905", "435066.42", "435031.07", "435008.64", "435012.35"};
    entry.MY = {"4471003.20", "4470998.75", "4471040.18", "4471062.55", "4471037.91", "4471003.20"};
    return entry;
}

SheetRequest requestOf(std::vector<SheetParcel> parcels)
{
    // Findings and neighbours stay at their defaults here; tests that need them set them on the
    // returned request.
    SheetRequest request;
    request.parcels = std::move(parcels);
    // A fixed day keeps the printed text repeatable: it must read "3 de enero de 2027".
    request.date = QDate(2027, 1, 3);
    request.technician = "Ana Pérez Gil, colegiada nº 1234";
    return request;
}

// The rows of the listing: vertex number to "X Y side" as printed.
std::map<int, std::string> listingRows(const std::string& text)
{
    // Three numbers with exactly two decimals must follow the vertex number, which keeps headings,
    // page numbers and the four-decimal areas out. It is static because the iterators below keep a
    // pointer to the regex, and so that it is compiled once.
    static const std::regex row(R"((\d+) +(\d+\.\d\d) +(\d+\.\d\d) +(\d+\.\d\d))");
    std::map<int, std::string> rows;
    // A vertex number met twice leaves a single entry, the later one, so the size of the map
    // counts distinct numbers. The tests rely on this to notice a numbering that starts again.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
         it != std::sregex_iterator(); ++it)
        rows[std::stoi((*it)[1])] = (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str();
    return rows;
}

// The darkest grey within `reach` pixels of a point.
int darkestNear(const QImage& image, double x, double y, int reach)
{
    // Starts at white, so a window without any ink gives 255. The window is a square of 2 · reach
    // + 1 pixels a side, nine pixels for a reach of 1, and must lie wholly within the image.
    int darkest = 255;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx)
            darkest = std::min(darkest, qGray(image.pixel(static_cast<int>(std::lround(x)) + dx,
                                                          static_cast<int>(std::lround(y)) + dy)));
    }
    return darkest;
}

// GoogleTest builds a new fixture for each test, so each starts with a folder of its own. folder_
// has to stay declared before pdf_: members are initialised in that order, and the path is made
// from the folder.
class ParcelSheet : public ::testing::Test {
protected:
    test::TempFolder folder_{"linderia-sheet-"};
    std::string pdf_ = folder_.file("hoja.pdf");
};

TEST_F(ParcelSheet, ListsTheCoordinatesSidesAndAreasExactly)
{
    SKIP_WITHOUT_PDF_TOOLS();
    const SheetParcel parcel = sheetParcelFromEntry(fivePointEntry(), {});
    SheetRequest request = requestOf({parcel});
    // The result is the number of pages written: one for the plan and the data, one for the
    // listing.
    EXPECT_EQ(writeParcelSheet(request, pdf_), 2);
    const std::string text = test::pdfText(pdf_);

    // Each row ends with the side from its vertex to the next, and row 5 gives the side back to
    // vertex 1: (3.71, 34.71) is 34.91 m long.
    const std::map<int, std::string> expected{{1, "435012.35 4471003.20 46.77"},
                                              {2, "435058.91 4470998.75 42.11"},
                                              {3, "435066.42 4471040.18 41.83"},
                                              {4, "435031.07 4471062.55 33.32"},
                                              {5, "435008.64 4471037.91 34.91"}};
    EXPECT_EQ(listingRows(test::pdfText(pdf_, 2)), expected);
    // Areas and perimeter come from unrounded values. The printed sides add up to 198.94, yet the
    // perimeter is 198.93, from 198.9347. With the second X taken as the printed 435058.91, the
    // area would be about 2674.57 and round to 2675 instead of 2674.
    for (const char* line :
         {"Hoja de la parcela", "Referencia Catastral: 9872023VH5797S", "3 de enero de 2027",
          "Técnico: Ana Pérez Gil, colegiada nº 1234",
          "Superficie calculada: 2674.4820 m² (redondeada: 2674 m²)",
          "Superficie declarada: 2674 m²", "Perímetro: 198.93 m",
          "Centroide: X 435036.88, Y 4471027.39",
          "Sistema de referencia: ETRS89 / UTM huso 30N, EPSG:25830", "Escala 1:500",
          "Vértices: 5, listados en la página 2", "Listado de coordenadas", "página 1 de 2",
          "página 2 de 2", "Sin problemas"})
        EXPECT_NE(text.find(line), std::string::npos) << "missing «" << line << "» in\n" << text;
    EXPECT_NE(text.find("Linderia "), std::string::npos);

    const std::string check = test::qpdfCheck(pdf_);
    // rfind with position 0 can only match at the very start, so this asks whether the report
    // begins with "exit 0".
    EXPECT_EQ(check.rfind("exit 0", 0), 0u) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
}

TEST_F(ParcelSheet, DrawsTheOutlineWherePlanTransformPutsIt)
{
    SKIP_WITHOUT_PDF_TOOLS();
    const SheetParcel parcel = sheetParcelFromEntry(fivePointEntry(), {});
    ASSERT_EQ(writeParcelSheet(requestOf({parcel}), pdf_), 2);
    // The view is worked out from the same parcels that were handed to the writer, so the checks
    // below hold only while the sheet draws with this same transform.
    const PlanView view = planOfParcels({parcel});
    EXPECT_EQ(view.scale, 500);
    constexpr int kDpi = 100;
    const QImage page = test::pdfPage(pdf_, 1, kDpi);
    ASSERT_EQ(page.width(), static_cast<int>(std::lround(kPageWidth / 25.4 * kDpi)));
    // The view gives millimetres on the page, and 25.4 of them make an inch. At 1:500 a metre is 2
    // mm, or about 7.9 pixels at 100 dpi. No flip is needed for Y, since pageY already counts
    // downwards as image rows do.
    const auto pixelX = [&](double x) { return view.pageX(x) / 25.4 * kDpi; };
    const auto pixelY = [&](double y) { return view.pageY(y) / 25.4 * kDpi; };
    const std::vector<Position>& ring = parcel.surfaces.front().front();
    ASSERT_EQ(ring.size(), 5u) << "the closing vertex is not a vertex of its own";
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Position& a = ring[i];
        // The modulo joins the last vertex to the first, as the ring does not repeat it.
        const Position& b = ring[(i + 1) % ring.size()];
        // The far end of the side, t = 1, is left out because it is the next side's t = 0.
        for (const double t : {0.0, 0.25, 0.5, 0.75}) {
            const double x = a.x + (b.x - a.x) * t;
            const double y = a.y + (b.y - a.y) * t;
            // One pixel of reach absorbs the rounding to whole pixels and the smoothing of the
            // line's edge.
            EXPECT_LT(darkestNear(page, pixelX(x), pixelY(y), 1), 90)
                << "side " << i + 1 << " at " << t;
        }
    }
    // Inside, the parcel's light fill; a little outside its box, the white of the plan.
    const QColor inside(
        page.pixel(static_cast<int>(pixelX(435036.88)), static_cast<int>(pixelY(4471027.39))));
    // The fill is a pale blue: white or grey would give a difference of 0, a strong blue more than
    // 40.
    EXPECT_LT(inside.blue() - inside.red(), 40);
    EXPECT_GT(inside.blue() - inside.red(), 10);
    // X 435070 is 3.58 m past the parcel's easternmost vertex, about 7 mm or 28 pixels on this
    // page, so neither the outline nor its smoothing reaches the pixel.
    EXPECT_EQ(page.pixel(static_cast<int>(pixelX(435070)), static_cast<int>(pixelY(4471020))),
              qRgb(255, 255, 255));
}

TEST_F(ParcelSheet, ListsFiveHundredVerticesOnThreePages)
{
    SKIP_WITHOUT_PDF_TOOLS();
    linderia::ParcelEntry entry;
    entry.ERefCatas = "FINCA-500";
    // The kind decides the label: a local reference is printed as "Nueva/Otra Referencia", not as
    // "Referencia Catastral".
    entry.kind = ReferenceKind::Local;
    entry.ESup = "31403";
    // One more than the vertices, so that the index is the printed vertex number; element 0 stays
    // empty.
    std::vector<std::string> expected(501);
    // Unlike the five-sided entry, this ring is left open: the first point is not repeated, and
    // all 500 points must be listed.
    for (int i = 0; i < 500; ++i) {
        const double angle = 2 * std::numbers::pi * i / 500;
        // The radius waves between 97 and 103 m, seven times around, so the outline is not a plain
        // circle.
        const double radius = 100 + 3 * std::sin(7 * angle);
        char x[32];
        char y[32];
        // The same text goes into the entry and into the expected rows, so the comparison is exact
        // and free of binary rounding. For i = 0 it is "440100.00 4470000.00".
        std::snprintf(x, sizeof x, "%.2f", 440000 + radius * std::cos(angle));
        std::snprintf(y, sizeof y, "%.2f", 4470000 + radius * std::sin(angle));
        entry.MX.push_back(x);
        entry.MY.push_back(y);
        expected[static_cast<std::size_t>(i) + 1] = std::string(x) + " " + y;
    }
    const SheetParcel parcel = sheetParcelFromEntry(entry, {});
    // One page for the plan and three for the listing.
    EXPECT_EQ(writeParcelSheet(requestOf({parcel}), pdf_), 4);
    EXPECT_EQ(test::pdfPages(pdf_), 4);
    const std::map<int, std::string> rows = listingRows(test::pdfText(pdf_, 2, 4));
    ASSERT_EQ(rows.size(), 500u);
    // Cutting at the last space drops the side length; only X and Y are compared here.
    for (const auto& [number, row] : rows)
        EXPECT_EQ(row.substr(0, row.rfind(' ')), expected[static_cast<std::size_t>(number)])
            << "vertex " << number;
    const std::string first = test::pdfText(pdf_, 1);
    EXPECT_NE(first.find("Nueva/Otra Referencia: FINCA-500"), std::string::npos) << first;
    EXPECT_NE(first.find("Vértices: 500, listados en las páginas 2 a 4"), std::string::npos);
    EXPECT_NE(test::pdfText(pdf_, 4).find("página 4 de 4"), std::string::npos);
    const std::string check = test::qpdfCheck(pdf_);
    EXPECT_EQ(check.rfind("exit 0", 0), 0u) << check;
}

TEST_F(ParcelSheet, GroupingStartsWithAKeyPlanThatGivesEachSheetsPage)
{
    SKIP_WITHOUT_PDF_TOOLS();
    using test::WfsParcel;
    const std::string download = folder_.write(
        "descarga.gml",
        test::wfsDownload(
            {WfsParcel{"1111111AA1111A", "400", {{test::wfsSquare(500000, 4400000), {}}}},
             WfsParcel{"2222222BB2222B", "400.00", {{test::wfsSquare(500020, 4400000), {}}}}}));
    std::vector<SheetParcel> parcels = readSheetParcels(download, "descarga.gml");
    ASSERT_EQ(parcels.size(), 2u);
    EXPECT_EQ(parcels[1].gmlId, "ES.SDGC.CP.2222222BB2222B");
    // A square has four vertices here: rings read from a file hold no closing repeat either.
    EXPECT_EQ(parcels[1].surfaces.front().front().size(), 4u);
    SheetRequest request = requestOf(parcels);
    Finding finding;
    finding.severity = linderia::check::Severity::Error;
    finding.file = "descarga.gml";
    // This is the second parcel's gmlId with its prefix, not the bare cadastral reference;
    // together with the file name it says whose finding this is.
    finding.parcel = "ES.SDGC.CP.2222222BB2222B";
    finding.message = "El anillo exterior se corta a sí mismo.";
    request.findings.push_back(finding);
    const int pages = writeParcelSheet(request, pdf_);
    // The key plan, then two pages for each parcel: the sheets start on pages 2 and 4.
    ASSERT_EQ(pages, 5);

    const std::string key = test::pdfText(pdf_, 1);
    EXPECT_NE(key.find("Plano de conjunto"), std::string::npos) << key;
    EXPECT_NE(key.find("Agrupación de 2 parcelas"), std::string::npos);
    EXPECT_NE(key.find("800.0000"), std::string::npos) << "the total of the computed areas";
    // One digit is enough for the page, as there are five. The dot does not match a line break, so
    // reference and page must stand on the same printed line.
    static const std::regex row(R"((\d) +(\d{7}[A-Z]{2}\d{4}[A-Z]) .* página (\d))");
    int listed = 0;
    // Follows each row of the key plan to the page it names, and checks that the sheet there is
    // that parcel's and carries that page number.
    for (auto it = std::sregex_iterator(key.begin(), key.end(), row); it != std::sregex_iterator();
         ++it, ++listed) {
        const std::string sheet = test::pdfText(pdf_, std::stoi((*it)[3]));
        EXPECT_NE(sheet.find("Hoja de la parcela"), std::string::npos);
        EXPECT_NE(sheet.find("Referencia Catastral: " + (*it)[2].str()), std::string::npos)
            << sheet;
        EXPECT_NE(sheet.find("página " + (*it)[3].str() + " de 5"), std::string::npos);
    }
    // Without this count, a key plan whose rows did not match would pass, as the loop would never
    // run.
    EXPECT_EQ(listed, 2) << key;
    const std::string check = test::qpdfCheck(pdf_);
    EXPECT_EQ(check.rfind("exit 0", 0), 0u) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
    // The error is the second parcel's: on its sheet and on the key plan, not on the first's.
    EXPECT_NE(key.find("1 error"), std::string::npos);
    // Page 2 is the first parcel's sheet and page 4 the second's.
    EXPECT_EQ(test::pdfText(pdf_, 2).find("se corta"), std::string::npos);
    EXPECT_NE(test::pdfText(pdf_, 4).find("se corta a sí mismo"), std::string::npos);
}

TEST_F(ParcelSheet, ListsEachRingUnderItsHeadingNumberedOnAsThePlanNumbersThem)
{
    SKIP_WITHOUT_PDF_TOOLS();
    using test::WfsParcel;
    using test::WfsSurface;
    // The first surface is a 20 m square with a 5 m square hole, the second another 20 m square 20
    // m further east.
    const std::string download = folder_.write(
        "descarga.gml",
        test::wfsDownload({WfsParcel{
            "1111111AA1111A",
            "775",
            {WfsSurface{test::wfsSquare(500000, 4400000), {test::wfsSquare(500005, 4400005, 5)}},
             WfsSurface{test::wfsSquare(500040, 4400000), {}}}}}));
    SheetRequest request = requestOf(readSheetParcels(download, "descarga.gml"));
    ASSERT_EQ(writeParcelSheet(request, pdf_), 2);
    const std::string listing = test::pdfText(pdf_, 2);
    const std::size_t exterior = listing.find("Recinto 1: contorno exterior");
    const std::size_t hole = listing.find("Recinto 1: hueco 1");
    const std::size_t second = listing.find("Recinto 2: contorno exterior");
    ASSERT_NE(exterior, std::string::npos) << listing;
    ASSERT_NE(hole, std::string::npos) << listing;
    ASSERT_NE(second, std::string::npos) << listing;
    EXPECT_LT(exterior, hole);
    EXPECT_LT(hole, second);
    const std::map<int, std::string> rows = listingRows(listing);
    // Twelve distinct numbers: 1 to 4 for the exterior, 5 to 8 for the hole, 9 to 12 for the
    // second surface. Had the numbers begun again at 1 in each ring, the map would hold only four
    // rows.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.at(5), "500005.00 4400005.00 5.00") << "the hole's first vertex goes on from 4";
    EXPECT_EQ(rows.at(9), "500040.00 4400000.00 20.00");
    const std::string first = test::pdfText(pdf_, 1);
    // 20² − 5² + 20² = 775: the hole is taken off the area. Its sides do count in the perimeter:
    // 80 + 20 + 80 = 180.
    EXPECT_NE(first.find("Superficie calculada: 775.0000 m²"), std::string::npos) << first;
    EXPECT_NE(first.find("Perímetro: 180.00 m"), std::string::npos) << first;
}

TEST_F(ParcelSheet, MarksFindingsAndDrawsNeighboursOnThePlan)
{
    SKIP_WITHOUT_PDF_TOOLS();
    const SheetParcel parcel = sheetParcelFromEntry(fivePointEntry(), {});
    linderia::geom::NeighbourMap map;
    map.name = "municipio.gml";
    linderia::geom::MapParcel neighbour;
    neighbour.reference = "9872024VH5797S";
    // The neighbour shares the parcel's side between vertices 3 and 4 and spreads north-east from
    // it.
    neighbour.surfaces = {{{{435066.42, 4471040.18},
                            {435076, 4471045},
                            {435076, 4471062},
                            {435031.07, 4471062.55},
                            {435066.42, 4471040.18}}}};
    // The box is stated by hand and has to agree with the vertices above.
    neighbour.minX = 435031.07;
    neighbour.maxX = 435076;
    neighbour.minY = 4471040.18;
    neighbour.maxY = 4471062.55;
    map.parcels.push_back(neighbour);
    SheetRequest request = requestOf({parcel});
    // The request keeps only a pointer, so the map must live until the sheet is written.
    request.neighbours = &map;
    Finding overlap;
    overlap.severity = linderia::check::Severity::Error;
    overlap.file = "(parcela actual)";
    overlap.message = "Se solapa con la parcela vecina 9872024VH5797S en 12.30 m².";
    // A point inside the parcel, more than 9 m from its western side, so that the marker's colour
    // is not mixed with the outline's.
    overlap.position = Position{435020, 4471020};
    request.findings.push_back(overlap);
    ASSERT_EQ(writeParcelSheet(request, pdf_), 2);

    const std::string text = test::pdfText(pdf_, 1);
    EXPECT_NE(text.find("9872024VH5797S"), std::string::npos) << "the neighbour's name";
    EXPECT_NE(text.find("En gris, las parcelas vecinas de municipio.gml"), std::string::npos);
    EXPECT_NE(text.find("Se solapa con la parcela vecina"), std::string::npos);
    // Only the parcel goes into the view: the neighbour must not change the scale or move the
    // plan, or the pixels looked up below would be others.
    const PlanView view = planOfParcels({parcel});
    const QImage page = test::pdfPage(pdf_, 1, 150);
    // The marker's ring passes 1.6 mm right of the point.
    const QColor marker(page.pixel(static_cast<int>((view.pageX(435020) + 1.6) / 25.4 * 150),
                                   static_cast<int>(view.pageY(4471020) / 25.4 * 150)));
    // Strong red with little green tells the marker from the white page, the pale fill and the
    // black outline.
    EXPECT_GT(marker.red(), 150);
    EXPECT_LT(marker.green(), 120);
    // The neighbour's outline, grey, on its side away from the parcel.
    const int grey =
        darkestNear(page, view.pageX(435076) / 25.4 * 150, view.pageY(4471053) / 25.4 * 150, 1);
    // Between the bounds lies a grey that is neither the white of the plan nor the near black of
    // the parcel's own outline. The point is on the neighbour's eastern side, 9.58 m from the
    // parcel's easternmost vertex.
    EXPECT_LT(grey, 215);
    EXPECT_GT(grey, 60);
}

TEST_F(ParcelSheet, FindingsThatDoNotFitGoOnAfterTheListing)
{
    SKIP_WITHOUT_PDF_TOOLS();
    SheetRequest request = requestOf({sheetParcelFromEntry(fivePointEntry(), {})});
    // Forty long messages are far more than the first page has room for beside the plan.
    for (int i = 0; i < 40; ++i) {
        Finding finding;
        finding.severity = linderia::check::Severity::Warning;
        finding.file = "(parcela actual)";
        finding.vertex = i + 1;
        finding.message = "Aviso de prueba número " + std::to_string(i + 1) +
                          ", con texto bastante largo para que ocupe más de una línea en la hoja "
                          "y se vea que la comprobación sigue en otra página.";
        request.findings.push_back(finding);
    }
    const int pages = writeParcelSheet(request, pdf_);
    // Only a lower bound, since how many pages the messages take depends on how their text wraps.
    ASSERT_GE(pages, 3);
    const std::string first = test::pdfText(pdf_, 1);
    EXPECT_NE(first.find("40 avisos"), std::string::npos);
    EXPECT_NE(first.find("La comprobación sigue en la"), std::string::npos) << first;
    // Page 1 holds the plan and page 2 the listing, so the remaining findings start on page 3.
    const std::string rest = test::pdfText(pdf_, 3, pages);
    EXPECT_NE(rest.find("Comprobación (continuación)"), std::string::npos);
    EXPECT_NE(rest.find("Aviso de prueba número 40,"), std::string::npos) << rest;
    // The comma ends the number, so that "1," does not also match 10 to 19. Equal first and last
    // positions mean the text does not occur a second time.
    EXPECT_EQ(test::pdfText(pdf_).find("Aviso de prueba número 1,"),
              test::pdfText(pdf_).rfind("Aviso de prueba número 1,"))
        << "each finding once";
}

TEST_F(ParcelSheet, RefusesWhatAPlanInMetresCannotShow)
{
    SheetParcel degrees = sheetParcelFromEntry(fivePointEntry(), {});
    // The coordinates stay as they are; the code of a system in degrees is enough for the refusal.
    degrees.epsg = 4258;
    // A try block rather than EXPECT_THROW, because the message is checked too: it has to name the
    // reference system.
    try {
        writeParcelSheet(requestOf({degrees}), pdf_);
        ADD_FAILURE() << "a parcel in degrees was drawn";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("EPSG:4258"), std::string::npos) << error.what();
    }
    linderia::ParcelEntry line = fivePointEntry();
    // With the same Y everywhere the points lie on one line and enclose no area.
    line.MY = {"1", "1", "1", "1", "1", "1"};
    EXPECT_THROW(writeParcelSheet(requestOf({sheetParcelFromEntry(line, {})}), pdf_),
                 PlatformError);
    // A request without parcels is refused as well.
    EXPECT_THROW(writeParcelSheet(requestOf({}), pdf_), PlatformError);
    EXPECT_FALSE(std::filesystem::exists(pdf_)) << "nothing is written for a refused sheet";
}

TEST_F(ParcelSheet, AFailedWriteNamesTheFileAndKeepsTheEarlierOne)
{
    const std::string missing = folder_.file("no/such/folder/hoja.pdf");
    try {
        // The parcel is a valid one, so the path is the only reason to fail; the writer does not
        // create the missing folders.
        writeParcelSheet(requestOf({sheetParcelFromEntry(fivePointEntry(), {})}), missing);
        ADD_FAILURE() << "written into a missing folder";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // Puts a file at the very path of pdf_, to be found untouched after the refusal.
    folder_.write("hoja.pdf", "earlier");
    SheetParcel degrees = sheetParcelFromEntry(fivePointEntry(), {});
    degrees.epsg = 4326;
    EXPECT_THROW(writeParcelSheet(requestOf({degrees}), pdf_), PlatformError);
    // The refusal has to come before the target is opened for writing, or the earlier content
    // would be lost.
    EXPECT_EQ(test::readBytes(pdf_), "earlier");
}

}  // namespace
