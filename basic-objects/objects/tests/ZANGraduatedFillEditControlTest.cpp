// The graduated fill's property page through its real controls, and its
// preview: each completed change one "Change Graduated Fill" step, what is
// on the way shown only in the preview, the stops bounded by the controls'
// room without losing the fill's own, and the preview's picture.

#include <gtest/gtest.h>

#include "basic-objects/objects/ZANGraduatedFillEditControl.h"
#include "basic-objects/objects/ZANGraduatedFillObject.h"
#include "basic-objects/objects/ZANGraduatedFillPreviewCtrl.h"
#include "basic-objects/objects/tests/ZANObjectPageTestSupport.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJColourGradientChild.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"

namespace
{
using Page = ZANGraduatedFillEditControl;
using Preview = ZANGraduatedFillPreviewCtrl;
using Properties = ZANGraduatedFillObjectProperties;

// Alpha is the top byte and red the lowest, so this is opaque red.
constexpr std::uint32_t Red = 0xFF0000FFu;
constexpr std::uint32_t Green = 0xFF00FF00u;

class ZANGraduatedFillEditControlTest : public ZANObjectPageTest
{
protected:
    // The properties are set without a command, so the set-up adds no undo step and the tests can
    // compare the whole list from Steps() with what the page did.
    MJAutoInterface2<ZANGraduatedFillObject> MakeFill(const Properties& p = Properties())
    {
        MJAutoInterface2<ZANGraduatedFillObject> fill(new ZANGraduatedFillObject);
        fill->SetObjectName("Graduated Fill 1", nullptr);
        MJAutoPtr2<Properties> set(new Properties(p));
        fill->SetProperties(set, nullptr);
        MJAutoInterface2<ZANObject> object;
        object.Assign(fill.Get());
        Place(object, 0, 0);
        return fill;
    }
    // Valid only after ShowPage, which provides the page that m_page refers to.
    Page& ThePage() { return static_cast<Page&>(*m_page); }
    // The preview's picture as it paints itself.
    MJBitmap PaintPreview()
    {
        Preview& preview = *ThePage().GetPreview();
        const MJDrawRect client = preview.GetClientRect();
        MJBitmap picture(client.Width(), client.Height());
        MJDC dc(picture);
        preview.DrawPreview(dc, client);
        return picture;
    }
};

TEST_F(ZANGraduatedFillEditControlTest, TheRadialButtonIsOneStepAndDisablesTheAngle)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill();
    ShowPage(*fill);
    EXPECT_EQ(ThePage().GetGradientControl()->GetGradient().GetCount(), 2);
    EXPECT_TRUE(ThePage().GetAngleControl()->IsWindowEnabled());

    // One click has to reach the fill, the dial, the preview and the undo list; the checks below
    // take them in turn.
    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_radial_id));
    EXPECT_EQ(fill->GetProperties().m_type, Properties::Radial);
    EXPECT_FALSE(ThePage().GetAngleControl()->IsWindowEnabled());
    EXPECT_EQ(ThePage().GetPreview()->GetType(), Properties::Radial);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Graduated Fill"});
    // The stops the page did not touch are the fill's own.
    EXPECT_EQ(fill->GetProperties().m_stops, Properties().m_stops);

    // The page must follow an undo as well: the dial comes back without the page being shown
    // again.
    UndoLast();
    EXPECT_EQ(fill->GetProperties().m_type, Properties::Linear);
    EXPECT_TRUE(ThePage().GetAngleControl()->IsWindowEnabled());
}

TEST_F(ZANGraduatedFillEditControlTest, TypingASizeShowsAtOnceAndChangesTheFillOnLeaving)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill();
    ShowPage(*fill);
    // The edit needs the focus before typing. The typed 200 must replace the old number, not join
    // it, for the 4000 expected below.
    static_cast<MJDialogWnd*>(m_page->GetWnd())->GotoDlgCtrl(&Control(Page::ms_width_id));
    Pump();
    MJInput::TypeText("200");
    Pump();
    // The preview is twice as wide as high, centred, with face bands above and below.
    const MJDrawRect client = ThePage().GetPreview()->GetClientRect();
    const MJDrawRect picture = ThePage().GetPreview()->GetPictureRect(client);
    EXPECT_EQ(picture.Width(), client.Width());
    // Height is half the width, so rounding it may lose a pixel, which doubling turns into two.
    // The bands may differ by one pixel when the space left over is odd.
    EXPECT_NEAR(picture.Height() * 2, client.Width(), 2);
    EXPECT_NEAR(picture.top - client.top, client.bottom - picture.bottom, 1);
    const MJBitmap shown = PaintPreview();
    // Row 1 lies in the band above the picture, which has to be painted in the face colour.
    EXPECT_EQ(shown.GetPixel(client.Width() / 2, 1), MJGetSysColour(MJSysColour::BtnFace));
    // The fill still has its old width and there is no step, although the preview has already
    // changed shape.
    EXPECT_EQ(fill->GetProperties().m_width, 2000);
    EXPECT_TRUE(Steps().empty());

    // Leaving the edit completes the change. At twenty twips a pixel, 200 becomes 4000.
    MJPressKey(MJVK::Tab);
    EXPECT_EQ(fill->GetProperties().m_width, 4000);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Graduated Fill"});
}

TEST_F(ZANGraduatedFillEditControlTest, AStopDraggedIsOneStepWhenLetGoWithTheStopsSorted)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill();
    ShowPage(*fill);
    MJColourGradientChild& gradient = *ThePage().GetGradientControl();
    const MJDrawRect bar = gradient.GetBarRect();
    // Halfway down the row of markers below the bar, where a stop can be gripped.
    const int y = bar.bottom + MJColourGradientChild::MarkerHeight / 2;
    // The red stop at 0 dragged past the green one at 255... to about 3/4.
    Drag(gradient, MJDrawPoint{gradient.RatioToX(0), y}, MJDrawPoint{gradient.RatioToX(192), y},
         false);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(fill->GetProperties().m_stops[0].ratio, 0);
    // MouseUp takes screen coordinates, hence the conversion from the control's own.
    MJInput::MouseUp(MJMouseButton::Left,
                     gradient.ClientToScreen(MJDrawPoint{gradient.RatioToX(192), y}));
    Pump();
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Graduated Fill"});
    const std::vector<Properties::Stop>& stops = fill->GetProperties().m_stops;
    ASSERT_EQ(stops.size(), 2u);
    // A pixel of the bar need not match a ratio exactly, so the ratio may be off by two. At about
    // 192 red still comes before the stop at 255 and keeps index 0.
    EXPECT_NEAR(stops[0].ratio, 192, 2);
    EXPECT_EQ(stops[0].colour, Red);
    EXPECT_EQ(stops[1].ratio, 255);
}

TEST_F(ZANGraduatedFillEditControlTest, TheDialAppliesWhenAKeyStepEnds)
{
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill();
    ShowPage(*fill);
    ThePage().GetAngleControl()->SetFocus();
    Pump();
    // A single key press counts as a completed change: fill, preview and undo list all have it at
    // once.
    MJPressKey(MJVK::Right);
    EXPECT_EQ(fill->GetProperties().m_angle, 1);
    EXPECT_EQ(ThePage().GetPreview()->GetAngle(), 1);
    EXPECT_EQ(Steps(), std::vector<std::string>{"Change Graduated Fill"});
}

TEST_F(ZANGraduatedFillEditControlTest, MoreStopsThanTheControlsHoldAreBoundedAndKept)
{
    Properties p;
    p.m_stops.clear();
    for (int i = 0; i < 20; ++i)
        p.m_stops.push_back({0xFF000000u | static_cast<std::uint32_t>(i * 10), i * 13});
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill(p);
    ShowPage(*fill);
    EXPECT_EQ(ThePage().GetGradientControl()->GetGradient().GetCount(), 16);
    EXPECT_EQ(ThePage().GetPreview()->GetStopCount(), Preview::ms_max_stops);

    // A change elsewhere keeps every stop of the fill.
    ASSERT_TRUE(MJClickControl(*m_page->GetWnd(), Page::ms_radial_id));
    // The page shows only 16 of the 20 stops, so writing its own list back on an unrelated change
    // would lose the last four.
    EXPECT_EQ(fill->GetProperties().m_stops.size(), 20u);

    // The preview alone takes no more than its room.
    const std::vector<std::uint32_t> colours(40, Red);
    const std::vector<int> ratios(40, 0);
    Preview preview;
    preview.SetStops(40, colours.data(), ratios.data());
    EXPECT_EQ(preview.GetStopCount(), Preview::ms_max_stops);
    preview.SetStops(-3, colours.data(), ratios.data());
    EXPECT_EQ(preview.GetStopCount(), 0);
}

TEST_F(ZANGraduatedFillEditControlTest, ATransparentStopShowsTheCheckerboardThroughThePreview)
{
    Properties p;
    // Both stops are red with alpha 0, so any trace of red in the picture would show that alpha is
    // ignored.
    p.m_stops = {{0x000000FFu, 0}, {0x000000FFu, 255}};
    MJAutoInterface2<ZANGraduatedFillObject> fill = MakeFill(p);
    ShowPage(*fill);
    const MJDrawRect client = ThePage().GetPreview()->GetClientRect();
    const MJDrawRect inner = ThePage().GetPreview()->GetPictureRect(client);
    const MJBitmap shown = PaintPreview();
    // The squares are ten pixels wide. Counted from the picture's corner, offset 2 falls in square
    // 0 and offset 12 in square 1, so the three points are white, grey and white.
    EXPECT_EQ(shown.GetPixel(inner.left + 2, inner.top + 2), MJRGB(255, 255, 255));
    EXPECT_EQ(shown.GetPixel(inner.left + 12, inner.top + 2), MJRGB(192, 192, 192));
    EXPECT_EQ(shown.GetPixel(inner.left + 12, inner.top + 12), MJRGB(255, 255, 255));
}

TEST(ZANGraduatedFillPreviewCtrlTest, BlendOverTheCheckerboard)
{
    struct Case
    {
        // The result is (channel * alpha + background * (255 - alpha)) / 255, cut down to a whole
        // number. For 255, 128, 192 that is (32640 + 24384) / 255 = 223.6, giving 223; for 100, 1,
        // 192 it is 48868 / 255 = 191.6, giving 191.
        int channel, alpha, background, expected;
    } cases[] = {
        {255, 255, 192, 255}, {0, 0, 255, 255},   {0, 255, 255, 0},
        {255, 128, 192, 223}, {0, 128, 255, 127}, {100, 1, 192, 191},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Preview::BlendOverChecker(c.channel, c.alpha, c.background), c.expected)
            << c.channel << "," << c.alpha << "," << c.background;
    // A square is white when x / 10 + y / 10, in whole numbers, is even, and grey 192 when it is
    // odd. Point (9, 19) gives 0 + 1, so it is grey, and it also tests the last pixel before both
    // edges.
    EXPECT_EQ(Preview::CheckerAt(0, 0), 255);
    EXPECT_EQ(Preview::CheckerAt(10, 0), 192);
    EXPECT_EQ(Preview::CheckerAt(10, 10), 255);
    EXPECT_EQ(Preview::CheckerAt(9, 19), 192);
}

} // namespace
