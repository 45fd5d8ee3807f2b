/*
 * Finds where lines, segments and Bezier curves meet a line by writing each question as a small
 * matrix, one row for x and one for y, that the equation solvers reduce in place. Segments are
 * first solved as infinite lines, and their parameters are then tested against [0, 1]. For curves
 * only the parameter t is taken from the solver; the line parameter s is measured again by
 * projection before the pairs are filtered and sorted. The signed distance and the polygon test
 * need no solver.
 */
#include "geometry/MJIntersections.h"

#include "geometry/MJEquationSolvers.h"

#include <cmath>

namespace MJGeometry
{

namespace
{
// A root of a curve-against-line system whose points lie further apart than
// this part of the problem's size is not trusted.
constexpr double kCubicRootCheck = 1e-3;

// The line parameter of a meeting point, by projection on the line. The
// solvers' own value comes from one coordinate's equation divided by that
// coordinate of the line's direction, which for a nearly horizontal or
// vertical line divides rounding noise by almost nothing.
double LineParameter(const MJPoint2D& p, const MJLine2D& line)
{
    double s = 0.0;
    ProjectPointOnToLine(p, line, s);
    return s;
}

// Drops the parameters outside [0, 1] (from the last slot to the first) and
// sorts the rest by t, keeping each s with its t.
int KeepInsideAndSort(int count, double* t, double* s)
{
    // Removing slot i shifts only later slots, which were already checked. With t = {-0.2, 0.5,
    // 1.3} the 1.3 goes, 0.5 stays, and dropping -0.2 moves 0.5 to slot 0 for a count of 1.
    for (int i = count - 1; i >= 0; --i)
    {
        if (t[i] < 0.0 || t[i] > 1.0)
        {
            for (int k = i; k + 1 < count; ++k)
            {
                t[k] = t[k + 1];
                s[k] = s[k + 1];
            }
            --count;
        }
    }
    // SolveQuadratic puts (sqrt(D) - b) / 2a first, the larger root when a is positive, so the
    // parameters can arrive descending. The strict comparison never swaps equal values, which lets
    // the loop end.
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i)
        {
            if (t[i + 1] < t[i])
            {
                std::swap(t[i], t[i + 1]);
                std::swap(s[i], s[i + 1]);
                swapped = true;
            }
        }
    }
    return count;
}
} // namespace

int LineIntersect(const MJLine2D& l1, const MJLine2D& l2, double& t1, double& t2)
{
    const MJPoint2D d1 = l1.GetPt2() - l1.GetPt1();
    const MJPoint2D d2 = l2.GetPt2() - l2.GetPt1();
    const MJPoint2D r = l2.GetPt1() - l1.GetPt1();
    // From l1.pt1 + t1 d1 = l2.pt1 + t2 d2. For (0,0)-(4,0) and (1,-1)-(1,1) the rows are {4, 0,
    // 1} and {0, -2, -1}, giving t1 = 0.25 and t2 = 0.5.
    double m[2][3] = {{d1.x, -d2.x, r.x}, {d1.y, -d2.y, r.y}};
    const int result = Solve2D(m);
    t1 = m[0][2];
    t2 = m[1][2];
    if (result == 2)
        return 0;
    // The second row has lost both unknowns, so its right-hand side decides: 0 fits every point of
    // the line, anything else contradicts the first row.
    if (result == 1)
        return m[1][2] == 0.0 ? 1 : -1;
    // The first column is zero: l1 has no direction, and the answer is -1 even if its point lies
    // on l2.
    return -1;
}

int LineIntersect(const MJLine2D& l1, const MJLine2D& l2, MJPoint2D& point)
{
    double t1 = 0.0;
    double t2 = 0.0;
    const int result = LineIntersect(l1, l2, t1, t2);
    if (result == 0)
        point = l1.Evaluate(t1);
    return result;
}

int LineIntersect(const MJPoint2D& a1, const MJPoint2D& b1, const MJPoint2D& a2,
                  const MJPoint2D& b2, MJPoint2D& point)
{
    return LineIntersect(MJLine2D(a1, b1), MJLine2D(a2, b2), point);
}

int LineIntersect(const MJLine2D& line, const MJLineSegment2D& segment, MJPoint2D& point)
{
    double t1 = 0.0;
    double t2 = 0.0;
    const int result = LineIntersect(line, segment, t1, t2);
    if (result != 0)
        return result;
    // The ends count as part of the segment. Only t2 is tested, because the line has no bounds.
    if (t2 < 0.0 || t2 > 1.0)
        return -1;
    point = segment.Evaluate(t2);
    return 0;
}

int LineIntersect(const MJLineSegment2D& s1, const MJLineSegment2D& s2, MJPoint2D& point,
                  MJPoint2D&, MJPoint2D&)
{
    double t1 = 0.0;
    double t2 = 0.0;
    const int result = LineIntersect(s1, s2, t1, t2);
    if (result != 0)
        return result;
    // (0,0)-(2,0) and (3,-1)-(3,1) give t2 = 0.5 but t1 = 1.5, so they do not meet.
    if (t1 < 0.0 || t1 > 1.0 || t2 < 0.0 || t2 > 1.0)
        return -1;
    point = s1.Evaluate(t1);
    return 0;
}

int QuadraticIntersect(const MJQuadraticBezier2D& curve, const MJLine2D& line, double t[2],
                       double s[2])
{
    const MJPoint2D& p0 = curve.GetPt1();
    const MJPoint2D& p1 = curve.GetPt2();
    const MJPoint2D& p2 = curve.GetPt3();
    // The Bezier form expanded into powers of t. Subtracting the line's first point from the
    // constant term leaves a t^2 + b t + c = d s, one equation per coordinate.
    const MJPoint2D a = p0 - p1 * 2.0 + p2;
    const MJPoint2D b = p1 * 2.0 - p0 * 2.0;
    const MJPoint2D c = p0 - line.GetPt1();
    const MJPoint2D d = line.GetPt2() - line.GetPt1();
    double m[2][4] = {{a.x, b.x, c.x, d.x}, {a.y, b.y, c.y, d.y}};
    // A zero-length line makes both entries of d zero, for which the solver answers 0 meetings.
    const int count = SolveQuadratic2D(m);
    if (count < 0)
        return -1;
    for (int i = 0; i < count; ++i)
    {
        t[i] = m[0][i];
        s[i] = LineParameter(curve.Evaluate(t[i]), line);
    }
    return KeepInsideAndSort(count, t, s);
}

int QuadraticIntersect(const MJQuadraticBezier2D& curve, const MJLine2D& line, double& t0,
                       double& t1, double& s0, double& s1)
{
    double t[2] = {0.0, 0.0};
    double s[2] = {0.0, 0.0};
    const int count = QuadraticIntersect(curve, line, t, s);
    // Entries past the count can hold zeros or leftovers of dropped roots, so the count decides
    // which ones may be read.
    t0 = t[0];
    t1 = t[1];
    s0 = s[0];
    s1 = s[1];
    return count;
}

int CubicIntersect(const MJCubicBezier2D& curve, const MJLine2D& line, double t[3], double s[3])
{
    const MJPoint2D& p0 = curve.GetPt1();
    const MJPoint2D& p1 = curve.GetPt2();
    const MJPoint2D& p2 = curve.GetPt3();
    const MJPoint2D& p3 = curve.GetPt4();
    const MJPoint2D a = -p0 + p1 * 3.0 - p2 * 3.0 + p3;
    const MJPoint2D b = p0 * 3.0 - p1 * 6.0 + p2 * 3.0;
    const MJPoint2D c = p1 * 3.0 - p0 * 3.0;
    const MJPoint2D d = p0 - line.GetPt1();
    const MJPoint2D e = line.GetPt2() - line.GetPt1();
    double m[2][5] = {{a.x, b.x, c.x, d.x, e.x}, {a.y, b.y, c.y, d.y, e.y}};
    const int count = SolveCubic2D(m);
    if (count < 0)
        return -1;
    // The check measures the gap against the curve's own size as well as its
    // distance from the origin: a crossing at or near the origin would
    // otherwise divide by (nearly) nothing and be refused.
    double size = 0.0;
    for (const MJPoint2D* q : {&p1, &p2, &p3})
        size = std::max(size, (*q - p0).Length());
    for (int i = 0; i < count; ++i)
    {
        t[i] = m[0][i];
        s[i] = LineParameter(curve.Evaluate(t[i]), line);
        const MJPoint2D onCurve = curve.Evaluate(t[i]);
        const MJPoint2D onLine = line.Evaluate(s[i]);
        const double scale = std::max(onCurve.Length(), size);
        const double ratio = (onCurve - onLine).Length() / scale;
        // A gap of 0.02 at a scale of 10 is 0.002 and fails. One failing root refuses the whole
        // result, and roots outside [0, 1] are checked too, since the filter runs afterwards.
        if (ratio > kCubicRootCheck)
            return -1;
    }
    return KeepInsideAndSort(count, t, s);
}

double DistancePointFromLine(const MJPoint2D& p, const MJPoint2D& a, const MJPoint2D& b)
{
    const double length = (b - a).Length();
    if (length == 0.0)
        return 0.0;
    // The cross product over the length. For p (0,1) and the line (0,0)-(2,0) it is (0 - 2) / 2 =
    // -1.
    return ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / length;
}

double DistancePointFromLine(const MJPoint2D& p, const MJLine2D& line)
{
    return DistancePointFromLine(p, line.GetPt1(), line.GetPt2());
}

MJPoint2D ProjectPointOnToLine(const MJPoint2D& p, const MJLine2D& line, double& t)
{
    const MJPoint2D d = line.GetPt2() - line.GetPt1();
    const double squared = d.SquaredLength();
    if (squared == 0.0)
    {
        t = 0.0;
        return line.GetPt1();
    }
    // Not clamped: p (3,4) on the line (0,0)-(2,0) gives 6 / 4 = 1.5 and the foot (3,0), beyond
    // the second point.
    t = (p - line.GetPt1()).Dot(d) / squared;
    return line.Evaluate(t);
}

bool PolygonTest(const MJPoint2D* points, int count, const MJPoint2D& p)
{
    if (count < 1)
        return false;
    bool inside = false;
    MJPoint2D p1 = points[0];
    for (int i = 1; i <= count; ++i)
    {
        const MJPoint2D p2 = points[i % count];
        // Counts the edges to the right of p. The half-open range in y keeps a vertex passed by
        // the outline from counting twice, and skipping level edges keeps the division below from
        // dividing by zero.
        if (p.y > std::min(p1.y, p2.y) && p.y <= std::max(p1.y, p2.y) &&
            p.x <= std::max(p1.x, p2.x) && p1.y != p2.y)
        {
            if (p1.x == p2.x || p.x <= (p.y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y) + p1.x)
                inside = !inside;
        }
        p1 = p2;
    }
    return inside;
}

} // namespace MJGeometry
