/*
 * Holds a vector item as contours, each a flat run of typed points where a segment stores its
 * anchor and controls and ends on the anchor that follows. Edits funnel into five primitives that
 * work in two passes: given a command, they wrap the request in a PolyCurveAction, which when
 * applied calls the same primitive without a command to change m_contours. That direct pass drops
 * the draw cache and, where indices shift, renumbers selected and tracked references. Drawing,
 * publishing and conversion walk the contours with SegmentEnd and stop at a segment that is cut
 * short.
 */
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "basic-objects/objects/MJDTypeShapeDrawBuffer.h"
#include "basic-objects/shape/MJSWFOutlineConversion.h"
#include "basic-objects/shape/ZANShapeFillDraw.h"
#include "basic-objects/shape/ZANShapeItemNodeRecord.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "controls/MJRatioGraduatedFill.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/base/MJFlashImageResource.h"
#include "editor-core/base/MJReferenceImage.h"
#include "editor-core/base/ZANResourceManager.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "flash/MJSWFShape.h"
#include "geometry/MJShapeHitTest.h"
#include "geometry/MJShapeOffset.h"

using MJGeometry::MJMultiPolyShape;
using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{
// The point after index i of a contour of n points: the first after the last.
int Wrap(int i, int n)
{
    return i >= n ? 0 : i;
}

MJPoint2D At(const ZANShapeItemPolyCurve::Point& p)
{
    return MJPoint2D(p.x, p.y);
}

// Coordinates in 64 bits, so that sums such as 3 * (p1.x + p2.x) cannot overflow when the points
// come from int values.
struct IntPoint
{
    long long x = 0;
    long long y = 0;
};

IntPoint Mid(const IntPoint& a, const IntPoint& b)
{
    // Integer division cuts towards zero: the middle of 1 and 2 is 1, that of -1 and -2 is -1.
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

int Clamp(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The cubic approximated by at most 16 quadratics.
void CubicToQuadratics(MJFlash::MJSWFShape& shape, const IntPoint& p0, const IntPoint& p1,
                       const IntPoint& p2, const IntPoint& p3, int depth)
{
    // The control point of the single quadratic that stands in for the cubic. It is exact when the
    // cubic is itself a raised quadratic: for 0, 100, 200, 300 it gives (3 * 300 - 0 - 300) / 4 =
    // 150.
    const IntPoint q{(3 * (p1.x + p2.x) - p0.x - p3.x) / 4, (3 * (p1.y + p2.y) - p0.y - p3.y) / 4};
    // Splitting happens at depths 0 to 3, and depth 4 emits its piece whatever the error, which
    // bounds both the recursion and the number of curves.
    if (depth > 3)
    {
        shape.CurveTo(Clamp(q.x), Clamp(q.y), Clamp(p3.x), Clamp(p3.y));
        return;
    }
    double error = 0.0;
    // Ten samples, from t = 0 to about 0.9, add up the squared distance between cubic and
    // quadratic at equal t.
    for (double t = 0.0; t <= 0.9; t += 0.1)
    {
        const double u = 1.0 - t;
        const double cx =
            u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
        const double cy =
            u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
        const double qx = u * u * p0.x + 2 * u * t * q.x + t * t * p3.x;
        const double qy = u * u * p0.y + 2 * u * t * q.y + t * t * p3.y;
        error += (cx - qx) * (cx - qx) + (cy - qy) * (cy - qy);
    }
    // The factor 0.1 turns the sum of ten samples into a mean. A mean square below 1000 means a
    // typical distance under about 32 units.
    if (error * 0.1 < 1000.0)
    {
        shape.CurveTo(Clamp(q.x), Clamp(q.y), Clamp(p3.x), Clamp(p3.y));
        return;
    }
    // Splits the cubic at its middle by repeated halving. Both halves use the same rounded point
    // m, so the pieces join without a gap.
    const IntPoint p01 = Mid(p0, p1), p12 = Mid(p1, p2), p23 = Mid(p2, p3);
    const IntPoint p012 = Mid(p01, p12), p123 = Mid(p12, p23);
    const IntPoint m = Mid(p012, p123);
    CubicToQuadratics(shape, p0, p01, p012, m, depth + 1);
    CubicToQuadratics(shape, m, p123, p23, p3, depth + 1);
}
} // namespace

// Construction.

ZANShapeItemPolyCurve::ZANShapeItemPolyCurve() = default;

// Takes over the base item and the contours. Selection, tracked references, node records and the
// draw cache start out fresh, since they belong to the original object.
ZANShapeItemPolyCurve::ZANShapeItemPolyCurve(const ZANShapeItemPolyCurve& other)
    : ZANShapeItem(other), m_contours(other.m_contours)
{
}

ZANShapeItemPolyCurve::~ZANShapeItemPolyCurve()
{
    // Nodes a controller still holds must not reach a freed item.
    for (const std::unique_ptr<ZANShapeItemNodeRecord>& record : m_nodeRecords)
        record->ForgetItem();
}

ZANShapeItemPolyCurve::TrackedReferences::TrackedReferences(ZANShapeItemPolyCurve& item,
                                                            std::vector<PointRef> refs)
    : m_item(item), m_refs(std::move(refs))
{
    // The item stores the address of this object's own vector, so that UpdateReferences can edit
    // it in place. The object must therefore stay where it is while registered.
    m_item.m_tracked.push_back(&m_refs);
}

ZANShapeItemPolyCurve::TrackedReferences::~TrackedReferences()
{
    // Takes the address out again before the vector dies. The item is touched here, so it has to
    // outlive the tracking object.
    std::erase(m_item.m_tracked, &m_refs);
}

bool ZANShapeItemPolyCurve::IsValidReference(const PointRef& ref) const
{
    // The contour index is checked before it is passed to GetTotalPoints, and the order of the
    // terms keeps it that way.
    return ref.item == this && ref.contour >= 0 && ref.contour < GetTotalContours() &&
           ref.point >= 0 && ref.point < GetTotalPoints(ref.contour);
}

void ZANShapeItemPolyCurve::RegisterNodes(MJVENodeController* controller, int mode)
{
    ZANShapeItemNodeRecord::Register(*this, m_nodeRecords, controller, mode);
}

void ZANShapeItemPolyCurve::OnGeometryChanged()
{
    // The cache holds the outline built from the old points; without it the next Draw builds a new
    // one. Code that alters m_contours has to end with this call.
    m_cache.reset();
}

void ZANShapeItemPolyCurve::CreateCopy(MJAutoPtr2<ZANShapeItem>& copy) const
{
    copy.Reset(new ZANShapeItemPolyCurve(*this));
}

// Structure.

bool ZANShapeItemPolyCurve::IsContourOpen(int c) const
{
    // There is no separate flag: a contour is open exactly when its last point has the open end
    // kind. An empty contour counts as closed.
    const Contour& contour = m_contours[c];
    return !contour.empty() && contour.back().GetKind() == KindOpenEnd;
}

int ZANShapeItemPolyCurve::GetTotalSegments(int c) const
{
    int total = 0;
    // The open end counts as a segment here, so line, line, open end gives 3 although just two
    // edges are drawn.
    for (const Point& p : m_contours[c])
        if (IsAnchorKind(p.GetKind(), true))
            ++total;
    return total;
}

int ZANShapeItemPolyCurve::GetSegmentPoints(int kind)
{
    // Number of points a segment stores: its anchor and its controls, without the end point, which
    // is the next segment's anchor. A control kind starts no segment and gives -1.
    switch (kind)
    {
    case KindLine:
    case KindOpenEnd:
        return 1;
    case KindQuadratic:
        return 2;
    case KindCubic:
        return 3;
    default:
        return -1;
    }
}

int ZANShapeItemPolyCurve::SegmentEnd(const Contour& contour, int i) const
{
    const int n = static_cast<int>(contour.size());
    if (i < 0 || i >= n)
        return -1;
    // A result equal to n means that the segment is the last one. With n = 4, a cubic at 0 ends at
    // 3 and a line at 3 ends at 4, while a cubic at 2 would need 5 and gives -1.
    const int count = GetSegmentPoints(contour[i].GetKind());
    if (count < 0 || i + count > n)
        return -1;
    return i + count;
}

int ZANShapeItemPolyCurve::GetSegment(int c, int i, std::vector<Point>& points) const
{
    const Contour& contour = m_contours[c];
    const int count = GetSegmentPoints(contour[i].GetKind());
    if (count < 0)
        return -1;
    // A segment cut short by the contour's end is returned with the points it has, and the result
    // is their number. The indices c and i are not checked, so the caller must pass valid ones.
    const int end = std::min(i + count, static_cast<int>(contour.size()));
    points.assign(contour.begin() + i, contour.begin() + end);
    return end - i;
}

void ZANShapeItemPolyCurve::SetShape(const MJMultiPolyShape& shape)
{
    m_contours.clear();
    for (int c = 0; c < shape.GetTotalContours(); ++c)
    {
        Contour contour;
        // The low byte of the source point's type becomes the kind here; higher bits are dropped.
        for (auto p = shape.GetContourBegin(c); p != shape.GetContourEnd(c); ++p)
            contour.push_back({p->m_type & 0xFF, p->m_position.x, p->m_position.y});
        m_contours.push_back(std::move(contour));
    }
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::BuildMultiPolyShape(MJMultiPolyShape& shape) const
{
    shape.ClearShape();
    for (const Contour& contour : m_contours)
    {
        // Only the well-formed run of segments: the outline algorithms read
        // every segment to its end.
        int end = 0;
        // For a line followed by a cubic that has one control left, n = 3: the first step gives 1,
        // the next would need 4 and gives -1, so just the line's point is copied. At the end of a
        // sound contour SegmentEnd(contour, n) gives -1 and stops the loop too.
        for (int next = SegmentEnd(contour, 0); next > 0; next = SegmentEnd(contour, next))
            end = next;
        // Contours without a whole segment are left out, so contour indices in the result can
        // differ from those of the item.
        if (end == 0)
            continue;
        const int index = shape.AddContour();
        for (int i = 0; i < end; ++i)
            shape.AddPoint(index, MJMultiPolyShape::Point(contour[i].GetKind(), At(contour[i])));
    }
}

MJDrawRect ZANShapeItemPolyCurve::GetControlBoundingRect() const
{
    // Spans control points as well as anchors. A Bezier curve stays inside the hull of its points,
    // so the box contains the outline but may be larger than it. Empty contours are skipped; if
    // there are no points at all, the default rectangle is returned.
    MJDrawRect result;
    bool first = true;
    for (const Contour& contour : m_contours)
    {
        if (contour.empty())
            continue;
        double left = contour[0].x, right = left, top = contour[0].y, bottom = top;
        for (const Point& p : contour)
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // Held to a quarter of the integer range, so that widths and the
        // margins added to these boxes stay within it for points read from a
        // file at any coordinates.
        const auto cut = [](double v) {
            // The comparison v == v fails for a value that is not a number, which then becomes 0,
            // since converting it to int is undefined.
            return v == v
                       ? static_cast<int>(std::clamp(v, double(INT_MIN / 4), double(INT_MAX / 4)))
                       : 0;
        };
        const MJDrawRect box(cut(left), cut(top), cut(right), cut(bottom));
        if (first)
            result = box;
        else
            result =
                MJDrawRect(std::min(result.left, box.left), std::min(result.top, box.top),
                           std::max(result.right, box.right), std::max(result.bottom, box.bottom));
        first = false;
    }
    return result;
}

MJDrawRect ZANShapeItemPolyCurve::GetUntransformedBoundingRect(MJDrawRect* exact) const
{
    const MJDrawRect box = GetControlBoundingRect();
    // The caller's rectangle receives the box without the line's width, while the return value
    // includes it.
    if (exact != nullptr)
        *exact = box;
    const ZANShapeLineStyle line = GetLineStyle();
    if (line.m_style == ZANShapeLineStyle::StyleNone)
        return box;
    // Points read from a file may lie at the ends of the coordinate range:
    // widened in 64 bits and held within it.
    const long long half = line.m_width / 2;
    const auto held = [](long long v)
    { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    return MJDrawRect(held(box.left - half), held(box.top - half), held(box.right + half),
                      held(box.bottom + half));
}

bool ZANShapeItemPolyCurve::HitTest(const MJDrawPoint& point) const
{
    // The point is given in the item's own coordinates. The box, which already allows for half the
    // line width, rejects distant points before a shape is built.
    if (!GetUntransformedBoundingRect(nullptr).Contains(point))
        return false;
    MJMultiPolyShape shape;
    BuildMultiPolyShape(shape);
    const MJPoint2D p(point.x, point.y);
    if (GetFillStyle().GetKind() != ZANShapeFillStyle::KindNone &&
        MJGeometry::MJShapeHitTest::HitTestAlternate(shape, p))
        return true;
    const ZANShapeLineStyle line = GetLineStyle();
    // Reached when the fill did not decide the matter: there is none, or the point lies outside
    // it. Without a line nothing else can be hit.
    if (line.m_style == ZANShapeLineStyle::StyleNone || line.m_width == 0)
        return false;
    // Done after the fill test, because it changes the shape that test reads.
    ConvertCubicToLinear(shape);
    // The line lies evenly on both sides of the outline, so a width of 20 accepts points up to 10
    // away.
    return MJGeometry::MJShapeHitTest::MinDistance(shape, p) <= line.m_width * 0.5;
}

// Navigation.

bool ZANShapeItemPolyCurve::IsAnchorKind(int kind, bool includeLast)
{
    // The open end is a place a user can hold, but no edge starts there. Callers choose through
    // includeLast whether it counts.
    if (kind == KindLine || kind == KindQuadratic || kind == KindCubic)
        return true;
    return kind == KindOpenEnd && includeLast;
}

bool ZANShapeItemPolyCurve::IsAnchor(const PointRef& ref, bool includeLast) const
{
    // No range check is made here; the reference must point into an existing contour.
    return IsAnchorKind(m_contours[ref.contour][ref.point].GetKind(), includeLast);
}

bool ZANShapeItemPolyCurve::NextAnchor(PointRef& ref, bool includeLast) const
{
    const Contour& contour = m_contours[ref.contour];
    const int n = static_cast<int>(contour.size());
    if (n == 0)
        return true;
    // With a cubic at 0, its controls at 1 and 2 and a line at 3, a step from 0 lands on 3 and a
    // step from 3 wraps round to 0.
    ref.point = Wrap(ref.point + 1, n);
    for (; ref.point < n; ++ref.point)
    {
        const int kind = contour[ref.point].GetKind();
        // The reference is left on the open end in either case. A false result tells the caller
        // that it stopped on a point it did not want.
        if (kind == KindOpenEnd)
            return includeLast;
        if (IsAnchorKind(kind, false))
            return true;
    }
    ref.point = 0;
    return true;
}

bool ZANShapeItemPolyCurve::PreviousAnchor(PointRef& ref, bool includeLast) const
{
    const Contour& contour = m_contours[ref.contour];
    const int n = static_cast<int>(contour.size());
    if (n == 0)
        return true;
    // Stepping back from point 0 goes to the last point, which in an open contour is the open end.
    ref.point = ref.point - 1 < 0 ? n - 1 : ref.point - 1;
    for (; ref.point >= 0; --ref.point)
    {
        const int kind = contour[ref.point].GetKind();
        if (kind == KindOpenEnd)
            return includeLast;
        if (IsAnchorKind(kind, false))
            return true;
    }
    return true;
}

// Primitive changes.

ZANShapeItemPolyCurve::PolyCurveAction::PolyCurveAction(ZANShapeItemPolyCurve* item, int operation,
                                                        int c, int i, std::vector<Point> points,
                                                        std::unique_ptr<Contour> contour)
    : m_item(item), m_operation(operation), m_contourIndex(c), m_pointIndex(i),
      m_points(std::move(points)), m_contour(std::move(contour))
{
}

ZANShapeItemPolyCurve::PolyCurveAction::~PolyCurveAction() = default;

bool ZANShapeItemPolyCurve::PolyCurveAction::DoAction()
{
    return Apply(m_operation);
}

bool ZANShapeItemPolyCurve::PolyCurveAction::UndoAction()
{
    // Indexed by the operation itself, so the entries must follow the order of the operation
    // values, with ChangePoints last. ChangePoints is its own inverse because Apply swaps the
    // stored points with the current ones.
    static const int ms_inverse[] = {RemoveContour, InsertContour, RemovePoints, InsertPoints,
                                     ChangePoints};
    if (m_operation < 0 || m_operation > ChangePoints)
        return false;
    return Apply(ms_inverse[m_operation]);
}

bool ZANShapeItemPolyCurve::PolyCurveAction::Apply(int operation)
{
    // The primitives are called with a null command, which makes them edit the contours at once.
    // Passing a command here would record another action instead of changing anything.
    const int n = static_cast<int>(m_points.size());
    switch (operation)
    {
    case InsertContour:
        // Ownership of the contour alternates: inserting empties m_contour into the item, and
        // removing fills it again, ready for the opposite step.
        m_item->InsertContour(m_contourIndex, m_contour, nullptr, HintNone);
        return true;
    case RemoveContour:
        m_item->RemoveContour(m_contourIndex, m_contour, nullptr, HintNone);
        return true;
    case InsertPoints:
        m_item->InsertPoints(m_contourIndex, m_pointIndex, m_points.data(), n, nullptr, HintNone);
        return true;
    case RemovePoints:
        // The removed points are copied into m_points, which is what a later InsertPoints puts
        // back.
        m_item->RemovePoints(m_contourIndex, m_pointIndex, m_points.data(), n, nullptr, HintNone);
        return true;
    case ChangePoints:
    {
        const Contour& contour = m_item->m_contours[m_contourIndex];
        // Saved before the change and stored after it. If x goes from 10 to 25, m_points holds 10
        // after doing and 25 after undoing.
        std::vector<Point> old(contour.begin() + m_pointIndex, contour.begin() + m_pointIndex + n);
        m_item->ChangePoints(m_contourIndex, m_pointIndex, m_points.data(), n, nullptr, HintNone);
        m_points = std::move(old);
        return true;
    }
    default:
        return false;
    }
}

void ZANShapeItemPolyCurve::AddHints(MJEditor::MJCommand* command, int hints)
{
    // Other values, such as the HintNone that Apply passes, add nothing. A move and a structural
    // change send the same hint and differ in its last argument.
    if (hints != HintStructure && hints != HintMoved)
        return;
    AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemChanged, this,
                   hints == HintStructure);
}

void ZANShapeItemPolyCurve::RunAction(std::unique_ptr<PolyCurveAction> action,
                                      MJEditor::MJCommand* command, int hints)
{
    // The action leaves the unique_ptr for the holder type that InsertDo takes, so there is one
    // owner at a time.
    MJAutoPtr2<MJEditor::MJEditAction> held(action.release());
    command->InsertDo(held);
    AddHints(command, hints);
}

void ZANShapeItemPolyCurve::InsertContour(int c, std::unique_ptr<Contour>& contour,
                                          MJEditor::MJCommand* command, int hints)
{
    // An index equal to the number of contours is allowed and appends. When the arguments are
    // refused, the contour stays with the caller.
    if (c < 0 || c > GetTotalContours() || !contour)
        return;
    if (command != nullptr)
    {
        RunAction(std::make_unique<PolyCurveAction>(this, PolyCurveAction::InsertContour, c, 0,
                                                    std::vector<Point>(), std::move(contour)),
                  command, hints);
        return;
    }
    m_contours.insert(m_contours.begin() + c, std::move(*contour));
    // The points were moved out, so the caller is left with null, just as on the path through a
    // command.
    contour.reset();
    // Runs after the insertion, with c as the new contour's index: references to contour c and
    // later ones move up by one.
    UpdateReferences(UpdateContourInserted, c, 0, 0);
    OnGeometryChanged();
}

int ZANShapeItemPolyCurve::AddContour(MJEditor::MJCommand* command)
{
    // Taken before the insertion, since the number of contours so far is the index the new one
    // gets.
    const int index = GetTotalContours();
    auto contour = std::make_unique<Contour>();
    InsertContour(index, contour, command, HintStructure);
    return index;
}

void ZANShapeItemPolyCurve::RemoveContour(int c, std::unique_ptr<Contour>& out,
                                          MJEditor::MJCommand* command, int hints)
{
    if (c < 0 || c >= GetTotalContours())
        return;
    // With a command, out is left untouched and the removed contour is kept by the action for
    // undoing.
    if (command != nullptr)
    {
        RunAction(std::make_unique<PolyCurveAction>(this, PolyCurveAction::RemoveContour, c, 0,
                                                    std::vector<Point>(), nullptr),
                  command, hints);
        return;
    }
    // Moved out before the erase, which destroys the slot.
    out = std::make_unique<Contour>(std::move(m_contours[c]));
    m_contours.erase(m_contours.begin() + c);
    UpdateReferences(UpdateContourRemoved, c, 0, 0);
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::RemoveContour(int c, MJEditor::MJCommand* command)
{
    std::unique_ptr<Contour> removed;
    RemoveContour(c, removed, command, HintStructure);
}

void ZANShapeItemPolyCurve::InsertPoints(int c, int i, const Point* points, int n,
                                         MJEditor::MJCommand* command, int hints)
{
    // An insertion at i equal to the number of points appends; larger indices and empty runs are
    // ignored.
    if (c < 0 || c >= GetTotalContours() || i < 0 || i > GetTotalPoints(c) || n <= 0)
        return;
    if (command != nullptr)
    {
        // The action gets its own copy of the points, so the caller's array has to last just for
        // this call.
        RunAction(std::make_unique<PolyCurveAction>(this, PolyCurveAction::InsertPoints, c, i,
                                                    std::vector<Point>(points, points + n),
                                                    nullptr),
                  command, hints);
        return;
    }
    Contour& contour = m_contours[c];
    contour.insert(contour.begin() + i, points, points + n);
    UpdateReferences(UpdatePointsInserted, c, i, n);
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::RemovePoints(int c, int i, Point* out, int n,
                                         MJEditor::MJCommand* command, int hints)
{
    if (c < 0 || c >= GetTotalContours() || i < 0 || n <= 0 || i + n > GetTotalPoints(c))
        return;
    if (command != nullptr)
    {
        // The n default points are room for the action: when it removes the real ones, they are
        // written there. The out argument plays no part on this path.
        RunAction(std::make_unique<PolyCurveAction>(this, PolyCurveAction::RemovePoints, c, i,
                                                    std::vector<Point>(n), nullptr),
                  command, hints);
        return;
    }
    Contour& contour = m_contours[c];
    if (out != nullptr)
        std::copy(contour.begin() + i, contour.begin() + i + n, out);
    contour.erase(contour.begin() + i, contour.begin() + i + n);
    // Needs the same i and n as the erase, so that references into the gap are dropped and later
    // ones close up.
    UpdateReferences(UpdatePointsRemoved, c, i, n);
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::ChangePoints(int c, int i, const Point* points, int n,
                                         MJEditor::MJCommand* command, int hints)
{
    if (c < 0 || c >= GetTotalContours() || i < 0 || n <= 0 || i + n > GetTotalPoints(c))
        return;
    if (command != nullptr)
    {
        RunAction(std::make_unique<PolyCurveAction>(this, PolyCurveAction::ChangePoints, c, i,
                                                    std::vector<Point>(points, points + n),
                                                    nullptr),
                  command, hints);
        return;
    }
    // The number of points stays the same, so references remain valid and no renumbering follows,
    // unlike in the other primitives.
    std::copy(points, points + n, m_contours[c].begin() + i);
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::UpdateReferences(Update update, int c, int i, int n)
{
    // Renumbered references stay selected; those whose point went leave the
    // selection with a hint each, and tracked copies lose their item.
    const auto relabel = [&](PointRef& ref)
    {
        // References to other items are kept as they are. The result says whether the reference
        // survives.
        if (ref.item != this)
            return true;
        switch (update)
        {
        case UpdateContourInserted:
            if (ref.contour >= c)
                ++ref.contour;
            return true;
        case UpdateContourRemoved:
            if (ref.contour == c)
                return false;
            if (ref.contour > c)
                --ref.contour;
            return true;
        case UpdatePointsInserted:
            // Inserting n = 3 points at i = 2 turns a reference to point 2 into 5, while point 1
            // keeps its number.
            if (ref.contour == c && ref.point >= i)
                ref.point += n;
            return true;
        case UpdatePointsRemoved:
            if (ref.contour != c || ref.point < i)
                return true;
            // Removing n = 3 points at i = 2 drops references to points 2, 3 and 4, and point 6
            // becomes 3.
            if (ref.point < i + n)
                return false;
            ref.point -= n;
            return true;
        }
        return true;
    };
    m_selection.Relabel(relabel);
    for (std::vector<PointRef>* refs : m_tracked)
        for (PointRef& ref : *refs)
            if (ref.item == this && !relabel(ref))
                ref.item = nullptr;
}

// Segment operations.

void ZANShapeItemPolyCurve::InsertSegment(int c, int i, const Point* points,
                                          MJEditor::MJCommand* command)
{
    // The first point's kind decides how many are read, so the array must hold that many: three
    // for a cubic.
    const int n = GetSegmentPoints(points[0].GetKind());
    if (n < 0)
        return;
    InsertPoints(c, i, points, n, command, HintStructure);
}

void ZANShapeItemPolyCurve::ReplaceSegment(int c, int i, const Point* points,
                                           MJEditor::MJCommand* command)
{
    const int n = GetSegmentPoints(points[0].GetKind());
    const int m = GetSegmentPoints(m_contours[c][i].GetKind());
    if (n < 0 || m < 0)
        return;
    // The old segment may be cut short by the contour's end.
    const int present = std::min(m, GetTotalPoints(c) - i);
    const int common = std::min(n, present);
    // The shared part is overwritten first, so references to the anchor survive. Turning a line
    // into a cubic changes one point and inserts two at i + 1; the reverse changes one and removes
    // two.
    ChangePoints(c, i, points, common, command, HintStructure);
    if (n > present)
        InsertPoints(c, i + common, points + common, n - present, command, HintStructure);
    else if (n < present)
        RemovePoints(c, i + common, nullptr, present - n, command, HintStructure);
}

void ZANShapeItemPolyCurve::RemoveSegment(int c, int i, MJEditor::MJCommand* command)
{
    // The index i must be on an anchor. For a control point the count is -1 and nothing is
    // removed.
    const int m = GetSegmentPoints(m_contours[c][i].GetKind());
    if (m < 0)
        return;
    RemovePoints(c, i, nullptr, std::min(m, GetTotalPoints(c) - i), command, HintStructure);
}

void ZANShapeItemPolyCurve::MovePoints(int c, int i, const MJPoint2D* positions, int n,
                                       MJEditor::MJCommand* command)
{
    // Checked here as well as in ChangePoints, because the copy below already reads the range.
    if (c < 0 || c >= GetTotalContours() || i < 0 || n <= 0 || i + n > GetTotalPoints(c))
        return;
    // Starting from a copy of the present points keeps their kinds; just the coordinates are
    // replaced.
    std::vector<Point> moved(m_contours[c].begin() + i, m_contours[c].begin() + i + n);
    for (int k = 0; k < n; ++k)
    {
        moved[k].x = positions[k].x;
        moved[k].y = positions[k].y;
    }
    ChangePoints(c, i, moved.data(), n, command, HintMoved);
}

void ZANShapeItemPolyCurve::ClearSelection()
{
    m_selection.DeselectAll();
}

void ZANShapeItemPolyCurve::TransformItemDirect(const ZANTransformation& t,
                                                MJEditor::MJCommand* command)
{
    const MJTransformation2D& m = t.GetTransformation2D();
    for (int c = 0; c < GetTotalContours(); ++c)
    {
        if (m_contours[c].empty())
            continue;
        // Works on a copy, because ChangePoints has to find the old coordinates still in place
        // when it saves them for undoing.
        std::vector<Point> mapped = m_contours[c];
        for (Point& p : mapped)
        {
            const MJPoint2D q = m.Transform(MJPoint2D(p.x, p.y));
            p.x = q.x;
            p.y = q.y;
        }
        ChangePoints(c, 0, mapped.data(), static_cast<int>(mapped.size()), command, HintMoved);
    }
}

// Drawing.

MJTransformation2D ZANShapeItemPolyCurve::DrawMatrix(const MJTransformation2D& m) const
{
    MJTransformation2D own = m;
    // Prepended, so points pass through the item's own matrix before the one given.
    own.PrependTransformation(GetTransformation().GetTransformation2D());
    return own;
}

void ZANShapeItemPolyCurve::RebuildCache(const MJTransformation2D& m) const
{
    m_cache = std::make_unique<MJDTypeShapeDrawBuffer>();
    m_cache->SetTransformation(m);
    const ZANShapeLineStyle line = GetLineStyle();
    // Remembered for Draw, which compares it with the current width to tell whether the stroke
    // outlines still fit.
    m_cacheLineWidth = line.m_width;
    // The stroke outlines are made as the segments are added, at the width
    // set before them.
    if (line.m_style == ZANShapeLineStyle::StyleNone)
        m_cache->SetNoLine();
    else
        m_cache->SetLineStyle(MJRatioGraduatedFill::ColourToPixel(line.m_colour), line.m_width);
    for (const Contour& contour : m_contours)
    {
        const int n = static_cast<int>(contour.size());
        if (n == 0)
            continue;
        m_cache->MoveTo(At(contour[0]));
        for (int i = 0; i < n;)
        {
            const int end = SegmentEnd(contour, i);
            // A broken segment ends the whole outline, left open.
            if (end < 0)
                return;
            // The last segment of a closed contour ends on its first point: with n = 4 and a line
            // at 3, end is 4 and wraps to 0.
            const MJPoint2D target = At(contour[Wrap(end, n)]);
            switch (contour[i].GetKind())
            {
            case KindLine:
                m_cache->LineTo(target);
                break;
            case KindQuadratic:
            {
                const MJPoint2D p = At(contour[i]);
                const MJPoint2D control = At(contour[i + 1]);
                // Raises the quadratic to a cubic of the same course, with each control two thirds
                // of the way towards the quadratic's control. From 0 over 150 to 300 the controls
                // are 100 and 200.
                m_cache->CubicTo((p + control * 2.0) / 3.0, (target + control * 2.0) / 3.0, target);
                break;
            }
            case KindCubic:
                m_cache->CubicTo(At(contour[i + 1]), At(contour[i + 2]), target);
                break;
            // SegmentEnd has already refused control kinds, so what arrives here is the open end,
            // which adds no edge.
            default:
                break;
            }
            i = end;
        }
    }
    m_cache->ClosePath();
}

// Renders the item into the buffer's image, reusing the cached outline where it can. Line colour,
// fill and target are set on each call, because they may differ while the outline stays the same.
void ZANShapeItemPolyCurve::Draw(const ZANDrawInfo& info, const MJTransformation2D& parent,
                                 const MJGeometry::MJColourTransformation& ct) const
{
    MJVEDrawBuffer* target = info.m_drawBuffer;
    if (target == nullptr || target->GetImage() == nullptr)
        return;
    const MJTransformation2D m = DrawMatrix(parent);
    const ZANShapeLineStyle line = GetLineStyle();
    const ZANShapeFillStyle fill = GetFillStyle();

    m_cacheRebuilt = true;
    if (m_cache && m_cacheLineWidth == line.m_width)
    {
        // The cached outline can be reused if both axes keep their exact lengths, as when the item
        // is moved. Scaling an axis from length 1 to 2 forces a rebuild, and so does a matrix that
        // has no affine form.
        MJPoint2D ax, ay, ao, bx, by, bo;
        if (m.GetAffineTransformation(ax, ay, ao) &&
            m_cache->GetTransformation().GetAffineTransformation(bx, by, bo) &&
            ax.Length() == bx.Length() && ay.Length() == by.Length())
            m_cacheRebuilt = false;
    }
    // The line is set before the outline is built: its width shapes the
    // stroke outlines.
    if (m_cacheRebuilt)
    {
        m_cache.reset();
        RebuildCache(m);
    }
    else
    {
        // The outline is kept and takes the new placement.
        m_cache->SetTransformation(m);
    }
    m_cache->SetTarget(target->GetImage());
    // Set again even after a rebuild, because RebuildCache uses the line's plain colour and the
    // colour transformation is applied here.
    if (line.m_style == ZANShapeLineStyle::StyleNone)
        m_cache->SetNoLine();
    else
        m_cache->SetLineStyle(MJRatioGraduatedFill::ColourToPixel(ct.Transform(line.m_colour)),
                              line.m_width);

    // Declared outside the switch so that the images live until Render has run; the cache is
    // handed plain pointers to them.
    MJAutoInterface2<MJReferenceImage> gradient;
    MJAutoInterface2<MJReferenceImage> picture;
    switch (fill.GetKind())
    {
    case ZANShapeFillStyle::KindSolid:
        m_cache->SetSolidFill(MJRatioGraduatedFill::ColourToPixel(ct.Transform(fill.m_solid)));
        break;
    case ZANShapeFillStyle::KindGradient:
    {
        const MJDrawRect box = GetControlBoundingRect();
        gradient = MJAutoInterface2<MJReferenceImage>(new MJReferenceImage);
        std::vector<std::uint32_t> colours;
        std::vector<int> ratios;
        for (int k = 0; k < fill.m_gradient.GetCount(); ++k)
        {
            colours.push_back(ct.Transform(fill.m_gradient.GetColour(k)));
            ratios.push_back(fill.m_gradient.GetRatio(k));
        }
        const int kind = (fill.m_style & ZANShapeFillStyle::GradientRadial)
                             ? MJRatioGraduatedFill::KindRadial
                             : MJRatioGraduatedFill::KindLinear;
        // Without colours, or if the image cannot be created, the item is drawn with no fill but
        // keeps its line.
        if (colours.empty() || !gradient->Create(256, 256, 32, nullptr))
        {
            m_cache->SetNoFill();
            break;
        }
        gradient->SetRGBAFormat(true);
        // The row length is 256 * 4 bytes, as a 32 bit pixel takes four. The angle is held in
        // degrees and passed in radians, so 90 becomes about 1.571.
        MJRatioGraduatedFill::DrawRatioFill(gradient->GetPtrToPoint(0, 0), 256, 256, 256 * 4,
                                            MJDrawRect(0, 0, 256, 256), kind, colours.data(),
                                            ratios.data(), static_cast<int>(colours.size()),
                                            fill.m_parameter * std::numbers::pi / 180.0);
        // Stretches the 256 by 256 picture over the item's box: on a box 512 wide and 256 high, it
        // is doubled in width alone.
        MJTransformation2D placement;
        placement.SetRectRectTransformation(
            MJGeometry::MJRect2D(0, 0, 256, 256),
            MJGeometry::MJRect2D(box.left, box.top, box.right, box.bottom));
        m_cache->SetImageFill(gradient.Get(), placement, nullptr);
        break;
    }
    case ZANShapeFillStyle::KindBitmap:
        picture = ZANShapeFillBitmapImage(fill.m_bitmap, ct);
        if (!picture)
        {
            m_cache->SetNoFill();
            break;
        }
        {
            // The picture lies where the movie puts it: tiled at one pixel a
            // pixel from the item's corner, clipped stretched over the item
            // through the fill's own transformation.
            const MJDrawRect box = GetControlBoundingRect();
            const int width = picture->GetWidth();
            const int height = picture->GetHeight();
            const bool tiled = (fill.m_style & ZANShapeFillStyle::BitmapTiled) != 0;
            MJTransformation2D placement;
            // At this scale a picture 100 pixels wide covers 2000 units of the item.
            if (tiled)
                placement.SetScale(20.0, 20.0);
            else
            {
                // The picture is first brought to a unit square, then the fill's transformation is
                // applied, then the square is stretched to the box. The fill's transformation thus
                // works in fractions of the item's size, and the steps cannot be swapped.
                placement.SetScale(1.0 / width, 1.0 / height);
                placement.AppendTransformation(fill.m_transformation.GetTransformation2D());
                placement.AppendScale(box.Width(), box.Height());
            }
            // Comes last, so that the corner's position is not scaled with the picture.
            placement.AppendTranslate(box.left, box.top);
            const MJDrawRect tile(0, 0, width, height);
            m_cache->SetImageFill(picture.Get(), placement, tiled ? &tile : nullptr);
        }
        break;
    default:
        m_cache->SetNoFill();
        break;
    }
    m_cache->Render();
}

// Publishing.

void ZANShapeItemPolyCurve::Publish(ZANPublishContext& context, const MJTransformation2D& m) const
{
    MJTransformation2D complete = m;
    // The item's complete transformation acts first and the matrix passed in second.
    complete.PrependTransformation(GetCompleteTransformation());
    ZANShapeObject* object = GetShapeObjectPointer();
    if (object == nullptr)
        return;
    const ZANShapeLineStyle line = GetLineStyle();
    MJAutoInterface2<MJFlash::MJSWFShape> shape =
        object->GetPublishShape(line.m_style != ZANShapeLineStyle::StyleNone);
    // Clears the styles before this item's fill and line are set on the shape that the object
    // hands out.
    shape->ResetStyles();
    // The box is in the item's own coordinates, which is why the complete matrix goes along with
    // it.
    const MJDrawRect box = GetControlBoundingRect();
    GetFillStyle().SetFlashFill(shape, complete, MJRect(box.left, box.top, box.right, box.bottom),
                                context);
    // Points are transformed in full precision and rounded once at the end. A point shared by two
    // segments gives the same integers both times, so the edges meet exactly.
    const auto to = [&](const Point& p, int& x, int& y)
    {
        const MJPoint2D q = complete.Transform(At(p));
        x = RoundSWFCoordinate(q.x);
        y = RoundSWFCoordinate(q.y);
    };
    for (const Contour& contour : m_contours)
    {
        const int n = static_cast<int>(contour.size());
        if (n == 0)
            continue;
        // Set anew for each contour, because closing the previous one may have switched the line
        // off. The colour is split into its low 24 bits and its top byte: 0x80FF0000 is passed as
        // 0xFF0000 and 128.
        if (line.m_style == ZANShapeLineStyle::StyleNone)
            shape->SetNoLine();
        else if (line.m_style == ZANShapeLineStyle::StyleSolid)
            shape->SetSolidLine(line.m_width, line.m_colour & 0xFFFFFFu,
                                static_cast<std::uint8_t>(line.m_colour >> 24));
        int fx = 0, fy = 0;
        to(contour[0], fx, fy);
        shape->MoveTo(fx, fy);
        for (int i = 0; i < n;)
        {
            const int end = SegmentEnd(contour, i);
            // A broken segment ends the item; what was written stays.
            if (end < 0)
                return;
            int x = 0, y = 0;
            to(contour[Wrap(end, n)], x, y);
            switch (contour[i].GetKind())
            {
            case KindLine:
                shape->LineTo(x, y);
                if (end == n)
                {
                    shape->SetNoLine();
                    shape->LineTo(fx, fy);
                }
                break;
            case KindOpenEnd:
                // Returns to the first point without a line, so the filled area is closed while
                // the stroke stays open.
                shape->SetNoLine();
                shape->LineTo(fx, fy);
                break;
            case KindQuadratic:
            {
                int cx = 0, cy = 0;
                to(contour[i + 1], cx, cy);
                shape->CurveTo(cx, cy, x, y);
                break;
            }
            case KindCubic:
            {
                // The cubic is transformed and rounded before it is divided. Its error is
                // therefore measured at published size, and a larger placement can yield more
                // pieces.
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                to(contour[i], x0, y0);
                to(contour[i + 1], x1, y1);
                to(contour[i + 2], x2, y2);
                CubicToQuadratics(*shape, {x0, y0}, {x1, y1}, {x2, y2}, {x, y}, 0);
                break;
            }
            default:
                return;
            }
            i = end;
        }
    }
}

void ZANShapeItemPolyCurve::BuildShapeVector(ZANObjectShapeVector& vector) const
{
    MJMultiPolyShape shape;
    BuildMultiPolyShape(shape);
    // Done before the line is outlined, so the line's width is taken as it is and not scaled by
    // the item's matrix.
    shape.Transform(GetCompleteTransformation());
    vector.AddShape(shape, GetFillStyle());
    const ZANShapeLineStyle line = GetLineStyle();
    if (line.m_style == ZANShapeLineStyle::StyleNone)
        return;
    std::vector<MJMultiPolyShape> outlines;
    // The line is turned into areas of its own, which are then added with a solid fill in the
    // line's colour, after the item's own area.
    MJGeometry::MJShapeOffset::OutlineShapeSegments(shape, line.m_width, outlines);
    ZANShapeFillStyle lineFill(true);
    lineFill.m_style = ZANShapeFillStyle::KindSolid;
    lineFill.m_solid = line.m_colour;
    for (const MJMultiPolyShape& outline : outlines)
        vector.AddShape(outline, lineFill);
}

// The record.

void ZANShapeItemPolyCurve::ReadItem(ZANStructuredFile* file)
{
    // Lives until the function returns, so the item's values are all read within this folder.
    ZANStructuredFolder folder(*file, 0);
    ReadItemBase(file);
    m_contours.clear();
    int count = 0;
    file->ReadInt(count, 0);
    // Counts are believed only as far as values back them.
    for (int c = 0; c < count; ++c)
    {
        int n = 0;
        // A contour whose point count cannot be read ends the list, and the contours read so far
        // are kept.
        if (!file->ReadInt(n, 0))
            break;
        Contour contour;
        for (int i = 0; i < n; ++i)
        {
            Point p;
            const bool type = file->ReadInt(p.type, 0);
            const bool x = file->ReadDouble(p.x, 0.0);
            const bool y = file->ReadDouble(p.y, 0.0);
            // A point missing one or two values is kept with zeros in their place; if all three
            // are missing, the run ends. A count of 1000 backed by three points thus gives a
            // contour of three, which is still added below.
            if (!type && !x && !y)
                break;
            contour.push_back(p);
        }
        m_contours.push_back(std::move(contour));
    }
    OnGeometryChanged();
}

void ZANShapeItemPolyCurve::WriteItem(ZANStructuredFile* file)
{
    // What follows must be written in the order ReadItem reads it: base values, number of
    // contours, then for each contour its size and its points as type, x and y.
    ZANStructuredFolder folder(*file, 0);
    WriteItemBase(file);
    file->WriteInt(GetTotalContours());
    for (const Contour& contour : m_contours)
    {
        // Empty contours are written too, with a count of 0, so contour indices are the same after
        // reading back.
        file->WriteInt(static_cast<int>(contour.size()));
        for (const Point& p : contour)
        {
            file->WriteInt(p.type);
            file->WriteDouble(p.x);
            file->WriteDouble(p.y);
        }
    }
}
