// The shape edit controller's point and contour commands.
#include <cmath>
#include <set>
#include <vector>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "ui/MJUIElement.h"

namespace
{
using Curve = ZANShapeItemPolyCurve;
using PointRef = Curve::PointRef;
using Point = Curve::Point;
using MJGeometry::MJPoint2D;

MJPoint2D Sub(const MJPoint2D& a, const MJPoint2D& b)
{
    return MJPoint2D(a.x - b.x, a.y - b.y);
}

MJPoint2D Mid(const MJPoint2D& a, const MJPoint2D& b)
{
    return MJPoint2D((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

double Length(const MJPoint2D& v)
{
    return std::hypot(v.x, v.y);
}

// The unit vector; (1, 0) for the zero vector.
MJPoint2D Unit(const MJPoint2D& v)
{
    const double length = Length(v);
    // The exact test only keeps the division from dividing by zero; a very short vector still
    // yields a full-length direction.
    return length == 0.0 ? MJPoint2D(1.0, 0.0) : MJPoint2D(v.x / length, v.y / length);
}

MJPoint2D Position(const Curve* curve, int c, int p)
{
    const Point& point = curve->GetPoint(c, p);
    return MJPoint2D(point.x, point.y);
}

// In C++ the remainder takes the sign of the dividend, so adding n and reducing again brings
// indices before the start into 0 to n - 1: Wrap(-1, 4) is (-1 + 4) % 4 = 3, and Wrap(4, 4) is 0.
// The contour must have at least one point, as n is the divisor.
int Wrap(int p, int n)
{
    return ((p % n) + n) % n;
}

// The points P0 ... Pk of the segment starting at the anchor; false when it
// is no well-formed segment start.
bool SegmentPoints(const Curve* curve, const PointRef& a, std::vector<MJPoint2D>& points)
{
    const int n = curve->GetTotalPoints(a.contour);
    const int kind = curve->GetPoint(a.contour, a.point).GetKind();
    if (!Curve::IsAnchorKind(kind, false))
        return false;
    // k counts the anchor and its controls: 1 for a line, 2 for a quadratic, 3 for a cubic. The
    // list built below therefore has k + 1 entries, the last being the next segment's anchor.
    const int k = Curve::GetSegmentPoints(kind);
    // Controls never run past the contour's end.
    if (k < 1 || a.point + k - 1 >= n)
        return false;
    points.clear();
    // Only the end point can wrap. In a closed contour of 4 points, a cubic at point 1 has its
    // controls at 2 and 3, and its end, index 4, becomes point 0.
    for (int i = 0; i <= k; ++i)
        points.push_back(Position(curve, a.contour, Wrap(a.point + i, n)));
    return true;
}

Point MakePoint(int type, const MJPoint2D& p)
{
    return Point{type, p.x, p.y};
}

// The selected references of the curve, kept up to date while the command's
// own edits go on.
std::vector<PointRef> SelectedRefs(Curve* curve)
{
    // A plain copy of the selection at this moment. Callers that insert or remove points while
    // going through it hand the copy to TrackedReferences, since the bare indices would go stale.
    std::vector<PointRef> refs;
    const MJEditor::MJSelection<PointRef>& selection = curve->GetPointSelection();
    for (int i = 0; i < selection.GetTotal(); ++i)
        refs.push_back(selection.GetItem(i));
    return refs;
}

bool AllPolyCurves(const std::vector<ZANShapeItem*>& items)
{
    for (ZANShapeItem* item : items)
        if (item->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
            return false;
    return true;
}
} // namespace

// The direction in which the outline arrives at the point, taken from the neighbouring point
// whether that is an anchor or a control; next to a curve this is the direction of the handle.
// Point 0 of a closed contour looks back to the last point, while the first point of an open one
// has nothing before it and gets (1, 0).
MJPoint2D ZANShapeEditController::GetPointPreviousSlope(const ZANShapeItemPolyCurve* curve,
                                                        const PointRef& r)
{
    const int n = curve->GetTotalPoints(r.contour);
    if (r.point < 1 && curve->IsContourOpen(r.contour))
        return MJPoint2D(1.0, 0.0);
    return Unit(
        Sub(Position(curve, r.contour, r.point), Position(curve, r.contour, Wrap(r.point - 1, n))));
}

// The counterpart of GetPointPreviousSlope: the direction in which the outline leaves the point.
// The last point of a closed contour looks on to point 0; the last of an open one gets (1, 0).
MJPoint2D ZANShapeEditController::GetPointNextSlope(const ZANShapeItemPolyCurve* curve,
                                                    const PointRef& r)
{
    const int n = curve->GetTotalPoints(r.contour);
    if (r.point + 1 >= n && curve->IsContourOpen(r.contour))
        return MJPoint2D(1.0, 0.0);
    return Unit(
        Sub(Position(curve, r.contour, Wrap(r.point + 1, n)), Position(curve, r.contour, r.point)));
}

// The tangent through a point, used to aim the handles on both sides of it. An end of an open
// contour uses its one neighbour, and a lone point of an open contour gets (1, 0).
MJPoint2D ZANShapeEditController::GetPointSlope(const ZANShapeItemPolyCurve* curve,
                                                const PointRef& r)
{
    const int n = curve->GetTotalPoints(r.contour);
    const bool open = curve->IsContourOpen(r.contour);
    const bool hasBefore = !(r.point < 1 && open);
    const bool hasAfter = !(r.point + 1 >= n && open);
    const MJPoint2D p = Position(curve, r.contour, r.point);
    if (hasBefore && hasAfter)
    {
        // Both directions are brought to unit length first, so a distant neighbour weighs no more
        // than a near one. Arriving along (1, 0) and leaving along (0, 1) averages to (0.5, 0.5),
        // or about (0.71, 0.71) as a unit vector. If the outline turns straight back, the two
        // cancel out and Unit falls back to (1, 0).
        const MJPoint2D in = Unit(Sub(p, Position(curve, r.contour, Wrap(r.point - 1, n))));
        const MJPoint2D out = Unit(Sub(Position(curve, r.contour, Wrap(r.point + 1, n)), p));
        return Unit(MJPoint2D((in.x + out.x) * 0.5, (in.y + out.y) * 0.5));
    }
    if (hasBefore)
        return Unit(Sub(p, Position(curve, r.contour, Wrap(r.point - 1, n))));
    if (hasAfter)
        return Unit(Sub(Position(curve, r.contour, Wrap(r.point + 1, n)), p));
    return MJPoint2D(1.0, 0.0);
}

// Splits a segment at its parameter midpoint for each selected point, without changing the drawn
// outline. The new points come from repeated midpoints (de Casteljau's construction at one half):
// the existing controls move to shape the first half, and the new anchor with its own controls
// makes up the second.
void ZANShapeEditController::InsertPoints(ZANShapeItemPolyCurve* curve)
{
    if (curve == nullptr)
        return;
    // Each insertion shifts the indices behind it, so the selected points are tracked through the
    // edits and read again on each turn.
    const ZANShapeItemPolyCurve::TrackedReferences refs(*curve, SelectedRefs(curve));
    MJEditor::MJCommand* command = StartCommand("Insert Point(s)");
    for (int i = 0; i < refs.GetTotal(); ++i)
    {
        const PointRef r = refs.Get(i);
        if (!curve->IsValidReference(r))
            continue;
        // The segment that starts at the point, or the one the point ends
        // or lies on; its end anchor is where the new points go in front of.
        PointRef a = r;
        if (!curve->IsAnchor(r, false) && !curve->PreviousAnchor(a, false))
            continue;
        PointRef b = a;
        if (!curve->NextAnchor(b, true))
            continue;
        std::vector<MJPoint2D> p;
        if (!SegmentPoints(curve, a, p))
            continue;
        // The new anchor of a curve takes the start anchor's whole type, flags included, so that
        // both halves are of the same kind.
        const int type = curve->GetPoint(a.contour, a.point).type;
        const int k = static_cast<int>(p.size()) - 1;
        std::vector<Point> added;
        std::vector<MJPoint2D> controls;
        if (k == 1)
            added = {MakePoint(Curve::KindLine, Mid(p[0], p[1]))};
        else if (k == 2)
        {
            const MJPoint2D m01 = Mid(p[0], p[1]);
            const MJPoint2D m12 = Mid(p[1], p[2]);
            controls = {m01};
            added = {MakePoint(type, Mid(m01, m12)), MakePoint(Curve::KindQuadraticControl, m12)};
        }
        else
        {
            // For P0 (0,0), P1 (0,4), P2 (4,4), P3 (4,0): m01 is (0,2), m12 (2,4), m23 (4,2), m012
            // (1,3), m123 (3,3), and the new anchor (2,3). The first half runs P0, m01, m012,
            // (2,3), the second (2,3), m123, m23, P3.
            const MJPoint2D m01 = Mid(p[0], p[1]);
            const MJPoint2D m12 = Mid(p[1], p[2]);
            const MJPoint2D m23 = Mid(p[2], p[3]);
            const MJPoint2D m012 = Mid(m01, m12);
            const MJPoint2D m123 = Mid(m12, m23);
            controls = {m01, m012};
            added = {MakePoint(type, Mid(m012, m123)), MakePoint(Curve::KindCubicControl1, m123),
                     MakePoint(Curve::KindCubicControl2, m23)};
        }
        // Moving leaves the point count alone, so it comes before the insertion: if the end anchor
        // is point 0, inserting there would push a.point and its controls to higher indices.
        if (!controls.empty())
            curve->MovePoints(a.contour, a.point + 1, controls.data(),
                              static_cast<int>(controls.size()), command);
        // In a closed contour whose last segment is split, the end anchor is point 0. The new
        // points then go in at index 0, which still puts them between the last segment's controls
        // and its end, and the contour now starts at the new anchor.
        curve->InsertPoints(b.contour, b.point, added.data(), static_cast<int>(added.size()),
                            command, ZANShapeItemPolyCurve::HintStructure);
    }
    CommitCommand(command);
}

// Rebuilds the segment that starts at a as the kind asked for, keeping its start point and leaving
// its end anchor untouched. startSlope and endSlope are unit directions along the path at the two
// ends, and only the cubic case uses them. An invalid reference, a control instead of an anchor,
// or an unknown kind changes nothing.
void ZANShapeEditController::ChangeSegmentType(ZANShapeItemPolyCurve* curve, int type, PointRef a,
                                               const MJPoint2D& startSlope,
                                               const MJPoint2D& endSlope,
                                               MJEditor::MJCommand* command)
{
    std::vector<MJPoint2D> p;
    if (curve == nullptr || !curve->IsValidReference(a) || !SegmentPoints(curve, a, p))
        return;
    const int t = curve->GetPoint(a.contour, a.point).type;
    const int k = static_cast<int>(p.size()) - 1;
    std::vector<Point> segment;
    switch (type & Curve::KindMask)
    {
    // A line or quadratic that already has the kind is left alone. A cubic is not, because its
    // symmetry flag and handles may still have to change.
    case Curve::KindLine:
        if ((t & Curve::KindMask) == Curve::KindLine)
            return;
        segment = {MakePoint(type, p[0])};
        break;
    case Curve::KindQuadratic:
        if ((t & Curve::KindMask) == Curve::KindQuadratic)
            return;
        // The control sits in the middle of the chord, so the new quadratic at first draws as a
        // straight line.
        segment = {MakePoint(type, p[0]), MakePoint(Curve::KindQuadraticControl, Mid(p[0], p[k]))};
        break;
    case Curve::KindCubic:
    {
        MJPoint2D c1;
        MJPoint2D c2;
        if ((t & Curve::KindMask) == Curve::KindCubic)
        {
            PointRef next = a;
            // Symmetry is read per anchor: the start handle follows the flag in the type being
            // set, the end handle the flag the next anchor has at this moment. A handle at an end
            // without the flag stays where it was.
            const bool symmetricEnd =
                curve->NextAnchor(next, true) &&
                (curve->GetPoint(next.contour, next.point).type & Curve::Symmetric) != 0;
            // Handle lengths kept, directions along the slopes.
            const double l1 = Length(Sub(p[1], p[0]));
            const double l2 = Length(Sub(p[2], p[k]));
            c1 = (type & Curve::Symmetric) != 0
                     ? MJPoint2D(p[0].x + l1 * startSlope.x, p[0].y + l1 * startSlope.y)
                     : p[1];
            c2 =
                symmetricEnd ? MJPoint2D(p[k].x - l2 * endSlope.x, p[k].y - l2 * endSlope.y) : p[2];
        }
        else
        {
            // Handles a third of the chord long. From (0,0) to (9,0) with both slopes (1,0), d is
            // 3 and the controls land at (3,0) and (6,0), which draws the straight line. The end
            // handle is subtracted because endSlope points forward along the path and the handle
            // reaches back from the end.
            const double d = Length(Sub(p[0], p[k])) * 0.3333333333333333;
            c1 = MJPoint2D(p[0].x + d * startSlope.x, p[0].y + d * startSlope.y);
            c2 = MJPoint2D(p[k].x - d * endSlope.x, p[k].y - d * endSlope.y);
        }
        segment = {MakePoint(type, p[0]), MakePoint(Curve::KindCubicControl1, c1),
                   MakePoint(Curve::KindCubicControl2, c2)};
        break;
    }
    default:
        return;
    }
    // The call takes no count, so the array has to hold exactly the points that its first point's
    // kind calls for: 1, 2 or 3.
    curve->ReplaceSegment(a.contour, a.point, segment.data(), command);
}

// Changes the segment that leaves r. Its far end keeps the direction in which the outline arrives
// there now, so only the side at r is aimed along the given slope. Does nothing when no anchor
// follows.
void ZANShapeEditController::ChangeNextSegmentType(ZANShapeItemPolyCurve* curve, int type,
                                                   PointRef r, const MJPoint2D& slope,
                                                   MJEditor::MJCommand* command)
{
    PointRef next = r;
    if (!curve->NextAnchor(next, true))
        return;
    ChangeSegmentType(curve, type, r, slope, GetPointPreviousSlope(curve, next), command);
}

// Changes the segment from prev to the point being edited. Here the point's slope is the end
// slope, and the start keeps the direction in which the outline leaves prev now.
void ZANShapeEditController::ChangePreviousSegmentType(ZANShapeItemPolyCurve* curve, int type,
                                                       PointRef prev, const MJPoint2D& slope,
                                                       MJEditor::MJCommand* command)
{
    // The previous anchor keeps the symmetry it has.
    if ((curve->GetPoint(prev.contour, prev.point).type & Curve::Symmetric) == 0)
        type &= ~Curve::Symmetric;
    ChangeSegmentType(curve, type, prev, GetPointNextSlope(curve, prev), slope, command);
}

// Applies a type to each selected point by changing the segments on both of its sides. A type
// belongs to the anchor a segment starts from, so the arriving segment is changed through the
// previous anchor.
void ZANShapeEditController::ChangePointsType(ZANShapeItemPolyCurve* curve, PointType type)
{
    if (curve == nullptr)
        return;
    const ZANShapeItemPolyCurve::TrackedReferences refs(*curve, SelectedRefs(curve));
    MJEditor::MJCommand* command = StartCommand("Change Point(s)");
    for (int i = 0; i < refs.GetTotal(); ++i)
    {
        const PointRef r = refs.Get(i);
        if (!curve->IsValidReference(r))
            continue;
        const int kind = curve->GetPoint(r.contour, r.point).GetKind();
        // An open end starts no segment, so only the one arriving at it can change.
        const bool hasNext = kind != Curve::KindOpenEnd;
        PointRef prev = r;
        const bool hasPrev = curve->PreviousAnchor(prev, false);
        // Taken once, before either segment changes: the first change may put a new control next
        // to the point, and both handles must lie along the same tangent.
        const MJPoint2D slope = GetPointSlope(curve, r);
        // Changing a segment inserts or removes controls after its anchor;
        // this order keeps the other anchor's index valid.
        if ((static_cast<int>(type) & Curve::KindMask) == kind || r.point > prev.point)
        {
            // With prev at 0 and r at 3, turning r's line into a cubic adds controls at 4 and 5
            // and leaves index 0 alone. If r already has the kind, its segment keeps its length
            // and cannot shift prev either.
            if (hasNext)
                ChangeNextSegmentType(curve, type, r, slope, command);
            if (hasPrev)
                ChangePreviousSegmentType(curve, type, prev, slope, command);
        }
        else
        {
            // Reached when the previous anchor does not come before r in the list, as with r at
            // point 0 and prev at 4, the start of the closing segment. Controls added behind 4
            // leave index 0 valid, whereas changing r first would shift prev.
            if (hasPrev)
                ChangePreviousSegmentType(curve, type, prev, slope, command);
            if (hasNext)
                ChangeNextSegmentType(curve, type, r, slope, command);
        }
    }
    CommitCommand(command);
}

// A curve with a single contour is closed whatever is selected; with several, only the open
// contours holding a selected point are. With nothing to close, it returns before starting a
// command.
void ZANShapeEditController::CloseContour(ZANShapeItemPolyCurve* curve)
{
    if (curve == nullptr)
        return;
    // A set, so that several selected points on one contour close it only once.
    std::set<int> contours;
    if (curve->GetTotalContours() == 1)
    {
        if (curve->IsContourOpen(0))
            contours.insert(0);
    }
    else
        for (const PointRef& r : SelectedRefs(curve))
            if (curve->IsValidReference(r) && curve->IsContourOpen(r.contour))
                contours.insert(r.contour);
    if (contours.empty())
        return;
    MJEditor::MJCommand* command = StartCommand("Close Contour");
    for (int c : contours)
    {
        // The last point of an open contour carries the open-end kind. Turning it into a line
        // anchor makes it start a segment that runs back to point 0, so closing adds no point, and
        // a curved end is closed with a straight line.
        const int last = curve->GetTotalPoints(c) - 1;
        Point closing = curve->GetPoint(c, last);
        closing.type = Curve::KindLine;
        curve->ChangePoints(c, last, &closing, 1, command, ZANShapeItemPolyCurve::HintStructure);
    }
    CommitCommand(command);
}

// Appends contour c of the source to the destination as a new contour, with each point mapped
// through m. The source is only read; a null command is passed on as it is, which the disconnect
// command uses for items not yet in the shape.
void ZANShapeEditController::CopyContour(const ZANShapeItemPolyCurve* source,
                                         ZANShapeItemPolyCurve* destination, int c,
                                         const MJGeometry::MJTransformation2D& m,
                                         MJEditor::MJCommand* command)
{
    if (source == nullptr || destination == nullptr || c < 0 || c >= source->GetTotalContours())
        return;
    const int d = destination->AddContour(command);
    const int n = source->GetTotalPoints(c);
    int p = 0;
    // Segment by segment from point 0 round to it again; a walk that meets
    // a broken segment stops there.
    for (int guard = 0; n > 0 && guard < n; ++guard)
    {
        std::vector<Point> segment;
        if (source->GetSegment(c, p, segment) <= 0)
            break;
        for (Point& point : segment)
        {
            // Controls are mapped like anchors: an affine map of a Bézier's points gives the
            // mapped curve.
            const MJPoint2D mapped = m.Transform(MJPoint2D(point.x, point.y));
            point.x = mapped.x;
            point.y = mapped.y;
        }
        destination->InsertPoints(d, destination->GetTotalPoints(d), segment.data(),
                                  static_cast<int>(segment.size()), command,
                                  ZANShapeItemPolyCurve::HintStructure);
        // The cast only satisfies the reference's pointer type. An anchor at or before p means the
        // walk has come round a closed contour, so the copy is complete; the guard bounds the loop
        // in any case.
        PointRef next{const_cast<ZANShapeItemPolyCurve*>(source), c, p};
        if (!source->NextAnchor(next, true) || next.point <= p)
            break;
        p = next.point;
    }
}

// The two curves must be different objects: the loop reads the contour count afresh on each turn,
// and a copy into the source itself would raise it each time.
void ZANShapeEditController::CopyContours(const ZANShapeItemPolyCurve* source,
                                          ZANShapeItemPolyCurve* destination,
                                          const MJGeometry::MJTransformation2D& m,
                                          MJEditor::MJCommand* command)
{
    if (source == nullptr)
        return;
    for (int c = 0; c < source->GetTotalContours(); ++c)
        CopyContour(source, destination, c, m, command);
}

void ZANShapeEditController::OnShapeInsertPointCommand(MJUIElement*)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    if (curve != nullptr && curve->GetPointSelection().GetTotal() > 0)
        InsertPoints(curve);
}

void ZANShapeEditController::OnShapeInsertPointUpdate(MJUIElement* element)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    element->Enable(curve != nullptr && curve->GetPointSelection().GetTotal() > 0);
}

// One handler serves three interface elements and tells them apart by their id; an id it does not
// know changes nothing.
void ZANShapeEditController::OnShapeMakePointCommand(MJUIElement* element)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    if (curve == nullptr || curve->GetPointSelection().GetTotal() == 0)
        return;
    switch (element->GetId())
    {
    case MakePointLinearId:
        ChangePointsType(curve, ZANShapeItemPolyCurve::PointTypeLine);
        break;
    case MakePointSymmetricId:
        ChangePointsType(curve, ZANShapeItemPolyCurve::PointTypeCubicSymmetric);
        break;
    case MakePointAsymmetricId:
        ChangePointsType(curve, ZANShapeItemPolyCurve::PointTypeCubic);
        break;
    default:
        break;
    }
}

void ZANShapeEditController::OnShapeMakePointUpdate(MJUIElement* element)
{
    OnShapeInsertPointUpdate(element);
}

void ZANShapeEditController::OnShapeCloseContourCommand(MJUIElement*)
{
    CloseContour(GetSingleSelectedPolyCurve());
}

// Follows the same choice of contours as CloseContour, so the element is enabled when that would
// find something to close.
void ZANShapeEditController::OnShapeCloseContourUpdate(MJUIElement* element)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    bool enable = false;
    if (curve != nullptr && curve->GetTotalContours() == 1)
        enable = curve->IsContourOpen(0);
    else if (curve != nullptr)
        for (const PointRef& r : SelectedRefs(curve))
            if (curve->IsValidReference(r) && curve->IsContourOpen(r.contour))
                enable = true;
    element->Enable(enable);
}

// Opens a closed contour at the selected anchor, which becomes its last point. The segment that
// left the anchor is dropped, controls included, and the contour then starts at that segment's
// former end.
void ZANShapeEditController::OnShapeOpenContourCommand(MJUIElement*)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    if (curve == nullptr || curve->GetPointSelection().GetTotal() != 1)
        return;
    const PointRef r = curve->GetPointSelection().GetItem(0);
    // Only an anchor can end the contour.
    if (!curve->IsValidReference(r) || curve->IsContourOpen(r.contour) ||
        !curve->IsAnchor(r, false))
        return;
    const int c = r.contour;
    // In a triangle A, B, C with B selected, p is 1. C is moved to the front, giving C, A, B with
    // p at 2; B now starts the closing segment, so the loop ends. B becomes the open end and the
    // edge from B to C is gone.
    int p = r.point;
    MJEditor::MJCommand* command = StartCommand("Open Contour");
    // Turn the contour, a closing segment at a time, until the selected
    // anchor starts the segment that closes it.
    for (int guard = curve->GetTotalPoints(c); guard > 0; --guard)
    {
        PointRef closing{curve, c, 0};
        if (!curve->PreviousAnchor(closing, false) || closing.point == p)
            break;
        std::vector<Point> segment;
        const int j = curve->GetSegment(c, closing.point, segment);
        if (j <= 0)
            break;
        // The segment was copied out above, and it is removed before being put in front, since
        // inserting first would shift closing.point. Moving it from end to start leaves the closed
        // outline as it was.
        curve->RemoveSegment(c, closing.point, command);
        curve->InsertSegment(c, 0, segment.data(), command);
        p += j;
    }
    Point end = curve->GetPoint(c, p);
    end.type = Curve::KindOpenEnd;
    curve->ReplaceSegment(c, p, &end, command);
    CommitCommand(command);
}

void ZANShapeEditController::OnShapeOpenContourUpdate(MJUIElement* element)
{
    ZANShapeItemPolyCurve* curve = GetSingleSelectedPolyCurve();
    bool enable = false;
    if (curve != nullptr && curve->GetPointSelection().GetTotal() == 1)
    {
        const PointRef r = curve->GetPointSelection().GetItem(0);
        enable = curve->IsValidReference(r) && !curve->IsContourOpen(r.contour);
    }
    element->Enable(enable);
}

// Merges the contours of the selected curves into the first item and deletes the others. Only
// points are copied, so the result has the first item's line and fill styles.
void ZANShapeEditController::OnShapeConnectContoursCommand(MJUIElement*)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (items.size() < 2 || items[0]->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
        return;
    auto* target = static_cast<ZANShapeItemPolyCurve*>(items[0]);
    // Through the shape's coordinates, so that items of different groups
    // join where they show.
    bool ok = false;
    const MJGeometry::MJTransformation2D inverse = target->GetCompleteTransformation().Invert(ok);
    // A target matrix without an inverse, such as one scaled to zero, ends here before a command
    // has been started.
    if (!ok)
        return;
    MJEditor::MJCommand* command = StartCommand("Connect Contours");
    // The list was taken before the deletions change the selection.
    for (size_t i = 1; i < items.size(); ++i)
    {
        if (items[i] == target || items[i]->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
            continue;
        auto* item = static_cast<ZANShapeItemPolyCurve*>(items[i]);
        // Item to shape, then shape to target. With plain shifts of 30 for the item and 10 for the
        // target, the item's x of 5 shows at 35 and is stored in the target as 25.
        MJGeometry::MJTransformation2D m = item->GetCompleteTransformation();
        m.AppendTransformation(inverse);
        CopyContours(item, target, m, command);
        // Deleted only after its contours have been copied, as CopyContours reads from it.
        DeleteItem(item, command);
    }
    CommitCommand(command);
}

// Stricter than the command, which passes over other kinds of item: here each selected item must
// be a poly curve.
void ZANShapeEditController::OnShapeConnectContoursUpdate(MJUIElement* element)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    element->Enable(items.size() >= 2 && AllPolyCurves(items));
}

// Splits each selected curve with several contours into items of one contour each. The original
// keeps contour 0; the others become new items at the end of the root list with the same styles.
void ZANShapeEditController::OnShapeDisconnectContoursCommand(MJUIElement*)
{
    ZANShapeObject* object = GetShapeObject();
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    if (object == nullptr || object->GetItemList() == nullptr)
        return;
    ZANShapeItemList& root = *object->GetItemList();
    std::vector<ZANShapeItem*> made;
    MJEditor::MJCommand* command = nullptr;
    for (ZANShapeItem* item : items)
    {
        if (item->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
            continue;
        auto* curve = static_cast<ZANShapeItemPolyCurve*>(item);
        if (curve->GetTotalContours() < 2)
            continue;
        // Started at the first curve that can be split, so a selection with nothing to split
        // leaves no empty command behind.
        if (command == nullptr)
            command = StartCommand("Disconnect Contours");
        // The new items go to the root list: they take the place the item
        // shows at, its groups' matrices included.
        ZANTransformation place = curve->GetTransformation();
        if (curve->GetParent() != nullptr && curve->GetParent() != &root)
            place.ConvertFromTransformation2D(curve->GetCompleteTransformation(), place.GetStyle());
        while (curve->GetTotalContours() >= 2)
        {
            // The new item is filled with null commands because it is not yet in the shape; only
            // its insertion goes through the command. held owns it meanwhile, and the plain
            // pointer is kept for the selection step.
            auto* split = new ZANShapeItemPolyCurve;
            MJAutoPtr2<ZANShapeItem> held(split);
            split->SetTransformation(place, nullptr);
            split->SetLineStyle(curve->GetLineStyle(), nullptr);
            split->SetFillStyle(curve->GetFillStyle(), nullptr);
            CopyContour(curve, split, 1, MJGeometry::MJTransformation2D(), nullptr);
            // Always index 1: removing it moves the later contours down. With contours 0, 1 and 2
            // the loop runs twice and leaves 0. The removal must follow the copy, which reads the
            // same contour.
            curve->RemoveContour(1, command);
            root.InsertItem(held, root.GetTotalItems(), command);
            made.push_back(split);
        }
    }
    if (command == nullptr)
        return;
    CommitCommand(command);
    for (ZANShapeItem* item : made)
        object->GetItemSelection().Select(item, true);
}

void ZANShapeEditController::OnShapeDisconnectContoursUpdate(MJUIElement* element)
{
    std::vector<ZANShapeItem*> items;
    GetShapeItems(items);
    bool split = false;
    for (ZANShapeItem* item : items)
        if (item->GetItemType() == ZANShapeItem::ItemTypePolyCurve &&
            static_cast<ZANShapeItemPolyCurve*>(item)->GetTotalContours() >= 2)
            split = true;
    element->Enable(!items.empty() && AllPolyCurves(items) && split);
}
