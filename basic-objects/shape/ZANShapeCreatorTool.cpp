/*
 * Creates a rectangle, circle or preset outline from a mouse drag. The current outline is kept in
 * its own coordinates, and the drag handlers record two points in twips. GetDragRectTwips turns
 * those points and the modifier keys into a rectangle, which the status text, the object offset
 * and the final item share. CreateShapeItem then stretches a copy of the outline onto that
 * rectangle, so the stored outline can serve for further drags.
 */
#include "basic-objects/shape/ZANShapeCreatorTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "geometry/MJCubicBezier2D.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"

ZANShapeCreatorTool::ZANShapeCreatorTool(ZANShapeEditController* controller)
    : ZANShapeToolPenBase(controller, true)
{
    SetShapeRect();
}

ZANShapeCreatorTool::ZANShapeCreatorTool(ZANTimeline* timeline, MJVEView* view)
    : ZANShapeToolPenBase(timeline, view, true)
{
    SetShapeRect();
}

ZANShapeCreatorTool::~ZANShapeCreatorTool() = default;

// The 1 to 1 aspect is what a locked drag keeps, so a locked rectangle comes out square.
void ZANShapeCreatorTool::SetShapeRect()
{
    m_type = ShapeToolRectangle;
    MakeRect(m_shape);
    m_aspectWidth = m_aspectHeight = 1.0;
}

void ZANShapeCreatorTool::SetShapeCircle()
{
    m_type = ShapeToolCircle;
    MakeCircle(m_shape);
    m_aspectWidth = m_aspectHeight = 1.0;
}

// The proportions are taken from the preset's bounding box. Either side may be zero for a flat
// outline, which is why GetDragRectTwips tests before dividing.
void ZANShapeCreatorTool::SetPresetShape(const MJGeometry::MJMultiPolyShape& shape)
{
    m_type = ShapeToolPreset;
    m_shape = shape;
    const MJGeometry::MJRect2D box = m_shape.GetBoundingRect();
    m_aspectWidth = box.Width();
    m_aspectHeight = box.Height();
}

// A unit square. Four points are enough, as the line starting at the last one runs back to the
// first.
void ZANShapeCreatorTool::MakeRect(MJGeometry::MJMultiPolyShape& shape)
{
    using Shape = MJGeometry::MJMultiPolyShape;
    shape.ClearShape();
    const int c = shape.AddContour();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
        shape.AddPoint(c, Shape::PointLine, MJGeometry::MJPoint2D(x, y));
}

// Four quarter arcs fill the unit box. An arc's end point is not stored, because the next arc
// starts there and the last closes on the first point, so the contour has twelve points.
void ZANShapeCreatorTool::MakeCircle(MJGeometry::MJMultiPolyShape& shape)
{
    using Shape = MJGeometry::MJMultiPolyShape;
    shape.ClearShape();
    const int c = shape.AddContour();
    const double quarter = 2 * std::numbers::pi * 0.25;
    for (int i = 0; i < 4; ++i)
    {
        MJGeometry::MJCubicBezier2D arc;
        arc.SetArc(0.5, 0.5, 0.5, 0.5, i * quarter, (i + 1) * quarter);
        shape.AddPoint(c, Shape::PointCubic, arc.GetPt1());
        shape.AddPoint(c, Shape::PointCubicControl1, arc.GetPt2());
        shape.AddPoint(c, Shape::PointCubicControl2, arc.GetPt3());
    }
}

// Maps each axis on its own, so proportions are kept only if the two rectangles share them. For a
// box from 0 to 1 and a target from 100 to 300 the scale is 200 and 0.5 lands on 200.
MJGeometry::MJTransformation2D ZANShapeCreatorTool::MapBoxOnto(const MJGeometry::MJRect2D& box,
                                                               const MJGeometry::MJRect2D& rect)
{
    const auto axis =
        [](double from0, double from1, double to0, double to1, double& scale, double& to)
    {
        if (from1 - from0 != 0.0)
        {
            scale = (to1 - to0) / (from1 - from0);
            to = to0;
        }
        else
        {
            // A box with no extent on this axis cannot be scaled to fit, so it is placed in the
            // middle of the target: between 100 and 300 it sits at 200.
            scale = 0.0;
            to = (to0 + to1) * 0.5;
        }
    };
    double sx = 0, sy = 0, tx = 0, ty = 0;
    axis(box.left, box.right, rect.left, rect.right, sx, tx);
    axis(box.top, box.bottom, rect.top, rect.bottom, sy, ty);
    MJGeometry::MJTransformation2D m;
    // The box corner goes to the origin first, so that scaling leaves it there and the last step
    // can put it on the target.
    m.SetTranslate(-box.left, -box.top);
    m.AppendScale(sx, sy);
    m.AppendTranslate(tx, ty);
    return m;
}

// The keys are read at the moment of the call, so the same two drag points can give another
// rectangle once Control or Shift changes.
MJDrawRect ZANShapeCreatorTool::GetDragRectTwips() const
{
    const double x1 = m_dragCurrent.x;
    const double y1 = m_dragCurrent.y;
    double x0 = m_dragStart.x;
    double y0 = m_dragStart.y;
    // The start point becomes the centre: a drag from 100 to 150 spans 50 to 150.
    if (MJInput::IsKeyDown(MJVK::Control))
    {
        x0 = 2.0 * m_dragStart.x - m_dragCurrent.x;
        y0 = 2.0 * m_dragStart.y - m_dragCurrent.y;
    }
    double left = std::min(x0, x1);
    double right = std::max(x0, x1);
    double top = std::min(y0, y1);
    double bottom = std::max(y0, y1);

    // Presets keep their proportions unless Shift is down, while rectangles and circles keep them
    // only while it is.
    const bool locked = MJInput::IsKeyDown(MJVK::Shift) != (m_type == ShapeToolPreset);
    if (locked)
    {
        const double w = right - left;
        const double h = bottom - top;
        // The longer side is shrunk about its middle. For a 400 by 200 drag with a 1 to 1 aspect,
        // wide is 200, so left moves in by 100 and the result is 200 by 200. Shrinking about the
        // middle also keeps a Control drag centred on its start.
        const double wide = m_aspectHeight != 0.0 ? h * m_aspectWidth / m_aspectHeight : 0.0;
        const double high = m_aspectWidth != 0.0 ? w * m_aspectHeight / m_aspectWidth : 0.0;
        if (wide < w)
        {
            left += (w - wide) * 0.5;
            right = left + wide;
        }
        if (high < h)
        {
            top += (h - high) * 0.5;
            bottom = top + high;
        }
    }
    return MJDrawRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                      static_cast<int>(bottom));
}

void ZANShapeCreatorTool::StartDrag(const MJDrawPoint& twips, unsigned)
{
    // Setting both points drops the previous drag, so the rectangle is empty until the mouse
    // moves.
    m_dragStart = m_dragCurrent = twips;
}

void ZANShapeCreatorTool::UpdateDrag(const MJDrawPoint& twips, unsigned)
{
    m_dragCurrent = twips;
}

void ZANShapeCreatorTool::CalculateShapeObjectOffset()
{
    const MJDrawRect r = GetDragRectTwips();
    SetShapeObjectOffset(MJGeometry::MJPoint2D((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// Without an edit controller the rectangle is shifted by the stored object offset, which must
// therefore have been calculated for this drag beforehand. A rectangle from 100 to 300 with offset
// 200 becomes -100 to 100.
void ZANShapeCreatorTool::CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item)
{
    MJDrawRect r = GetDragRectTwips();
    if (GetEditController() == nullptr)
    {
        // Around the new object's origin.
        const MJGeometry::MJPoint2D& offset = GetShapeObjectOffset();
        r = r.Offset(-static_cast<int>(std::floor(offset.x + 0.5)),
                     -static_cast<int>(std::floor(offset.y + 0.5)));
    }
    MJGeometry::MJMultiPolyShape outline(m_shape);
    outline.Transform(MapBoxOnto(m_shape.GetBoundingRect(), MJGeometry::MJRect2D(r)));
    auto* curve = new ZANShapeItemPolyCurve;
    curve->SetShape(outline);
    item = MJAutoPtr2<ZANShapeItem>(curve);
}

MJString ZANShapeCreatorTool::GetShapeObjectBaseName()
{
    switch (m_type)
    {
    case ShapeToolRectangle:
        return MJString("Rectangle");
    case ShapeToolCircle:
        return MJString("Circle");
    default:
        return MJString("Shape");
    }
}

MJString ZANShapeCreatorTool::GetToolName() const
{
    switch (m_type)
    {
    case ShapeToolRectangle:
        return MJString("Rectangle Tool");
    case ShapeToolCircle:
        return MJString("Circle Tool");
    default:
        return MJString("Shape Tool");
    }
}

void ZANShapeCreatorTool::MouseMove(const MJDrawPoint& point, unsigned flags)
{
    // The base class goes first, so that the status text is made from the drag state as it stands
    // after this move.
    ZANShapeToolPenBase::MouseMove(point, flags);
    m_statusPosition = ViewToSnappedTwips(point);
    if (GetStatusBar() != nullptr)
        UpdateStatusBar();
}

void ZANShapeCreatorTool::UpdateStatusBar()
{
    MJUIStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    bar->SetStatusMessage(GetToolName() + " - Click, or click and drag to create. Shift toggle "
                                          "aspect. Control to centre. Alt toggles grid.");
    MJString text;
    if (GetDragging())
    {
        const MJDrawRect r = GetDragRectTwips();
        // Twips are shown as pixels, 20 to one, and integer division drops the remainder: 310
        // shows as 15.
        text.Format("(%d, %d, %d, %d) Size(%d, %d)", r.left / 20, r.top / 20, r.right / 20,
                    r.bottom / 20, r.Width() / 20, r.Height() / 20);
    }
    else
        text.Format("(%d, %d)", m_statusPosition.x / 20, m_statusPosition.y / 20);
    bar->SetPanelText(0, text);
}
