/*
 * Turns outlines made of line, quadratic and cubic segments into SWF shape drawing calls or raw
 * glyph records, and can flatten cubics in place. WalkContour decodes a contour's point kinds into
 * whole segments, so the two export functions deal with geometry and not with point bookkeeping.
 * Both export functions pass cubics through CubicAsQuadratics. One emits rounded absolute
 * positions, the other integer deltas, which makes it track the pen. ConvertCubicToLinear edits
 * the point list itself and therefore walks it separately.
 */
#include "basic-objects/shape/MJSWFOutlineConversion.h"

#include "geometry/MJShapeApproximator.h"

#include <climits>
#include <cmath>
#include <vector>

using MJGeometry::MJCubicBezier2D;
using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;
using MJGeometry::MJQuadraticBezier2D;
using MJGeometry::MJShapeVectorApproximator;

namespace
{

// Shared by the quadratic and the linear approximation, so a change here alters exported curves
// and flattened outlines alike.
constexpr double ms_tolerance = 1000.0;

// Copies the pieces out because the approximator that holds them is local. They come in order
// along the cubic, and callers draw them one after another without a move in between.
std::vector<MJQuadraticBezier2D> CubicAsQuadratics(const MJCubicBezier2D& cubic)
{
    MJShapeVectorApproximator approximator;
    approximator.SetQuadraticErrorTolerance(ms_tolerance);
    approximator.CubicAsQuadratic(cubic);
    std::vector<MJQuadraticBezier2D> pieces;
    for (int i = 0; i < approximator.GetTotalQuadraticSegments(); ++i)
        pieces.push_back(approximator.GetQuadraticSegment(i));
    return pieces;
}

// The segments of one contour as the walks read them.
struct Segment
{
    int kind = 0; // 0 line, 1 quadratic, 3 cubic
    MJPoint2D start;
    MJPoint2D points[3]; // the end; or control and end; or both controls and end
};

// Calls visit for each segment, in order. A curve whose control points are
// missing ends the contour's walk.
template <typename Visit>
void WalkContour(const MJMultiPolyShape& outline, int contour, Visit visit)
{
    // The first position is kept because the last segment may end there. With three line points A,
    // B, C the visits are A-B, B-C and C-A, the last one through positionOr, which yields the
    // first position at the end iterator.
    auto it = outline.GetContourBegin(contour);
    const auto end = outline.GetContourEnd(contour);
    if (it == end)
        return;
    const MJPoint2D first = it->m_position;
    auto after = [&](MJMultiPolyShape::ConstPosition p) { return ++p; };
    auto positionOr = [&](MJMultiPolyShape::ConstPosition p)
    { return p != end ? p->m_position : first; };
    while (it != end)
    {
        Segment segment;
        segment.start = it->m_position;
        const auto next = after(it);
        switch (it->GetType())
        {
        case MJMultiPolyShape::PointLine:
            segment.kind = 0;
            segment.points[0] = positionOr(next);
            visit(segment);
            it = next;
            break;
        case MJMultiPolyShape::PointQuadratic:
            // The control must be a stored point, while the anchor may wrap round to the first
            // one. That is why a missing control stops the walk but a missing anchor does not.
            if (next == end)
                return;
            segment.kind = 1;
            segment.points[0] = next->m_position;
            segment.points[1] = positionOr(after(next));
            visit(segment);
            it = after(next);
            break;
        case MJMultiPolyShape::PointCubic:
        {
            // The order of the two tests matters: after(next) may be formed only once next is
            // known not to be the end.
            if (next == end || after(next) == end)
                return;
            const auto control2 = after(next);
            segment.kind = 3;
            segment.points[0] = next->m_position;
            segment.points[1] = control2->m_position;
            segment.points[2] = positionOr(after(control2));
            visit(segment);
            it = after(control2);
            break;
        }
        // A stray control point, or another kind that starts no segment, is stepped over so that
        // the loop still advances.
        default:
            it = next;
            break;
        }
    }
}

} // namespace

// Halves go upwards: 2.5 gives 3 and -2.5 gives -2. The limits are compared as doubles before the
// cast, because converting an out-of-range double to int is undefined.
int RoundSWFCoordinate(double v)
{
    // NaN is the one value that differs from itself.
    if (!(v == v))
        return 0;
    const double r = std::floor(v + 0.5);
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

// Positions are absolute, so rounding one point has no effect on the next and no pen needs
// tracking. A null shape draws nothing.
void AddMultiPolyShapeToSWFShape(const MJAutoInterface2<MJFlash::MJSWFShape>& shape,
                                 const MJMultiPolyShape& outline)
{
    if (!shape)
        return;
    auto r = [](double v) { return RoundSWFCoordinate(v); };
    for (int c = 0; c < outline.GetTotalContours(); ++c)
    {
        // An empty contour has no first point to read, so it must be skipped before the
        // dereference below.
        if (outline.GetContourBegin(c) == outline.GetContourEnd(c))
            continue;
        const MJPoint2D first = outline.GetContourBegin(c)->m_position;
        shape->MoveTo(r(first.x), r(first.y));
        WalkContour(outline, c,
                    [&](const Segment& s)
                    {
                        if (s.kind == 0)
                            shape->LineTo(r(s.points[0].x), r(s.points[0].y));
                        else if (s.kind == 1)
                            shape->CurveTo(r(s.points[0].x), r(s.points[0].y), r(s.points[1].x),
                                           r(s.points[1].y));
                        else
                            for (const MJQuadraticBezier2D& q : CubicAsQuadratics(MJCubicBezier2D(
                                     s.start, s.points[0], s.points[1], s.points[2])))
                                shape->CurveTo(r(q.GetPt2().x), r(q.GetPt2().y), r(q.GetPt3().x),
                                               r(q.GetPt3().y));
                    });
    }
}

// Works in deltas from a pen held in whole units. Each line or curve is measured from where the
// rounded records have really arrived, not from the exact start of the segment, so rounding errors
// do not pile up along a contour.
void BuildSWFShapeRecords(MJFlash::MJFShape& glyph, const MJMultiPolyShape& outline)
{
    auto r = [](double v) { return RoundSWFCoordinate(v); };
    // A flag and not a test for contour 0, since leading contours may be empty and the fill must
    // go with the first move actually written.
    bool firstContour = true;
    for (int c = 0; c < outline.GetTotalContours(); ++c)
    {
        if (outline.GetContourBegin(c) == outline.GetContourEnd(c))
            continue;
        const MJPoint2D first = outline.GetContourBegin(c)->m_position;
        const int x0 = r(first.x), y0 = r(first.y);
        glyph.AddRecord(
            new MJFlash::MJFShapeStyleChangeRecord(-1, -1, firstContour ? 1 : -1, true, x0, y0));
        firstContour = false;
        // The pen in whole units, as the player adds up the deltas.
        long long cx = x0, cy = y0;
        // The anchor delta is taken from the exact control point, so the pen can land one unit
        // off. From pen 0 with control 10.4 and anchor 20.8 both deltas are 10 and the pen is at
        // 20, though 20.8 rounds to 21. The next segment starts from 20 and absorbs the
        // difference.
        auto curve = [&](const MJPoint2D& control, const MJPoint2D& anchor)
        {
            const int cdx = r(control.x - cx), cdy = r(control.y - cy);
            const int adx = r(anchor.x - control.x), ady = r(anchor.y - control.y);
            glyph.AddRecord(new MJFlash::MJFShapeCurvedEdgeRecord(cdx, cdy, adx, ady));
            cx += cdx + adx;
            cy += cdy + ady;
        };
        WalkContour(outline, c,
                    [&](const Segment& s)
                    {
                        if (s.kind == 0)
                        {
                            // With points at 0, 1.4, 2.8 and 4.2 the deltas are 1, 2 and 1, which
                            // reach 4. Rounding each exact length of 1.4 instead would stop at 3.
                            const int dx = r(s.points[0].x - cx), dy = r(s.points[0].y - cy);
                            glyph.AddRecord(new MJFlash::MJFShapeStraightEdgeRecord(dx, dy));
                            cx += dx;
                            cy += dy;
                        }
                        else if (s.kind == 1)
                            curve(s.points[0], s.points[1]);
                        else
                            for (const MJQuadraticBezier2D& q : CubicAsQuadratics(MJCubicBezier2D(
                                     s.start, s.points[0], s.points[1], s.points[2])))
                                curve(q.GetPt2(), q.GetPt3());
                    });
        // A closing line lands exactly on the rounded start, but a closing curve may miss it by a
        // unit, and a walk cut short by missing controls ends elsewhere. The extra edge brings the
        // pen back in whole units.
        if (cx != x0 || cy != y0)
            glyph.AddRecord(new MJFlash::MJFShapeStraightEdgeRecord(static_cast<int>(x0 - cx),
                                                                    static_cast<int>(y0 - cy)));
    }
    glyph.AddRecord(new MJFlash::MJFShapeEndRecord);
}

// Works on the live point list: a cubic's start and two controls are removed, and the start points
// of its straight pieces are put in their place. Lines, quadratics and other kinds are passed
// over.
void ConvertCubicToLinear(MJMultiPolyShape& outline)
{
    for (int c = 0; c < outline.GetTotalContours(); ++c)
    {
        auto it = outline.GetContourBegin(c);
        while (it != outline.GetContourEnd(c))
        {
            const int kind = it->GetType();
            if (kind == MJMultiPolyShape::PointQuadratic)
            {
                // Steps over the control as well as the start, with a test in between so that the
                // iterator does not run past the end.
                ++it;
                if (it != outline.GetContourEnd(c))
                    ++it;
                continue;
            }
            if (kind != MJMultiPolyShape::PointCubic)
            {
                ++it;
                continue;
            }
            auto control1 = std::next(it);
            if (control1 == outline.GetContourEnd(c) ||
                std::next(control1) == outline.GetContourEnd(c))
                break;
            auto control2 = std::next(control1);
            const MJPoint2D p0 = it->m_position;
            const MJPoint2D c1 = control1->m_position, c2 = control2->m_position;
            auto p3 = std::next(control2);
            // The closing cubic ends on the first point; its pieces go last.
            const bool closing = p3 == outline.GetContourEnd(c);
            // The end position has to be read before the removals, because the closing cubic may
            // itself begin at the contour's first point.
            const MJPoint2D end = closing ? outline.GetContourBegin(c)->m_position : p3->m_position;
            // control1 and control2 are used after earlier removals, so this relies on RemovePoint
            // leaving iterators to other points valid.
            outline.RemovePoint(c, it);
            outline.RemovePoint(c, control1);
            p3 = outline.RemovePoint(c, control2);
            MJShapeVectorApproximator approximator;
            approximator.SetLinearErrorTolerance(ms_tolerance);
            approximator.CubicAsLinear(MJCubicBezier2D(p0, c1, c2, end));
            // Storing the start of each piece is enough: its end is the start of the next, and the
            // last piece ends on p3 or, when closing, on the contour's first point.
            for (int i = 0; i < approximator.GetTotalLinearSegments(); ++i)
                outline.InsertPoint(
                    c, p3,
                    MJMultiPolyShape::Point(MJMultiPolyShape::PointLine,
                                            approximator.GetLinearSegment(i).GetPt1()));
            // Goes on with the point after the cubic, so the new line points are not visited
            // again.
            it = p3;
        }
    }
}
