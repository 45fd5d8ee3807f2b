/*
 * Draws a polyline point by point, each segment a separate undo step. A press opens a command and
 * adds a segment, moves unroll it and build it again at the new position, and the release commits
 * it. The first segment creates the curve through the base's CreateObject; from then on
 * m_firstSegmentDone is set and AddLinearSegment extends the curve that m_polyline points to. A
 * right click ends the drawing.
 */
#include "basic-objects/shape/ZANShapeToolPolyLine.h"

#include <cmath>

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic/MJCommand.h"

ZANShapeToolPolyLine::ZANShapeToolPolyLine(ZANShapeEditController* controller)
    : ZANShapeToolPenBase(controller, false)
{
}

ZANShapeToolPolyLine::ZANShapeToolPolyLine(ZANTimeline* timeline, MJVEView* view)
    : ZANShapeToolPenBase(timeline, view, false)
{
}

ZANShapeToolPolyLine::~ZANShapeToolPolyLine() = default;

void ZANShapeToolPolyLine::Attach()
{
    // Forgets the former curve, so that each time the tool is chosen the first press starts a new
    // one.
    m_polyline = nullptr;
    m_firstSegmentDone = false;
    ZANShapeToolPenBase::Attach();
}

void ZANShapeToolPolyLine::Detach()
{
    m_polyline = nullptr;
    m_firstSegmentDone = false;
    ZANShapeToolPenBase::Detach();
}

void ZANShapeToolPolyLine::LeftMouseDown(const MJDrawPoint& point, unsigned)
{
    const MJDrawPoint twips = ViewToSnappedTwips(point);
    m_firstPoint = twips;
    StartCommand();
    if (GetCommand() == nullptr)
        return;
    // The first press puts both ends on the same point; moves then pull the second one away.
    if (!m_firstSegmentDone)
        CreatePolyCurve(twips, twips);
    else
        AddLinearSegment(twips);
    DoCommand();
}

void ZANShapeToolPolyLine::MouseMove(const MJDrawPoint& point, unsigned)
{
    // Between a release and the next press no command is open, and moves change nothing.
    if (GetCommand() == nullptr)
        return;
    const MJDrawPoint twips = ViewToSnappedTwips(point);
    // Takes back the segment of the previous move, so the curve again ends at its last committed
    // point before the new one is added.
    UnrollCommand();
    if (!m_firstSegmentDone)
        CreatePolyCurve(m_firstPoint, twips);
    else
        AddLinearSegment(twips);
    DoCommand();
}

void ZANShapeToolPolyLine::LeftMouseClick(const MJDrawPoint&, unsigned)
{
    if (GetCommand() == nullptr)
        return;
    CommitCommand();
    // Set only after the commit; the next press then extends the curve, and its command gets the
    // other description.
    m_firstSegmentDone = true;
}

void ZANShapeToolPolyLine::BeginLeftDrag(const MJDrawPoint&, unsigned) {}

// The canvas reports the moves of a held button as drag steps, not as mouse
// moves: they pull the new segment along all the same.
void ZANShapeToolPolyLine::UpdateLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    MouseMove(point, flags);
}

void ZANShapeToolPolyLine::EndLeftDrag(const MJDrawPoint& point, unsigned flags)
{
    // The release point is applied before the commit, so the segment ends where the button was let
    // go.
    MouseMove(point, flags);
    LeftMouseClick(point, flags);
}

void ZANShapeToolPolyLine::CancelLeftDrag()
{
    // Unlike the base's version this does not hand back: the tool stays, and after a first segment
    // the next press goes on from the last committed point.
    CancelCommand();
    // Before the first segment stands the item went with the command.
    if (!m_firstSegmentDone)
        m_polyline = nullptr;
}

void ZANShapeToolPolyLine::RightMouseDown(const MJDrawPoint&, unsigned) {}

void ZANShapeToolPolyLine::RightMouseClick(const MJDrawPoint&, unsigned)
{
    // Hands back to the default tool, which deletes this one.
    CreationFinished();
}

void ZANShapeToolPolyLine::InitialiseCommand()
{
    GetCommand()->SetDescription(m_firstSegmentDone ? "Add Polyline Point" : "Create Polyline");
}

void ZANShapeToolPolyLine::CreatePolyCurve(const MJDrawPoint& a, const MJDrawPoint& b)
{
    // Both points must be set before CreateObject, which reads them for the object's offset and
    // for the item.
    m_firstPoint = a;
    m_secondPoint = b;
    CreateObject();
}

void ZANShapeToolPolyLine::CalculateShapeObjectOffset()
{
    SetShapeObjectOffset(MJGeometry::MJPoint2D((m_firstPoint.x + m_secondPoint.x) * 0.5,
                                               (m_firstPoint.y + m_secondPoint.y) * 0.5));
}

MJGeometry::MJPoint2D ZANShapeToolPolyLine::GetItemOrigin() const
{
    if (GetEditController() != nullptr)
        return MJGeometry::MJPoint2D(0, 0);
    const MJGeometry::MJPoint2D& offset = GetShapeObjectOffset();
    // Rounds the midpoint to whole twips: points (0, 0) and (101, 40) have the offset (50.5, 20)
    // and the origin (51, 20), so they are stored as (-51, -20) and (50, 20).
    return MJGeometry::MJPoint2D(std::floor(offset.x + 0.5), std::floor(offset.y + 0.5));
}

void ZANShapeToolPolyLine::CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item)
{
    auto* curve = new ZANShapeItemPolyCurve;
    item = MJAutoPtr2<ZANShapeItem>(curve);
    curve->SetName(MJString("Polyline"));
    m_polyline = curve;
    const int c = curve->AddContour(nullptr);
    const MJGeometry::MJPoint2D origin = GetItemOrigin();
    const ZANShapeItemPolyCurve::Point end{ZANShapeItemPolyCurve::KindOpenEnd,
                                           m_secondPoint.x - origin.x, m_secondPoint.y - origin.y};
    // The end goes in first; the start is then inserted at the same index 0 and pushes it to index
    // 1, which leaves the line point followed by the open end.
    curve->InsertSegment(c, 0, &end, nullptr);
    const ZANShapeItemPolyCurve::Point start{ZANShapeItemPolyCurve::KindLine,
                                             m_firstPoint.x - origin.x, m_firstPoint.y - origin.y};
    curve->InsertSegment(c, 0, &start, nullptr);
}

void ZANShapeToolPolyLine::AddLinearSegment(const MJDrawPoint& p)
{
    if (m_polyline == nullptr || m_polyline->GetTotalContours() < 1)
        return;
    const int last = m_polyline->GetTotalPoints(0) - 1;
    if (last < 0)
        return;
    // The open end is doubled as a line point in front of itself, and the end, now one index
    // further, moves to the new position. From A, B with last = 1 this gives A, B, B and then A,
    // B, C.
    ZANShapeItemPolyCurve::Point corner = m_polyline->GetPoint(0, last);
    corner.type = ZANShapeItemPolyCurve::KindLine;
    // The curve is already in the project, so both edits go into the command, unlike those in
    // CreateShapeItem; that is what lets MouseMove unroll them.
    m_polyline->InsertSegment(0, last, &corner, GetCommand());
    // Relative to the same rounded origin as the first two points, so that
    // the segments meet exactly.
    const MJGeometry::MJPoint2D origin = GetItemOrigin();
    const MJGeometry::MJPoint2D end(p.x - origin.x, p.y - origin.y);
    m_polyline->MovePoints(0, last + 1, &end, 1, GetCommand());
}

void ZANShapeToolPolyLine::SetShapeItemStyles(ZANShapeItem* item)
{
    if (item == nullptr)
        return;
    // Stands in for the base's version, so the current line and fill of the shape options are not
    // applied here.
    ZANShapeFillStyle none;
    none.m_mask = ZANShapeFillStyle::PartStyle;
    none.m_style = ZANShapeFillStyle::KindNone;
    item->SetFillStyle(none, nullptr);
}
