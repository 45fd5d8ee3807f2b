/*
 * Packs single shape records into a bit stream that the caller keeps: a leading bit tells edges
 * from style changes, and moves and edges carry their own number width, chosen to fit the largest
 * value in the record. Records follow each other without padding, and the end record brings the
 * stream back to a byte boundary.
 */
#include "flash/MJSWFShapeRecords.h"

#include <algorithm>

namespace MJFlash
{

// At least one flag of the change must be set: with none, the six bits written are all 0, which is
// the end record.
void MJSWFWriteStyleChange(MJSWFBitWriter& out, const MJSWFStyleChange& change, unsigned fill_bits,
                           unsigned line_bits)
{
    out.WriteUB(0, 1); // not an edge
    out.WriteUB(0, 1); // no new styles
    out.WriteUB(change.has_line ? 1 : 0, 1);
    out.WriteUB(change.has_fill ? 1 : 0, 1);
    out.WriteUB(0, 1); // FillStyle0 stays
    out.WriteUB(change.has_move ? 1 : 0, 1);
    if (change.has_move)
    {
        const unsigned bits =
            std::max(MJSWFBitWriter::SignedBits(change.x), MJSWFBitWriter::SignedBits(change.y));
        out.WriteUB(bits, 5);
        out.WriteSB(change.x, bits);
        out.WriteSB(change.y, bits);
    }
    if (change.has_fill)
        out.WriteUB(change.fill, fill_bits);
    if (change.has_line)
        out.WriteUB(change.line, line_bits);
}

void MJSWFWriteStraightEdge(MJSWFBitWriter& out, int32_t dx, int32_t dy)
{
    // The four-bit field holds the width less 2, so the width is at least 2 and at most 17.
    const unsigned bits =
        std::max({2u, MJSWFBitWriter::SignedBits(dx), MJSWFBitWriter::SignedBits(dy)});
    out.WriteUB(0b11, 2);
    out.WriteUB(bits - 2, 4);
    if (dx != 0 && dy != 0)
    {
        out.WriteUB(1, 1);
        out.WriteSB(dx, bits);
        out.WriteSB(dy, bits);
        return;
    }
    // An edge along one axis stores one delta; a zero-length edge goes out as a horizontal one of
    // 0.
    out.WriteUB(0, 1);
    const bool vertical = dx == 0 && dy != 0;
    out.WriteUB(vertical ? 1 : 0, 1);
    out.WriteSB(vertical ? dy : dx, bits);
}

void MJSWFWriteCurvedEdge(MJSWFBitWriter& out, int32_t control_dx, int32_t control_dy,
                          int32_t anchor_dx, int32_t anchor_dy)
{
    const unsigned bits = std::max(
        {2u, MJSWFBitWriter::SignedBits(control_dx), MJSWFBitWriter::SignedBits(control_dy),
         MJSWFBitWriter::SignedBits(anchor_dx), MJSWFBitWriter::SignedBits(anchor_dy)});
    out.WriteUB(0b10, 2);
    out.WriteUB(bits - 2, 4);
    out.WriteSB(control_dx, bits);
    out.WriteSB(control_dy, bits);
    out.WriteSB(anchor_dx, bits);
    out.WriteSB(anchor_dy, bits);
}

void MJSWFWriteShapeEnd(MJSWFBitWriter& out)
{
    out.WriteUB(0, 6);
    out.Align();
}

} // namespace MJFlash
