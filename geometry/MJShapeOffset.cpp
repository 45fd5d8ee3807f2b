/*
 * Derives new contours by moving points sideways along segment normals. Offsetting a contour walks
 * its points by type and passes segments to the line or quadratic routine, cubics being turned
 * into quadratics first; outlining and expanding build on that walk. Strokes of single segments
 * take another path: curves are flattened to chords, and the outline runs down one side, round a
 * cap and back along the other. No state is kept between calls, and in the in-place forms the
 * output shape is also the input.
 */
#include "geometry/MJShapeOffset.h"

#include "geometry/MJShapeApproximator.h"

#include <iterator>
#include <memory>

namespace MJGeometry
{

namespace
{
using Shape = MJMultiPolyShape;

// A cubic whose controls both stand off by b bulges 3/4 b at its middle, so 1.333 half widths come
// to 0.99975 of one, nearly a half circle.
constexpr double kCapBulge = 1.333;
// Strokes of curves are built on their flattened form, fine enough that the
// outline keeps within a tenth of a pixel (in twips, where shapes are
// stroked) of the curve's true edges: the pieces of a stroke that effects
// publish are shown where the stage draws the smooth stroke, and a coarser
// chain of chords shows as straight segments.
constexpr int kStrokeDepth = 8;
constexpr double kStrokeTolerance = 4.0;

MJPoint2D Normal(const MJPoint2D& d)
{
    const MJPoint2D n(-d.y, d.x);
    // The zero check keeps coincident points from dividing by zero. For d = (3, 4) the result is
    // (-4, 3) / 5 = (-0.8, 0.6).
    const double length = d.Length();
    return length == 0.0 ? n : n / length;
}

// Collects the pieces of a curve for the offsets and strokes.
class PieceCollector : public MJShapeVectorApproximator
{
public:
    std::vector<MJLineSegment2D> Lines() const
    {
        std::vector<MJLineSegment2D> lines;
        for (int i = 0; i < GetTotalLinearSegments(); ++i)
            lines.push_back(GetLinearSegment(i));
        return lines;
    }
};
} // namespace

void MJShapeOffset::OffsetContour(const MJMultiPolyShape& shape, int contour, double distance,
                                  MJMultiPolyShape& out)
{
    // The contour is added before positions are read, because the in-place callers pass one object
    // as both shape and out.
    const int target = out.AddContour();
    const Shape::ConstPosition begin = shape.GetContourBegin(contour);
    const Shape::ConstPosition end = shape.GetContourEnd(contour);
    // The next point, or the first after the last: contours close.
    const auto successor = [&](Shape::ConstPosition p) -> const MJPoint2D&
    {
        ++p;
        return (p == end ? begin : p)->m_position;
    };
    // p stands on a segment start at each pass; the curve cases move it to their last control so
    // that the increment lands on the next start.
    for (Shape::ConstPosition p = begin; p != end; ++p)
    {
        switch (p->GetType())
        {
        case Shape::PointLine:
            OffsetLinearSegment(MJLineSegment2D(p->m_position, successor(p)), distance, out,
                                target);
            break;
        case Shape::PointQuadratic:
        {
            const Shape::ConstPosition control = std::next(p);
            if (control == end)
                break;
            OffsetQuadraticSegment(
                MJQuadraticBezier2D(p->m_position, control->m_position, successor(control)),
                distance, out, target);
            p = control;
            break;
        }
        case Shape::PointCubic:
        {
            // Offset as the chain of quadratics that stands for it in
            // published movies, so that no part of the outline goes missing.
            const Shape::ConstPosition control1 = std::next(p);
            if (control1 == end || std::next(control1) == end)
                break;
            const Shape::ConstPosition control2 = std::next(control1);
            PieceCollector pieces;
            pieces.CubicAsQuadratic(MJCubicBezier2D(p->m_position, control1->m_position,
                                                    control2->m_position, successor(control2)));
            for (int i = 0; i < pieces.GetTotalQuadraticSegments(); ++i)
                OffsetQuadraticSegment(pieces.GetQuadraticSegment(i), distance, out, target);
            p = control2;
            break;
        }
        default:
            break;
        }
    }
}

void MJShapeOffset::OffsetLinearSegment(const MJLineSegment2D& line, double distance,
                                        MJMultiPolyShape& out, int contour)
{
    // For (0, 0) to (10, 0) and distance 2 the points are (0, 2) and (10, 2). The second is a line
    // point as well, since it starts the straight edge to the next segment's offset.
    const MJPoint2D o = Normal(line.GetPt2() - line.GetPt1()) * distance;
    out.AddPoint(contour, Shape::PointLine, line.GetPt1() + o);
    out.AddPoint(contour, Shape::PointLine, line.GetPt2() + o);
}

void MJShapeOffset::OffsetQuadraticSegment(const MJQuadraticBezier2D& quadratic, double distance,
                                           MJMultiPolyShape& out, int contour)
{
    const MJPoint2D& p0 = quadratic.GetPt1();
    const MJPoint2D& p1 = quadratic.GetPt2();
    const MJPoint2D& p2 = quadratic.GetPt3();
    // For (0, 0), (10, 0), (10, 10) and distance 2 the offsets are (0, 2) and (-2, 0), giving (0,
    // 2), (10, 2) and (8, 10). A control that coincides with one end leaves that side without a
    // direction, so it borrows the other side's offset; otherwise that end would stay in place.
    MJPoint2D o1 = Normal(p1 - p0) * distance;
    MJPoint2D o2 = Normal(p2 - p1) * distance;
    if (o1.IsZero())
        o1 = o2;
    else if (o2.IsZero())
        o2 = o1;
    out.AddPoint(contour, Shape::PointQuadratic, p0 + o1);
    out.AddPoint(contour, Shape::PointQuadraticControl, p1 + o1);
    out.AddPoint(contour, Shape::PointLine, p2 + o2);
}

void MJShapeOffset::OutlineShape(const MJMultiPolyShape& shape, double width, MJMultiPolyShape& out)
{
    // The bound is read again on each pass while out grows, so out must be a different object from
    // shape.
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        OffsetContour(shape, c, width / 2, out);
        OffsetContour(shape, c, -width / 2, out);
        ReverseContour(out, out.GetTotalContours() - 1);
    }
}

void MJShapeOffset::OutlineShape(MJMultiPolyShape& shape, double width)
{
    // The count is fixed first because the shape grows. Each pass appends the pair for contour 0
    // and then drops it, which brings the next original to the front: A, B becomes B, A+, A- and
    // then A+, A-, B+, B-.
    const int total = shape.GetTotalContours();
    for (int i = 0; i < total; ++i)
    {
        OffsetContour(shape, 0, width / 2, shape);
        OffsetContour(shape, 0, -width / 2, shape);
        ReverseContour(shape, shape.GetTotalContours() - 1);
        shape.RemoveContour(0);
    }
}

void MJShapeOffset::ExpandShape(const MJMultiPolyShape& shape, double distance,
                                MJMultiPolyShape& out)
{
    for (int c = 0; c < shape.GetTotalContours(); ++c)
        OffsetContour(shape, c, -distance, out);
}

void MJShapeOffset::ExpandShape(MJMultiPolyShape& shape, double distance)
{
    // One contour is added at the back and one dropped at the front per pass, so count and order
    // come out unchanged.
    const int total = shape.GetTotalContours();
    for (int i = 0; i < total; ++i)
    {
        OffsetContour(shape, 0, -distance, shape);
        shape.RemoveContour(0);
    }
}

void MJShapeOffset::OutlineShapeSegments(const MJMultiPolyShape& shape, double width,
                                         std::vector<MJMultiPolyShape>& outlines)
{
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Shape::ConstPosition p = shape.GetContourBegin(c);
        while (p != shape.GetContourEnd(c))
        {
            // GetNextSegment moves p on, so the start is kept to tell the kind. The number of
            // points passed shows whether a curve had all its controls, and it is checked before
            // emplace_back so that no empty outline is left behind.
            const Shape::ConstPosition start = p;
            Shape::Segment segment;
            shape.GetNextSegment(c, p, segment);
            const auto used = std::distance(start, p);
            switch (start->m_type)
            {
            case Shape::PointLine:
                OutlineLinearSegment(segment.m_line, width, outlines.emplace_back());
                break;
            case Shape::PointQuadratic:
                // A curve start cut short by the end of the contour is no segment.
                if (used == 2)
                    OutlineQuadraticSegment(segment.m_quadratic, width, outlines.emplace_back());
                break;
            case Shape::PointCubic:
                if (used == 3)
                    OutlineCubicSegment(segment.m_cubic, width, outlines.emplace_back());
                break;
            default:
                break;
            }
        }
    }
}

void MJShapeOffset::OutlineLinearSegment(const MJLineSegment2D& line, double width,
                                         MJMultiPolyShape& out)
{
    out.ClearShape();
    const int c = out.AddContour();
    const MJPoint2D& a = line.GetPt1();
    const MJPoint2D& b = line.GetPt2();
    // For (0, 0) to (10, 0) and width 4, o is (0, 2): the contour runs from (0, -2) to (10, -2),
    // round the far cap to (10, 2), back to (0, 2) and round the near cap to its start. The caps
    // take opposite offsets because the offset's sign decides which way they bulge.
    const MJPoint2D o = Normal(b - a) * (width / 2);
    out.AddPoint(c, Shape::PointLine, a - o);
    MJPoint2D p = b - o;
    AddEndCap(out, c, width, p, o);
    out.AddPoint(c, Shape::PointLine, p);
    p = p - (b - a);
    AddEndCap(out, c, width, p, -o);
}

void MJShapeOffset::OutlineQuadraticSegment(const MJQuadraticBezier2D& quadratic, double width,
                                            MJMultiPolyShape& out)
{
    PieceCollector pieces;
    pieces.SetMaxDepth(kStrokeDepth);
    pieces.SetLinearErrorTolerance(kStrokeTolerance);
    pieces.QuadraticAsLinear(quadratic);
    OutlinePolyline(pieces.Lines(), width, out);
}

void MJShapeOffset::OutlineCubicSegment(const MJCubicBezier2D& cubic, double width,
                                        MJMultiPolyShape& out)
{
    PieceCollector pieces;
    pieces.SetMaxDepth(kStrokeDepth);
    pieces.SetLinearErrorTolerance(kStrokeTolerance);
    pieces.CubicAsLinear(cubic);
    OutlinePolyline(pieces.Lines(), width, out);
}

// Neighbouring segments must share their end points, since a join is placed from the start of the
// later one alone. An empty list leaves out with one contour without points.
void MJShapeOffset::OutlinePolyline(const std::vector<MJLineSegment2D>& segments, double width,
                                    MJMultiPolyShape& out)
{
    out.ClearShape();
    const int c = out.AddContour();
    const int n = static_cast<int>(segments.size());
    if (n == 0)
        return;
    const double h = width / 2;
    MJPoint2D o = Normal(segments[0].GetPt2() - segments[0].GetPt1()) * h;
    MJPoint2D p = segments[0].GetPt1() + o;
    // The near cap runs from start + o to start - o and leaves p on the outgoing side; the contour
    // finally closes back onto start + o.
    AddEndCap(out, c, width, p, -o);

    // The far side, collected on the way out and appended on the way back.
    std::vector<MJPoint2D> back;
    for (int k = 0; k + 1 < n; ++k)
    {
        out.AddPoint(c, Shape::PointLine, p);
        const MJPoint2D next = Normal(segments[k + 1].GetPt2() - segments[k + 1].GetPt1()) * h;
        // For a right-angled turn with h = 2, o = (0, 2) and next = (-2, 0) give m of about
        // (-1.414, 1.414), again 2 long. If the path turns straight back the normals cancel and
        // the join falls on the shared point.
        const MJPoint2D s = o + next;
        const double length = s.Length();
        // The join lies at the half width along the bisector of the normals.
        const MJPoint2D m = length == 0.0 ? MJPoint2D() : s * (h / length);
        p = segments[k + 1].GetPt1() - m;
        back.push_back(segments[k + 1].GetPt1() + m);
        o = next;
    }
    out.AddPoint(c, Shape::PointLine, p);
    p = segments[n - 1].GetPt2() - o;
    back.push_back(segments[n - 1].GetPt2() + o);
    AddEndCap(out, c, width, p, o);
    for (auto it = back.rbegin(); it != back.rend(); ++it)
        out.AddPoint(c, Shape::PointLine, *it);
}

// Adds only the start and the two controls. The cubic ends at whatever point follows, so the
// caller must add one at the advanced position or let the contour close there.
void MJShapeOffset::AddEndCap(MJMultiPolyShape& shape, int contour, double, MJPoint2D& point,
                              const MJPoint2D& offset)
{
    const MJPoint2D c1 = point + MJPoint2D(offset.y, -offset.x) * kCapBulge;
    const MJPoint2D c2 = c1 + offset * 2.0;
    shape.AddPoint(contour, Shape::PointCubic, point);
    shape.AddPoint(contour, Shape::PointCubicControl1, c1);
    shape.AddPoint(contour, Shape::PointCubicControl2, c2);
    point = point + offset * 2.0;
}

void MJShapeOffset::ReverseContour(MJMultiPolyShape& shape, int contour)
{
    // Relinking the list nodes keeps every position valid.
    std::unique_ptr<Shape::Contour> points;
    shape.RemoveContour(points, contour);
    if (!points->empty())
    {
        points->reverse();
        std::vector<Shape::Position> order;
        for (Shape::Position p = points->begin(); p != points->end(); ++p)
            order.push_back(p);

        // Only the type bits change, and marks in the other bits stay with their point. The slicer
        // relies on this and swaps its entry and exit marks itself.
        const auto setType = [](Shape::Position p, int type)
        { p->m_type = (p->m_type & ~Shape::PointTypeMask) | type; };
        // A type describes the segment leaving its point, so each on-curve point takes the type of
        // its original predecessor, and the first that of the last. Line A, quadratic B with
        // control Q, line C becomes C, Q, B, A, with C now the quadratic start and A and B line
        // points.
        int carried = order.front()->GetType();
        int i = static_cast<int>(order.size()) - 1;
        while (true)
        {
            if (carried == Shape::PointQuadratic)
            {
                if (i == 0)
                    break;
                --i;
            }
            else if (carried == Shape::PointCubic)
            {
                // The walk follows the original order, so the control met first is the last one of
                // the reversed cubic, and the two swap types.
                setType(order[i], Shape::PointCubicControl2);
                if (i == 0)
                    break;
                --i;
                setType(order[i], Shape::PointCubicControl1);
                if (i == 0)
                    break;
                --i;
            }
            const int old = order[i]->GetType();
            setType(order[i], carried);
            carried = old;
            if (i == 0)
                break;
            --i;
        }
        // An open end has to stand last. Splicing relinks its node, so the position survives the
        // move.
        if (points->front().GetType() == Shape::PointOpenEnd)
            points->splice(points->end(), *points, points->begin());
    }
    shape.InsertContour(points, contour);
}

} // namespace MJGeometry
