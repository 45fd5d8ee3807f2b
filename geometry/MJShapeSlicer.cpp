/*
 * Cuts a shape along a line, drops the side of positive distance and closes what is left with
 * chords along the cut. An attempt splits segments where they meet the line, marks where each
 * contour enters and leaves the kept side, moves the kept stretches into new open contours, sorts
 * their ends along the line and joins neighbouring ends. The steps depend on that order: they
 * share marks in the point types and a vector of piece ends that names contours by index. A
 * SliceError in any step makes the slice start again from a backup with simpler curves, for three
 * attempts at most.
 */
#include "geometry/MJShapeSlicer.h"

#include "geometry/MJIntersections.h"
#include "geometry/MJShapeApproximator.h"
#include "geometry/MJShapeOffset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

namespace MJGeometry
{

namespace
{
using Shape = MJMultiPolyShape;

// Points created on the line: a line point, a quadratic start and a cubic
// start carrying the boundary mark, and the last point of a piece, an open end
// on the line.
constexpr int kBoundaryLine = 0x200;
constexpr int kBoundaryQuadratic = 0x201;
constexpr int kBoundaryCubic = 0x203;
constexpr int kBoundaryOpenEnd = 0x206;
static_assert(kBoundaryLine == (int(Shape::PointFlagBoundary) | int(Shape::PointLine)) &&
              kBoundaryQuadratic == (int(Shape::PointFlagBoundary) | int(Shape::PointQuadratic)) &&
              kBoundaryCubic == (int(Shape::PointFlagBoundary) | int(Shape::PointCubic)) &&
              kBoundaryOpenEnd == (int(Shape::PointFlagBoundary) | int(Shape::PointOpenEnd)));

const char* const kTraceInitial = "Initial Shape =============================================\n";
const char* const kTraceSplit =
    "After SplitAlongLine =============================================\n";
const char* const kTraceClassify =
    "After ClassifyBoundaryPoints =============================================\n";
const char* const kTraceRemoving =
    "Removing Outside =============================================\n";

// A segment end this close to the line, beside the size of the coordinates
// involved, lies on it: the solvers find crossings at segment ends only to
// within rounding, a little before or after the end.
constexpr double kOnLineTolerance = 1e-10;

bool HasMark(const Shape::Point& point, int mark)
{
    return (point.m_type & mark) != 0;
}
} // namespace

MJShapeSlicer::MJShapeSlicer(MJMultiPolyShape& shape) : m_shape(shape) {}

bool MJShapeSlicer::Slice(MJMultiPolyShape& shape, const MJPoint2D& p1, const MJPoint2D& p2)
{
    MJShapeSlicer slicer(shape);
    return slicer.Slice(p1, p2);
}

// False means either that the line met nothing and no contour was removed, or that every attempt
// failed and the shape is the backup again.
bool MJShapeSlicer::Slice(const MJPoint2D& p1, const MJPoint2D& p2)
{
    MJMultiPolyShape backup(m_shape);
    try
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (attempt == 1)
            {
                // A failed attempt leaves the shape half cut, so the next one starts from the
                // backup, copied because a further attempt may need it too. The second attempt
                // turns cubics into quadratics and the third turns all curves into lines, trading
                // exact curves for simpler intersections.
                m_shape = backup;
                MJShapeVectorApproximator::ConvertCubicToQuadratic(m_shape);
            }
            else if (attempt == 2)
            {
                m_shape = backup;
                MJShapeVectorApproximator::ConvertCurvesToLinear(m_shape);
            }
            m_trace = false;
            try
            {
                return SliceDirect(p1, p2);
            }
            catch (const SliceError&)
            {
            }
        }
    }
    catch (...)
    {
        // Whatever interrupted the slice (memory running out), the caller
        // gets the shape back as it was; moving the backup cannot fail.
        m_shape = std::move(backup);
        throw;
    }
    m_shape = std::move(backup);
    return false;
}

bool MJShapeSlicer::SliceDirect(const MJPoint2D& p1, const MJPoint2D& p2)
{
    m_line = MJLine2D(p1, p2);
    // A failed attempt may have left positions of a shape that has since been replaced.
    m_boundaryPoints.clear();
    m_pieceEnds.clear();
    Trace(kTraceInitial);

    // Taken before any piece exists: SeparateContour appends pieces behind the originals, and
    // those must not be classified again.
    const int contours = m_shape.GetTotalContours();
    SplitAlongLine();
    Trace(kTraceSplit);
    if (m_boundaryPoints.empty())
        return NoIntersectionSlice();

    for (int c = 0; c < contours; ++c)
    {
        PointPosition entry;
        // An inside contour stays whole even if it touches the line, and a crossing one is taken
        // apart. An outside one is only emptied, because removing it would shift the indices
        // stored in m_pieceEnds.
        const PointClasification kind = ClassifyBoundaryPoints(c, entry);
        Trace(kTraceClassify);
        if (kind == Inside)
            continue;
        if (kind == OnLine)
        {
            SeparateContour(c, entry);
            continue;
        }
        Position p = m_shape.GetContourBegin(c);
        while (p != m_shape.GetContourEnd(c))
            p = m_shape.RemovePoint(c, p);
    }

    Trace(kTraceRemoving);
    SortPointsAlongLine();
    CheckBoundaryBeforeJoin(m_pieceEnds);
    JoinContours();

    // The piece ends are done with, so indices may shift now; walking down leaves those still to
    // be visited unchanged.
    for (int c = m_shape.GetTotalContours() - 1; c >= 0; --c)
    {
        if (m_shape.GetContourBegin(c) == m_shape.GetContourEnd(c))
            m_shape.RemoveContour(c);
    }
    for (int c = 0; c < m_shape.GetTotalContours(); ++c)
    {
        // Marks must not outlast the slice, since a later one would take such points as lying on
        // its own line.
        for (Position p = m_shape.GetContourBegin(c); p != m_shape.GetContourEnd(c); ++p)
            p->m_type &= Shape::PointTypeMask;
    }
    m_boundaryPoints.clear();
    m_pieceEnds.clear();
    return true;
}

void MJShapeSlicer::SplitAlongLine()
{
    for (int c = 0; c < m_shape.GetTotalContours(); ++c)
    {
        const Position end = m_shape.GetContourEnd(c);
        // The end point of the segment whose last point came before next.
        const auto endPoint = [&](Position next)
        { return next == end ? m_shape.GetContourBegin(c) : next; };
        Position p = m_shape.GetContourBegin(c);
        // next is taken before the split, so points inserted into the segment are passed over and
        // not split again. An open end, or a curve start without all its controls, begins no
        // segment and is stepped over.
        while (p != end)
        {
            // A point may already carry the boundary mark as the end of the
            // segment before it.
            const int type = p->m_type & ~Shape::PointFlagBoundary;
            if (type == Shape::PointLine)
            {
                const Position next = std::next(p);
                SplitLinearSegment(c, p, next, endPoint(next));
                p = next;
            }
            else if (type == Shape::PointQuadratic && std::next(p) != end)
            {
                const Position control = std::next(p);
                const Position next = std::next(control);
                SplitQuadraticSegment(c, p, control, endPoint(next));
                p = next;
            }
            else if (type == Shape::PointCubic && std::next(p) != end && std::next(p, 2) != end)
            {
                const Position control1 = std::next(p);
                const Position control2 = std::next(control1);
                const Position next = std::next(control2);
                SplitCubicSegment(c, p, control1, control2, endPoint(next));
                p = next;
            }
            else
                ++p;
        }
    }
}

// A mark alone does not prove an entry, as a point inserted with a marked type is not in the
// vector yet. The search keeps a point shared by two segments from being entered twice.
void MJShapeSlicer::RecordBoundaryPoint(int contour, Position position)
{
    if (HasMark(*position, Shape::PointFlagBoundary) &&
        std::find(m_boundaryPoints.begin(), m_boundaryPoints.end(),
                  PointPosition(contour, position)) != m_boundaryPoints.end())
        return;
    position->m_type |= Shape::PointFlagBoundary;
    m_boundaryPoints.emplace_back(contour, position);
}

double MJShapeSlicer::RecordEndsOnLine(int contour, Position start, Position end,
                                       std::initializer_list<MJPoint2D> controls)
{
    // A zero-length line meets nothing.
    if (m_line.GetPt1() == m_line.GetPt2())
        return 0.0;
    double scale = 0.0;
    const auto grow = [&scale](const MJPoint2D& p) {
        scale = std::max({scale, std::abs(p.x), std::abs(p.y)});
    };
    grow(start->m_position);
    grow(end->m_position);
    for (const MJPoint2D& p : controls)
        grow(p);
    grow(m_line.GetPt1());
    // Rounding grows with the coordinates, and so does the tolerance: a largest coordinate of
    // 20000 gives 0.000002. It is returned so that the callers judge crossings near an end by the
    // same measure.
    const double tolerance = kOnLineTolerance * scale;
    if (std::abs(DistancePointFromLine(start->m_position, m_line)) <= tolerance)
        RecordBoundaryPoint(contour, start);
    if (std::abs(DistancePointFromLine(end->m_position, m_line)) <= tolerance)
        RecordBoundaryPoint(contour, end);
    return tolerance;
}

// A new point goes in at next, while end closes the segment. The two differ for the last segment,
// which is inserted into at the contour's end but closes on its first point.
void MJShapeSlicer::SplitLinearSegment(int contour, Position start, Position next, Position end)
{
    const double tolerance = RecordEndsOnLine(contour, start, end, {});
    const MJPoint2D s = start->m_position;
    const MJPoint2D e = end->m_position;
    MJPoint2D meet;
    const int result = LineIntersect(m_line, MJLineSegment2D(s, e), meet);
    if (result == 1)
        RecordBoundaryPoint(contour, start);
    else if (result == 0)
    {
        // A crossing at an end is that end, recorded above.
        if (meet == s || (meet - s).Length() <= tolerance)
            RecordBoundaryPoint(contour, start);
        else if (meet != e && (meet - e).Length() > tolerance)
            RecordBoundaryPoint(
                contour, m_shape.InsertPoint(contour, next, Shape::Point(kBoundaryLine, meet)));
    }
}

void MJShapeSlicer::SplitQuadraticSegment(int contour, Position start, Position control,
                                          Position end)
{
    const double tolerance = RecordEndsOnLine(contour, start, end, {control->m_position});
    const MJPoint2D s = start->m_position;
    const MJPoint2D e = end->m_position;
    MJQuadraticBezier2D curve(s, control->m_position, e);
    double t[2] = {0.0, 0.0};
    double u[2] = {0.0, 0.0};
    const int count = QuadraticIntersect(curve, m_line, t, u);
    for (int i = 0; i < count; ++i)
    {
        if (t[i] == 0.0)
        {
            RecordBoundaryPoint(contour, start);
            continue;
        }
        if (t[i] == 1.0)
            continue;
        MJQuadraticBezier2D first, rest;
        curve.Split(t[i], first, rest);
        // A crossing at an end is that end: cutting there would leave a
        // sliver whose points fall on either side by rounding alone.
        if ((rest.GetPt1() - s).Length() <= tolerance || (rest.GetPt1() - e).Length() <= tolerance)
            continue;
        // The rest keeps the existing control and the first part gets a new one: start, new
        // control, cut point, control. Since insertions go in front of control, a second crossing
        // lands behind the first cut.
        control->m_position = rest.GetPt2();
        m_shape.InsertPoint(contour, control,
                            Shape::Point(Shape::PointQuadraticControl, first.GetPt2()));
        RecordBoundaryPoint(
            contour,
            m_shape.InsertPoint(contour, control, Shape::Point(kBoundaryQuadratic, rest.GetPt1())));
        // Later parameters refer to the curve before the cut and are rescaled to the rest: after a
        // cut at 0.25, a crossing at 0.75 moves to 0.5 / 0.75, about 0.667. This counts on
        // crossings in ascending order.
        for (int k = i + 1; k < count; ++k)
            t[k] = (t[k] - t[i]) / (1.0 - t[i]);
        curve = rest;
    }
}

void MJShapeSlicer::SplitCubicSegment(int contour, Position start, Position control1,
                                      Position control2, Position end)
{
    const double tolerance =
        RecordEndsOnLine(contour, start, end, {control1->m_position, control2->m_position});
    const MJPoint2D s = start->m_position;
    const MJPoint2D e = end->m_position;
    MJCubicBezier2D curve(s, control1->m_position, control2->m_position, e);
    double t[3] = {0.0, 0.0, 0.0};
    double u[3] = {0.0, 0.0, 0.0};
    const int count = CubicIntersect(curve, m_line, t, u);
    // A negative count is taken as failure. The next attempt has no cubics left to solve.
    if (count < 0)
        throw SliceError();
    for (int i = 0; i < count; ++i)
    {
        if (t[i] == 0.0)
        {
            RecordBoundaryPoint(contour, start);
            continue;
        }
        if (t[i] == 1.0)
            continue;
        MJCubicBezier2D first, rest;
        curve.Split(t[i], first, rest);
        if ((rest.GetPt1() - s).Length() <= tolerance || (rest.GetPt1() - e).Length() <= tolerance)
            continue;
        // One cut gives start, two new controls, cut point, control1, control2. The three
        // insertions all go in front of control1, so they must be made in path order.
        control1->m_position = rest.GetPt2();
        control2->m_position = rest.GetPt3();
        m_shape.InsertPoint(contour, control1,
                            Shape::Point(Shape::PointCubicControl1, first.GetPt2()));
        m_shape.InsertPoint(contour, control1,
                            Shape::Point(Shape::PointCubicControl2, first.GetPt3()));
        RecordBoundaryPoint(
            contour,
            m_shape.InsertPoint(contour, control1, Shape::Point(kBoundaryCubic, rest.GetPt1())));
        for (int k = i + 1; k < count; ++k)
            t[k] = (t[k] - t[i]) / (1.0 - t[i]);
        curve = rest;
    }
}

bool MJShapeSlicer::NoIntersectionSlice()
{
    bool removed = false;
    // With no point on the line each contour lies on one side, and its first point answers for the
    // rest. Empty contours are left alone.
    for (int c = m_shape.GetTotalContours() - 1; c >= 0; --c)
    {
        const Position first = m_shape.GetContourBegin(c);
        if (first != m_shape.GetContourEnd(c) && ClassifyPoint(*first) == Outside)
        {
            m_shape.RemoveContour(c);
            removed = true;
        }
    }
    return removed;
}

MJShapeSlicer::PointClasification
MJShapeSlicer::ClassifyPoint(const MJMultiPolyShape::Point& point) const
{
    // Every point marked on the boundary is in the boundary vector and the
    // other way round, so the mark answers for the vector.
    if (HasMark(point, Shape::PointFlagBoundary))
        return OnLine;
    return DistancePointFromLine(point.m_position, m_line) > 0.0 ? Outside : Inside;
}

// Walks once round the contour and marks where it changes sides. A run of boundary points counts
// as one crossing: the exit goes on its first point and the entry on its last, so edges along the
// line drop out and a chord takes their place. A run that returns to the side it came from gets no
// mark. Control points are judged by their own positions, so beside a curve it is the control that
// tells the side.
MJShapeSlicer::PointClasification MJShapeSlicer::ClassifyBoundaryPoints(int contour,
                                                                        PointPosition& entry)
{
    const Position begin = m_shape.GetContourBegin(contour);
    const Position end = m_shape.GetContourEnd(contour);
    const auto cyclicNext = [&](Position p)
    {
        ++p;
        return p == end ? begin : p;
    };

    Position s = begin;
    // Starting at an unmarked point keeps a run from being broken by the start of the walk. A
    // contour without such a point, or without points, has no side to tell and counts as outside.
    while (s != end && HasMark(*s, Shape::PointFlagBoundary))
        ++s;
    if (s == end)
        return Outside;

    PointClasification prev = ClassifyPoint(*s);
    bool justBoundary = false;
    int entries = 0;
    int exits = 0;
    Position p = s;
    do
    {
        p = cyclicNext(p);
        if (!HasMark(*p, Shape::PointFlagBoundary))
        {
            prev = ClassifyPoint(*p);
            justBoundary = false;
            continue;
        }
        Position after = cyclicNext(p);
        PointClasification next = ClassifyPoint(*after);
        // prev is the side of the last unmarked point, so it holds through a run. Going out, b1,
        // b2, in, b1 sees OnLine ahead and b2 becomes the entry; going in, b1, b2, out, b1 looks
        // past the run and becomes the exit.
        if (prev == Outside && next == Inside)
        {
            p->m_type |= Shape::PointFlagEntry;
            ++entries;
            entry = PointPosition(contour, p);
        }
        else if (prev == Inside && !justBoundary)
        {
            if (next == OnLine)
            {
                // The first point after the run of boundary points; s ends
                // every run, being unmarked.
                while (HasMark(*after, Shape::PointFlagBoundary))
                    after = cyclicNext(after);
                next = ClassifyPoint(*after);
            }
            if (next == Outside)
            {
                p->m_type |= Shape::PointFlagExit;
                ++exits;
            }
        }
        justBoundary = true;
    } while (p != s);

    // A change of side between two unmarked points, with no boundary point to carry the mark, can
    // upset the balance, and the pieces could then not be paired.
    if (entries != exits)
        throw SliceError();
    // Without entries the contour lies on the side of s, the point the walk visits last.
    return entries > 0 ? OnLine : prev;
}

// Goes round once from an entry, removing points until the contour is empty. Points from an entry
// to its exit are copied into a new contour, and those up to the next entry are dropped as
// outside. Both ends of a piece are recorded with their new positions, because the old nodes are
// gone.
void MJShapeSlicer::SeparateContour(int contour, const PointPosition& entry)
{
    int piece = -1;
    Position p = entry.m_position;
    while (m_shape.GetContourBegin(contour) != m_shape.GetContourEnd(contour))
    {
        Shape::Point point = *p;
        p = m_shape.RemovePoint(contour, p);
        if (p == m_shape.GetContourEnd(contour))
            p = m_shape.GetContourBegin(contour);
        if (HasMark(point, Shape::PointFlagEntry))
        {
            // Entries and exits alternate round a contour; anything else
            // cannot be joined.
            if (piece >= 0)
                throw SliceError();
            // The first point keeps its entry mark, by which JoinContours recognises a piece that
            // is not yet closed.
            piece = m_shape.AddContour();
            m_pieceEnds.emplace_back(piece, m_shape.AddPoint(piece, point));
        }
        else if (HasMark(point, Shape::PointFlagExit))
        {
            if (piece < 0)
                throw SliceError();
            // The piece stops here, so the point starts no segment until JoinContours makes it a
            // line point.
            point.m_type = kBoundaryOpenEnd;
            m_pieceEnds.emplace_back(piece, m_shape.AddPoint(piece, point));
            piece = -1;
        }
        else if (piece >= 0)
            m_shape.AddPoint(piece, point);
    }
    if (piece >= 0)
        throw SliceError();
}

bool MJShapeSlicer::ComparePointsAlongLine(const PointPosition& a, const PointPosition& b) const
{
    // By the parameter along the line: exact for every direction, where
    // comparing one coordinate misorders points on a nearly vertical line.
    const MJPoint2D d = m_line.GetPt2() - m_line.GetPt1();
    return (a.m_position->m_position - m_line.GetPt1()).Dot(d) <
           (b.m_position->m_position - m_line.GetPt1()).Dot(d);
}

void MJShapeSlicer::SortPointsAlongLine()
{
    // Stable, so that ends at one place keep their order; the ends then stand
    // from the far end of the line back, and neighbours pair up as the two
    // ends of a chord of the cut.
    std::stable_sort(m_pieceEnds.begin(), m_pieceEnds.end(),
                     [this](const PointPosition& a, const PointPosition& b)
                     { return ComparePointsAlongLine(b, a); });
    TracePositionVector(m_pieceEnds);
}

MJShapeSlicer::PointPosition MJShapeSlicer::GetNextBoundaryPoint(const PointPosition& end) const
{
    const auto found = std::find(m_pieceEnds.begin(), m_pieceEnds.end(), end);
    if (found == m_pieceEnds.end())
        return m_pieceEnds.front();
    // Ends pair as 0 with 1, 2 with 3 and so on: an even index looks ahead and an odd one back.
    // Ends at 9, 6, 4 and 1 along the line pair as 9 with 6 and 4 with 1.
    const auto index = std::distance(m_pieceEnds.begin(), found);
    const auto partner = index % 2 == 0 ? index + 1 : index - 1;
    // An odd number of ends leaves the last without a partner.
    if (partner >= static_cast<std::ptrdiff_t>(m_pieceEnds.size()))
        throw SliceError();
    return m_pieceEnds[partner];
}

// Extends each piece from its last point until it meets its own start. With those ends, let piece
// 0 run from 9 to 1 and piece 1 from 4 to 6: the end at 1 pairs with 4, so piece 1 is appended,
// and the new end at 6 pairs with 9, which closes the contour. Contours kept whole have no entry
// mark and are passed over.
void MJShapeSlicer::JoinContours()
{
    const int contours = m_shape.GetTotalContours();
    for (int i = 0; i < contours; ++i)
    {
        while (m_shape.GetContourBegin(i) != m_shape.GetContourEnd(i) &&
               HasMark(*m_shape.GetContourBegin(i), Shape::PointFlagEntry))
        {
            const Position x = m_shape.GetContourLast(i);
            const PointPosition y = GetNextBoundaryPoint(PointPosition(i, x));
            const int j = y.m_contour;
            if (m_shape.GetContourBegin(j) == m_shape.GetContourEnd(j))
                throw SliceError();
            // Points are appended from the front of j, so y has to be its first point. If y is the
            // last, j is turned round and its marks are swapped to match.
            if (y.m_position != m_shape.GetContourBegin(j))
            {
                if (y.m_position != m_shape.GetContourLast(j) || j == i)
                    throw SliceError();
                // Reversal keeps every position, so the piece-end vector
                // still names the right points.
                MJShapeOffset::ReverseContour(m_shape, j);
                Position first = m_shape.GetContourBegin(j);
                Position last = m_shape.GetContourLast(j);
                first->m_type = (first->m_type & ~Shape::PointFlagExit) | Shape::PointFlagEntry;
                last->m_type = (last->m_type & ~Shape::PointFlagEntry) | Shape::PointFlagExit;
            }
            // The chord from X to Y runs along the cut.
            x->m_type = Shape::PointLine;
            // y becomes an ordinary point. If it is the start of i itself, this also removes the
            // entry mark, and the line from x closes the contour.
            y.m_position->m_type &= Shape::PointTypeMask;
            if (j == i)
                break;

            // The last point of j becomes the loose end of i, so its position is noted before the
            // nodes are removed.
            const Position lastOfJ = m_shape.GetContourLast(j);
            Position copyOfLast;
            Position p = m_shape.GetContourBegin(j);
            while (p != m_shape.GetContourEnd(j))
            {
                const Position copy = m_shape.AddPoint(i, *p);
                if (p == lastOfJ)
                    copyOfLast = copy;
                p = m_shape.RemovePoint(j, p);
            }
            // The next pass looks up the loose end by contour i and its new position; without this
            // update it would not be found.
            for (PointPosition& end : m_pieceEnds)
            {
                if (end.m_contour == j && end.m_position == lastOfJ)
                    end = PointPosition(i, copyOfLast);
            }
        }
    }
}

// Slice clears m_trace before each attempt, so the shape is printed only if the flag is set after
// that.
void MJShapeSlicer::Trace(const std::string&) const
{
    if (m_trace)
        m_shape.Trace();
}

void MJShapeSlicer::TracePositionVector(const std::vector<PointPosition>&) const {}

void MJShapeSlicer::CheckBoundaryBeforeJoin(const std::vector<PointPosition>&) const {}

} // namespace MJGeometry
