#pragma once
// The picture shown while the program starts: for eight seconds, or until a
// key or a mouse button is pressed, then faded out over 200 ms. Where the
// desktop shows translucent windows it is a picture with soft edges of its
// own alpha; elsewhere (or with S and T held while it appears) the plain
// picture cut to its shape, which goes at once when its time is up. The
// version and a notice are drawn over it. There is at most one splash, reached
// through the static operations the main frame calls.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJRegion.h"
#include "platform/gui/MJLayeredWindow.h"
#include "platform/gui/MJWnd.h"

class NURSplashWnd : public MJWnd
{
public:
    // Pixels of this colour are cut out of the plain picture's window.
    static constexpr MJColour ms_transparent_colour = 0x250F25;
    static constexpr MJColour ms_version_colour = 0x808080;
    static constexpr MJColour ms_notice_colour = 0xFFFFFF;
    // The version's bottom-right corner and the notice's top left.
    static constexpr MJDrawPoint ms_version_position = {124, 270};
    static constexpr MJDrawPoint ms_notice_position = {15, 277};
    static constexpr unsigned ms_fade_timer = 1;
    static constexpr unsigned ms_fade_step_ms = 5;
    static constexpr unsigned ms_show_timer = 2;
    static constexpr unsigned ms_show_ms = 8000;
    static constexpr unsigned ms_fade_ms = 200;
    static const char* const ms_notice_text;

    // The encoded pictures: the one with its own alpha and the plain one.
    struct Pictures
    {
        const std::uint8_t* alpha = nullptr;
        std::size_t alphaSize = 0;
        const std::uint8_t* plain = nullptr;
        std::size_t plainSize = 0;
    };
    static Pictures GetBuiltInPictures();
    // Tests: the pictures the next splash decodes (the built-in ones again
    // after a call with the built-in ones).
    static void SetPictures(const Pictures& pictures);

    // Stores the flag; false hides a splash that is up.
    static void EnableSplash(bool enable);
    // When enabled and none is up, shows the splash with the version text,
    // owned by the parent when it has a window (may be null).
    static void ShowSplash(MJWnd* parent, const std::string& version);
    // Hides the splash on a key or mouse-button press and answers true
    // (the press is used up); false otherwise.
    static bool FilterAppMessage(const MJMessage& msg);
    static void HideSplash();
    // The splash that is up, or null.
    static NURSplashWnd* GetSplash();

    // Whether it shows the picture with its own alpha, and the picture with
    // its texts drawn (colours only).
    bool IsPerPixelAlpha() const { return m_perPixelAlpha; }
    const MJBitmap& GetPicture() const { return m_picture; }
    // The rectangles of the texts, as last drawn.
    const std::vector<MJDrawRect>& GetTextRects() const { return m_textRects; }
    // The opacity of the fade.
    static std::uint8_t GetFadeAlpha();

    // Builds the window's picture: decodes it, draws the texts, and for a
    // picture with its own alpha makes the texts opaque and multiplies the
    // colours by the alpha. False for a picture that does not decode.
    static bool MakeLayeredPicture(const std::uint8_t* data, std::size_t size,
                                   const std::string& version, MJBitmap& picture,
                                   MJLayeredPicture& layered, std::vector<MJDrawRect>& textRects);
    // The rows of one-pixel-high runs not of the transparent colour.
    static MJRegion MakeShapeRegion(const MJBitmap& picture, MJColour transparent);

    std::intptr_t WindowProc(MJMessage& msg) override;
    bool PreTranslateMessage(MJMessage& msg) override;

protected:
    void PostNcDestroy() override;

private:
    NURSplashWnd() = default;
    ~NURSplashWnd() override;

    bool Create(MJWnd* parent, const std::string& version);
    void OnTimer(unsigned id);
    void OnPaint();
    // Draws the version and the notice; their rectangles go to m_textRects.
    static void DrawTexts(MJDC& dc, const std::string& version, const MJDrawSize& size,
                          std::vector<MJDrawRect>* rects);

    bool m_layered = false;
    bool m_perPixelAlpha = false;
    bool m_fadingOut = false;
    std::uint32_t m_fadeStart = 0;
    std::string m_version;
    MJBitmap m_picture;
    std::vector<MJDrawRect> m_textRects;
};
