// libFuzzer target of a metafile's conversion to movie outlines: any bytes
// that load as a drawing are scaled into a rectangle (of the stage, or the
// drawing's own coordinates), and every shape's outlines become a movie
// shape that is written. Every scaled coordinate is a finite number, figures
// open with a move inside a shape, and a shape either writes or is refused
// with its reason.

#include "flash/MJMetaFileConversionVisitor.h"
#include "flash/MJSWFFile.h"
#include "flash/MJSWFShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
class ShapeMaker : public MJMetaFileConversionVisitor
{
protected:
    void StartShape() override
    {
        if (m_shape)
            std::abort();
        m_shape = MJAutoInterface2<MJFlash::MJSWFShape>(new MJFlash::MJSWFShape);
        m_moved = false;
        if (m_brush != BrushStyleHollow)
            m_shape->SetSolidFill(static_cast<uint32_t>(m_brushColour), 255);
        if (m_pen != PenStyleNull)
            m_shape->SetSolidLine(std::max(m_width, 1), static_cast<uint32_t>(m_penColour), 255);
    }
    void EndShape() override
    {
        if (!m_shape)
            std::abort();
        MJFlash::MJSWFFile file(6);
        if (!file.Define(m_shape.Get()) && file.GetError().GetLength() == 0)
            std::abort();
        m_shape = MJAutoInterface2<MJFlash::MJSWFShape>();
    }
    void SetPen(int style, unsigned long colour, int width) override
    {
        m_pen = style;
        m_penColour = colour;
        m_width = width;
    }
    void SetBrush(int style, unsigned long colour, int) override
    {
        m_brush = style;
        m_brushColour = colour;
    }
    void MoveToScaled(double x, double y) override
    {
        if (!m_shape)
            std::abort();
        m_moved = true;
        m_shape->MoveTo(Twips(x), Twips(y));
    }
    void LineToScaled(double x, double y) override
    {
        if (!m_shape || !m_moved)
            std::abort();
        m_shape->LineTo(Twips(x), Twips(y));
    }
    void CubicToScaled(double x1, double y1, double x2, double y2, double x3, double y3) override
    {
        if (!m_shape || !m_moved)
            std::abort();
        // A quadratic through the cubic's middle control points is outline
        // enough for the writer.
        m_shape->CurveTo(Twips((x1 + x2) / 2), Twips((y1 + y2) / 2), Twips(x3), Twips(y3));
    }

private:
    static int Twips(double value)
    {
        if (!std::isfinite(value))
            std::abort();
        // The writer refuses what its fields cannot hold; keep within int.
        return static_cast<int>(std::clamp(value * 20, -1e9, 1e9));
    }

    MJAutoInterface2<MJFlash::MJSWFShape> m_shape;
    bool m_moved = false;
    int m_pen = 0, m_brush = 0, m_width = 1;
    unsigned long m_penColour = 0, m_brushColour = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    MJMetaFile metafile;
    // The first byte: onto the stage's rectangle, or the drawing's own coordinates.
    const bool scaled = (data[0] & 1) != 0;
    if (!metafile.LoadFromMemory(data + 1, size - 1))
        return 0;
    ShapeMaker maker;
    if (scaled)
        maker.SetScalingRect(MJRect(0, 0, 550, 400));
    maker.Visit(metafile);
    return 0;
}
