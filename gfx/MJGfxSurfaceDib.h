#pragma once
// A surface over an existing 32-bit image: the mapper reads textures from it
// and writes into it. The image stays its owner's; the surface only knows
// where its rows are and which rectangle of it may be touched.

#include "MJUTIL/MJPalette.h"
#include "MJUTIL/MJRect.h"

#include <cstddef>
#include <cstdint>

class MJGfxSurfaceDib
{
public:
    // info describes bits (32 bits per pixel, rows bottom-up for a positive
    // height and top-down for a negative one, as a DIB stores them); rect is
    // the part that may be read or written, cut to the image. The surface
    // never frees the image: ownsBits must be false.
    MJGfxSurfaceDib(const MJBitmapInfo* info, void* bits, const MJRect& rect, bool ownsBits);
    MJGfxSurfaceDib(const MJGfxSurfaceDib&) = delete;
    MJGfxSurfaceDib& operator=(const MJGfxSurfaceDib&) = delete;

    // False for an image that is not 32-bit, has no pixels, no bits, is too
    // large for 16.16 texture coordinates, or whose rectangle misses it.
    bool IsValid() const { return m_valid; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The rectangle that may be touched, inside the image (left <= x < right).
    const MJRect& GetRect() const { return m_rect; }
    // The top row and the step in bytes from one row to the one below it
    // (negative for a bottom-up image).
    std::uint8_t* GetTopRow() const { return m_top; }
    std::ptrdiff_t GetRowBytes() const { return m_rowBytes; }
    // The pixel at (x, y), counted from the top; the caller keeps inside.
    std::uint32_t* GetPixel(int x, int y) const
    {
        return reinterpret_cast<std::uint32_t*>(m_top + y * m_rowBytes) + x;
    }

    // The largest width or height: u and v of the texture stay in 16.16.
    static constexpr int kMaxSide = 32767;

private:
    std::uint8_t* m_top = nullptr;
    std::ptrdiff_t m_rowBytes = 0;
    int m_width = 0;
    int m_height = 0;
    MJRect m_rect;
    bool m_valid = false;
};
