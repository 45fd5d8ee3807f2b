#pragma once
// An off-screen picture with a device context on it, for the editors and
// previews to draw into before the picture is blitted to a window. Its pixels
// are 32-bit 0xAARRGGBB words, top row first; a new picture is transparent
// black, and whatever the device context draws is opaque.

#include <cstdint>
#include <memory>

#include "MJUTIL/MJPalette.h"
#include "basic/MJImage2.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"

class MJVEDrawBuffer
{
public:
    MJVEDrawBuffer();
    MJVEDrawBuffer(const MJVEDrawBuffer&) = delete;
    MJVEDrawBuffer& operator=(const MJVEDrawBuffer&) = delete;
    ~MJVEDrawBuffer();

    // Keeps the picture (and its device context) when it already has that
    // size and depth and no palette is given; otherwise makes a new one.
    // Pictures are 32 bits deep. False, leaving the buffer empty, when the
    // picture cannot be made: a width or height of 0 or below, another
    // depth, or a size beyond what memory allows.
    bool Create(int width, int height, int depth, MJPalette* palette);

    // 0 while the buffer is empty.
    int Width() const;
    int Height() const;
    int Depth() const;
    // Null while the buffer is empty.
    MJImage2* GetImage() const { return m_image.get(); }
    // One device context for the buffer's life: it draws into the current
    // picture, and while the buffer is empty it draws nothing.
    MJDC& GetDC();
    // Null while the buffer is empty.
    MJBitmap* GetBitmap() const;
    // Row y starts at GetBufferPtr() + y * Width(). Null while empty.
    std::uint32_t* GetBufferPtr() const;
    MJBitmapInfo* GetBitmapInfo() const;

private:
    std::unique_ptr<MJImage2> m_image;
    MJDC m_dc;
};
