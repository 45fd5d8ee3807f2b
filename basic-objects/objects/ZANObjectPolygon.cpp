/*
 * Clips a polygon to a rectangle by cutting it along one edge after another, then writes what is
 * left into a shape as rounded lines. Only contour 0 is written.
 */
#include "basic-objects/objects/ZANObjectPolygon.h"

#include <cmath>

#include "editor-core/model/ZANDrawRounding.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJShapeSlicer.h"

void ZANAddPolygonCutToRect(MJFlash::MJSWFShape& shape, const MJDrawPoint* points, int count,
                            const MJDrawRect& rect)
{
    using MJGeometry::MJPoint2D;
    if (points == nullptr || count <= 0)
        return;
    MJGeometry::MJMultiPolyShape polygon;
    const int contour = polygon.AddContour();
    for (int i = 0; i < count; ++i)
        polygon.AddPoint(contour, MJGeometry::MJMultiPolyShape::PointLine,
                         MJPoint2D(points[i].x, points[i].y));
    // Clockwise on the screen, so that each cut keeps the inside.
    const MJPoint2D corners[4] = {MJPoint2D(rect.left, rect.top), MJPoint2D(rect.right, rect.top),
                                  MJPoint2D(rect.right, rect.bottom),
                                  MJPoint2D(rect.left, rect.bottom)};
    // The modulo closes the ring: edge 3 cuts from corner 3, bottom left, to corner 0, top left.
    for (int edge = 0; edge < 4; ++edge)
        MJGeometry::MJShapeSlicer::Slice(polygon, corners[edge], corners[(edge + 1) % 4]);
    if (polygon.GetTotalContours() == 0)
        return;
    // Flooring keeps negative coordinates right: -2.7 gives floor(-2.2) = -3, where truncating
    // -2.2 would give -2.
    const auto round = [](double v) { return ZANTransitionTrunc(std::floor(v + 0.5)); };
    auto position = polygon.GetContourBegin(0);
    const auto end = polygon.GetContourEnd(0);
    if (position == end)
        return;
    const MJPoint2D first = position->m_position;
    shape.MoveTo(round(first.x), round(first.y));
    for (++position; position != end; ++position)
        shape.LineTo(round(position->m_position.x), round(position->m_position.y));
    // The outline is closed by hand with the same rounded start, so both ends meet exactly.
    shape.LineTo(round(first.x), round(first.y));
}
