#pragma once
// Where lines, segments and Bezier curves meet a line, and the small point
// tests built on the same arithmetic: signed distance from a line, projection
// on a line, triangle orientation and the even-odd point-in-polygon test.
// A parameter t names the point A (1 - t) + B t of a line or segment.

#include "geometry/MJCubicBezier2D.h"
#include "geometry/MJIntegerLayout.h"
#include "geometry/MJLine2D.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJQuadraticBezier2D.h"

#include <algorithm>
#include <cstdint>

namespace MJGeometry
{

// 0 when the lines meet in one point (t1 on l1, t2 on l2); 1 when they
// coincide; -1 when they are parallel and distinct or l1 has zero length.
// t1 and t2 are written in every case but mean something only for 0.
int LineIntersect(const MJLine2D& l1, const MJLine2D& l2, double& t1, double& t2);
// As above; for 0 the point is l1's point at t1, otherwise it is not written.
int LineIntersect(const MJLine2D& l1, const MJLine2D& l2, MJPoint2D& point);
int LineIntersect(const MJPoint2D& a1, const MJPoint2D& b1, const MJPoint2D& a2,
                  const MJPoint2D& b2, MJPoint2D& point);
// 1 when the segment lies on the line (a zero-length segment on the line
// included); -1 when they do not meet or the meeting point lies off the
// segment; otherwise 0 with the point computed on the segment.
int LineIntersect(const MJLine2D& line, const MJLineSegment2D& segment, MJPoint2D& point);
// 1 when the supporting lines coincide (overlapping or not); -1 when the
// segments do not meet; otherwise 0 with the point on s1. The last two
// arguments are neither read nor written.
int LineIntersect(const MJLineSegment2D& s1, const MJLineSegment2D& s2, MJPoint2D& point,
                  MJPoint2D& unused1, MJPoint2D& unused2);

// The meeting points with curve parameter t in [0, 1], sorted by t, with the
// line parameters s alongside; -1 when the curve lies along the line.
int QuadraticIntersect(const MJQuadraticBezier2D& curve, const MJLine2D& line, double t[2],
                       double s[2]);
// As above; copies the first two entries of both arrays whatever the count.
int QuadraticIntersect(const MJQuadraticBezier2D& curve, const MJLine2D& line, double& t0,
                       double& t1, double& s0, double& s1);
// As QuadraticIntersect; -1 also when a root found does not put the curve's
// point on the line.
int CubicIntersect(const MJCubicBezier2D& curve, const MJLine2D& line, double t[3], double s[3]);

// Signed distance of p from the line a-b: positive on the side the vector
// (b.y - a.y, -(b.x - a.x)) points to; 0 when a equals b.
double DistancePointFromLine(const MJPoint2D& p, const MJPoint2D& a, const MJPoint2D& b);
double DistancePointFromLine(const MJPoint2D& p, const MJLine2D& line);
// The foot of the perpendicular from p and its parameter t; for a zero-length
// line the first point, with t 0.
MJPoint2D ProjectPointOnToLine(const MJPoint2D& p, const MJLine2D& line, double& t);
// Clockwise with y pointing down; collinear points are not. Inline: meshes
// ask it of every triangle in every frame.
inline bool IsClockwiseTriangle(const MJPoint2D& a, const MJPoint2D& b, const MJPoint2D& c)
{
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) > 0.0;
}

// Even-odd rule, half-open in y: a point on a bottom edge or a right edge is
// inside, on a top or left edge outside. Fewer than one point: false.
bool PolygonTest(const MJPoint2D* points, int count, const MJPoint2D& p);

// The same test on integer points. The product of two coordinate differences
// is taken in 64 bits, so that far-apart points cannot overflow it.
template <MJIntegerPointLayout P> bool PolygonTest(const P* points, int count, const P& p)
{
    if (count < 1)
        return false;
    bool inside = false;
    P p1 = points[0];
    for (int i = 1; i <= count; ++i)
    {
        const P p2 = points[i % count];
        const auto x = static_cast<std::int64_t>(p.x);
        const auto y = static_cast<std::int64_t>(p.y);
        const auto x1 = static_cast<std::int64_t>(p1.x);
        const auto y1 = static_cast<std::int64_t>(p1.y);
        const auto x2 = static_cast<std::int64_t>(p2.x);
        const auto y2 = static_cast<std::int64_t>(p2.y);
        if (y > std::min(y1, y2) && y <= std::max(y1, y2) && x <= std::max(x1, x2) && y1 != y2)
        {
            if (x1 == x2)
                inside = !inside;
            else
            {
                const double cross =
                    static_cast<double>((y - y1) * (x2 - x1)) / static_cast<double>(y2 - y1) +
                    static_cast<double>(x1);
                if (static_cast<double>(x) <= cross)
                    inside = !inside;
            }
        }
        p1 = p2;
    }
    return inside;
}

} // namespace MJGeometry
