#pragma once
// Translucent top-level windows, where the desktop can show them: a picture
// with its own alpha, shown at the window's top left in place of its
// painting, and an opacity for the whole window. Elsewhere (an X server
// without a compositing manager) windows show opaque, their painting only.

#include <cstdint>
#include <memory>
#include <vector>

class MJWnd;

// Top-down rows of four bytes (blue, green, red, alpha), the colours already
// multiplied by their alpha.
struct MJLayeredPicture
{
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_bgra;
};

class MJLayeredWindow
{
public:
    // Whether the desktop shows translucent top-level windows.
    static bool CanShowTranslucency();

    // The picture a top-level window shows (null: its painting again). The
    // setting goes with the window.
    static void SetPicture(MJWnd& topLevel, std::shared_ptr<const MJLayeredPicture> picture);
    static std::shared_ptr<const MJLayeredPicture> GetPicture(const MJWnd& topLevel);
    // The whole window's opacity, 255 opaque (the default).
    static void SetAlpha(MJWnd& topLevel, std::uint8_t alpha);
    static std::uint8_t GetAlpha(const MJWnd& topLevel);
};
