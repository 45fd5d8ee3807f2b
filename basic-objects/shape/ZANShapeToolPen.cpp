/*
 * Turns one mouse drag into a fitted curve and can fit it again afterwards with other settings.
 * StartDrag and UpdateDrag collect the samples and their box; on release the base opens its
 * command and calls back into CalculateShapeObjectOffset (on the stage, for a new object),
 * CreateShapeItem and SetShapeItemStyles. The samples outlive the stroke, so UpdatePropertyChange
 * can rebuild the item from them under a further command. m_curveItem is null from the start of a
 * stroke until its item is made, and both drawing and refitting test it.
 */
#include "basic-objects/shape/ZANShapeToolPen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "basic-objects/shape/ZANShapePolyCurveInterpolator.h"
#include "basic-objects/shape/ZANShapeToolPageInterpolation.h"
#include "basic-objects/shape/ZANShapeToolProperties.h"
#include "editor-core/vector/MJVEView.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"

using MJGeometry::MJPoint2D;

namespace
{
constexpr MJColour ms_red = 0x0000FF;
constexpr MJColour ms_green = 0x00FF00;
constexpr MJColour ms_white = 0xFFFFFF;
} // namespace

ZANShapeToolPen::ZANShapeToolPen(ZANShapeEditController* controller)
    : ZANShapeToolPenBase(controller, false)
{
}

ZANShapeToolPen::ZANShapeToolPen(ZANTimeline* timeline, MJVEView* view)
    : ZANShapeToolPenBase(timeline, view, false)
{
}

ZANShapeToolPen::~ZANShapeToolPen()
{
    // The window was given a pointer to this tool, so it goes first, while the other members are
    // still there.
    m_properties.reset();
}

void ZANShapeToolPen::Attach()
{
    m_settings = ZANShapeOptions::GetShapeOptions()->GetPenInterpolation();
    ZANShapeToolPenBase::Attach();
    // The high bit of the key state tells that Control is down at this moment.
    if ((MJInput::GetAsyncKeyState(MJVK::Control) & 0x8000) != 0)
    {
        m_properties = std::make_unique<ZANShapeToolProperties>();
        m_properties->SetTool(this);
        m_properties->Show();
    }
}

void ZANShapeToolPen::Detach()
{
    // The tool works on its own copy of the settings, taken in Attach; the copy is written back
    // here and not in the destructor.
    MJAutoInterface2<ZANShapeOptions> options = ZANShapeOptions::GetShapeOptions();
    options->GetPenInterpolation() = m_settings;
    options->Save();
    ZANShapeToolPenBase::Detach();
    m_properties.reset();
}

// Sampling.

void ZANShapeToolPen::StartDrag(const MJDrawPoint& twips, unsigned flags)
{
    m_samples.RemoveAll();
    const MJPoint2D start(twips.x, twips.y);
    // The press point counts as a sample, so UpdateDrag can read the last one without testing for
    // an empty array, and the box starts from a real point rather than from zero.
    m_samples.Add(start);
    m_minimumX = m_maximumX = start.x;
    m_minimumY = m_maximumY = start.y;
    // Lets go of the previous stroke's item: DrawTool takes null as the sign to draw the stroke
    // itself, and a property change has nothing to refit until the release.
    m_curveItem = nullptr;
    m_cornerAnchors.RemoveAll();
    m_smoothAnchors.RemoveAll();
    // Each stroke decides for itself whether the pen stays.
    m_keepTool = (flags & MJMouseKeys::Control) != 0;
}

void ZANShapeToolPen::UpdateDrag(const MJDrawPoint& twips, unsigned flags)
{
    // Control seen down at one move is enough; letting it go again does not clear the flag.
    if ((flags & MJMouseKeys::Control) != 0)
        m_keepTool = true;
    const MJPoint2D last = m_samples[m_samples.GetCount() - 1];
    // A move that snaps to the last sample adds nothing, so neighbouring samples differ: with the
    // last at (120, 40), another (120, 40) is dropped and (120, 41) is kept.
    if (twips.x == static_cast<int>(std::floor(last.x + 0.5)) &&
        twips.y == static_cast<int>(std::floor(last.y + 0.5)))
        return;
    const MJPoint2D point(twips.x, twips.y);
    m_samples.Add(point);
    m_minimumX = std::min(m_minimumX, point.x);
    m_minimumY = std::min(m_minimumY, point.y);
    m_maximumX = std::max(m_maximumX, point.x);
    m_maximumY = std::max(m_maximumY, point.y);
    if (MJVEView* view = GetView())
        view->ViewRedrawRect(MJDrawRect());
}

// Making the item.

void ZANShapeToolPen::CalculateShapeObjectOffset()
{
    // The sum is halved as an integer, which cuts toward zero: x from 100 to 205 gives 152, and
    // from -5 to 2 gives -1. This runs only when a new object is made on the stage; a further
    // stroke with the kept pen joins that object and keeps its offset.
    const int x = (static_cast<int>(m_minimumX) + static_cast<int>(m_maximumX)) / 2;
    const int y = (static_cast<int>(m_minimumY) + static_cast<int>(m_maximumY)) / 2;
    SetShapeObjectOffset(MJPoint2D(x, y));
}

void ZANShapeToolPen::CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item)
{
    auto* curve = new ZANShapeItemPolyCurve;
    item.Reset(curve);
    curve->SetName(MJString("Polyline"));
    auto contour = std::make_unique<ZANShapeItemPolyCurve::Contour>();
    // No command is passed, because the curve is in no list yet: the later InsertItem records it
    // whole.
    curve->InsertContour(0, contour, nullptr, 0);
    const ZANShapeItemPolyCurve::Point end{ZANShapeItemPolyCurve::KindOpenEnd, 0.0, 0.0};
    curve->InsertSegment(0, 0, &end, nullptr);
    m_curveItem = curve;

    std::vector<MJPoint2D> points;
    const int count = m_samples.GetCount();
    points.reserve(count);
    // In the shape editor the samples are already in the shape's coordinates. On the stage the
    // object's offset comes off: samples from x 100 to 205 with offset 152 give points from -52 to
    // 53.
    const MJPoint2D offset = GetEditController() != nullptr ? MJPoint2D() : GetShapeObjectOffset();
    for (int i = 0; i < count; ++i)
        points.push_back(m_samples[i] - offset);
    ZANShapePolyCurveInterpolator interpolator(curve);
    interpolator.SetSettings(m_settings);
    interpolator.Fit(points.data(), count, nullptr);
}

void ZANShapeToolPen::SetShapeItemStyles(ZANShapeItem* item)
{
    if (item == nullptr)
        return;
    ZANShapeFillStyle fill(false);
    fill.Set(ZANShapeFillStyle::KindNone, nullptr, nullptr, nullptr, nullptr, nullptr);
    item->SetFillStyle(fill, nullptr);
}

void ZANShapeToolPen::CreationFinished()
{
    // The base's CreationFinished leads to the deletion of this tool, hence the immediate return.
    // With the pen kept, the samples and the item stay for a refit.
    if (!m_keepTool)
    {
        ZANShapeToolPenBase::CreationFinished();
        return;
    }
    SelectShape();
    if (m_properties && m_properties->IsVisible())
        SetupSegementEndPoints();
}

void ZANShapeToolPen::CreationCancelled()
{
    if (!m_keepTool)
        ZANShapeToolPenBase::CreationCancelled();
}

void ZANShapeToolPen::SetupSegementEndPoints()
{
    m_cornerAnchors.RemoveAll();
    m_smoothAnchors.RemoveAll();
    if (m_curveItem == nullptr)
        return;
    // Undoes the subtraction in CreateShapeItem, so that the marks share the samples' coordinates.
    const MJPoint2D offset = GetShapeObjectOffset();
    for (int c = 0; c < m_curveItem->GetTotalContours(); ++c)
        for (int i = 0; i < m_curveItem->GetTotalPoints(c); ++i)
        {
            const ZANShapeItemPolyCurve::Point& p = m_curveItem->GetPoint(c, i);
            if (!ZANShapeItemPolyCurve::IsAnchorKind(p.GetKind(), true))
                continue;
            const MJPoint2D at = MJPoint2D(p.x, p.y) + offset;
            if ((p.type & ZANShapeItemPolyCurve::Symmetric) != 0)
                m_smoothAnchors.Add(at);
            else
                m_cornerAnchors.Add(at);
        }
}

// Fitting the last stroke again.

void ZANShapeToolPen::CreatePropertyPage(MJAutoPtr2<ZANShapeToolPropertyPage>& page, int)
{
    // The page gets the address of the live settings, the same ones CreateShapeItem hands to the
    // interpolator.
    page.Reset(new ZANShapeToolPageInterpolation(this, &m_settings));
}

void ZANShapeToolPen::BeginPropertyChange()
{
    // Needs a finished stroke and no open command, so a second call before EndPropertyChange
    // changes nothing.
    if (m_curveItem == nullptr || GetCommand() != nullptr)
        return;
    StartCommand();
    // The item from before the change is remembered apart, because each update points m_curveItem
    // at a new one.
    m_itemUnderChange = m_curveItem;
}

void ZANShapeToolPen::UpdatePropertyChange()
{
    if (GetCommand() == nullptr || m_itemUnderChange == nullptr)
        return;
    // Unrolling puts the item from before the change back in the list, which is why the search is
    // for m_itemUnderChange and not for the last fitted one. Three updates replace the same item
    // three times, and one undo returns to it.
    UnrollCommand();
    MJAutoInterface2<ZANShapeObject> shape = GetShapeObject();
    ZANShapeItemList* list = shape ? shape->GetItemList() : nullptr;
    const int index = list != nullptr ? list->FindItem(m_itemUnderChange) : -1;
    if (index < 0)
        return;
    MJAutoPtr2<ZANShapeItem> removed;
    list->RemoveItem(removed, index, GetCommand());
    MJAutoPtr2<ZANShapeItem> item;
    CreateShapeItem(item);
    // The base must know the replacement, since CommitCommand remembers m_shapeItem as the one a
    // later cancel returns to.
    SetShapeItem(item.Get());
    SetShapeItemStyles(item.Get());
    list->InsertItem(item, index, GetCommand());
    SetupSegementEndPoints();
    DoCommand();
}

void ZANShapeToolPen::EndPropertyChange()
{
    if (GetCommand() != nullptr)
        CommitCommand();
    m_itemUnderChange = nullptr;
}

// Drawing.

void ZANShapeToolPen::DrawTool(MJVEDrawInfo& drawInfo)
{
    const int count = m_samples.GetCount();
    if (count == 0 || drawInfo.m_dc == nullptr)
        return;
    MJDC& dc = drawInfo.GetDC();
    std::vector<MJDrawPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.push_back(TwipsToView(m_samples[i]));
    // Only a stroke in progress needs its line drawn here; once the item exists, just the samples
    // and anchors are added.
    if (m_curveItem == nullptr)
    {
        const ZANShapeLineStyle& line = ZANShapeOptions::GetShapeOptions()->GetCurrentLineStyle();
        const MJPen old_pen =
            dc.SelectPen(MJPen::Solid(line.m_colour & 0xFFFFFFu, line.m_width / 20));
        const MJBrush old_brush = dc.SelectBrush(MJBrush::Null());
        dc.MoveTo(points[0]);
        for (int i = 1; i < count; ++i)
            dc.LineTo(points[i]);
        dc.SelectBrush(old_brush);
        dc.SelectPen(old_pen);
    }
    const MJRop2 old_rop = dc.SetRop2(MJRop2::Not);
    for (const MJDrawPoint& p : points)
        dc.SetPixel(p.x, p.y, ms_white);
    dc.SetRop2(old_rop);
    for (auto [anchors, colour] :
         {std::pair{&m_cornerAnchors, ms_red}, std::pair{&m_smoothAnchors, ms_green}})
        for (int i = 0; i < anchors->GetCount(); ++i)
        {
            const MJDrawPoint p = TwipsToView((*anchors)[i]);
            dc.FillRect(MJDrawRect(p.x - 1, p.y - 1, p.x + 2, p.y + 2), MJBrush::Solid(colour));
        }
}
