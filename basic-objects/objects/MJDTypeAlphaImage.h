#pragma once
// Coverage of a path rendered by the font engine into an 8-bit buffer of its
// own. Bytes hold transparency: 255 where nothing is drawn, 0 where the path
// covers fully. The first row in memory is the bottom one; the buffer's top
// edge lies at -y in target coordinates and its left edge at x.
#include <cstdint>
#include <memory>

// What the engine hands over: the six words of a rendered buffer.
struct MJDTypeAlphaBitmap
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t rowLength = 0;
    std::int32_t rowCount = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::int32_t reserved = 0;
};

class MJDTypeAlphaImage
{
public:
    MJDTypeAlphaImage() = default;
    MJDTypeAlphaImage(const MJDTypeAlphaImage&) = delete;
    MJDTypeAlphaImage& operator=(const MJDTypeAlphaImage&) = delete;

    // Frees the buffer held and takes the result's.
    void Attach(MJDTypeAlphaBitmap&& bitmap) { m_bitmap = std::move(bitmap); }

    std::int32_t GetX() const { return m_bitmap.x; }
    std::int32_t GetY() const { return m_bitmap.y; }
    std::int32_t GetRowLength() const { return m_bitmap.rowLength; }
    std::int32_t GetRowCount() const { return m_bitmap.rowCount; }
    const std::uint8_t* GetBuffer() const { return m_bitmap.buffer.get(); }
    // The transparency at (x, y) in target coordinates; 255 outside.
    std::uint8_t GetTransparency(int x, int y) const;

private:
    MJDTypeAlphaBitmap m_bitmap;
};
