/*
 * Checks DibujaGML on a real image: it reads the entry's coordinate lines, fits them between
 * pixels 20 and 370, draws the outline and returns the vertex rows, the centre and the texts for
 * the labels. The entry is passed by reference because an open ring is closed in its own lists.
 * The order of the steps is tested too: bad numbers and coinciding vertices must stop the drawing
 * before the ring is closed, so that a failed call leaves the entry as it was typed.
 */
#include "preview/SinglePreview.h"

#include <gtest/gtest.h>

#include "parcel/Errors.h"
#include "parcel/Messages.h"
#include "preview/ImageSurface.h"
#include "preview/PreviewMessages.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"

namespace linderia {
namespace {

using test::entryOf;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// GoogleTest builds a new fixture for each test, so messages and pixels never carry over. No
// answers are queued in the dialogs, so a question asked by the drawing would throw and fail the
// test.
class SinglePreviewTest : public ::testing::Test {
protected:
    SingleDrawing draw(ParcelEntry& entry) { return DibujaGML(entry, settings, dialogs, picture); }

    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    ImageSurface picture;
};

TEST_F(SinglePreviewTest, SquareFillsThePictureAndListsItsVertices)
{
    ParcelEntry entry = entryOf({"0", "100", "100", "0", "0"}, {"0", "0", "100", "100", "0"},
                                "12345678901234", "1234");
    const SingleDrawing d = draw(entry);

    ASSERT_EQ(d.SGAux.size(), 5u);
    // The columns are number, pixel x, pixel y, label x and label y. 350 pixels for 100 units give
    // a scale of 3.5, and y is turned over: y = 0 is row 370 and y = 100 is row 20. The closing
    // vertex has a row of its own, numbered 5.
    const int expected[5][5] = {{1, 20, 370, 22, 372},
                                {2, 370, 370, 372, 372},
                                {3, 370, 20, 372, 22},
                                {4, 20, 20, 22, 22},
                                {5, 20, 370, 22, 372}};
    for (std::size_t i = 0; i < 5; ++i) {
        const VertexRow& row = d.SGAux[i];
        EXPECT_EQ((std::array{row.numero, row.px, row.py, row.labelX, row.labelY}),
                  (std::array{expected[i][0], expected[i][1], expected[i][2], expected[i][3],
                              expected[i][4]}))
            << " in row " << i;
    }
    EXPECT_EQ(d.ECentroX, 195);
    EXPECT_EQ(d.ECentroY, 195);
    EXPECT_EQ(d.ERef, "12345678901234");
    EXPECT_EQ(d.ESup, "1234 m2");
    EXPECT_TRUE(dialogs.messages.empty());

    const QImage image = picture.image();
    // One pixel is read halfway along each side, then the centre and one pixel just outside the
    // left and right sides.
    EXPECT_EQ(image.pixel(195, 370), kBlack);
    EXPECT_EQ(image.pixel(370, 195), kBlack);
    EXPECT_EQ(image.pixel(195, 20), kBlack);
    EXPECT_EQ(image.pixel(20, 195), kBlack);
    EXPECT_EQ(image.pixel(195, 195), kWhite) << "the polygon is an outline, never filled";
    EXPECT_EQ(image.pixel(19, 195), kWhite);
    EXPECT_EQ(image.pixel(371, 195), kWhite);
}

TEST_F(SinglePreviewTest, RectangleIsCentredOnItsShorterSide)
{
    ParcelEntry entry = entryOf({"0", "100", "100", "0", "0"}, {"0", "0", "50", "50", "0"});
    const SingleDrawing d = draw(entry);
    // The longer side sets the scale of 3.5, so 50 units take 175 rows. The 175 rows left over are
    // split in two: 87.5 rounds to 88, the top side is at 20 + 88 = 108 and the bottom one at 108
    // + 175 = 283.
    EXPECT_EQ(d.SGAux[0].py, 283);
    EXPECT_EQ(d.SGAux[2].py, 108);
    EXPECT_EQ(d.ECentroX, 195);
    // Halfway between rows 108 and 283 is 195.5, a tie that goes to the even 196.
    EXPECT_EQ(d.ECentroY, 196);
    EXPECT_EQ(picture.image().pixel(195, 283), kBlack);
    EXPECT_EQ(picture.image().pixel(195, 108), kBlack);
}

TEST_F(SinglePreviewTest, OpenRingIsClosedOnceWithItsMessage)
{
    ParcelEntry entry = entryOf({"0", "100", "100", "0"}, {"0", "0", "100", "100"});
    const SingleDrawing first = draw(entry);
    ASSERT_EQ(dialogs.messages, std::vector<std::string>{msg::kRingClosed});
    EXPECT_EQ(entry.MX, (Lines{"0", "100", "100", "0", "0"}));
    EXPECT_EQ(entry.MY, (Lines{"0", "0", "100", "100", "0"}));
    ASSERT_EQ(first.SGAux.size(), 5u);
    EXPECT_EQ(first.SGAux[4].numero, 5);
    EXPECT_EQ(first.SGAux[4].px, 20);
    EXPECT_EQ(first.SGAux[4].py, 370);
    // The last segment ends on the closing vertex.
    EXPECT_EQ(picture.image().pixel(20, 195), kBlack);

    // The first drawing added the closing lines to this same entry, so the second one finds a
    // closed ring and must add neither a line nor a message.
    const SingleDrawing again = draw(entry);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "a closed ring is not closed again";
    EXPECT_EQ(entry.MX.size(), 5u);
    EXPECT_EQ(again.SGAux.size(), 5u);
}

TEST_F(SinglePreviewTest, TextsAreCopiedAsTypedAndAnEmptyAreaStillHasItsUnit)
{
    ParcelEntry entry = entryOf({"0", "10", "0"}, {"0", "10", "0"}, " ref con blancos ", "");
    const SingleDrawing d = draw(entry);
    // The blanks at both ends must survive, as the reference is not trimmed.
    EXPECT_EQ(d.ERef, " ref con blancos ");
    EXPECT_EQ(d.ESup, " m2");
}

TEST_F(SinglePreviewTest, EitherDecimalSeparatorReads)
{
    ParcelEntry entry = entryOf({"0,0", "100.0", "0,0"}, {"0.0", "50,0", "0.0"});
    const SingleDrawing d = draw(entry);
    // The extent is 100 by 50 again, as in the rectangle test, so the second vertex reaches column
    // 370 and row 108 only if both separators are read as decimal ones.
    EXPECT_EQ(d.SGAux[1].px, 370);
    EXPECT_EQ(d.SGAux[1].py, 108);
}

// An empty line reads as 0 and a missing Y line too, which pulls the box's minimum to 0.
TEST_F(SinglePreviewTest, EmptyAndMissingLinesReadAsZero)
{
    // The vertices read as (100, 100), (200, 200), (0, 100) and (100, 0). The ring counts as
    // closed although the last one differs from the first, because each list is compared by its
    // own first and last lines.
    ParcelEntry entry = entryOf({"100", "200", "", "100"}, {"100", "200", "100"});
    const SingleDrawing d = draw(entry);
    ASSERT_EQ(d.SGAux.size(), 4u);
    EXPECT_EQ(d.SGAux[2].px, 20);   // x = 0 is the box's minimum
    EXPECT_EQ(d.SGAux[3].py, 370);  // the missing Y reads as 0
    EXPECT_EQ(d.SGAux[1].px, 370);
    EXPECT_TRUE(dialogs.messages.empty());  // first and last lines are equal
}

TEST_F(SinglePreviewTest, TwoEmptyListsGiveAnEmptyWhitePicture)
{
    ParcelEntry entry;
    // A diagonal is drawn beforehand so that the white picture at the end proves that the drawing
    // cleared it, even with no vertices.
    picture.moveTo(0, 0);
    picture.lineTo(389, 389);
    const SingleDrawing d = draw(entry);
    EXPECT_TRUE(d.SGAux.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(entry.MX.empty());
    QImage white(390, 390, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(picture.image(), white);
}

// The fault guarded: all vertices in one point gave a zero extent and a division of zero by
// zero. The drawing now stops with a clear message before the ring is closed.
TEST_F(SinglePreviewTest, CoincidingVerticesStopBeforeTheRingIsClosed)
{
    // A single vertex has no extent either. The other cases write the same number in two ways, so
    // the vertices must be compared by value: "5" and "5.0" coincide.
    const std::pair<Lines, Lines> cases[] = {
        {{"5"}, {"7"}},
        {{"5", "5.0", "5"}, {"7", "7", "7.0"}},
        {{"5", "5"}, {"7", "7.0"}},
    };
    int n = 0;
    for (const auto& [mx, my] : cases) {
        ParcelEntry entry = entryOf(mx, my);
        try {
            draw(entry);
            // ADD_FAILURE does not leave the function as FAIL would, so the remaining cases still
            // run.
            ADD_FAILURE() << "no error in case " << n;
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), msg::kAllVerticesCoincide) << " in case " << n;
        }
        EXPECT_EQ(entry.MX, mx) << " in case " << n;
        EXPECT_EQ(entry.MY, my) << " in case " << n;
        ++n;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SinglePreviewTest, NonNumberStopsBeforeTheRingIsClosed)
{
    // The last X has a letter O in place of a zero. The ring is open as well, so closing it too
    // early would show as a fourth line and a message.
    ParcelEntry entry = entryOf({"0", "10", "1O"}, {"0", "10", "5"});
    picture.moveTo(0, 0);
    // This line along row 0 is a mark: it is still there at the end only if the numbers are read
    // before the picture is cleared.
    picture.lineTo(389, 0);
    try {
        draw(entry);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "«1O» no es un número válido.");
    }
    EXPECT_EQ(entry.MX.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(picture.image().pixel(100, 0), kBlack) << "the picture is left as it was";
}

}  // namespace
}  // namespace linderia
