#pragma once
// One tag record of a movie file: a code and its body. Bodies below 63 bytes
// take the short header; longer ones, and tags that players expect so, the
// long one.

#include "flash/MJSWFBitWriter.h"

#include <cstdint>
#include <vector>

namespace MJFlash
{

class MJFTag
{
public:
    MJFTag() = default;
    MJFTag(uint16_t code, std::vector<uint8_t> body, bool long_header = false)
        : m_code(code), m_body(std::move(body)), m_long_header(long_header)
    {
    }
    virtual ~MJFTag() = default;

    uint16_t GetCode() const { return m_code; }
    const std::vector<uint8_t>& GetBody() const { return m_body; }
    // The body to change before the tag is written; the header follows its
    // length.
    std::vector<uint8_t>& GetBody() { return m_body; }

    virtual void WriteTo(MJSWFBitWriter& out) const;
    static void WriteHeader(MJSWFBitWriter& out, uint16_t code, size_t length, bool long_header);
    // A body written straight into the output, with no buffer of its own:
    // BeginBody keeps the short header's place and answers where it is;
    // EndBody fills in the header the body's length asks for (moving the body
    // along when the long one is needed), with the same bytes WriteHeader and
    // the body would have given.
    static size_t BeginBody(MJSWFBitWriter& out);
    static void EndBody(MJSWFBitWriter& out, size_t start, uint16_t code, bool long_header);

    // Codes of the tags this library writes.
    enum Code : uint16_t
    {
        kEnd = 0,
        kShowFrame = 1,
        kDefineShape = 2,
        kRemoveObject2 = 28,
        kSetBackgroundColor = 9,
        kDoAction = 12,
        kDefineBitsJPEG2 = 21,
        kDefineText = 11,
        kDefineSound = 14,
        kSoundStreamBlock = 19,
        kDefineShape2 = 22,
        kPlaceObject2 = 26,
        kDefineShape3 = 32,
        kDefineButton2 = 34,
        kDefineBitsJPEG3 = 35,
        kDefineEditText = 37,
        kDefineBitsLossless2 = 36,
        kSoundStreamHead2 = 45,
        kDefineFont2 = 48,
        kDefineText2 = 33,
        kDefineSprite = 39,
        kDefineMorphShape = 46,
        kFrameLabel = 43,
        kExportAssets = 56,
        kDoInitAction = 59,
        kFileAttributes = 69,
    };

protected:
    uint16_t m_code = 0;
    std::vector<uint8_t> m_body;
    bool m_long_header = false;
};

} // namespace MJFlash
