#pragma once
// A shape as raw records, the form glyph outlines take in a font: style
// changes, straight and curved edges with integer deltas, and the end.

#include "flash/MJSWFBitWriter.h"

#include <memory>
#include <vector>

namespace MJFlash
{

class MJSWFFile;

class MJFShapeRecord
{
public:
    virtual ~MJFShapeRecord() = default;
    // False when a value does not fit its field.
    virtual bool WriteTo(MJSWFBitWriter& out, unsigned fill_bits, unsigned line_bits) const = 0;
    virtual bool IsEnd() const { return false; }
};

// Style indexes of -1 leave that style as it is; the arguments follow the
// record's own field order: line style, fill on the right, fill on the left.
class MJFShapeStyleChangeRecord : public MJFShapeRecord
{
public:
    MJFShapeStyleChangeRecord(int line_style, int fill_style1, int fill_style0, bool move, int x,
                              int y)
        : m_line(line_style), m_fill1(fill_style1), m_fill0(fill_style0), m_move(move), m_x(x),
          m_y(y)
    {
    }
    bool WriteTo(MJSWFBitWriter& out, unsigned fill_bits, unsigned line_bits) const override;

private:
    int m_line, m_fill1, m_fill0;
    bool m_move;
    int m_x, m_y;
};

class MJFShapeStraightEdgeRecord : public MJFShapeRecord
{
public:
    MJFShapeStraightEdgeRecord(int dx, int dy) : m_dx(dx), m_dy(dy) {}
    bool WriteTo(MJSWFBitWriter& out, unsigned fill_bits, unsigned line_bits) const override;

private:
    int m_dx, m_dy;
};

class MJFShapeCurvedEdgeRecord : public MJFShapeRecord
{
public:
    MJFShapeCurvedEdgeRecord(int control_dx, int control_dy, int anchor_dx, int anchor_dy)
        : m_cdx(control_dx), m_cdy(control_dy), m_adx(anchor_dx), m_ady(anchor_dy)
    {
    }
    bool WriteTo(MJSWFBitWriter& out, unsigned fill_bits, unsigned line_bits) const override;

private:
    int m_cdx, m_cdy, m_adx, m_ady;
};

class MJFShapeEndRecord : public MJFShapeRecord
{
public:
    bool WriteTo(MJSWFBitWriter& out, unsigned fill_bits, unsigned line_bits) const override;
    bool IsEnd() const override { return true; }
};

class MJFShape
{
public:
    // The bit widths of the style indexes its records use (1 and 0 for a glyph).
    MJFShape(unsigned fill_bits, unsigned line_bits)
        : m_fill_bits(fill_bits), m_line_bits(line_bits)
    {
    }

    // Takes ownership.
    void AddRecord(MJFShapeRecord* record) { m_records.emplace_back(record); }
    const std::vector<std::unique_ptr<MJFShapeRecord>>& GetRecords() const { return m_records; }

    // The bit widths and the records, ended (an end record is added when the
    // list has none). False when a value does not fit its field.
    bool WriteTo(MJSWFBitWriter& out) const;

private:
    unsigned m_fill_bits;
    unsigned m_line_bits;
    std::vector<std::unique_ptr<MJFShapeRecord>> m_records;
};

} // namespace MJFlash
