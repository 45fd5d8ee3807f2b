#pragma once
// The shape records that shapes and morph shapes share: style changes with a
// move and a fill on the right side, straight and curved edges, the end.

#include "flash/MJSWFBitWriter.h"

#include <cstdint>

namespace MJFlash
{

struct MJSWFStyleChange
{
    bool has_move = false;
    int32_t x = 0;
    int32_t y = 0;
    bool has_fill = false; // FillStyle1: the right side of the pen's way
    unsigned fill = 0;
    bool has_line = false;
    unsigned line = 0;
};

void MJSWFWriteStyleChange(MJSWFBitWriter& out, const MJSWFStyleChange& change, unsigned fill_bits,
                           unsigned line_bits);
// Deltas of at most 17 bits each.
void MJSWFWriteStraightEdge(MJSWFBitWriter& out, int32_t dx, int32_t dy);
void MJSWFWriteCurvedEdge(MJSWFBitWriter& out, int32_t control_dx, int32_t control_dy,
                          int32_t anchor_dx, int32_t anchor_dy);
void MJSWFWriteShapeEnd(MJSWFBitWriter& out);

} // namespace MJFlash
