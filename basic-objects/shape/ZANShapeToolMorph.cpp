/*
 * Lets the user push, pinch or smooth the selected curves with a round brush. A press traces the
 * curves into samples, each drag step moves the samples under the brush, and the end of the drag
 * fits the curves to them as one undoable command. After that, m_morphed allows a change of
 * settings to redo the fit from the working copies, inside the command held in m_command. m_busy
 * keeps the tool's own commits from causing a retrace that would lose the samples. Brush positions
 * are held in twips, samples in item coordinates.
 */
#include "basic-objects/shape/ZANShapeToolMorph.h"

#include <algorithm>
#include <cmath>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"
#include "basic-objects/shape/ZANShapePolyCurveTracer.h"
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"
#include "basic-objects/shape/ZANShapeToolPageMorph.h"
#include "basic-objects/shape/ZANShapeToolProperties.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/vector/MJVEView.h"
#include "geometry/MJIntersections.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"

using MJGeometry::MJPoint2D;

namespace
{
constexpr MJColour ms_blue = 0xFF0000;
constexpr MJColour ms_red = 0x0000FF;
constexpr MJColour ms_green = 0x00FF00;
constexpr MJColour ms_white = 0xFFFFFF;

MJDrawPoint Round(const MJPoint2D& p)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where plain truncation
    // would pull both towards zero.
    return MJDrawPoint(ZANTransitionTrunc(std::floor(p.x + 0.5)),
                       ZANTransitionTrunc(std::floor(p.y + 0.5)));
}
} // namespace

ZANShapeToolMorph::ZANShapeToolMorph(ZANShapeEditController* controller) : m_controller(controller)
{
}

ZANShapeToolMorph::~ZANShapeToolMorph()
{
    // The window holds a pointer to this tool, so it goes first, while the other members still
    // exist.
    m_properties.reset();
}

MJVEView* ZANShapeToolMorph::GetView() const
{
    return m_controller != nullptr ? m_controller->GetShapeView() : nullptr;
}

MJEditor::MJUndoList* ZANShapeToolMorph::GetUndoList() const
{
    return m_controller != nullptr ? m_controller->ShapeGetUndoList() : nullptr;
}

// Attaching.

void ZANShapeToolMorph::Attach()
{
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    m_interpolation = options->GetMorphInterpolation();
    m_morph = options->GetMorphSettings();
    // The settings come first, because tracing needs the step length, and the records must exist
    // before Retrace can fill them. The window opens last, on a tool that is ready.
    RebuildTracers();
    Retrace();
    m_properties = std::make_unique<ZANShapeToolProperties>();
    m_properties->SetTool(this);
    m_properties->Show();
}

void ZANShapeToolMorph::Detach()
{
    if (m_command != nullptr)
    {
        // A change of settings still open when the tool goes is taken back.
        if (MJEditor::MJUndoList* undo = GetUndoList())
            undo->CancelCommand(m_command);
        m_command = nullptr;
    }
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    options->GetMorphInterpolation() = m_interpolation;
    options->GetMorphSettings() = m_morph;
    options->Save();
    m_properties.reset();
}

void ZANShapeToolMorph::Update(const MJEditor::MJUpdateHintList&)
{
    // Changes made by this tool must not rebuild the tracers: that would drop the samples and
    // working copies which a later change of settings needs.
    if (m_busy)
        return;
    RebuildTracers();
    Retrace();
}

void ZANShapeToolMorph::DisplayInfoUpdate()
{
    // Samples are stored in item coordinates, so a new zoom or origin needs no new trace.
    UpdateTransformations();
}

// Records and tracing.

void ZANShapeToolMorph::RebuildTracers()
{
    m_records.clear();
    ZANShapeObject* shape = m_controller != nullptr ? m_controller->GetShapeObject() : nullptr;
    if (shape == nullptr)
        return;
    const auto& selection = shape->GetItemSelection();
    for (int i = 0; i < selection.GetTotal(); ++i)
    {
        Record record;
        record.item = dynamic_cast<ZANShapeItemPolyCurve*>(selection.GetItem(i));
        if (record.item != nullptr)
            record.tracer = std::make_unique<ZANShapePolyCurveTracer>(record.item);
        // An item that is no poly-curve still gets a record, without a tracer, which is why the
        // loops over m_records test for one.
        m_records.push_back(std::move(record));
    }
    UpdateTransformations();
}

void ZANShapeToolMorph::UpdateTransformations()
{
    MJVEView* view = GetView();
    for (Record& record : m_records)
    {
        if (!record.tracer || record.tracer->GetItem() == nullptr)
            continue;
        // The chain runs from item to shape to view. With a zoom of 5000 and an origin of 20, x =
        // 300 becomes 300 * 0.5 + 20 = 170. The scale comes before the move, since the origin is
        // already in view units. Without a view the result stays unscaled, as in TwipsToView.
        MJGeometry::MJTransformation2D m = record.tracer->GetItem()->GetCompleteTransformation();
        if (m_controller != nullptr)
            m.AppendTransformation(m_controller->GetShapeTransformation());
        if (view != nullptr)
        {
            const MJVEDisplayInfo& info = view->GetDisplayInfo();
            m.AppendScale(info.m_zoom * 0.0001, info.m_zoom * 0.0001);
            m.AppendTranslate(info.m_originX, info.m_originY);
        }
        record.transformation = m;
    }
}

// Starts afresh from the items as they stand: moved samples are dropped and the working copies
// renewed. m_morphed is cleared because there is then no brush result for a change of settings to
// redo. A tracer whose trace fails has no contours, so the brush and the drawing pass over it.
void ZANShapeToolMorph::Retrace()
{
    for (Record& record : m_records)
    {
        if (!record.tracer)
            continue;
        record.tracer->SetStepLength(m_morph.m_stepLength);
        record.tracer->Trace();
        record.tracer->MakeWorkingCopy();
    }
    CollectAnchors();
    m_morphed = false;
    Redraw();
}

void ZANShapeToolMorph::CollectAnchors()
{
    m_cornerAnchors.clear();
    m_smoothAnchors.clear();
    for (const Record& record : m_records)
    {
        const ZANShapeItemPolyCurve* item = record.tracer ? record.tracer->GetItem() : nullptr;
        if (item == nullptr)
            continue;
        for (int c = 0; c < item->GetTotalContours(); ++c)
            for (int i = 0; i < item->GetTotalPoints(c); ++i)
            {
                const ZANShapeItemPolyCurve::Point& p = item->GetPoint(c, i);
                if (!ZANShapeItemPolyCurve::IsAnchorKind(p.GetKind(), true))
                    continue;
                const MJDrawPoint view =
                    Round(record.transformation.Transform(MJPoint2D(p.x, p.y)));
                const MJPoint2D twips = ViewToTwips(view);
                if ((p.type & ZANShapeItemPolyCurve::Symmetric) != 0)
                    m_smoothAnchors.push_back(twips);
                else
                    m_cornerAnchors.push_back(twips);
            }
    }
}

void ZANShapeToolMorph::Redraw()
{
    if (MJVEView* view = GetView())
        view->ViewRedrawRect(MJDrawRect());
}

MJPoint2D ZANShapeToolMorph::ViewToTwips(const MJDrawPoint& view) const
{
    MJVEView* v = GetView();
    if (v == nullptr)
        return MJPoint2D(view.x, view.y);
    const MJDrawPoint twips = v->GetDisplayInfo().ViewToApplication(view);
    return MJPoint2D(twips.x, twips.y);
}

MJDrawPoint ZANShapeToolMorph::TwipsToView(const MJPoint2D& twips) const
{
    MJVEView* v = GetView();
    if (v == nullptr)
        return Round(twips);
    const MJVEDisplayInfo& info = v->GetDisplayInfo();
    return MJDrawPoint(
        ZANTransitionTrunc(std::floor(twips.x * info.m_zoom * 0.0001 + info.m_originX + 0.5)),
        ZANTransitionTrunc(std::floor(twips.y * info.m_zoom * 0.0001 + info.m_originY + 0.5)));
}

// The mouse: every button the same way, each with its own brush.

void ZANShapeToolMorph::ButtonDown(const MJDrawPoint& point)
{
    m_buttonDown = true;
    m_brushCentre = ViewToTwips(point);
    // A new trace clears the moved marks, so this drag re-fits only what it moves itself.
    Retrace();
}

void ZANShapeToolMorph::ButtonClick()
{
    m_buttonDown = false;
    Redraw();
}

void ZANShapeToolMorph::BeginDrag(const MJDrawPoint& point)
{
    m_brushCentre = ViewToTwips(point);
}

void ZANShapeToolMorph::UpdateDrag(int operation, const MJDrawPoint& point)
{
    const MJPoint2D to = ViewToTwips(point);
    // Each step brushes from the last position to this one, and this one starts the next. The
    // samples gather the effect, while the curves wait for EndDrag.
    ApplyOperation(operation, m_brushCentre, to);
    m_brushCentre = to;
    Redraw();
}

void ZANShapeToolMorph::EndDrag()
{
    CommitMorph();
    m_buttonDown = false;
    Redraw();
}

void ZANShapeToolMorph::CancelDrag()
{
    m_buttonDown = false;
    // The items were not changed during the drag, so tracing them again is enough to undo it.
    Retrace();
}

void ZANShapeToolMorph::LeftMouseDown(const MJDrawPoint& point, unsigned)
{
    ButtonDown(point);
}
void ZANShapeToolMorph::LeftMouseClick(const MJDrawPoint&, unsigned)
{
    ButtonClick();
}
void ZANShapeToolMorph::BeginLeftDrag(const MJDrawPoint& point, unsigned)
{
    BeginDrag(point);
}
void ZANShapeToolMorph::UpdateLeftDrag(const MJDrawPoint& point, unsigned)
{
    UpdateDrag(m_leftOperation, point);
}
void ZANShapeToolMorph::EndLeftDrag(const MJDrawPoint&, unsigned)
{
    EndDrag();
}
void ZANShapeToolMorph::CancelLeftDrag()
{
    CancelDrag();
}
void ZANShapeToolMorph::MiddleMouseDown(const MJDrawPoint& point, unsigned)
{
    ButtonDown(point);
}
void ZANShapeToolMorph::MiddleMouseClick(const MJDrawPoint&, unsigned)
{
    ButtonClick();
}
void ZANShapeToolMorph::BeginMiddleDrag(const MJDrawPoint& point, unsigned)
{
    BeginDrag(point);
}
void ZANShapeToolMorph::UpdateMiddleDrag(const MJDrawPoint& point, unsigned)
{
    UpdateDrag(m_middleOperation, point);
}
void ZANShapeToolMorph::EndMiddleDrag(const MJDrawPoint&, unsigned)
{
    EndDrag();
}
void ZANShapeToolMorph::CancelMiddleDrag()
{
    CancelDrag();
}
void ZANShapeToolMorph::RightMouseDown(const MJDrawPoint& point, unsigned)
{
    ButtonDown(point);
}
void ZANShapeToolMorph::RightMouseClick(const MJDrawPoint&, unsigned)
{
    ButtonClick();
}
void ZANShapeToolMorph::BeginRightDrag(const MJDrawPoint& point, unsigned)
{
    BeginDrag(point);
}
void ZANShapeToolMorph::UpdateRightDrag(const MJDrawPoint& point, unsigned)
{
    UpdateDrag(m_rightOperation, point);
}
void ZANShapeToolMorph::EndRightDrag(const MJDrawPoint&, unsigned)
{
    EndDrag();
}
void ZANShapeToolMorph::CancelRightDrag()
{
    CancelDrag();
}

void ZANShapeToolMorph::MouseMove(const MJDrawPoint& point, unsigned)
{
    // While a button is down the centre is left to UpdateDrag, which needs the last position as
    // the start of its next step.
    if (m_morph.m_circleMode != ZANShapeMorphSettings::CircleShow)
        return;
    // The circle stands where the brush is: between drags, that is the mouse.
    if (!m_buttonDown)
        m_brushCentre = ViewToTwips(point);
    Redraw();
}

// The brushes.

void ZANShapeToolMorph::ApplyOperation(int operation, const MJPoint2D& a, const MJPoint2D& b)
{
    const double radius = m_morph.m_radius;
    // A brush without a size touches nothing (and divides by nothing).
    if (!(radius > 0.0))
        return;
    // Both ends go through view units because record.transformation leads from item to view; its
    // inverse then brings them into the item's coordinates, where the samples and the radius are
    // compared.
    const MJDrawPoint view_a = TwipsToView(a);
    const MJDrawPoint view_b = TwipsToView(b);
    for (Record& record : m_records)
    {
        ZANShapePolyCurveTracer* tracer = record.tracer.get();
        if (tracer == nullptr)
            continue;
        bool ok_p = false;
        bool ok_q = false;
        const MJPoint2D p =
            record.transformation.InverseTransform(MJPoint2D(view_a.x, view_a.y), ok_p);
        const MJPoint2D q =
            record.transformation.InverseTransform(MJPoint2D(view_b.x, view_b.y), ok_q);
        if (!ok_p || !ok_q)
            continue;
        const MJPoint2D centre = (p + q) / 2.0;
        const double distance = (q - p).Length();
        // The effect grows with the way the mouse covers: a step of 10 with a power of 0.8 gives a
        // strength of 8.
        const double strength = distance * m_morph.m_power;
        const MJPoint2D u = distance > 0.0 ? (q - p) / distance : q - p;
        const MJPoint2D normal(-u.y, u.x);
        for (int c = 0; c < tracer->GetTotalContours(); ++c)
        {
            const int total = tracer->GetTotalSamples(c);
            // Smoothing reads both neighbours, so it works from the old positions; otherwise each
            // sample would depend on the one moved just before it.
            const std::vector<MJPoint2D> before(tracer->GetSamples(c),
                                                tracer->GetSamples(c) + total);
            for (int i = 0; i < total; ++i)
            {
                const MJPoint2D& s = before[i];
                const double squared = (s - centre).SquaredLength();
                if (squared > radius * radius)
                    continue;
                // The effect fades from the centre to nothing at the rim: with radius 100,
                // distance 25 and strength 8 the falloff is 6.
                const double falloff = (1.0 - std::sqrt(squared) / radius) * strength;
                MJPoint2D moved = s;
                switch (operation)
                {
                case OperationDrag:
                    moved = s + u * falloff;
                    break;
                case OperationPinch:
                {
                    const double d = MJGeometry::DistancePointFromLine(s, p, q);
                    // The step takes the sign of d and is capped at its size: a falloff of 6 with
                    // d = -4 gives -4.
                    const double m = std::copysign(std::min(falloff, std::fabs(d)), d);
                    moved = s + normal * m;
                    break;
                }
                case OperationSmooth:
                {
                    // The end samples lack a neighbour on one side and aim at themselves, so they
                    // stay. The others move towards the middle of their neighbours, by no more
                    // than the distance to it, so they do not overshoot.
                    const MJPoint2D target =
                        i == 0 || i == total - 1 ? s : (before[i - 1] + before[i + 1]) / 2.0;
                    const MJPoint2D v = target - s;
                    const double length = v.Length();
                    if (length > 0.0)
                        moved = s + v / length * std::min(falloff, length);
                    break;
                }
                default:
                    break;
                }
                // An unchanged position leaves the sample unmarked, and segments without marked
                // samples are kept by the rebuild.
                tracer->SetSample(c, i, moved);
            }
        }
    }
}

void ZANShapeToolMorph::CommitMorph()
{
    MJEditor::MJUndoList* undo = GetUndoList();
    MJEditor::MJCommand* command = nullptr;
    if (undo != nullptr)
    {
        MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
        holder->SetDescription("Morph shape");
        command = undo->StartCommand(holder);
    }
    for (Record& record : m_records)
    {
        if (!record.tracer)
            continue;
        record.tracer->SetSettings(m_interpolation);
        record.tracer->Rebuild(command);
    }
    CollectAnchors();
    // An Update arriving during the commit would retrace and so replace the samples and working
    // copies of this drag; m_busy holds it off.
    m_busy = true;
    if (undo != nullptr && command != nullptr)
        undo->CommitCommand(command);
    m_morphed = true;
    m_busy = false;
}

// Settings.

void ZANShapeToolMorph::CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int index)
{
    if (index == 1)
        page.Reset(new ZANShapeToolPageInterpolation(this));
    else
        page.Reset(new ZANShapeToolPageMorph(this));
}

void ZANShapeToolMorph::BeginPropertyChange()
{
    // There must be a finished drag to redo, and only one command may be open at a time.
    if (!m_morphed || m_command != nullptr)
        return;
    MJEditor::MJUndoList* undo = GetUndoList();
    if (undo == nullptr)
        return;
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand);
    holder->SetDescription("Morph shape");
    m_command = undo->StartCommand(holder);
    // The items marked here are the ones that each following update replaces, until the next
    // change begins.
    for (Record& record : m_records)
        if (record.tracer)
            record.tracer->MarkOriginal();
}

void ZANShapeToolMorph::UpdatePropertyChange()
{
    MJEditor::MJUndoList* undo = GetUndoList();
    if (!m_morphed || m_command == nullptr || undo == nullptr)
        return;
    m_busy = true;
    // The previous re-fit is taken back first: RefitFromCopy needs the marked item back in its
    // list, and the swaps would otherwise pile up in the command.
    undo->UnrollCommand(m_command);
    for (Record& record : m_records)
    {
        if (!record.tracer)
            continue;
        record.tracer->SetSettings(m_interpolation);
        record.tracer->RefitFromCopy(m_command);
    }
    CollectAnchors();
    undo->DoCommand(m_command);
    m_busy = false;
    Redraw();
}

void ZANShapeToolMorph::EndPropertyChange()
{
    MJEditor::MJUndoList* undo = GetUndoList();
    if (m_command == nullptr || undo == nullptr)
        return;
    m_busy = true;
    undo->CommitCommand(m_command);
    // A cleared pointer makes a second call do nothing and lets the next BeginPropertyChange open
    // a new command; m_morphed stays set for it.
    m_command = nullptr;
    m_busy = false;
}

// Drawing.

void ZANShapeToolMorph::DrawTool(MJVEDrawInfo& drawInfo)
{
    if (drawInfo.m_dc == nullptr)
        return;
    MJDC& dc = drawInfo.GetDC();
    const MJPen blue = MJPen::Solid(ms_blue, 1);
    // The old pen and brush are kept to be put back at the end. The null brush leaves the circle
    // unfilled.
    const MJPen old_pen = dc.SelectPen(blue);
    const MJBrush old_brush = dc.SelectBrush(MJBrush::Null());

    std::vector<MJDrawPoint> points;
    for (const Record& record : m_records)
    {
        if (!record.tracer)
            continue;
        for (int c = 0; c < record.tracer->GetTotalContours(); ++c)
        {
            const MJPoint2D* samples = record.tracer->GetSamples(c);
            points.clear();
            for (int i = 0; i < record.tracer->GetTotalSamples(c); ++i)
                points.push_back(Round(record.transformation.Transform(samples[i])));
            if (points.empty())
                continue;
            dc.Polyline(points.data(), static_cast<int>(points.size()));
            for (const MJDrawPoint& p : points)
                dc.SetPixel(p.x, p.y, ms_white);
        }
    }

    // What the fitting will see of the first curve's first contour.
    if (m_interpolation.m_prefilterMode != ZANShapeInterpolationSettings::PREFILTER_NONE &&
        !m_records.empty() && m_records[0].tracer && m_records[0].tracer->GetTotalContours() > 0 &&
        m_records[0].tracer->GetTotalSamples(0) > 0)
    {
        // The filter writes into a copy, so the tracer's samples stay as they are. The
        // interpolator gets no item, since only its filter is used here.
        const Record& first = m_records[0];
        std::vector<MJPoint2D> filtered(first.tracer->GetSamples(0),
                                        first.tracer->GetSamples(0) +
                                            first.tracer->GetTotalSamples(0));
        ZANShapePolyCurveInterpolator prefilter(nullptr);
        prefilter.SetSettings(m_interpolation);
        prefilter.PrefilterPoints(filtered.data(), filtered.data(),
                                  static_cast<int>(filtered.size()));
        points.clear();
        for (const MJPoint2D& p : filtered)
            points.push_back(Round(first.transformation.Transform(p)));
        dc.SelectPen(MJPen::Solid(ms_red, 1));
        dc.Polyline(points.data(), static_cast<int>(points.size()));
        for (const MJDrawPoint& p : points)
            dc.SetPixel(p.x, p.y, ms_green);
        dc.SelectPen(blue);
    }

    for (const auto& [anchors, colour] :
         {std::pair{&m_cornerAnchors, ms_red}, std::pair{&m_smoothAnchors, ms_green}})
        for (const MJPoint2D& anchor : *anchors)
        {
            const MJDrawPoint p = TwipsToView(anchor);
            // The rectangle is three units wide with the anchor in its middle unit: at x = 10 it
            // runs from 9 to 12.
            dc.FillRect(MJDrawRect(p.x - 1, p.y - 1, p.x + 2, p.y + 2), MJBrush::Solid(colour));
        }

    if (m_morph.m_circleMode == ZANShapeMorphSettings::CircleShow ||
        (m_morph.m_circleMode == ZANShapeMorphSettings::CircleShowButton && m_buttonDown))
    {
        // The radius is taken in twips here, so the circle grows and shrinks with the zoom.
        const MJPoint2D reach(m_morph.m_radius, m_morph.m_radius);
        const MJDrawPoint from = TwipsToView(m_brushCentre - reach);
        const MJDrawPoint to = TwipsToView(m_brushCentre + reach);
        dc.Ellipse(MJDrawRect(from.x, from.y, to.x, to.y));
    }
    dc.SelectBrush(old_brush);
    dc.SelectPen(old_pen);
}
