/*
 * Checks that the title control draws its text large, by counting text-coloured pixels in a
 * captured picture, and that it keeps the text it was created with.
 */
#include "controls/MJBigTextStatic.h"

#include <gtest/gtest.h>

#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

class MJBigTextStaticTest : public MJGuiTest
{
};

TEST_F(MJBigTextStaticTest, ShowsItsTextLarge)
{
    MJWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, ClassName, "", MJWS::Popup | MJWS::Visible,
                                Rect(100, 100, 300, 200), nullptr));
    MJBigTextStatic title;
    ASSERT_TRUE(title.Create("Ondrel", Rect(0, 40, 200, 70), &parent, 9));
    title.UpdateWindow();
    const MJBitmap shot = MJWindowManager::CaptureWindow(title);
    // A pixel counts only when it matches the text colour exactly, so the total measures solid
    // strokes rather than shaded edges.
    int ink = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            ink += shot.GetPixel(x, y) == MJGetSysColour(MJSysColour::WindowText) ? 1 : 0;
    EXPECT_GT(ink, 100); // large bold letters
    EXPECT_EQ(title.GetWindowText(), "Ondrel");
}
