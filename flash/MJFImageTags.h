#pragma once
// The definition tags of bitmaps. Their pixel data is shared and counted, so
// that a tag made again with another character id (the same image in the next
// movie) costs no copy and no new compression.

#include "flash/MJFTag.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MJFlash
{

using MJSWFSharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A bitmap's definition: its character id and a body made from shared data.
class MJFImageTag : public MJFTag
{
public:
    uint16_t GetCharacterId() const { return m_character_id; }
    void WriteTo(MJSWFBitWriter& out) const override;

protected:
    MJFImageTag(uint16_t code, uint16_t character_id)
        : MJFTag(code, {}, true), m_character_id(character_id)
    {
    }
    // The body after the character id.
    virtual void WriteData(MJSWFBitWriter& out) const = 0;

private:
    uint16_t m_character_id;
};

// A JPEG stream.
class MJFDefineBitsJPEG2Tag : public MJFImageTag
{
public:
    MJFDefineBitsJPEG2Tag(uint16_t character_id, MJSWFSharedBytes jpeg)
        : MJFImageTag(kDefineBitsJPEG2, character_id), m_jpeg(std::move(jpeg))
    {
    }
    // The other's data under a new id.
    MJFDefineBitsJPEG2Tag(uint16_t character_id, const MJFDefineBitsJPEG2Tag& other)
        : MJFDefineBitsJPEG2Tag(character_id, other.m_jpeg)
    {
    }
    const MJSWFSharedBytes& GetJPEGData() const { return m_jpeg; }

protected:
    void WriteData(MJSWFBitWriter& out) const override;

private:
    MJSWFSharedBytes m_jpeg;
};

// A JPEG stream and a deflated alpha plane (one byte per pixel, rows top down).
class MJFDefineBitsJPEG3Tag : public MJFImageTag
{
public:
    MJFDefineBitsJPEG3Tag(uint16_t character_id, MJSWFSharedBytes jpeg,
                          MJSWFSharedBytes deflated_alpha)
        : MJFImageTag(kDefineBitsJPEG3, character_id), m_jpeg(std::move(jpeg)),
          m_alpha(std::move(deflated_alpha))
    {
    }
    MJFDefineBitsJPEG3Tag(uint16_t character_id, const MJFDefineBitsJPEG3Tag& other)
        : MJFDefineBitsJPEG3Tag(character_id, other.m_jpeg, other.m_alpha)
    {
    }
    const MJSWFSharedBytes& GetJPEGData() const { return m_jpeg; }
    const MJSWFSharedBytes& GetAlphaData() const { return m_alpha; }

protected:
    void WriteData(MJSWFBitWriter& out) const override;

private:
    MJSWFSharedBytes m_jpeg;
    MJSWFSharedBytes m_alpha;
};

// Lossless pixels: format 5 is 32-bit ARGB with premultiplied alpha, deflated.
class MJFDefineBitsLossless2Tag : public MJFImageTag
{
public:
    static constexpr uint8_t kFormatARGB = 5;

    MJFDefineBitsLossless2Tag(uint16_t character_id, uint8_t format, uint16_t width,
                              uint16_t height, MJSWFSharedBytes deflated_pixels)
        : MJFImageTag(kDefineBitsLossless2, character_id), m_format(format), m_width(width),
          m_height(height), m_pixels(std::move(deflated_pixels))
    {
    }
    // The other's header values and data under a new id.
    MJFDefineBitsLossless2Tag(uint16_t character_id, const MJFDefineBitsLossless2Tag& other)
        : MJFDefineBitsLossless2Tag(character_id, other.m_format, other.m_width, other.m_height,
                                    other.m_pixels)
    {
    }
    uint8_t GetFormat() const { return m_format; }
    uint16_t GetWidth() const { return m_width; }
    uint16_t GetHeight() const { return m_height; }
    const MJSWFSharedBytes& GetPixelData() const { return m_pixels; }

protected:
    void WriteData(MJSWFBitWriter& out) const override;

private:
    uint8_t m_format;
    uint16_t m_width;
    uint16_t m_height;
    MJSWFSharedBytes m_pixels;
};

} // namespace MJFlash
