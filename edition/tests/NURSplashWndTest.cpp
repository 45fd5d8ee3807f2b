// The start-up splash: its pictures, texts and shape, how a press or its
// time ends it, and its fade, on the test clock.

#include "edition/NURSplashWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "file/MJImageLoad.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJLayeredWindow.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "platform/os/MJOSClock.h"

namespace
{
class NURSplashWndTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        NURSplashWnd::SetPictures(NURSplashWnd::GetBuiltInPictures());
        NURSplashWnd::EnableSplash(true);
    }
    void TearDown() override
    {
        NURSplashWnd::EnableSplash(false);
        NURSplashWnd::SetPictures(NURSplashWnd::GetBuiltInPictures());
        MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>());
        MJGuiTest::TearDown();
    }
    static NURSplashWnd* Show()
    {
        NURSplashWnd::ShowSplash(nullptr, "2.1");
        Pump();
        return NURSplashWnd::GetSplash();
    }
    static void Advance(std::uint32_t ms)
    {
        MJOSClock::AdvanceTestTime(ms);
        Pump();
    }
};

std::vector<std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::vector<std::uint8_t>(data, data + size);
}
} // namespace

// The picture with its own alpha decodes to 32 bits; the texts' rectangles
// are opaque, and the colours are multiplied by the alpha (none: black).
TEST_F(NURSplashWndTest, TheAlphaPictureIsMadeOpaqueUnderItsTextsAndPremultiplied)
{
    const NURSplashWnd::Pictures pictures = NURSplashWnd::GetBuiltInPictures();
    MJImageLoad decoded;
    ASSERT_TRUE(decoded.LoadImageFromMemory(pictures.alpha, pictures.alphaSize));
    EXPECT_TRUE(decoded.IsRGBA());
    MJBitmap picture;
    MJLayeredPicture layered;
    std::vector<MJDrawRect> texts;
    ASSERT_TRUE(NURSplashWnd::MakeLayeredPicture(pictures.alpha, pictures.alphaSize, "2.1", picture,
                                                 layered, texts));
    ASSERT_EQ(decoded.GetWidth(), layered.m_width);
    ASSERT_EQ(decoded.GetHeight(), layered.m_height);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(124, texts[0].right);
    EXPECT_EQ(270, texts[0].bottom);
    EXPECT_GT(texts[0].Width(), 0);
    EXPECT_EQ(15, texts[1].left);
    EXPECT_EQ(277, texts[1].top);

    // The straight colours and alpha, from the packed bitmap (bottom-up).
    const std::vector<std::uint8_t>& dib = decoded.GetPackedDIB();
    const int w = layered.m_width, h = layered.m_height;
    auto straight = [&](int x, int y, int c)
    { return dib[40 + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4 + c]; };
    auto shown = [&](int x, int y, int c)
    { return layered.m_bgra[(static_cast<std::size_t>(y) * w + x) * 4 + c]; };
    // A corner (clear), a point of the soft edge, and the middle (opaque).
    int softX = -1;
    for (int x = 0; x < w / 2 && softX < 0; ++x)
        if (straight(x, h / 2, 3) > 0 && straight(x, h / 2, 3) < 255)
            softX = x;
    ASSERT_GE(softX, 0);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{softX, h / 2}, std::pair{w / 2, 120}})
    {
        const unsigned a = straight(x, y, 3);
        EXPECT_EQ(a, shown(x, y, 3)) << x << "," << y;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(a == 0    ? 0u
                      : a < 255 ? (straight(x, y, c) * a) >> 8
                                : straight(x, y, c),
                      shown(x, y, c))
                << x << "," << y << " " << c;
    }
    EXPECT_EQ(0, straight(0, 0, 3));
    // Under the texts everything is opaque, the clear corner of the notice's
    // rectangle included.
    for (const MJDrawRect& r : texts)
        for (const auto& [x, y] : {std::pair{r.left, r.top}, std::pair{r.right - 1, r.bottom - 1}})
            EXPECT_EQ(255, shown(x, y, 3)) << x << "," << y;
}

// The plain picture's shape leaves out exactly the pixels of the
// transparent colour.
TEST_F(NURSplashWndTest, ThePlainPicturesShapeLeavesOutTheTransparentColour)
{
    const NURSplashWnd::Pictures pictures = NURSplashWnd::GetBuiltInPictures();
    MJBitmap picture;
    MJLayeredPicture layered;
    std::vector<MJDrawRect> texts;
    ASSERT_TRUE(NURSplashWnd::MakeLayeredPicture(pictures.plain, pictures.plainSize, "2.1", picture,
                                                 layered, texts));
    const MJRegion shape = NURSplashWnd::MakeShapeRegion(picture, 0x250F25);
    long area = 0;
    for (const MJDrawRect& r : shape.GetRects())
        area += static_cast<long>(r.Width()) * r.Height();
    long kept = 0, cut = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            const bool transparent = (picture.GetPixel(x, y) & 0xFFFFFF) == 0x250F25;
            (transparent ? cut : kept) += 1;
            if (y % 37 == 0 || x % 53 == 0)
            {
                EXPECT_EQ(!transparent, shape.Contains(MJDrawPoint(x, y))) << x << "," << y;
            }
        }
    EXPECT_GT(cut, 0);
    EXPECT_EQ(kept, area);
}

// A damaged or missing picture gives no splash, and nothing is said.
TEST_F(NURSplashWndTest, ADamagedPictureGivesNoSplash)
{
    const NURSplashWnd::Pictures builtIn = NURSplashWnd::GetBuiltInPictures();
    const std::vector<std::uint8_t> whole = Bytes(builtIn.alpha, builtIn.alphaSize);
    std::vector<std::vector<std::uint8_t>> damaged;
    damaged.emplace_back();                                                // missing
    damaged.emplace_back(whole.begin(), whole.begin() + 8);                // the signature only
    damaged.emplace_back(whole.begin(), whole.begin() + 40);               // cut in its header
    damaged.emplace_back(whole.begin(), whole.begin() + whole.size() / 2); // cut in its pixels
    damaged.push_back(whole);
    damaged.back()[1] = 'X'; // not a PNG
    damaged.push_back(whole);
    damaged.back()[16] = 0x7F; // an absurd width
    for (std::size_t i = 0; i < damaged.size(); ++i)
    {
        const auto& bytes = damaged[i];
        NURSplashWnd::SetPictures({bytes.data(), bytes.size(), bytes.data(), bytes.size()});
        EXPECT_EQ(nullptr, Show()) << i;
        EXPECT_TRUE(MJWindowManager::GetTopLevelWindows().empty()) << i;
    }
}

// Shown centred and topmost with its own alpha; a key press ends it and is
// used up; the version is drawn in its picture.
TEST_F(NURSplashWndTest, AKeyPressEndsTheSplashAndIsUsedUp)
{
    NURSplashWnd* splash = Show();
    ASSERT_NE(nullptr, splash);
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_TRUE(splash->IsPerPixelAlpha());
    EXPECT_TRUE(splash->GetExStyle() & MJWSEx::Topmost);
    EXPECT_NE(nullptr, MJLayeredWindow::GetPicture(*splash));
    const MJDrawRect screen = MJWindowManager::GetVirtualScreen();
    const MJDrawRect r = splash->GetWindowRect();
    EXPECT_LE(std::abs((r.left + r.right) - (screen.left + screen.right)), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - (screen.top + screen.bottom)), 1);
    // The version text is grey in the window's picture, right of and
    // above (124, 270).
    const MJBitmap shown = MJWindowManager::CaptureScreen();
    int grey = 0;
    for (int y = r.top + 255; y < r.top + 270; ++y)
        for (int x = r.left + 95; x < r.left + 124; ++x)
            grey += shown.GetPixel(x, y) == NURSplashWnd::ms_version_colour;
    EXPECT_GT(grey, 5);
    EXPECT_EQ(0, shown.GetPixel(r.left + 124, r.top + 255) == NURSplashWnd::ms_version_colour);

    MJInput::KeyDown('A', 'a');
    MJInput::KeyUp('A');
    Pump();
    EXPECT_EQ(nullptr, NURSplashWnd::GetSplash());
    // Once gone it stays gone until shown again.
    MJMessage press{};
    press.message = MJMsg::KeyDown;
    EXPECT_FALSE(NURSplashWnd::FilterAppMessage(press));
}

// The presses that end it, and the messages that pass.
TEST_F(NURSplashWndTest, OnlyPressesEndTheSplash)
{
    const struct
    {
        unsigned message;
        bool ends;
    } cases[] = {
        {MJMsg::KeyDown, true},       {MJMsg::SysKeyDown, true},    {MJMsg::LButtonDown, true},
        {MJMsg::RButtonDown, true},   {MJMsg::MButtonDown, true},   {MJMsg::NcLButtonDown, true},
        {MJMsg::NcRButtonDown, true}, {MJMsg::NcMButtonDown, true}, {MJMsg::KeyUp, false},
        {MJMsg::MouseMove, false},    {MJMsg::LButtonUp, false},    {MJMsg::Char, false}};
    for (const auto& c : cases)
    {
        ASSERT_NE(nullptr, Show());
        MJMessage msg{};
        msg.message = c.message;
        EXPECT_EQ(c.ends, NURSplashWnd::FilterAppMessage(msg)) << c.message;
        EXPECT_EQ(c.ends, NURSplashWnd::GetSplash() == nullptr) << c.message;
        NURSplashWnd::HideSplash();
    }
    // A click on the splash itself.
    NURSplashWnd* splash = Show();
    ASSERT_NE(nullptr, splash);
    const MJDrawRect r = splash->GetWindowRect();
    const MJDrawPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    MJInput::MouseMove(middle);
    MJInput::MouseDown(MJMouseButton::Left, middle);
    MJInput::MouseUp(MJMouseButton::Left, middle);
    Pump();
    EXPECT_EQ(nullptr, NURSplashWnd::GetSplash());
}

// Eight seconds, then a fade of 200 ms whose alpha never rises, then gone.
TEST_F(NURSplashWndTest, TheFadeStartsAfterEightSecondsAndEndsIt)
{
    NURSplashWnd* splash = Show();
    ASSERT_NE(nullptr, splash);
    Advance(7999);
    ASSERT_EQ(splash, NURSplashWnd::GetSplash());
    EXPECT_EQ(255, MJLayeredWindow::GetAlpha(*splash));
    Advance(1);
    ASSERT_EQ(splash, NURSplashWnd::GetSplash());
    std::vector<int> alphas;
    for (int step = 0; step < 60 && NURSplashWnd::GetSplash() != nullptr; ++step)
    {
        alphas.push_back(MJLayeredWindow::GetAlpha(*splash));
        Advance(step == 10 ? 2 : 5); // one step early: the alpha still falls
    }
    EXPECT_EQ(nullptr, NURSplashWnd::GetSplash());
    ASSERT_GE(alphas.size(), 30u);
    EXPECT_LE(alphas.size(), 45u);
    for (std::size_t i = 1; i < alphas.size(); ++i)
        EXPECT_LE(alphas[i], alphas[i - 1]) << i;
    EXPECT_LT(alphas.back(), 20);
}

// Without translucency, or with S and T held, the plain picture shows cut
// to its shape, and goes at once when its time is up.
TEST_F(NURSplashWndTest, ThePlainPictureHasItsShapeAndNoFade)
{
    for (const bool keysHeld : {false, true})
    {
        if (keysHeld)
        {
            MJInput::KeyDown('S');
            MJInput::KeyDown('T');
            // Their presses came before the splash.
            Pump();
        }
        else
            MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>(false));
        NURSplashWnd* splash = Show();
        if (keysHeld)
        {
            MJInput::KeyUp('S');
            MJInput::KeyUp('T');
            // Releasing them is no press.
            Pump();
        }
        ASSERT_NE(nullptr, splash) << keysHeld;
        EXPECT_FALSE(splash->IsPerPixelAlpha());
        EXPECT_EQ(nullptr, MJLayeredWindow::GetPicture(*splash));
        ASSERT_TRUE(splash->GetWindowRegion().has_value());
        EXPECT_FALSE(splash->GetWindowRegion()->Contains(MJDrawPoint(0, 0)));
        EXPECT_TRUE(splash->GetWindowRegion()->Contains(MJDrawPoint(200, 150)));
        Advance(7999);
        EXPECT_EQ(splash, NURSplashWnd::GetSplash());
        Advance(1);
        EXPECT_EQ(nullptr, NURSplashWnd::GetSplash()) << keysHeld;
        MJWindowManager::SetBackend(std::make_unique<MJHeadlessBackend>());
    }
}

// Disabling hides a splash that is up; a disabled splash is not shown.
TEST_F(NURSplashWndTest, DisablingHidesAndKeepsItAway)
{
    ASSERT_NE(nullptr, Show());
    NURSplashWnd::EnableSplash(false);
    EXPECT_EQ(nullptr, NURSplashWnd::GetSplash());
    EXPECT_EQ(nullptr, Show());
}
