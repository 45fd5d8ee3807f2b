#pragma once
// Walks a metafile drawing and hands its outlines, scaled into a rectangle of
// the caller's choosing, to hooks that a derived class overrides: the pen and
// the brush each shape is painted with (a shape only stroked gets the hollow
// brush, one only filled the null pen), then the shape's figures between
// StartShape and EndShape, each opened by a move. A closed figure ends with a
// line back to its start when it is not already there.
#include "MJUTIL/MJRect.h"
#include "gfx/MJMetaFile.h"

class MJMetaFileConversionVisitor
{
public:
    static constexpr int PenStyleNull = 5;
    static constexpr int BrushStyleHollow = 1;

    virtual ~MJMetaFileConversionVisitor() = default;

    // The drawing's frame is mapped onto this rectangle (the drawing's own
    // coordinates when none is set or the frame has no area).
    void SetScalingRect(const MJRect& rect);
    void Visit(const MJMetaFile& metafile);
    // Records of the last drawing visited that were not converted.
    int GetTotalUnconverted() const { return m_unconverted; }

protected:
    virtual void StartShape() {}
    virtual void EndShape() {}
    // Colours 0x00BBGGRR; the width scaled like the coordinates.
    virtual void SetPen(int style, unsigned long colour, int width) {}
    virtual void SetBrush(int style, unsigned long colour, int hatch) {}
    virtual void MoveToScaled(double x, double y) {}
    virtual void LineToScaled(double x, double y) {}
    virtual void CubicToScaled(double x1, double y1, double x2, double y2, double x3, double y3) {}

private:
    class Walker;

    MJRect m_rect{0, 0, 0, 0};
    bool m_hasRect = false;
    int m_unconverted = 0;
};
