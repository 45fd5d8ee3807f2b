/*
 * Frames a tag's body with its code and length, either ahead of a body of known size or by
 * patching the header in once the body is written.
 */
#include "flash/MJFTag.h"

namespace MJFlash
{

void MJFTag::WriteHeader(MJSWFBitWriter& out, uint16_t code, size_t length, bool long_header)
{
    // Code 2 with 10 bytes gives 2 << 6 | 10 = 138. A length of 63 goes long, as 0x3F marks that
    // form.
    if (length < 0x3F && !long_header)
    {
        out.WriteUI16(static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(length));
        return;
    }
    out.WriteUI16(static_cast<uint32_t>(code) << 6 | 0x3F);
    out.WriteUI32(static_cast<uint32_t>(length));
}

size_t MJFTag::BeginBody(MJSWFBitWriter& out)
{
    out.Align();
    const size_t start = out.GetSize();
    out.WriteUI16(0);
    return start;
}

void MJFTag::EndBody(MJSWFBitWriter& out, size_t start, uint16_t code, bool long_header)
{
    out.Align();
    const size_t length = out.GetSize() - start - 2;
    if (length < 0x3F && !long_header)
    {
        out.PatchUI16(start, static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(length));
        return;
    }
    // The length was taken before this shift, so it excludes the four inserted bytes.
    out.InsertZeros(start + 2, 4);
    out.PatchUI16(start, static_cast<uint32_t>(code) << 6 | 0x3F);
    out.PatchUI32(start + 2, static_cast<uint32_t>(length));
}

void MJFTag::WriteTo(MJSWFBitWriter& out) const
{
    WriteHeader(out, m_code, m_body.size(), m_long_header);
    out.WriteBytes(m_body);
}

} // namespace MJFlash
