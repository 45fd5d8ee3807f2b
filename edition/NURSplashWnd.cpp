/*
 * Shows a picture window while the program starts, holds it for a time, then fades it out or,
 * where translucency is not used, simply removes it. One shared state record holds the switch, the
 * pictures, the fade's progress and the pointer to the window that is up. ShowSplash does nothing
 * until EnableSplash has turned the splash on, and replacement pictures must be set before it,
 * because Create decodes them straight away. The window's creation starts the first timer, that
 * timer starts the fade timer, and the end of the fade calls HideSplash, as does a key or mouse
 * press passed through FilterAppMessage. Destroying the window deletes its object and clears the
 * shared pointer, after which another splash can be shown.
 */
#include "edition/NURSplashWnd.h"

#include <algorithm>
#include <cstring>

#include "file/MJImageLoad.h"
#include "platform/draw/MJDC.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJGuiBackend.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJLayeredWindow.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSClock.h"

extern const unsigned char HLXSplashAlphaPNG[];
extern const std::size_t HLXSplashAlphaPNGSize;
extern const unsigned char HLXSplashPlainPNG[];
extern const std::size_t HLXSplashPlainPNGSize;

const char* const NURSplashWnd::ms_notice_text =
    "Ondrel 2 makes animated movies for the web. It comes with no warranty.";

namespace
{
const char* const ms_class_name = "NURSplashWnd";
// Shown nowhere (the window has no caption), but it names the window to the
// desktop's tools.
const char* const ms_window_name = "Splash";

// Outlives the window: GetFadeAlpha still answers with the last value reached after the splash is
// gone.
struct SplashState
{
    bool enabled = false;
    NURSplashWnd* splash = nullptr;
    std::uint8_t fadeAlpha = 255;
    bool fadeFinished = false;
    NURSplashWnd::Pictures pictures = NURSplashWnd::GetBuiltInPictures();
};

// Built on the first call rather than at program start, and shared by all the static functions.
SplashState& State()
{
    static SplashState state;
    return state;
}

// The top bit of the 16 tells that the key is down at this moment; the remaining bits are masked
// off.
bool IsHeld(unsigned key)
{
    return (MJInput::GetAsyncKeyState(key) & 0x8000) != 0;
}
} // namespace

NURSplashWnd::Pictures NURSplashWnd::GetBuiltInPictures()
{
    return {HLXSplashAlphaPNG, HLXSplashAlphaPNGSize, HLXSplashPlainPNG, HLXSplashPlainPNGSize};
}

// Takes effect at the next Create. A splash already up keeps the picture it has decoded.
void NURSplashWnd::SetPictures(const Pictures& pictures)
{
    State().pictures = pictures;
}

void NURSplashWnd::EnableSplash(bool enable)
{
    State().enabled = enable;
    // Switching off also takes down a splash that is showing, while switching on shows nothing by
    // itself.
    if (!enable && State().splash != nullptr)
        HideSplash();
}

void NURSplashWnd::ShowSplash(MJWnd* parent, const std::string& version)
{
    SplashState& state = State();
    if (!state.enabled || state.splash != nullptr)
        return;
    // It must come from new, because PostNcDestroy deletes the object when its window goes.
    auto* splash = new NURSplashWnd;
    if (!splash->Create(parent, version))
    {
        // A window that was made is gone again, and took the object with it.
        if (splash->IsWindow())
            splash->DestroyWindow();
        else
            delete splash;
        return;
    }
    splash->ShowWindow(MJShow::ShowNormal);
    splash->UpdateWindow();
    // A desktop draws the window when it has exposed it, which start-up,
    // busy until its message loop runs, would leave for later: let it, for
    // a moment. (A back-end without events of its own has nothing to do.)
    for (int i = 0; i < 10; ++i)
        if (!MJWindowManager::GetBackend().WaitForEvents(10))
            break;
}

// True means the message is used up: the press that dismisses the splash does nothing else.
// Presses on window frames count too. Without a splash everything passes through.
bool NURSplashWnd::FilterAppMessage(const MJMessage& msg)
{
    if (State().splash == nullptr)
        return false;
    switch (msg.message)
    {
    case MJMsg::KeyDown:
    case MJMsg::SysKeyDown:
    case MJMsg::LButtonDown:
    case MJMsg::RButtonDown:
    case MJMsg::MButtonDown:
    case MJMsg::NcLButtonDown:
    case MJMsg::NcRButtonDown:
    case MJMsg::NcMButtonDown:
        HideSplash();
        return true;
    default:
        return false;
    }
}

// May be called at any time, as it returns at once when no splash is up.
void NURSplashWnd::HideSplash()
{
    NURSplashWnd* splash = State().splash;
    if (splash == nullptr)
        return;
    MJMessageQueue::KillTimer(splash, ms_fade_timer);
    // This runs PostNcDestroy, which deletes the object, so splash must not be used from here on.
    // The main window is then painted at once, without waiting for the message loop to get round
    // to it.
    splash->DestroyWindow();
    if (MJWnd* main = MJMessageQueue::GetMainWindow(); main != nullptr && main->IsWindow())
        main->UpdateWindow();
}

NURSplashWnd* NURSplashWnd::GetSplash()
{
    return State().splash;
}

std::uint8_t NURSplashWnd::GetFadeAlpha()
{
    return State().fadeAlpha;
}

NURSplashWnd::~NURSplashWnd()
{
    // The comparison keeps an object that is not the current splash from clearing the pointer to
    // the one that is.
    if (State().splash == this)
        State().splash = nullptr;
}

void NURSplashWnd::PostNcDestroy()
{
    if (State().splash == this)
        State().splash = nullptr;
    delete this;
}

// Decodes the image, draws the texts into it and derives the premultiplied copy that a layered
// window needs. Both kinds of splash come through here, since the plain one needs the picture with
// its texts as well. On failure the three outputs are left as they were.
bool NURSplashWnd::MakeLayeredPicture(const std::uint8_t* data, std::size_t size,
                                      const std::string& version, MJBitmap& picture,
                                      MJLayeredPicture& layered, std::vector<MJDrawRect>& textRects)
{
    MJImageLoad loader;
    if (data == nullptr || size == 0 || !loader.LoadImageFromMemory(data, size))
        return false;
    const std::vector<std::uint8_t>& dib = loader.GetPackedDIB();
    const int width = loader.GetWidth();
    const int height = loader.GetHeight();
    // The bitmap header takes 40 bytes and must be there before its bit count, the little-endian
    // pair at offset 14, is read.
    if (width <= 0 || height <= 0 || dib.size() < 40)
        return false;
    const int bits = dib[14] | (dib[15] << 8);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3)
    // & ~3 gives 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bits / 8) + 3) & ~std::size_t(3);
    if (dib.size() < 40 + stride * height)
        return false;
    // The packed bitmap's rows run from the bottom.
    picture = MJBitmap(width, height);
    // Starts out opaque, so a picture without an alpha channel stays solid throughout.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 255);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = dib.data() + 40 + stride * (height - 1 - y);
        std::uint8_t* to = picture.GetBits() + y * picture.GetStride();
        for (int x = 0; x < width; ++x)
        {
            const std::uint8_t* from = row + x * (bits / 8);
            to[x * 4] = from[0];
            to[x * 4 + 1] = from[1];
            to[x * 4 + 2] = from[2];
            if (bits == 32)
                alpha[static_cast<std::size_t>(y) * width + x] = from[3];
        }
    }
    textRects.clear();
    {
        // The texts go in before the colours are premultiplied, and the rectangles they report are
        // made opaque below. That covers the whole box, including the picture between the letters.
        // The loops clamp to the picture because a long version text can reach past its edge.
        MJDC dc(picture);
        DrawTexts(dc, version, picture.GetSize(), &textRects);
    }
    // The texts stay opaque however clear the picture is beneath them.
    for (const MJDrawRect& r : textRects)
        for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x)
                alpha[static_cast<std::size_t>(y) * width + x] = 255;
    layered.m_width = width;
    layered.m_height = height;
    layered.m_bgra.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* from = picture.GetBits() + y * picture.GetStride();
        std::uint8_t* to = layered.m_bgra.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
        {
            const unsigned a = alpha[static_cast<std::size_t>(y) * width + x];
            // Colours are stored already multiplied by alpha: 200 at alpha 128 becomes 25600 >> 8
            // = 100. Alpha 255 is copied instead, as the shift would turn 200 into 199.
            for (int c = 0; c < 3; ++c)
                to[x * 4 + c] = a == 0    ? 0
                                : a < 255 ? static_cast<std::uint8_t>((from[x * 4 + c] * a) >> 8)
                                          : from[x * 4 + c];
            to[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return true;
}

// Joins one rectangle, a pixel high, for each run of pixels that differ from the transparent
// colour. In a row of six where pixels 2 to 4 differ, the run gives (2, y, 5, y + 1). The top byte
// of a pixel is masked off, so the colour passed in must have its own top byte clear.
MJRegion NURSplashWnd::MakeShapeRegion(const MJBitmap& picture, MJColour transparent)
{
    MJRegion shape;
    for (int y = picture.GetHeight() - 1; y >= 0; --y)
    {
        int x = 0;
        while (x < picture.GetWidth())
        {
            while (x < picture.GetWidth() && (picture.GetPixel(x, y) & 0xFFFFFF) == transparent)
                ++x;
            const int start = x;
            while (x < picture.GetWidth() && (picture.GetPixel(x, y) & 0xFFFFFF) != transparent)
                ++x;
            // No run is left when the row ends in transparent pixels.
            if (x > start)
                shape = MJRegion::Combine(shape, MJRegion(MJDrawRect(start, y, x, y + 1)),
                                          MJRegionCombine::Or);
        }
    }
    return shape;
}

void NURSplashWnd::DrawTexts(MJDC& dc, const std::string& version, const MJDrawSize& size,
                             std::vector<MJDrawRect>* rects)
{
    dc.SetBkMode(MJBkMode::Transparent);
    MJFontDesc versionFont;
    versionFont.face = "Arial";
    versionFont.height = 15;
    versionFont.weight = 700;
    const MJFont versionFontObject(versionFont);
    MJFont previous = dc.SelectFont(versionFontObject);
    dc.SetTextColour(ms_version_colour);
    const MJDrawSize extent = dc.GetTextExtent(version);
    const MJDrawPoint v = ms_version_position;
    // The position is the text's bottom right corner, so longer versions grow to the left: a text
    // of 60 by 15 placed at (300, 200) starts at (240, 185).
    dc.TextOut(v.x - extent.cx, v.y - extent.cy, version);
    if (rects != nullptr)
        rects->push_back(MJDrawRect(v.x - extent.cx, v.y - extent.cy, v.x, v.y));

    MJFontDesc noticeFont;
    noticeFont.height = 11;
    noticeFont.weight = 0;
    const MJFont noticeFontObject(noticeFont);
    dc.SelectFont(noticeFontObject);
    dc.SetTextColour(ms_notice_colour);
    const MJDrawPoint n = ms_notice_position;
    // The right margin equals the left one. The first DrawText only measures, fitting r to the
    // text, and the second draws; the fitted r is what the caller gets.
    MJDrawRect r(n.x, n.y, size.cx - n.x, size.cy);
    dc.DrawText(ms_notice_text, r, MJTextFormat::CalcRect | MJTextFormat::NoPrefix);
    dc.DrawText(ms_notice_text, r, MJTextFormat::NoPrefix);
    if (rects != nullptr)
        rects->push_back(r);
    // Takes this function's own font out of the context before the font object goes.
    dc.SelectFont(previous);
}

// The picture is decoded before the window is made, because the Create message centres the window
// by the picture's size.
bool NURSplashWnd::Create(MJWnd* parent, const std::string& version)
{
    m_version = version;
    // Holding S and T asks for the plain picture, as where the desktop
    // cannot show translucent windows.
    m_layered = MJLayeredWindow::CanShowTranslucency() && !(IsHeld('S') && IsHeld('T'));
    const Pictures& pictures = State().pictures;
    auto layered = std::make_shared<MJLayeredPicture>();
    const bool decoded = m_layered ? MakeLayeredPicture(pictures.alpha, pictures.alphaSize, version,
                                                        m_picture, *layered, m_textRects)
                                   : MakeLayeredPicture(pictures.plain, pictures.plainSize, version,
                                                        m_picture, *layered, m_textRects);
    if (!decoded)
        return false;
    MJWindowClass splashClass;
    splashClass.name = ms_class_name;
    splashClass.cursor = MJCursor(MJStandardCursor::Arrow);
    MJWindowManager::RegisterClass(splashClass);
    MJWnd* owner = parent != nullptr && parent->IsWindow() ? parent : nullptr;
    // Set ahead of CreateEx so that the pointer is in place while the creation messages run, and
    // taken back if creation fails.
    State().splash = this;
    if (!CreateEx(MJWSEx::Topmost | MJWSEx::ToolWindow, ms_class_name, ms_window_name, MJWS::Popup,
                  MJDrawRect(0, 0, m_picture.GetWidth(), m_picture.GetHeight()), owner))
    {
        State().splash = nullptr;
        return false;
    }
    m_perPixelAlpha = m_layered;
    // A layered window gets its transparency from the picture's alpha; the other kind is cut to
    // shape, leaving out the pixels of the transparent colour.
    if (m_perPixelAlpha)
        MJLayeredWindow::SetPicture(*this, layered);
    else
        SetWindowRegion(MakeShapeRegion(m_picture, ms_transparent_colour));
    return true;
}

std::intptr_t NURSplashWnd::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::Create:
    {
        const std::intptr_t result = DefWindowProc(msg);
        // A result of -1 refuses the window, so it is neither placed nor given a timer.
        if (result != -1)
        {
            // Centred on the primary monitor, above the other windows.
            MJDrawRect screen = MJWindowManager::GetVirtualScreen();
            // The whole virtual screen serves when no monitor is marked primary.
            for (const MJMonitorInfo& monitor : MJWindowManager::GetMonitors())
                if (monitor.primary)
                    screen = monitor.monitor;
            const int width = m_picture.GetWidth(), height = m_picture.GetHeight();
            // On a screen 1920 wide starting at 0, a picture of 500 begins at (1920 - 500) / 2 =
            // 710.
            const int left = screen.left + (screen.Width() - width) / 2;
            const int top = screen.top + (screen.Height() - height) / 2;
            SetWindowPos(MJZPlace::Topmost, nullptr,
                         MJDrawRect(left, top, left + width, top + height), MJSWP::NoActivate);
            MJMessageQueue::SetTimer(this, ms_show_timer, ms_show_ms);
        }
        return result;
    }
    case MJMsg::Timer:
        OnTimer(static_cast<unsigned>(msg.param));
        return 0;
    case MJMsg::Paint:
        OnPaint();
        return 0;
    case MJMsg::EraseBkgnd:
        // Reports the background as erased, since OnPaint covers the whole picture area and
        // erasing first would flicker.
        return 1;
    default:
        return DefWindowProc(msg);
    }
}

bool NURSplashWnd::PreTranslateMessage(MJMessage& msg)
{
    // A press on the splash itself, before the main window is there.
    return FilterAppMessage(msg);
}

// Runs in two stages: the show timer fires once and starts the fade, then the fade timer steps
// until the time is up. HideSplash deletes this object, so nothing may touch a member after it.
void NURSplashWnd::OnTimer(unsigned id)
{
    SplashState& state = State();
    if (id == ms_show_timer)
    {
        MJMessageQueue::KillTimer(this, ms_show_timer);
        m_fadingOut = true;
        if (!m_layered)
        {
            HideSplash();
            return;
        }
        // The shared state may still hold the end of an earlier splash's fade; a leftover
        // fadeFinished would close this one at its first step.
        state.fadeAlpha = 255;
        MJMessageQueue::SetTimer(this, ms_fade_timer, ms_fade_step_ms);
        m_fadeStart = MJOSClock::GetMilliseconds();
        state.fadeFinished = false;
    }
    else if (id == ms_fade_timer && m_layered)
    {
        const std::uint32_t elapsed = MJOSClock::GetMilliseconds() - m_fadeStart;
        if (elapsed > ms_fade_ms)
        {
            MJMessageQueue::KillTimer(this, ms_fade_timer);
            state.fadeFinished = true;
        }
        else
        {
            // The level follows the clock and not the number of steps, so delayed timers do not
            // lengthen the fade. If the fade lasted 1000 ms, 250 ms would give 63, turned round to
            // 192.
            auto alpha = static_cast<std::uint8_t>(static_cast<double>(elapsed) / ms_fade_ms * 255);
            if (m_fadingOut)
                alpha = static_cast<std::uint8_t>(255 - alpha);
            // The fade only ever darkens: a late step cannot brighten it again.
            if (!m_fadingOut || alpha < state.fadeAlpha)
                state.fadeAlpha = alpha;
        }
        MJLayeredWindow::SetAlpha(*this, state.fadeAlpha);
        if (state.fadeFinished && m_fadingOut)
            HideSplash();
    }
}

void NURSplashWnd::OnPaint()
{
    MJPaintDC dc(*this);
    if (m_picture.IsEmpty())
        return;
    MJDC source;
    // The picture already holds the texts, so painting is a plain copy. It is deselected again
    // before the source context goes.
    source.SelectBitmap(&m_picture);
    dc.BitBlt(0, 0, m_picture.GetWidth(), m_picture.GetHeight(), &source, 0, 0, MJBltRop::SrcCopy);
    source.SelectBitmap(nullptr);
}
