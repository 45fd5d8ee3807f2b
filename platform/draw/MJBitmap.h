#pragma once
// A 32-bit picture in memory: the surface that device contexts draw on and
// that the program may also write directly (a DIB section). Pixels are 4
// bytes, blue, green, red, then a byte that is always 0xFF; rows run from
// the top, GetStride() bytes apart. A bitmap owns its pixels alone: it moves
// but does not copy, and Clone() makes an independent copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/MJDrawTypes.h"

class MJBitmap
{
public:
    MJBitmap();
    // Filled with black. A size of zero or below gives an empty bitmap.
    MJBitmap(int width, int height);
    MJBitmap(MJBitmap&& other) noexcept;
    MJBitmap& operator=(MJBitmap&& other) noexcept;
    MJBitmap(const MJBitmap&) = delete;
    MJBitmap& operator=(const MJBitmap&) = delete;
    ~MJBitmap();

    MJBitmap Clone() const;
    // A copy of part of the picture; the parts outside it are black.
    MJBitmap Copy(const MJDrawRect& rect) const;

    bool IsEmpty() const;
    int GetWidth() const;
    int GetHeight() const;
    MJDrawSize GetSize() const { return {GetWidth(), GetHeight()}; }
    MJDrawRect GetRect() const { return {0, 0, GetWidth(), GetHeight()}; }

    // Row y starts at GetBits() + y * GetStride(). Null for an empty bitmap.
    std::uint8_t* GetBits();
    const std::uint8_t* GetBits() const;
    int GetStride() const;

    // Pixels outside the picture read as 0xFFFFFFFF and are not written.
    MJColour GetPixel(int x, int y) const;
    void SetPixel(int x, int y, MJColour colour);
    void Fill(MJColour colour);

    // Decodes a PNG or BMP file held in memory (resources, clipboard data).
    // An empty bitmap when the data is not a picture.
    static MJBitmap FromEncoded(const void* data, std::size_t size);
    // False when the file could not be written.
    bool SavePNG(const std::string& path) const;

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
