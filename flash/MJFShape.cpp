/*
 * Serialises a shape as a bit stream of style changes and edges. The shape writes its two index
 * widths first and passes them to each record, since style indexes are stored in just that many
 * bits. A record refuses values its fields can't hold, and the refusal ends the whole write.
 */
#include "flash/MJFShape.h"

#include "flash/MJSWFShapeRecords.h"

#include <algorithm>

namespace MJFlash
{

namespace
{
bool FitsEdge(int value)
{
    // The range of a 17-bit signed field.
    return value >= -65536 && value <= 65535;
}

bool FitsIndex(int value, unsigned bits)
{
    // Negative means no change and takes no index bits. With bits = 1, 0 and 1 pass and 2 fails;
    // with bits = 0, only 0 passes.
    return value < 0 || static_cast<unsigned>(value) < (1u << bits);
}
} // namespace

bool MJFShapeStyleChangeRecord::WriteTo(MJSWFBitWriter& out, unsigned fill_bits,
                                        unsigned line_bits) const
{
    // Checked before the first bit goes out, so a refused record adds nothing to the output.
    if (!FitsIndex(m_fill0, fill_bits) || !FitsIndex(m_fill1, fill_bits) ||
        !FitsIndex(m_line, line_bits))
        return false;
    const bool any = m_move || m_fill0 >= 0 || m_fill1 >= 0 || m_line >= 0;
    if (!any)
        return true; // a record of no change would read as the end
    out.WriteUB(0, 1);
    out.WriteUB(0, 1);
    out.WriteUB(m_line >= 0 ? 1 : 0, 1);
    out.WriteUB(m_fill1 >= 0 ? 1 : 0, 1);
    out.WriteUB(m_fill0 >= 0 ? 1 : 0, 1);
    out.WriteUB(m_move ? 1 : 0, 1);
    if (m_move)
    {
        // Both coordinates share one width, so the wider of the two decides it.
        const unsigned bits =
            std::max(MJSWFBitWriter::SignedBits(m_x), MJSWFBitWriter::SignedBits(m_y));
        out.WriteUB(bits, 5);
        out.WriteSB(m_x, bits);
        out.WriteSB(m_y, bits);
    }
    // Values follow in the reverse of their flags' order: move, fill 0, fill 1, line.
    if (m_fill0 >= 0)
        out.WriteUB(static_cast<uint32_t>(m_fill0), fill_bits);
    if (m_fill1 >= 0)
        out.WriteUB(static_cast<uint32_t>(m_fill1), fill_bits);
    if (m_line >= 0)
        out.WriteUB(static_cast<uint32_t>(m_line), line_bits);
    return true;
}

bool MJFShapeStraightEdgeRecord::WriteTo(MJSWFBitWriter& out, unsigned, unsigned) const
{
    if (!FitsEdge(m_dx) || !FitsEdge(m_dy))
        return false;
    MJSWFWriteStraightEdge(out, m_dx, m_dy);
    return true;
}

bool MJFShapeCurvedEdgeRecord::WriteTo(MJSWFBitWriter& out, unsigned, unsigned) const
{
    if (!FitsEdge(m_cdx) || !FitsEdge(m_cdy) || !FitsEdge(m_adx) || !FitsEdge(m_ady))
        return false;
    MJSWFWriteCurvedEdge(out, m_cdx, m_cdy, m_adx, m_ady);
    return true;
}

bool MJFShapeEndRecord::WriteTo(MJSWFBitWriter& out, unsigned, unsigned) const
{
    MJSWFWriteShapeEnd(out);
    return true;
}

bool MJFShape::WriteTo(MJSWFBitWriter& out) const
{
    out.Align();
    out.WriteUB(m_fill_bits, 4);
    out.WriteUB(m_line_bits, 4);
    for (const auto& record : m_records)
    {
        if (!record->WriteTo(out, m_fill_bits, m_line_bits))
            return false;
        // Records after an end record are not written.
        if (record->IsEnd())
            return true;
    }
    MJSWFWriteShapeEnd(out);
    return true;
}

} // namespace MJFlash
