#include "flash/MJFTag.h"

namespace MJFlash
{

void MJFTag::WriteHeader(MJSWFBitWriter& out, uint16_t code, size_t length, bool long_header)
{
    if (length < 0x3F && !long_header)
    {
        out.WriteUI16(static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(length));
        return;
    }
    out.WriteUI16(static_cast<uint32_t>(code) << 6 | 0x3F);
    out.WriteUI32(static_cast<uint32_t>(length));
}

void MJFTag::WriteTo(MJSWFBitWriter& out) const
{
    WriteHeader(out, m_code, m_body.size(), m_long_header);
    out.WriteBytes(m_body);
}

} // namespace MJFlash
