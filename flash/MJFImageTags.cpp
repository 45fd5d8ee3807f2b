/*
 * Writes bitmap definitions through one shared frame: the base puts down the character id, has the
 * subclass append its data, and then emits the long header.
 */
#include "flash/MJFImageTags.h"

namespace MJFlash
{

void MJFImageTag::WriteTo(MJSWFBitWriter& out) const
{
    // The length precedes the body, so the body is gathered here first.
    MJSWFBitWriter body;
    body.WriteUI16(m_character_id);
    WriteData(body);
    WriteHeader(out, GetCode(), body.GetSize(), true);
    out.WriteBytes(body.GetBytes());
}

void MJFDefineBitsJPEG2Tag::WriteData(MJSWFBitWriter& out) const
{
    if (m_jpeg)
        out.WriteBytes(*m_jpeg);
}

void MJFDefineBitsJPEG3Tag::WriteData(MJSWFBitWriter& out) const
{
    // This count is what separates JPEG from alpha; a null stream still writes 0.
    out.WriteUI32(m_jpeg ? static_cast<uint32_t>(m_jpeg->size()) : 0);
    if (m_jpeg)
        out.WriteBytes(*m_jpeg);
    if (m_alpha)
        out.WriteBytes(*m_alpha);
}

void MJFDefineBitsLossless2Tag::WriteData(MJSWFBitWriter& out) const
{
    out.WriteUI8(m_format);
    out.WriteUI16(m_width);
    out.WriteUI16(m_height);
    if (m_pixels)
        out.WriteBytes(*m_pixels);
}

} // namespace MJFlash
