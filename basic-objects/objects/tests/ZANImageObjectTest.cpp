// The image: where the picture lies in its box, the transparent colour's
// range, the published bitmap fills, a file that cannot be read, and the
// picture on the stage.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/vector/MJVEDrawBuffer.h"

namespace
{
using Properties = ZANImageObjectProperties;

// Starts from fresh properties and sets them with no command. The box is in twips, and the name
// "Picture" is the same for each image made here.
MJAutoInterface2<ZANImageObject> Image(unsigned mode, MJDrawSize box = {2000, 2000},
                                       const std::string& file = "")
{
    MJAutoInterface2<ZANImageObject> image(new ZANImageObject);
    MJAutoPtr2<Properties> p(new Properties);
    p->SetImageMode(mode);
    p->SetImageSize(box);
    p->GetImageResource().SetExternal(file.c_str());
    image->SetProperties(p, nullptr);
    image->SetObjectName("Picture", nullptr);
    return image;
}
} // namespace

using ZANImageObjectTest = ZANBasicObjectsTest;

TEST_F(ZANImageObjectTest, ThePictureLiesInItsBoxBySizingAndAlignment)
{
    // Each row is worked out at 20 twips to the pixel. The pixel size is handed to
    // CalculatePosition directly, so no picture file is needed.
    const struct
    {
        unsigned mode;
        MJDrawSize box;
        // In the fitted rows 200 x 100 pixels is twice as wide as high, so a width of 4000 gives a
        // height of 2000. The 2000 left over puts the top at 0, at 1000 for the middle and at 2000
        // for the bottom.
        MJDrawSize pixels;
        // Differs from the given box only at original size, where 100 x 50 pixels make it 2000 x
        // 1000.
        MJDrawSize expectedBox;
        // May start outside the box: 100 pixels are 2000 twips, and right-aligned in 1000 they
        // begin at 1000 - 2000 = -1000. An odd remainder is rounded down: (1001 - 200) / 2 gives
        // 400. A stretched picture takes the whole box, whatever its alignment.
        MJDrawRect expectedImage;
    } cases[] = {
        // Own size: the box follows the picture.
        {Properties::ModeOriginalSize, {4000, 4000}, {100, 50}, {2000, 1000}, {0, 0, 2000, 1000}},
        // Fitted into a square box, at the top, middle and bottom.
        {Properties::ModeFit, {4000, 4000}, {200, 100}, {4000, 4000}, {0, 0, 4000, 2000}},
        {Properties::ModeFit | Properties::ModeMiddle,
         {4000, 4000},
         {200, 100},
         {4000, 4000},
         {0, 1000, 4000, 3000}},
        {Properties::ModeFit | Properties::ModeBottom,
         {4000, 4000},
         {200, 100},
         {4000, 4000},
         {0, 2000, 4000, 4000}},
        // A picture wider than its box, right-aligned, starts left of it.
        {Properties::ModeRight, {1000, 1000}, {100, 10}, {1000, 1000}, {-1000, 0, 1000, 200}},
        {Properties::ModeStretch | Properties::ModeCentre,
         {700, 300},
         {10, 10},
         {700, 300},
         {0, 0, 700, 300}},
        {Properties::ModeCentre | Properties::ModeMiddle,
         {1001, 1001},
         {10, 10},
         {1001, 1001},
         {400, 400, 600, 600}},
    };
    for (const auto& c : cases)
    {
        MJDrawSize box;
        MJDrawRect image;
        // Both results come back through the last two arguments.
        Image(c.mode, c.box)->CalculatePosition(c.pixels, box, image);
        EXPECT_EQ(box, c.expectedBox) << "mode " << c.mode;
        EXPECT_EQ(image, c.expectedImage) << "mode " << c.mode;
    }
}

TEST_F(ZANImageObjectTest, AToleranceWidensEachChannelWithinItsRange)
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    // Red 250, green 10, blue 128, stored red in the low byte.
    ZANImageObject::GetToleranceRange(0x800AFA, 20, low, high);
    EXPECT_EQ(low, 0x6C00E6u);
    EXPECT_EQ(high, 0x941EFFu);
}

TEST_F(ZANImageObjectTest, TheModeDecidesBoundsTransformModesAndResizing)
{
    // Without a file: original size falls back on 2000 x 2000.
    MJAutoInterface2<ZANImageObject> image = Image(Properties::ModeOriginalSize, {500, 500});
    // The box of 500 x 500 is passed over, because at original size the object does not use it.
    EXPECT_EQ(image->GetBoundingRectTwips(), MJDrawRect(0, 0, 2000, 2000));
    EXPECT_EQ(image->GetObjectTransformModes(), 0x300Fu);
    // Flags 1 and 4 together take both width and height. Giving a size also ends original size, so
    // the mode drops to 0 and the 0x3000 bits leave the transform modes.
    image->ResizeObject(1 | 4, MJDrawSize(900, 300), nullptr);
    EXPECT_EQ(image->GetProperties().GetImageMode(), 0u);
    EXPECT_EQ(image->GetBoundingRectTwips(), MJDrawRect(0, 0, 900, 300));
    EXPECT_EQ(image->GetObjectTransformModes(), 0x000Fu);
    // Flag 0x1000 goes the other way and brings original size back; just the mode is checked after
    // it.
    image->ResizeObject(0x1000, MJDrawSize(1, 1), nullptr);
    EXPECT_EQ(image->GetProperties().GetImageMode(), Properties::ModeOriginalSize);
}

TEST_F(ZANImageObjectTest, TheTopLeftPixelIsTheAutomaticTransparentColour)
{
    // The sum x + y is 0 at the top-left pixel alone, so a sample taken from another place would
    // give black.
    const std::string file = WritePicture(
        "corner.png", 4, 4,
        [](int x, int y) { return x + y == 0 ? MJRGB(250, 10, 128) : MJRGB(0, 0, 0); });
    EXPECT_EQ(Image(Properties::ModeTransparent | Properties::ModeAutoTransparent, {}, file)
                  ->GetTransparentColour(),
              MJRGB(250, 10, 128));
    // The same file without the transparency bits yields the "no colour" value, so a caller can
    // tell that nothing is to be left out.
    EXPECT_EQ(Image(0, {}, file)->GetTransparentColour(), ZANImageObject::ms_no_colour);
}

TEST_F(ZANImageObjectTest, PublishedImagesAreBitmapFilledRectanglesAndAMissingFileIsReported)
{
    const std::string file =
        WritePicture("four.png", 40, 20,
                     [](int x, int) { return x < 20 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255); });
    // A clipped fill at its own size at (1000, 1000), and a tiled one over a
    // 2000 x 600 box at (3000, 1000).
    Place(MJAutoInterface2<ZANObject>(Image(Properties::ModeOriginalSize, {}, file)), 1000, 1000);
    Place(MJAutoInterface2<ZANObject>(Image(Properties::ModeTile, {2000, 600}, file)), 3000, 1000);
    Place(MJAutoInterface2<ZANObject>(
              Image(Properties::ModeOriginalSize, {}, m_folder.Join("gone.png"))),
          0, 0);
    std::unique_ptr<ZANSWFCheck> check = Publish("images.swf");
    // Looked at before the parser is asked for, so the report is tested even where the rest is
    // skipped.
    EXPECT_NE(ReportText().find("gone.png"), std::string::npos) << ReportText();
    if (!check->HasParser())
        GTEST_SKIP() << "the independent parser is not installed (tools/install-deps.sh)";
    const std::string clipped = "tags.2.shape.initialStyles.fill.0";
    const std::string tiled = "tags.3.shape.initialStyles.fill.0";
    // 20 twips to the pixel, the picture's corner one twip up and left.
    const std::string matrix = "{\"scaleX\":1310720,\"scaleY\":1310720,\"rotateSkew0\":0,"
                               "\"rotateSkew1\":0,\"translateX\":-1,\"translateY\":-1}";
    // The clipped shape's bounds are the picture's own size, 40 * 20 = 800 by 20 * 20 = 400. They
    // start at 0, since the place on the stage is not part of the shape. The tiled shape keeps its
    // 2000 x 600 box.
    EXPECT_EQ(
        check->Expect({{"tags.1.type", "\"DefineBitmap\""},
                       {"tags.1.width", "40"},
                       {"tags.1.height", "20"},
                       {clipped + ".type", "\"Bitmap\""},
                       {clipped + ".bitmapId", "1"},
                       {clipped + ".repeating", "false"},
                       {clipped + ".matrix", matrix},
                       {"tags.2.bounds", "{\"xMin\":0,\"xMax\":800,\"yMin\":0,\"yMax\":400}"},
                       {tiled + ".bitmapId", "1"},
                       {tiled + ".repeating", "true"},
                       {tiled + ".matrix", matrix},
                       {"tags.3.bounds", "{\"xMin\":0,\"xMax\":2000,\"yMin\":0,\"yMax\":600}"},
                       // The unreadable file: the box without a fill.
                       {"tags.4.shape.initialStyles.fill", "[]"}}),
        "");
}

TEST_F(ZANImageObjectTest, OnTheStageThePictureIsBlittedWhereItsBoxLiesLessItsTransparentColour)
{
    // 4 x 2 pixels: the left half red, the right half blue, shown at its own
    // size (80 x 40 twips) at (200, 100) twips, 20 twips to the view pixel.
    const std::string file = WritePicture(
        "small.png", 4, 2, [](int x, int) { return x < 2 ? MJRGB(255, 0, 0) : MJRGB(0, 0, 255); });
    MJVEDrawBuffer buffer;
    ASSERT_TRUE(buffer.Create(20, 10, 32, nullptr));
    const auto draw = [&](unsigned mode, std::uint32_t transparent)
    {
        // Cleared for each draw, so that nothing of an earlier picture can pass for part of the
        // next.
        std::fill_n(buffer.GetBufferPtr(), 20 * 10, 0xFF000000u);
        MJAutoInterface2<ZANImageObject> image = Image(mode, {}, file);
        // Image() takes no transparent colour, so it is added through a second copy of the
        // properties before drawing.
        MJAutoPtr2<Properties> p(new Properties(image->GetProperties()));
        p->SetTransparentColour(transparent);
        image->SetProperties(p, nullptr);
        MJGeometry::MJTransformation2D placed;
        // In view pixels this is 200 / 20 = 10 across and 100 / 20 = 5 down.
        placed.AppendTranslate(200, 100);
        ZANDrawInfo info(MJVEDisplayInfo{0, 0, 500}, &buffer.GetDC());
        info.m_drawBuffer = &buffer;
        info.m_transformation = &placed;
        MJAutoInterface2<ZANObjectInstance> instance(new ZANObjectInstance);
        image->DrawInstance(instance, info);
    };
    // The top byte is masked off, so only the colour is compared and the background reads as 0.
    const auto pixel = [&](int x, int y) { return buffer.GetBufferPtr()[y * 20 + x] & 0xFFFFFF; };

    draw(Properties::ModeOriginalSize, 0);
    // The picture covers columns 10 to 13 and rows 5 and 6. Columns 9 and 14 and row 7 are the
    // nearest pixels outside and must stay black.
    EXPECT_EQ(pixel(9, 5), 0u);
    EXPECT_EQ(pixel(10, 5), 0xFF0000u);
    EXPECT_EQ(pixel(13, 6), 0x0000FFu);
    EXPECT_EQ(pixel(14, 6), 0u);
    EXPECT_EQ(pixel(10, 7), 0u);

    // Only blue is keyed out, so the red half also shows that the picture was drawn at all. Where
    // blue was, the black background remains.
    draw(Properties::ModeOriginalSize | Properties::ModeTransparent, MJRGB(0, 0, 255));
    EXPECT_EQ(pixel(10, 5), 0xFF0000u);
    EXPECT_EQ(pixel(13, 6), 0u) << "the blue half is left out";
}
