#pragma once
// Whether a point lies inside the filled area of a shape, and how far it lies
// from the shape's outline: the click tests of shape items on the stage.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJLine2D.h"
#include "geometry/MJMultiPolyShape.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <vector>

namespace MJGeometry
{

class MJShapeHitTest
{
public:
    // The answer of MinDistance when no segment of the outline qualifies.
    static constexpr double NoSegmentDistance = 1e100;

    // Inside an odd number of the shape's contours (the alternate fill rule
    // across contours). Curves are flattened at the default tolerance.
    static bool HitTestAlternate(const MJMultiPolyShape& shape, const MJPoint2D& point);
    // Appends the vertices of the contour's polygon: curves become straight
    // segments within the tolerance (-1.0: the approximator's default), and
    // the closing segment of an open contour closes the polygon.
    static void ShapeContourToPolygon(const MJMultiPolyShape& shape, int contour,
                                      std::vector<MJPoint2D>& polygon, double tolerance);

    // The smallest distance from the point to a segment of the outline (the
    // closing segment of an open contour is not part of it); NoSegmentDistance
    // when no segment qualifies.
    static double MinDistance(const MJMultiPolyShape& shape, const MJPoint2D& point);
    // The same, with the position of the first point of the nearest segment
    // and the parameter of the nearest place on it; neither is written when no
    // segment qualifies.
    static double MinDistance(MJMultiPolyShape& shape, const MJPoint2D& point,
                              MJMultiPolyShape::PointPosition& position, double& t);

    // Distance from the point to the segment between the line's points, and
    // the parameter of the nearest place (clamped to [0, 1]).
    static double Distance(const MJLine2D& line, const MJPoint2D& point, double& t);
    // Distance from the point to the curve, and the parameter of the nearest
    // place on it.
    static double Distance(const MJQuadraticBezier2D& curve, const MJPoint2D& point, double& t);
    static double Distance(const MJCubicBezier2D& curve, const MJPoint2D& point, double& t);
};

} // namespace MJGeometry
