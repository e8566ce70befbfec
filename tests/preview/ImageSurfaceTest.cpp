#include "preview/ImageSurface.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace linderia {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QRgb at(ImageSurface& surface, int x, int y)
{
    return surface.image().pixel(x, y);
}

// A black field of horizontal lines, so that an opaque text box shows as white.
void fillBlack(ImageSurface& surface, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        surface.moveTo(0, y);
        surface.lineTo(389, y);
    }
}

TEST(ImageSurfaceTest, FreshPictureIsWhite390Square)
{
    ImageSurface surface;
    EXPECT_EQ(surface.width(), 390);
    EXPECT_EQ(surface.image().size(), QSize(390, 390));
    EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(at(surface, 0, 0), kWhite);
    EXPECT_EQ(at(surface, 389, 389), kWhite);
}

// A resized picture is a fresh white one of the new size, its pen and font back to their
// defaults.
TEST(ImageSurfaceTest, ResizeGivesAFreshPictureOfThatSize)
{
    ImageSurface surface;
    surface.setPenColor(0x0000FF);
    surface.moveTo(0, 0);
    surface.lineTo(389, 389);
    surface.setFontFace("Courier New");
    surface.resize(800, 500);
    EXPECT_EQ(surface.width(), 800);
    EXPECT_EQ(surface.height(), 500);
    EXPECT_EQ(surface.image().size(), QSize(800, 500));
    EXPECT_EQ(surface.penColor(), 0u);
    EXPECT_EQ(surface.font().family(), ImageSurface::defaultFont().family());
    for (const QPoint corner : {QPoint(0, 0), QPoint(100, 100), QPoint(799, 499)})
        EXPECT_EQ(at(surface, corner.x(), corner.y()), kWhite);
    surface.moveTo(790, 490);
    surface.lineTo(799, 499);
    EXPECT_EQ(at(surface, 799, 499), kBlack);
}

TEST(ImageSurfaceTest, LineCoversBothEndsAndNothingBeyond)
{
    ImageSurface surface;
    surface.moveTo(20, 370);
    surface.lineTo(370, 370);
    surface.lineTo(370, 20);
    EXPECT_EQ(at(surface, 20, 370), kBlack);
    EXPECT_EQ(at(surface, 200, 370), kBlack);
    EXPECT_EQ(at(surface, 370, 370), kBlack);
    EXPECT_EQ(at(surface, 370, 20), kBlack);
    EXPECT_EQ(at(surface, 19, 370), kWhite);
    EXPECT_EQ(at(surface, 371, 370), kWhite);
    EXPECT_EQ(at(surface, 370, 19), kWhite);
    EXPECT_EQ(at(surface, 200, 369), kWhite) << "the pen is 1 pixel wide";
    EXPECT_EQ(at(surface, 200, 371), kWhite) << "the pen is 1 pixel wide";
}

TEST(ImageSurfaceTest, MoveToDrawsNothing)
{
    ImageSurface surface;
    surface.moveTo(10, 10);
    surface.moveTo(100, 100);
    const QImage image = surface.image();
    EXPECT_EQ(image, [] {
        QImage white(390, 390, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
}

// 0x00BBGGRR: the low byte is red. Bits above the 24 colour bits are kept in the value but not
// drawn, so the 480th polygon's colour wraps instead of failing.
TEST(ImageSurfaceTest, ColourValuesAreBlueGreenRed)
{
    ImageSurface surface;
    surface.setPenColor(0x000088AA);
    EXPECT_EQ(surface.penColor(), 0x000088AAu);
    surface.moveTo(10, 10);
    surface.lineTo(50, 10);
    EXPECT_EQ(at(surface, 30, 10), qRgb(170, 136, 0));

    surface.setPenColor(480u * 34986u);
    EXPECT_EQ(surface.penColor(), 480u * 34986u);
    surface.moveTo(10, 20);
    surface.lineTo(50, 20);
    const std::uint32_t masked = (480u * 34986u) & 0xFFFFFFu;
    EXPECT_EQ(at(surface, 30, 20),
              qRgb(static_cast<int>(masked & 0xFF), static_cast<int>((masked >> 8) & 0xFF),
                   static_cast<int>(masked >> 16)));
}

TEST(ImageSurfaceTest, ClearGivesAFreshWhitePictureWithDefaults)
{
    ImageSurface surface;
    surface.setPenColor(0x0000FF);
    surface.setFontFace("Courier New");
    surface.moveTo(0, 5);
    surface.lineTo(389, 5);
    surface.clear();
    EXPECT_EQ(at(surface, 100, 5), kWhite);
    EXPECT_EQ(surface.penColor(), 0u);
    EXPECT_EQ(surface.font(), ImageSurface::defaultFont());
    surface.moveTo(0, 6);
    surface.lineTo(389, 6);
    EXPECT_EQ(at(surface, 100, 6), kBlack);
}

TEST(ImageSurfaceTest, DefaultFontIsTheInterfaceFaceAtEightPoints)
{
    const QFont font = ImageSurface::defaultFont();
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(QFontInfo(font).fixedPitch());
}

TEST(ImageSurfaceTest, CourierNewBecomesAnInstalledMonospaceFaceOfTheSameSize)
{
    ImageSurface surface;
    surface.setFontFace("Courier New");
    EXPECT_TRUE(QFontInfo(surface.font()).fixedPitch());
    EXPECT_EQ(surface.font().pointSize(), 8);
    EXPECT_NE(surface.font().family(), ImageSurface::defaultFont().family());
}

// The text box's top-left corner lands exactly on (x, y) and its opaque white background hides
// the lines beneath. A text of blanks has no ink, so its whole box shows white.
TEST(ImageSurfaceTest, TextBoxStartsAtTheGivenCornerAndHidesWhatLiesBeneath)
{
    ImageSurface surface;
    fillBlack(surface, 40, 120);
    surface.textOut(50, 60, "     ");
    EXPECT_EQ(at(surface, 50, 60), kWhite);
    EXPECT_EQ(at(surface, 52, 62), kWhite);
    EXPECT_EQ(at(surface, 49, 60), kBlack);
    EXPECT_EQ(at(surface, 50, 59), kBlack);
    // The box is one line high and a few characters wide.
    EXPECT_EQ(at(surface, 50, 100), kBlack);
    EXPECT_EQ(at(surface, 150, 60), kBlack);
}

TEST(ImageSurfaceTest, TextIsBlackWhateverThePenColour)
{
    ImageSurface surface;
    surface.setPenColor(0x0000FF);
    surface.textOut(10, 10, "8888");
    const QImage image = surface.image();
    int dark = 0;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 60; ++x) {
            const QRgb p = image.pixel(x, y);
            EXPECT_EQ(qRed(p), qBlue(p)) << "at " << x << "," << y;
            dark += qGray(p) < 80;
        }
    }
    EXPECT_GT(dark, 10);
    // The pen keeps its colour for later lines.
    surface.moveTo(10, 100);
    surface.lineTo(60, 100);
    EXPECT_EQ(at(surface, 30, 100), qRgb(255, 0, 0));
}

TEST(ImageSurfaceTest, EmptyTextDrawsNothing)
{
    ImageSurface surface;
    fillBlack(surface, 0, 30);
    surface.textOut(5, 5, "");
    EXPECT_EQ(at(surface, 5, 5), kBlack);
}

// A line towards a point far outside the picture keeps its direction inside it.
TEST(ImageSurfaceTest, LineToAFarPointIsCutAtTheEdge)
{
    ImageSurface surface;
    surface.moveTo(100, 100);
    surface.lineTo(100, 1'000'000);
    EXPECT_EQ(at(surface, 100, 389), kBlack);
    EXPECT_EQ(at(surface, 101, 389), kWhite);
}

}  // namespace
}  // namespace linderia
