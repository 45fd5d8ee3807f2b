/*
 * Presents one point of a poly-curve as a draggable editor node and works out which other points
 * follow a drag. The node names its point by contour and index, checks that reference against the
 * curve, and reads coordinates from the curve at each call instead of keeping a copy. A drag
 * gathers the node's point and, for an anchor, the selected points; new places for these and the
 * cubic handles tied to them are collected in one map, then written to the curve through the move
 * command. Nothing is written until all places are known, so each is computed from the geometry
 * before this move.
 */
#include "basic-objects/shape/ZANShapeItemPolyCurveNode.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "basic-objects/shape/ZANShapeItemNodeRecord.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/vector/MJVEView.h"

namespace
{
using Curve = ZANShapeItemPolyCurve;
using MJGeometry::MJPoint2D;

// Expects a kind already cut down by KindMask: a raw type word with the symmetric bit, such as 16
// + 5 = 21, would match none of these.
bool IsControlKind(int kind)
{
    return kind == Curve::KindQuadraticControl || kind == Curve::KindCubicControl1 ||
           kind == Curve::KindCubicControl2;
}

// The new places of one drag, by contour and point.
class Moves
{
public:
    // The curve and matrix are held by reference and must outlive this object.
    Moves(Curve& curve, const MJGeometry::MJTransformation2D& m, double dx, double dy)
        : m_curve(curve), m_matrix(m), m_dx(dx), m_dy(dy)
    {
    }

    // Prefers the place recorded in this drag over the curve's own, which is how Mirror sees where
    // a dragged handle has gone. A handle must therefore be displaced before its opposite is
    // mirrored.
    MJPoint2D Position(int c, int p) const
    {
        auto found = m_moved.find({c, p});
        if (found != m_moved.end())
            return found->second;
        const Curve::Point& point = m_curve.GetPoint(c, p);
        return MJPoint2D(point.x, point.y);
    }
    // The point through the matrix, displaced, and back.
    void Displace(int c, int p)
    {
        // The first place recorded for a point stands. A handle reached both by itself and through
        // its anchor moves once, and one already mirrored is not displaced over that result.
        if (m_moved.count({c, p}) != 0)
            return;
        const Curve::Point& point = m_curve.GetPoint(c, p);
        // The offset is in the space the matrix maps to, not in item coordinates. With a matrix
        // that doubles, x = 100 and an offset of 10 give 200, 210 and back to 105.
        MJPoint2D q = m_matrix.Transform(MJPoint2D(point.x, point.y));
        q.x += m_dx;
        q.y += m_dy;
        // When the point can't be mapped back, nothing is recorded and it stays where it is.
        if (!m_matrix.InverseTransformPoint(q))
            return;
        m_moved[{c, p}] = q;
    }
    // The handle at p has moved: the one at opposite turns to the other side
    // of the anchor at its former distance from it.
    void Mirror(int c, int p, int anchor, int opposite)
    {
        // A handle that already has a new place in this drag keeps it.
        if (m_moved.count({c, opposite}) != 0)
            return;
        const MJPoint2D a = Position(c, anchor);
        const MJPoint2D h = Position(c, p);
        const MJPoint2D o = Position(c, opposite);
        // The length comes from the opposite handle, the direction from the moved one. With the
        // anchor at (0, 0), the moved handle at (3, 4) and the opposite at (-10, 0), length is 10
        // and d is 5, so the opposite goes to (-6, -8).
        const double length = std::hypot(o.x - a.x, o.y - a.y);
        const double dx = a.x - h.x;
        const double dy = a.y - h.y;
        const double d = std::hypot(dx, dy);
        // A handle dragged onto its anchor gives no direction.
        if (d == 0.0)
            return;
        m_moved[{c, opposite}] = MJPoint2D(a.x + dx / d * length, a.y + dy / d * length);
    }
    void Commit(MJEditor::MJCommand* command)
    {
        // One call per point, in order of contour and then index; moving points does not renumber
        // them, so the remaining keys still fit.
        for (const auto& [where, position] : m_moved)
            m_curve.MovePoints(where.first, where.second, &position, 1, command);
    }

private:
    Curve& m_curve;
    const MJGeometry::MJTransformation2D& m_matrix;
    double m_dx;
    double m_dy;
    // Keyed by contour and point index; holds final places in item coordinates, not offsets.
    std::map<std::pair<int, int>, MJPoint2D> m_moved;
};

// One point of the drag with what it takes along.
void MoveOne(Curve& curve, Moves& moves, int c, int p)
{
    const int n = curve.GetTotalPoints(c);
    const bool open = curve.IsContourOpen(c);
    // Wraps an index around the contour, negative ones too: with n = 6, at(-1) is 5 and at(6) is
    // 0. n is at least 1 because p names an existing point.
    const auto at = [&](int i) { return ((i % n) + n) % n; };
    const int type = curve.GetPoint(c, p).type;
    const int kind = type & Curve::KindMask;
    if (Curve::IsAnchorKind(kind, true))
    {
        // The incoming handle: the second control of a cubic ending here.
        const bool hasBefore = p > 0 || !open;
        // In a closed contour the handle arriving at point 0 is the last point, hence the wrap; an
        // open contour has none there. Only cubic handles are carried: a quadratic control stays
        // put when its anchors move.
        if (hasBefore && n > 1 &&
            curve.GetPoint(c, at(p - 1)).GetKind() == Curve::KindCubicControl2)
            moves.Displace(c, at(p - 1));
        moves.Displace(c, p);
        // No wrap is needed, as a cubic's first control directly follows its anchor.
        if (kind == Curve::KindCubic && p + 1 < n &&
            curve.GetPoint(c, p + 1).GetKind() == Curve::KindCubicControl1)
            moves.Displace(c, p + 1);
        return;
    }
    moves.Displace(c, p);
    if (kind == Curve::KindCubicControl1 && p >= 1)
    {
        // The anchor before it, and that anchor's incoming handle.
        const int anchor = p - 1;
        // In a closed contour of two cubics, with anchors 0 and 3, dragging control 1 gives anchor
        // 0 and other 5. In an open one, anchor 0 has no incoming handle, so other is -1 and the
        // dragged handle moves alone.
        const int other = anchor > 0 ? anchor - 1 : (open ? -1 : n - 1);
        if ((curve.GetPoint(c, anchor).type & Curve::Symmetric) != 0 && other >= 0 && other != p &&
            curve.GetPoint(c, other).GetKind() == Curve::KindCubicControl2)
            moves.Mirror(c, p, anchor, other);
    }
    else if (kind == Curve::KindCubicControl2)
    {
        // The second control belongs to the anchor where its segment ends. In that same six-point
        // contour, point 5 leads to anchor 0 and its outgoing handle 1, point 2 to anchor 3 and
        // handle 4.
        const int anchor = at(p + 1);
        const int other = anchor + 1;
        const Curve::Point& a = curve.GetPoint(c, anchor);
        // Mirroring also needs the anchor to start a cubic, since otherwise it has no outgoing
        // handle to turn.
        if ((a.type & Curve::Symmetric) != 0 && a.GetKind() == Curve::KindCubic && other < n &&
            other != p && curve.GetPoint(c, other).GetKind() == Curve::KindCubicControl1)
            moves.Mirror(c, p, anchor, other);
    }
}
} // namespace

ZANShapeItemPolyCurveNode::ZANShapeItemPolyCurveNode(ZANShapeItemPolyCurve* curve,
                                                     const PointRef& ref,
                                                     ZANShapeToolSelection* tool,
                                                     std::vector<PointRef> stems)
    : m_curve(curve), m_ref(ref), m_tool(tool), m_stems(std::move(stems))
{
    // Without an options object the three styles are left as they were.
    if (MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions())
    {
        SetStyle(options->GetHandleStyle(ZANShapeOptions::HandlePoint));
        SetMasterSelectStyle(options->GetHandleStyle(ZANShapeOptions::HandlePointSelected));
        SetSlaveSelectStyle(options->GetHandleStyle(ZANShapeOptions::HandlePointSelectedSlave));
    }
}

ZANShapeItemPolyCurveNode::~ZANShapeItemPolyCurveNode() = default;

bool ZANShapeItemPolyCurveNode::IsValid() const
{
    return m_curve != nullptr && m_curve->IsValidReference(m_ref);
}

MJVENodeController* ZANShapeItemPolyCurveNode::GetNodeController() const
{
    return m_tool;
}

MJVESelectionItem::SelectionState ZANShapeItemPolyCurveNode::GetPointSelectionState() const
{
    // Handles report inactive, as does a node whose point is gone, so neither shows as merely
    // unselected.
    if (!IsValid() || IsControlKind(m_curve->GetPoint(m_ref.contour, m_ref.point).GetKind()))
        return SelectionInactive;
    const MJEditor::MJSelection<PointRef>& selection = m_curve->GetPointSelection();
    for (int i = 0; i < selection.GetTotal(); ++i)
        if (selection.GetItem(i) == m_ref)
            return selection.GetTotal() == 1 ? SelectionSingle
                                             : (i == 0 ? SelectionMaster : SelectionSlave);
    return SelectionNone;
}

void ZANShapeItemPolyCurveNode::SelectPoint(bool extend)
{
    if (IsValid())
        m_curve->GetPointSelection().Select(m_ref, extend);
}

void ZANShapeItemPolyCurveNode::UnselectPoint()
{
    if (IsValid())
        m_curve->GetPointSelection().Deselect(m_ref);
}

MJGeometry::MJPoint2D ZANShapeItemPolyCurveNode::GetPointPosition()
{
    if (!IsValid())
        return MJPoint2D();
    const ZANShapeItemPolyCurve::Point& point = m_curve->GetPoint(m_ref.contour, m_ref.point);
    return MJPoint2D(point.x, point.y);
}

void ZANShapeItemPolyCurveNode::GetPointTransformation(
    MJGeometry::MJTransformation2D& transformation)
{
    if (m_curve != nullptr)
        transformation = ZANShapeItemNodeRecord::GetItemToApplication(*m_curve, *m_tool);
}

int ZANShapeItemPolyCurveNode::GetTotalStems() const
{
    return m_curve != nullptr ? static_cast<int>(m_stems.size()) : 0;
}

MJGeometry::MJPoint2D ZANShapeItemPolyCurveNode::GetStemPosition(int index)
{
    // A stem whose point is gone ends on the node's own point, giving it no length.
    if (m_curve == nullptr || index < 0 || index >= static_cast<int>(m_stems.size()) ||
        !m_curve->IsValidReference(m_stems[static_cast<size_t>(index)]))
        return GetPointPosition();
    const PointRef& stem = m_stems[static_cast<size_t>(index)];
    const ZANShapeItemPolyCurve::Point& point = m_curve->GetPoint(stem.contour, stem.point);
    return MJPoint2D(point.x, point.y);
}

MJEditor::MJUndoList& ZANShapeItemPolyCurveNode::GetUndoList()
{
    return ZANShapeItemNodeRecord::GetUndoList(*m_tool);
}

void ZANShapeItemPolyCurveNode::InitialiseMoveCommand()
{
    ZANShapeItemNodeRecord::NameCommand(GetMoveCommand(), "Edit ", m_curve);
}

void ZANShapeItemPolyCurveNode::MovePoints(ZANShapeItemPolyCurve& curve,
                                           const std::vector<PointRef>& refs,
                                           const MJGeometry::MJTransformation2D& m, double dx,
                                           double dy, MJEditor::MJCommand* command)
{
    Moves moves(curve, m, dx, dy);
    for (const PointRef& ref : refs)
        if (curve.IsValidReference(ref))
            MoveOne(curve, moves, ref.contour, ref.point);
    moves.Commit(command);
}

void ZANShapeItemPolyCurveNode::UpdateMoveCommand(double dx, double dy)
{
    if (!IsValid())
        return;
    // The dragged point is included whether selected or not, and skipped in the loop so that it is
    // listed once.
    std::vector<PointRef> refs{m_ref};
    // An anchor carries every selected point along; a handle moves alone.
    if (!IsControlKind(m_curve->GetPoint(m_ref.contour, m_ref.point).GetKind()))
    {
        const MJEditor::MJSelection<PointRef>& selection = m_curve->GetPointSelection();
        for (int i = 0; i < selection.GetTotal(); ++i)
            if (!(selection.GetItem(i) == m_ref))
                refs.push_back(selection.GetItem(i));
    }
    MJGeometry::MJTransformation2D m;
    GetPointTransformation(m);
    MovePoints(*m_curve, refs, m, dx, dy, GetMoveCommand());
}

MJString ZANShapeItemPolyCurveNode::GetMoveStatusMessage()
{
    MJGeometry::MJTransformation2D m;
    GetPointTransformation(m);
    const MJPoint2D position = m.Transform(GetPointPosition());
    // Twenty twips make a pixel. floor rounds down on both sides of zero: 250 twips show as 12,
    // -30 as -2.
    const auto pixels = [](double twips)
    { return std::to_string(static_cast<long long>(std::floor(twips * 0.05))); };
    MJVEView* view = GetControllerView();
    // With no view, snapping counts as off, so the text says that Alt snaps to the grid.
    const bool snapping = view != nullptr && view->GetGridSettings().GetSnapEnabled();
    const std::string text = "(" + pixels(position.x) + ", " + pixels(position.y) +
                             ")   Alt - to " + (snapping ? "NOT snap to grid" : "snap to grid");
    return MJString(text.c_str());
}
