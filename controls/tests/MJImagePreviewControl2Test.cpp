/*
 * Tests the preview in two layers: first the arithmetic that fits a picture into an area, from a
 * table and with no window, then the painting, by reading pixels from a captured window.
 */
#include "controls/MJImagePreviewControl2.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

TEST(MJImagePreviewControl2Fit, ShrinksToFitKeepingProportions)
{
    struct Case
    {
        MJDrawSize image;
        MJDrawRect area;
        MJDrawRect fit;
    };
    // In the wide case 200 x 100 is halved to 100 x 50, and the 50 spare rows are split, giving 25
    // to 75. In the line case the scaled height would fall below one pixel, so it is held at 1.
    const Case cases[] = {
        {{50, 20}, {0, 0, 100, 100}, {25, 40, 75, 60}},      // small: centred, not enlarged
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 75}},    // wide
        {{100, 400}, {10, 10, 110, 110}, {47, 10, 72, 110}}, // tall
        {{100000, 1}, {0, 0, 100, 100}, {0, 49, 100, 50}},   // a line keeps a pixel
        {{0, 20}, {0, 0, 100, 100}, {}},                     // no picture
        {{50, 20}, {0, 0, 0, 100}, {}},                      // no room
        {{50, 20}, {10, 10, 5, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MJImagePreviewControl2::FitRect(c.image, c.area), c.fit)
            << c.image.cx << "x" << c.image.cy;
}

class MJImagePreviewControl2Test : public MJGuiTest
{
};

// Drawn into a window with no room, the preview draws nothing and does not fail.
TEST_F(MJImagePreviewControl2Test, DrawsThePictureScaledAndSurvivesNoRoom)
{
    MJWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                Rect(100, 100, 300, 300), nullptr));
    MJBitmap red(40, 20);
    red.Fill(MJRGB(255, 0, 0));
    MJImagePreviewControl2 preview;
    ASSERT_TRUE(preview.Create(Rect(0, 0, 24, 24), &parent, 5));
    preview.SetImage(red);
    preview.UpdateWindow();
    MJBitmap shot = MJWindowManager::CaptureWindow(preview);
    // Centred in 24 rows, 10 rows of picture cover 7 to 16, so row 12 is red and row 3 is not.
    EXPECT_EQ(shot.GetPixel(12, 12), MJRGB(255, 0, 0));
    EXPECT_NE(shot.GetPixel(12, 3), MJRGB(255, 0, 0)); // above the 20 x 10 picture
    MJImagePreviewControl2 empty;
    ASSERT_TRUE(empty.Create(Rect(0, 30, 0, 30), &parent, 6));
    empty.SetImage(red);
    empty.UpdateWindow();
    preview.SetImage(MJBitmap());
    preview.UpdateWindow();
}
