/*
 * Checks where the labels of a single parcel land, which face they take and what is drawn again
 * when one is unchecked. The harness draws the parcel on construction; each set() then changes one
 * state and lets followLabelBox call back into the drawing functions. Labels pile up on the same
 * picture until a redraw clears it, so the order of the set() calls decides what a test finds in
 * the recorded texts. The last test leaves the harness out and reads pixels from a real image.
 */
#include "preview/SingleLabels.h"

#include <ostream>

#include <gtest/gtest.h>

#include "RecordingSurface.h"
#include "preview/ImageSurface.h"
#include "preview/LabelBoxes.h"
#include "preview/SinglePreview.h"
#include "support/Entries.h"
#include "support/ScriptedDialogs.h"

namespace linderia {
namespace {

using test::RecordingSurface;

constexpr const char* kCourier = "Courier New";

// The square is closed and 100 units wide. The drawing scales it by 3.5 to pixels 20 to 370 both
// ways, which puts its centre at (195, 195), the point the label positions below are worked out
// from.
ParcelEntry squareEntry(std::string ref, std::string area)
{
    return test::entryOf({"0", "100", "100", "0", "0"}, {"0", "0", "100", "100", "0"},
                         std::move(ref), std::move(area));
}

// The single-parcel preview as its window wires it: the picture, the hidden values, the boxes.
struct SinglePreviewHarness {
    // The first drawing has to wait for the constructor's body: it uses members declared after
    // entry, which do not exist yet while entry is being initialised.
    explicit SinglePreviewHarness(ParcelEntry e) : entry(std::move(e)) { redraw(); }

    void redraw() { drawing = DibujaGML(entry, settings, dialogs, picture); }

    // The new state is stored first because followLabelBox is given only the states, not
    // `checked`. Its callbacks go in the order redraw, vertex numbers, reference, area. They
    // capture `this`, so labels that follow a redraw use the drawing it has just made.
    void set(LabelBox box, bool checked)
    {
        (box == LabelBox::Puntos       ? states.puntos
         : box == LabelBox::Referencia ? states.referencia
                                       : states.superficie) = checked;
        followLabelBox(box, states,
                       {[this] { redraw(); }, [this] { drawVertexNumbers(picture, drawing); },
                        [this] { drawReferenceLabel(picture, drawing); },
                        [this] { drawAreaLabel(picture, drawing); }});
    }

    ParcelEntry entry;
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    RecordingSurface picture;
    SingleDrawing drawing;
    LabelStates states;
};

// `area` tells which text of the entry takes `text`, and so which box is checked; x and y are the
// position expected for the label.
struct CentredCase {
    const char* name;
    std::string text;
    bool area;
    int x;
    int y;
};

void PrintTo(const CentredCase& c, std::ostream* os)
{
    *os << c.name;
}

class CentredLabelPositionTest : public ::testing::TestWithParam<CentredCase> {};

// Six pixels per character is the advance assumed for centring, with n / 2 rounded half to
// even: 5 characters give a = 2 and 7 give a = 4.
TEST_P(CentredLabelPositionTest, LabelBoxStartsWhereTheCentringPutsIt)
{
    const CentredCase& c = GetParam();
    SinglePreviewHarness preview(squareEntry(c.area ? "" : c.text, c.area ? c.text : ""));
    preview.set(c.area ? LabelBox::Superficie : LabelBox::Referencia, true);
    // Only one box is checked, so a second text would mean that another label was drawn too. The
    // assertion also keeps texts[0] from being read in an empty list.
    ASSERT_EQ(preview.picture.texts.size(), 1u);
    const RecordingSurface::Text& t = preview.picture.texts[0];
    EXPECT_EQ(t.text, c.area ? c.text + " m2" : c.text);
    EXPECT_EQ(t.x, c.x);
    EXPECT_EQ(t.y, c.y);
    EXPECT_EQ(t.face, kCourier);
}

// x is 195 − 6a: 14 characters give a = 7 and x = 153. The unit counts for an area, so an empty
// one has the 3 characters of " m2", a = 2 and x = 183. "Camiño-Ñ" must count as 8 characters,
// giving 171; its 10 UTF-8 bytes would give 165.
INSTANTIATE_TEST_SUITE_P(SingleLabels, CentredLabelPositionTest,
                         ::testing::Values(CentredCase{"Ref14", "9872023VH5797S", false, 153, 185},
                                           CentredCase{"Ref20", "9872023VH5797S0001WX", false, 135,
                                                       185},
                                           CentredCase{"RefAccented", "Camiño-Ñ", false, 171, 185},
                                           CentredCase{"Area7", "1234", true, 171, 205},
                                           CentredCase{"Area5", "12", true, 183, 205},
                                           CentredCase{"AreaEmpty", "", true, 183, 205}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(SingleLabelsTest, VertexNumbersSitRightOfAndBelowEachVertexButTheClosingOne)
{
    SinglePreviewHarness preview(squareEntry("R", "1"));
    preview.set(LabelBox::Puntos, true);
    const auto& texts = preview.picture.texts;
    ASSERT_EQ(texts.size(), 4u);
    // Each number stands 2 pixels right of and below its vertex: the first vertex, at (20, 370),
    // has its number at (22, 372).
    const int expected[4][2] = {{22, 372}, {372, 372}, {372, 22}, {22, 22}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, std::to_string(i + 1));
        EXPECT_EQ(texts[i].x, expected[i][0]) << " for vertex " << i + 1;
        EXPECT_EQ(texts[i].y, expected[i][1]) << " for vertex " << i + 1;
    }
}

// The reference and area labels set "Courier New" and the face stays until the next drawing.
TEST(SingleLabelsTest, VertexNumbersTakeTheFaceLeftByEarlierLabels)
{
    SinglePreviewHarness numbersFirst(squareEntry("R", "1"));
    numbersFirst.set(LabelBox::Puntos, true);
    numbersFirst.set(LabelBox::Referencia, true);
    ASSERT_EQ(numbersFirst.picture.texts.size(), 5u);
    EXPECT_EQ(numbersFirst.picture.texts[0].face, RecordingSurface::kDefaultFace);
    // The four numbers take places 0 to 3, so the reference is at 4. In the second preview the
    // reference is at 0 and the numbers start at 1.
    EXPECT_EQ(numbersFirst.picture.texts[4].face, kCourier);

    SinglePreviewHarness referenceFirst(squareEntry("R", "1"));
    referenceFirst.set(LabelBox::Referencia, true);
    referenceFirst.set(LabelBox::Puntos, true);
    ASSERT_EQ(referenceFirst.picture.texts.size(), 5u);
    EXPECT_EQ(referenceFirst.picture.texts[1].face, kCourier);
}

TEST(SingleLabelsTest, UncheckingRedrawsWithTheRemainingLabelsInTheirOrder)
{
    SinglePreviewHarness preview(squareEntry("REF", "250"));
    preview.set(LabelBox::Superficie, true);
    preview.set(LabelBox::Referencia, true);
    preview.set(LabelBox::Puntos, true);
    const int clearsBefore = preview.picture.clears;

    preview.set(LabelBox::Referencia, false);
    EXPECT_EQ(preview.picture.clears, clearsBefore + 1);
    const auto& texts = preview.picture.texts;
    // The clear dropped the earlier texts. The numbers now come before the area although the area
    // was checked first, and so they are back in the default face.
    ASSERT_EQ(texts.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[i].face, RecordingSurface::kDefaultFace) << " for number " << i + 1;
    EXPECT_EQ(texts[4].text, "250 m2");
    EXPECT_EQ(texts[4].face, kCourier);
    EXPECT_EQ(preview.picture.lines.size(), 4u) << "the polygon is drawn again";
    EXPECT_TRUE(preview.dialogs.messages.empty());
}

// The whole chain on a real picture: a reference of 64 blanks starts left of the square's left
// side (195 − 6·32 = 3) and its opaque box hides that side from row 185 on; the area's box hides
// it from row 205 on.
TEST(SingleLabelsTest, LabelBoxesHideTheOutlineFromTheirTopEdge)
{
    // 61 blanks and " m2" also make 64 characters, so both boxes start at column 3. Blanks leave
    // no ink, so white on the outline at column 20 comes from a box's background.
    ParcelEntry entry = squareEntry(std::string(64, ' '), std::string(61, ' '));
    NumberSettings settings;
    test::ScriptedDialogs dialogs;
    ImageSurface picture;
    const SingleDrawing drawing = DibujaGML(entry, settings, dialogs, picture);
    // A QRgb holds alpha in its top byte, so the constants need FF there to equal the pixels of an
    // opaque image.
    constexpr QRgb kWhite = 0xFFFFFFFF;
    constexpr QRgb kBlack = 0xFF000000;

    drawReferenceLabel(picture, drawing);
    EXPECT_EQ(picture.image().pixel(20, 184), kBlack);
    EXPECT_EQ(picture.image().pixel(20, 185), kWhite);
    EXPECT_EQ(picture.image().pixel(370, 185), kWhite);

    drawAreaLabel(picture, drawing);
    // Row 204 is still black with both labels drawn, so the reference's box ends above it; row 230
    // shows the same for the area's box.
    EXPECT_EQ(picture.image().pixel(20, 204), kBlack);
    EXPECT_EQ(picture.image().pixel(20, 205), kWhite);
    EXPECT_EQ(picture.image().pixel(20, 230), kBlack);
}

}  // namespace
}  // namespace linderia
