/*
 * Checks that a buffer's context follows the client size of its window, that a new GetDC call
 * hands out reset drawing state, and that UpdateWindow copies the right pixels to a target. The
 * fixture opens a popup window for each test. The order of calls is SetWindow, GetDC, drawing,
 * then UpdateWindow where a copy is wanted.
 */
#include "controls/MJControlDoubleBuffer.h"

#include <gtest/gtest.h>

#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/testing/MJGuiTestSupport.h"

namespace
{
constexpr MJColour Red = MJRGB(255, 0, 0);
constexpr MJColour White = MJRGB(255, 255, 255);

class MJControlDoubleBufferTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        // The rectangle holds corners, not a size: 50 - 10 by 40 - 10 gives the 40 x 30 client
        // area the tests count on.
        ASSERT_TRUE(m_window.CreateEx(0, ClassName, "Buffered", MJWS::Popup | MJWS::Visible,
                                      Rect(10, 10, 50, 40), nullptr));
    }
    MJGuiTestWnd m_window{"window", nullptr};
};
} // namespace

TEST_F(MJControlDoubleBufferTest, FollowsTheClientSize)
{
    MJControlDoubleBuffer buffer;
    EXPECT_EQ(buffer.GetDC(), nullptr); // no window yet
    buffer.SetWindow(&m_window);
    MJDC* dc = buffer.GetDC();
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(dc->GetBitmap(), nullptr);
    EXPECT_EQ(dc->GetBitmap()->GetSize(), m_window.GetClientRect().Size());
    EXPECT_EQ(dc->GetBitmap()->GetSize(), MJDrawSize(40, 30));

    m_window.MoveWindow(Rect(10, 10, 80, 35));
    dc = buffer.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetBitmap()->GetSize(), MJDrawSize(70, 25));
    dc->FillSolidRect({0, 0, 70, 25}, Red);
    // (69, 24) is the last pixel of 70 x 25; a bitmap still 40 wide would not reach it.
    EXPECT_EQ(dc->GetPixel(69, 24), Red);

    // Down to nothing and back: drawing on an empty buffer is harmless.
    m_window.MoveWindow(Rect(10, 10, 10, 10));
    dc = buffer.GetDC();
    ASSERT_NE(dc, nullptr);
    dc->FillSolidRect({0, 0, 5, 5}, Red);
    m_window.MoveWindow(Rect(10, 10, 30, 30));
    EXPECT_EQ(buffer.GetDC()->GetBitmap()->GetSize(), MJDrawSize(20, 20));

    buffer.SetWindow(nullptr);
    EXPECT_EQ(buffer.GetDC(), nullptr);
}

TEST_F(MJControlDoubleBufferTest, EachDrawingStartsFromAFreshContext)
{
    MJControlDoubleBuffer buffer;
    buffer.SetWindow(&m_window);
    MJDC* dc = buffer.GetDC();
    dc->SetViewportOrg({5, 5});
    dc->IntersectClipRect({0, 0, 2, 2});
    dc->SetTextColour(Red);
    dc = buffer.GetDC();
    EXPECT_EQ(dc->GetViewportOrg(), MJDrawPoint(0, 0));
    EXPECT_EQ(dc->GetClipBox(), MJDrawRect(0, 0, 40, 30));
    EXPECT_EQ(dc->GetTextColour(), MJRGB(0, 0, 0));
}

TEST_F(MJControlDoubleBufferTest, UpdateCopiesTheAskedRectangle)
{
    MJControlDoubleBuffer buffer;
    buffer.SetWindow(&m_window);
    MJDC* dc = buffer.GetDC();
    // Filled before the origin moves; afterwards the same rectangle would land 3 pixels right and
    // down and leave the top and left edges unpainted.
    dc->FillSolidRect({0, 0, 40, 30}, Red);
    dc->SetViewportOrg({3, 3}); // a moved origin does not move the copy

    struct Case
    {
        const char* name;
        bool whole;
        MJDrawRect rect;
        // The pixels expected to turn red, right and bottom exclusive: {30, 20, 60, 60} is cut at
        // the buffer's 40 x 30, which leaves 10 x 10 pixels.
        MJDrawRect copied;
    };
    const Case cases[] = {
        {"whole", true, {}, {0, 0, 40, 30}},
        {"part", false, {5, 6, 12, 20}, {5, 6, 12, 20}},
        {"past the buffer", false, {30, 20, 60, 60}, {30, 20, 40, 30}},
        {"outside", false, {50, 50, 60, 60}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Larger than the buffer and white again for each case, so red copied too far counts as
        // wrong.
        MJBitmap screen(60, 60);
        screen.Fill(White);
        MJDC target(screen);
        buffer.UpdateWindow(target, c.whole ? nullptr : &c.rect);
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (screen.GetPixel(x, y) != (c.copied.Contains({x, y}) ? Red : White))
                    ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(MJControlDoubleBufferTest, PaintsAWindowWithoutFlicker)
{
    // The way a window paints with it: draw into the buffer, copy in one go.
    MJControlDoubleBuffer buffer;
    buffer.SetWindow(&m_window);
    m_window.m_handler = [&](MJMessage& msg, std::intptr_t& result)
    {
        if (msg.message != MJMsg::Paint)
            return false;
        MJPaintDC paint(m_window);
        MJDC* dc = buffer.GetDC();
        dc->FillSolidRect(m_window.GetClientRect(), Red);
        buffer.UpdateWindow(paint);
        result = 0;
        return true;
    };
    // The handler was set after the window was created, so a repaint is asked for here. The pixels
    // are read without a Pump, so painting must be finished when UpdateWindow returns.
    m_window.Invalidate();
    m_window.UpdateWindow();
    MJClientDC client(m_window);
    EXPECT_EQ(client.GetPixel(0, 0), Red);
    EXPECT_EQ(client.GetPixel(39, 29), Red);
}
