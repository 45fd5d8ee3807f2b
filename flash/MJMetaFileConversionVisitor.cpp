/*
 * Turns a metafile's drawing calls into the visitor's hooks. Visit works out a scale and offset
 * per axis, then lets the metafile drive a Walker, which maps each point and forwards it. Pen and
 * brush selections are only stored as they arrive; they reach the hooks at the start of a shape,
 * and only when they differ from what was last given.
 */
#include "flash/MJMetaFileConversionVisitor.h"

#include <cmath>
#include <optional>

// Lives for a single Visit, so the first shape of each drawing reports both its pen and its brush,
// whatever an earlier drawing left set.
class MJMetaFileConversionVisitor::Walker : public MJMetaFileWalker
{
public:
    Walker(MJMetaFileConversionVisitor& visitor, double scaleX, double scaleY, double offsetX,
           double offsetY)
        : m_visitor(visitor), m_scaleX(scaleX), m_scaleY(scaleY), m_offsetX(offsetX),
          m_offsetY(offsetY)
    {
    }

    void SetPen(const MJMetaFilePen& pen) override { m_pen = pen; }
    void SetBrush(const MJMetaFileBrush& brush) override { m_brush = brush; }

    void StartShape(bool stroke, bool fill) override
    {
        // A copy is altered, so the selected pen is still there for a later shape that does
        // stroke.
        MJMetaFilePen pen = m_pen;
        if (!stroke)
            pen.style = PenStyleNull;
        MJMetaFileBrush brush = m_brush;
        if (!fill)
            brush.style = BrushStyleHollow;
        // Compared in unscaled form, which is enough because the scale is fixed for the whole
        // walk.
        if (!m_givenPen || !(*m_givenPen == pen))
        {
            // One width has to serve both axes, so it takes the geometric mean: scales 2 and 8
            // give 4, and a pen of 3 becomes 12. The absolute value keeps the root real when one
            // axis is mirrored.
            const double scale = std::sqrt(std::abs(m_scaleX * m_scaleY));
            m_visitor.SetPen(pen.style, pen.colour,
                             static_cast<int>(std::lround(pen.width * scale)));
            m_givenPen = pen;
        }
        if (!m_givenBrush || !(*m_givenBrush == brush))
        {
            m_visitor.SetBrush(brush.style, brush.colour, brush.hatch);
            m_givenBrush = brush;
        }
        m_visitor.StartShape();
    }

    void MoveTo(const MJMetaFilePoint& point) override
    {
        m_start = m_current = point;
        m_visitor.MoveToScaled(X(point), Y(point));
    }
    void LineTo(const MJMetaFilePoint& point) override
    {
        m_current = point;
        m_visitor.LineToScaled(X(point), Y(point));
    }
    void CubicTo(const MJMetaFilePoint& control1, const MJMetaFilePoint& control2,
                 const MJMetaFilePoint& end) override
    {
        m_current = end;
        m_visitor.CubicToScaled(X(control1), Y(control1), X(control2), Y(control2), X(end), Y(end));
    }
    void CloseFigure() override
    {
        // Compares metafile points, before scaling can round them. LineTo also moves m_current to
        // the start, so closing twice adds no second line.
        if (!(m_current == m_start))
            LineTo(m_start);
    }
    void EndShape() override { m_visitor.EndShape(); }

private:
    double X(const MJMetaFilePoint& p) const { return p.x * m_scaleX + m_offsetX; }
    double Y(const MJMetaFilePoint& p) const { return p.y * m_scaleY + m_offsetY; }

    MJMetaFileConversionVisitor& m_visitor;
    double m_scaleX, m_scaleY, m_offsetX, m_offsetY;
    MJMetaFilePen m_pen;
    MJMetaFileBrush m_brush;
    std::optional<MJMetaFilePen> m_givenPen;
    std::optional<MJMetaFileBrush> m_givenBrush;
    MJMetaFilePoint m_start, m_current;
};

void MJMetaFileConversionVisitor::SetScalingRect(const MJRect& rect)
{
    m_rect = rect;
    m_hasRect = true;
}

void MJMetaFileConversionVisitor::Visit(const MJMetaFile& metafile)
{
    const MJMetaFileRect& frame = metafile.GetBounds();
    const double width = frame.right - frame.left, height = frame.bottom - frame.top;
    double scaleX = 1.0, scaleY = 1.0, offsetX = 0.0, offsetY = 0.0;
    // An empty frame would divide by zero below, so it keeps the identity mapping.
    if (m_hasRect && width > 0 && height > 0)
    {
        scaleX = (static_cast<double>(m_rect.right) - m_rect.left) / width;
        scaleY = (static_cast<double>(m_rect.bottom) - m_rect.top) / height;
        // Places the frame's left edge on the rectangle's: a frame from 100 to 300 onto 0 to 50
        // has scale 0.25 and offset -25, so 100 maps to 0 and 300 to 50.
        offsetX = m_rect.left - frame.left * scaleX;
        offsetY = m_rect.top - frame.top * scaleY;
    }
    Walker walker(*this, scaleX, scaleY, offsetX, offsetY);
    metafile.Walk(walker);
    m_unconverted = metafile.GetUnconvertedCount();
}
