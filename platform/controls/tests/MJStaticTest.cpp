/*
 * Checks a static control by its pixels and by the answers it gives to messages. For the text
 * tests, Shot creates, paints and captures a label, and FindInk reduces the picture to the bounds
 * and number of its dark pixels, so that placement is compared without a stored picture. The
 * etched and image tests read single pixels instead, masked to their 24 colour bits. Clicks are
 * checked through the commands that the parent panel has recorded.
 */
#include "platform/controls/MJStatic.h"

#include "platform/controls/tests/MJControlTestFixture.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

namespace
{
// Dark means that the channels average below 128: black sums to 0 and counts, a grey of 128 sums
// to 384 and does not.
bool Dark(MJColour colour)
{
    return MJGetRValue(colour) + MJGetGValue(colour) + MJGetBValue(colour) < 3 * 128;
}

// The columns and rows that hold dark (text) pixels.
struct Ink
{
    // The bounds include their last column and row. They stay at -1, with a count of 0, when
    // nothing dark is found.
    int left = -1, right = -1, top = -1, bottom = -1, count = 0;
};
Ink FindInk(const MJBitmap& picture)
{
    Ink ink;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (Dark(picture.GetPixel(x, y)))
            {
                // The lower bounds need the test for -1, which std::min would otherwise keep for
                // good. For right and bottom, -1 is already a proper start for std::max.
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}
} // namespace

class MJStaticTest : public MJControlTest
{
protected:
    // The label is a local, so its window is captured before it goes out of scope. The check is an
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    MJBitmap Shot(const char* text, std::uint32_t style, int width = 200, int height = 20)
    {
        MJStatic label;
        EXPECT_TRUE(label.Create(text, style | MJWS::Visible, Rect(10, 10, 10 + width, 10 + height),
                                 m_panel.get()));
        label.UpdateWindow();
        return MJWindowManager::CaptureWindow(label);
    }
};

TEST_F(MJStaticTest, TextIsPlacedAsTheStyleSays)
{
    Ink left = FindInk(Shot("Wide text", MJSS::Left));
    Ink centre = FindInk(Shot("Wide text", MJSS::Center));
    Ink right = FindInk(Shot("Wide text", MJSS::Right));
    // Without ink, left would be -1 and the next check would pass on an empty picture.
    ASSERT_GT(left.count, 0);
    EXPECT_LE(left.left, 2);
    // The label is 200 pixels wide, so its middle is 100 and its last column 199. The tolerances
    // leave room for blank columns around the glyphs.
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 3);
    EXPECT_GE(right.right, 196);
    EXPECT_EQ(left.right - left.left, right.right - right.left);
}

TEST_F(MJStaticTest, PrefixUnderlinesUnlessNoPrefix)
{
    // "&E" shows an underlined E; with NoPrefix the ampersand shows and nothing is underlined.
    Ink plain = FindInk(Shot("E", MJSS::Left | MJSS::NoPrefix));
    Ink prefixed = FindInk(Shot("&E", MJSS::Left));
    Ink literal = FindInk(Shot("&E", MJSS::Left | MJSS::NoPrefix));
    EXPECT_GT(prefixed.bottom, plain.bottom);   // the underline below the letter
    EXPECT_LE(prefixed.right, plain.right + 1); // and no ampersand
    // The literal ampersand pushes the E to the right, and the unchanged bottom shows that no
    // underline was drawn.
    EXPECT_GT(literal.right, plain.right + 4);
    EXPECT_EQ(literal.bottom, plain.bottom);
}

TEST_F(MJStaticTest, EndEllipsisCutsWhatDoesNotFit)
{
    const char* text = "A caption far too long for the narrow control";
    MJBitmap cut = Shot(text, MJSS::Left | MJSS::EndEllipsis, 90);
    // Nothing is drawn here: the bitmap only gives the DC something to stand on while it measures,
    // so its size does not matter.
    MJBitmap probe(10, 10);
    MJDC dc(probe);
    dc.SelectFont(MJFont::DefaultGui());
    std::string shown = dc.AbbreviateText(text, 90);
    // Makes sure that the text really was cut, or the comparison below would prove nothing about
    // the ellipsis.
    ASSERT_NE(shown, text);
    ASSERT_EQ(shown.substr(shown.size() - 3), "...");
    MJBitmap expected = Shot(shown.c_str(), MJSS::Left | MJSS::NoPrefix, 90);
    Ink a = FindInk(cut), b = FindInk(expected);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.right, b.right);
    // Without the style the text is merely clipped: it reaches the edge.
    EXPECT_GE(FindInk(Shot(text, MJSS::Left, 90)).right, 87);
}

TEST_F(MJStaticTest, EtchedKinds)
{
    MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    MJColour highlight = MJGetSysColour(MJSysColour::BtnHighlight);
    // Just as high as the etched line: one row of shadow above one of highlight.
    MJBitmap horizontal = Shot("", MJSS::EtchedHorz, 50, 2);
    EXPECT_EQ(horizontal.GetPixel(20, 0) & 0xFFFFFF, shadow);
    EXPECT_EQ(horizontal.GetPixel(20, 1) & 0xFFFFFF, highlight);
    MJBitmap vertical = Shot("", MJSS::EtchedVert, 2, 50);
    EXPECT_EQ(vertical.GetPixel(0, 20) & 0xFFFFFF, shadow);
    EXPECT_EQ(vertical.GetPixel(1, 20) & 0xFFFFFF, highlight);
    MJBitmap frame = Shot("", MJSS::EtchedFrame, 30, 30);
    EXPECT_EQ(frame.GetPixel(0, 10) & 0xFFFFFF, shadow);
    EXPECT_EQ(frame.GetPixel(1, 10) & 0xFFFFFF, highlight);
    EXPECT_EQ(frame.GetPixel(15, 15) & 0xFFFFFF, MJGetSysColour(MJSysColour::BtnFace));
}

TEST_F(MJStaticTest, BitmapIsShownAndAnsweredBack)
{
    // Smaller than the control, so (4, 4) falls on the picture and (12, 12) on the background
    // beside it.
    MJBitmap picture(8, 8);
    picture.Fill(MJRGB(0, 128, 255));
    MJStatic image;
    ASSERT_TRUE(image.Create("", MJSS::Bitmap | MJWS::Visible, Rect(0, 0, 20, 20), m_panel.get()));
    EXPECT_EQ(image.SendMessage(MJSTM::SetImage, MJImageBitmap,
                                reinterpret_cast<std::intptr_t>(&picture)),
              0);
    EXPECT_EQ(image.SendMessage(MJSTM::GetImage, MJImageBitmap),
              reinterpret_cast<std::intptr_t>(&picture));
    MJBitmap shot = MJWindowManager::CaptureWindow(image);
    EXPECT_EQ(shot.GetPixel(4, 4) & 0xFFFFFF, MJRGB(0, 128, 255));
    EXPECT_EQ(shot.GetPixel(12, 12) & 0xFFFFFF, MJGetSysColour(MJSysColour::BtnFace));
    // A text static takes no image.
    MJStatic text;
    ASSERT_TRUE(text.Create("x", MJSS::Left, Rect(0, 0, 20, 20), m_panel.get()));
    // The answer is 0 here too, as it was for the accepted image, so only GetImage tells that this
    // one was refused.
    EXPECT_EQ(
        text.SendMessage(MJSTM::SetImage, MJImageBitmap, reinterpret_cast<std::intptr_t>(&picture)),
        0);
    EXPECT_EQ(text.SendMessage(MJSTM::GetImage, MJImageBitmap), 0);
}

TEST_F(MJStaticTest, ClicksAreToldOnlyWithNotify)
{
    MJStatic quiet, told;
    ASSERT_TRUE(
        quiet.Create("quiet", MJSS::Left | MJWS::Visible, Rect(0, 0, 60, 20), m_panel.get(), 30));
    ASSERT_TRUE(told.Create("told", MJSS::Left | MJSS::Notify | MJWS::Visible, Rect(0, 30, 60, 50),
                            m_panel.get(), 31));
    MJClickControl(*m_panel, 30);
    MJClickControl(*m_panel, 31);
    // The second click on the same control arrives as a double click, so it is told as STN_DBLCLK
    // and not as another STN_CLICKED.
    MJClickControl(*m_panel, 31);
    EXPECT_EQ(m_panel->Take(),
              (std::vector<std::string>{"Command 31 STN_CLICKED", "Command 31 STN_DBLCLK"}));
    EXPECT_EQ(quiet.SendMessage(MJMsg::GetDlgCode), static_cast<std::intptr_t>(MJDlgCode::Static));
}
