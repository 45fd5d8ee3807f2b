/*
 * Shows one shape and hands window events to the current tool. Key input passes through
 * RouteToTool, which holds the repaint lock while the tool works; changes set m_dirty and the last
 * UnlockUpdate repaints once. Zoom, scroll and centre are shared state: RecalculateExtent has to
 * run before RecalculateScrollBars, which places the scroll from the centre, and UpdateDisplayInfo
 * then derives the origin and scale that Draw uses. Draw composes the picture in a memory buffer
 * and copies it to the window in one step.
 */
#include "basic-objects/shape/ZANShapeItemView.h"

#include <cmath>

#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANDrawInfo.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/vector/MJVETool.h"
#include "editor-core/vector/MJVEToolRouting.h"
#include "platform/controls/MJScrollBarMessages.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIZoomComboControl.h"

namespace
{
// {1B87964E-F747-4AB7-8F9B-C3964FC5150E}: the basic editor's own source.
const MJOSGUID ms_basic_source_GUID = {
    0x1B87964E, 0xF747, 0x4AB7, {0x8F, 0x9B, 0xC3, 0x96, 0x4F, 0xC5, 0x15, 0x0E}};
constexpr int ms_background_colour_id = 201;
constexpr int ms_grid_id = 60;
} // namespace

// Each row ties a source GUID, an element id and an event kind to a handler. ProcessUINotification
// searches these rows after the controller has declined the notification.
const ZANShapeItemView::MapEntry ZANShapeItemView::ms_event_map[] = {
    {ZANShapeEditController::ms_frame_source_GUID, ms_grid_id, MJUIEventNotification::EventCommand,
     &ZANShapeItemView::OnGridCommand},
    {ZANShapeEditController::ms_frame_source_GUID, ms_grid_id, MJUIEventNotification::EventUpdate,
     &ZANShapeItemView::OnGridUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventChange, &ZANShapeItemView::OnZoomChange},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventUpdate, &ZANShapeItemView::OnZoomUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventCloseUp, &ZANShapeItemView::OnZoomCloseUp},
};
const int ZANShapeItemView::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANShapeItemView::ZANShapeItemView()
{
    // Starting values; UpdateDisplayInfo later replaces them with the negated scroll position and
    // m_zoom / 20.
    m_drawInfo.m_originX = 0;
    m_drawInfo.m_originY = 0;
    m_drawInfo.m_zoom = 10000;
    SetAutoScroll(true);
    SetAutoScrollRates(150.0, 150.0);
    // Arrows and Tab belong to the tool, not to focus moves.
    SetDlgCode(MJDlgCode::WantArrows | MJDlgCode::WantTab | MJDlgCode::WantAllKeys);
    // No window exists yet, so the repaint at the end of this call does nothing.
    ApplyGridOptions(true);
}

ZANShapeItemView::~ZANShapeItemView()
{
    // A tool is detached here only while a shape is still shown, because ClearShapeObject has
    // already detached it otherwise. The window is destroyed in this body, while the scroll bars
    // and the buffer still exist for any message that arrives during destruction.
    if (MJVETool* tool = GetShapeTool())
        if (m_shape != nullptr)
            tool->Detach();
    m_shape = nullptr;
    if (IsWindow())
        DestroyWindow();
}

bool ZANShapeItemView::Create(MJWnd* parent, const MJDrawRect& rect, unsigned id)
{
    return CreateControl(MJWS::Child | MJWS::Visible, rect, parent, id);
}

int ZANShapeItemView::OnCreate(MJCreateParams& params)
{
    const int result = MJControlBase::OnCreate(params);
    if (result == -1)
        return result;
    // The bars start with empty rectangles; OnSize gives them their place.
    m_verticalBar.Create(MJWS::Child | MJWS::Visible | MJSBS::Vert, MJDrawRect(), this,
                         VerticalBarId);
    m_horizontalBar.Create(MJWS::Child | MJWS::Visible | MJSBS::Horz, MJDrawRect(), this,
                           HorizontalBarId);
    return 0;
}

const MJGeometry::MJTransformation2D& ZANShapeItemView::GetShapeTransformation()
{
    // The shape is edited in its own coordinates, so nothing is added to them. The object is
    // static because a reference to it is returned.
    static const MJGeometry::MJTransformation2D identity;
    return identity;
}

void ZANShapeItemView::SetShapeObject(ZANShapeObject* shape)
{
    // The lock gathers the repaints caused by dropping the old shape, making the tool and moving
    // the scroll bars into the one made by UnlockUpdate. The old shape is cleared before m_shape
    // changes, so its tool detaches while GetShapeObject still answers with the old shape, and the
    // new tool is made when it already answers with the new one.
    LockUpdate();
    if (m_shape != nullptr)
        ClearShapeObject();
    m_shape = shape;
    SetDefaultShapeTool();
    // The new tool looked for an item where the pointer is on the screen,
    // wherever that is: one away from the canvas (on the definitions tree
    // that opened the shape) is over none, and outlines none.
    MJDrawPoint pointer;
    if (!MJVEToolPointer::IsOver(*this, m_viewRect, pointer))
        RouteToTool([](MJVETool& t) { t.MouseLeave(); });
    RecalculateExtent();
    RecalculateScrollBars();
    m_dirty = true;
    if (IsWindow())
        Invalidate(false);
    UnlockUpdate();
}

void ZANShapeItemView::ClearShapeObject()
{
    LockUpdate();
    // Detach comes before the pointer is cleared, so the tool can still reach the shape through
    // GetShapeObject while it lets go.
    if (MJVETool* tool = GetShapeTool())
        tool->Detach();
    m_shape = nullptr;
    m_dirty = true;
    if (IsWindow())
        Invalidate(false);
    UnlockUpdate();
}

void ZANShapeItemView::Update(const MJEditor::MJUpdateHintList& hints)
{
    // Matching hints only set m_dirty, and the repaint follows at UnlockUpdate. The search stops
    // at the first match because the whole view is painted anyway.
    LockUpdate();
    if (MJVETool* tool = GetShapeTool())
        tool->Update(hints);
    if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeOptions)
        ApplyGridOptions(false);
    else
        for (int i = 0; i < hints.GetTotalHints(); ++i)
        {
            bool reversed = false;
            const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
            if (dynamic_cast<const ZANObjectUpdateHint*>(hint) != nullptr ||
                dynamic_cast<const ZANShapeObjectItemUpdateHint*>(hint) != nullptr ||
                dynamic_cast<const MJEditor::MJSelectionUpdateHint<ZANShapeItem*>*>(hint) !=
                    nullptr)
            {
                m_dirty = true;
                break;
            }
        }
    // Comes after the tool has taken in the hints, so that the pointer is tested against the
    // changed shape, and inside the lock, so that a changed highlight shares the same repaint.
    UpdateToolPointer(m_viewRect);
    UnlockUpdate();
}

void ZANShapeItemView::ApplyGridOptions(bool initial)
{
    // Read before the assignment below overwrites the whole grid, so that the view's own choice
    // can be put back. Without an options object the grid keeps its size and colour.
    const bool snap = m_grid.GetSnapEnabled();
    if (MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get())
        m_grid = options->GetGridSettings();
    if (!initial)
    {
        m_grid.SetSnapEnabled(snap);
        m_grid.SetGridVisible(snap);
    }
    RepaintNow();
}

void ZANShapeItemView::RepaintNow()
{
    if (!IsWindow())
        return;
    // UpdateWindow paints before returning, so callers must have brought m_drawInfo up to date
    // first.
    Invalidate(false);
    UpdateWindow();
}

// Input --------------------------------------------------------------------

template <class Call> void ZANShapeItemView::RouteToTool(Call&& call, bool takeFocus)
{
    // Focus is taken before the tool is looked up, since the focus change itself calls into the
    // tool through OnSetFocus.
    if (takeFocus && IsWindow())
        SetFocus();
    MJVETool* tool = GetShapeTool();
    if (tool == nullptr)
        return;
    LockUpdate();
    // The destructor releases the lock on each way out, also when the call throws; a lock left
    // behind would hold back all later requested repaints.
    struct Unlock
    {
        ZANShapeItemView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    call(*tool);
}

MJVE_ROUTE_MOUSE_TO_TOOL(ZANShapeItemView)

void ZANShapeItemView::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    MJControlBase::OnKeyDown(key, keyData);
    RouteToTool([&](MJVETool& t) { t.OnKeyDown(key); });
}

void ZANShapeItemView::OnKeyUp(unsigned key, std::uint32_t)
{
    RouteToTool([&](MJVETool& t) { t.OnKeyUp(key); });
}

void ZANShapeItemView::OnChar(std::uint32_t character, std::uint32_t)
{
    RouteToTool([&](MJVETool& t) { t.OnChar(character); });
}

void ZANShapeItemView::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    // Marks this view as the parent's active child target. The tool is then called without a lock
    // of its own, so a redraw it asks for is painted at once unless a lock is already held.
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
    if (MJVETool* tool = GetShapeTool())
        tool->OnSetFocus();
}

void ZANShapeItemView::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    if (MJVETool* tool = GetShapeTool())
        tool->OnKillFocus();
}

void ZANShapeItemView::OnTimer(unsigned id)
{
    // The id is not filtered: the tool and then the base class both see each timer.
    if (MJVETool* tool = GetShapeTool())
        tool->OnTimer(static_cast<int>(id));
    MJControlBase::OnTimer(id);
}

std::intptr_t ZANShapeItemView::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        // The position in the message is not used; the menu opens at the cursor even when the
        // keyboard asked for it. Returning here keeps the message from the base class.
        DoContextMenu(MJWindowManager::GetCursorPos());
        return 0;
    }
    return MJControlBase::WindowProc(msg);
}

// The view -----------------------------------------------------------------

void ZANShapeItemView::ViewToScreen(MJDrawPoint* point) const
{
    if (IsWindow())
        *point = ClientToScreen(*point);
}

void ZANShapeItemView::ScreenToView(MJDrawPoint* point) const
{
    if (IsWindow())
        *point = ScreenToClient(*point);
}

void ZANShapeItemView::ViewRedrawRect(const MJDrawRect&)
{
    // The whole view is painted again, once no lock is held.
    m_dirty = true;
    // The flag is cleared before painting, so a request made while Draw runs sets it again and is
    // not lost.
    if (m_lockCount < 1)
    {
        m_dirty = false;
        RepaintNow();
    }
}

void ZANShapeItemView::LockUpdate()
{
    ++m_lockCount;
}

void ZANShapeItemView::UnlockUpdate()
{
    // An unlock without a matching lock leaves the count at zero. With two locks held and m_dirty
    // set, the first unlock brings the count to 1 and returns; the second brings it to 0 and
    // repaints.
    if (m_lockCount > 0)
        --m_lockCount;
    if (m_lockCount >= 1 || !m_dirty)
        return;
    m_dirty = false;
    RepaintNow();
}

void ZANShapeItemView::DoContextMenu(const MJDrawPoint& screen)
{
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementMenu menu;
    // Makes this view the menu's notification target, so that chosen commands act on the shape
    // shown here.
    menu.SetOwnerNotificationTarget(this);
    auto add = [&](const MJOSGUID& guid, int id)
    {
        // An element whose source is not found is left out. The current item count as position
        // appends, which keeps the order of the calls below.
        if (MJUIElementSource* source =
                manager != nullptr ? manager->GetElementSource(guid) : nullptr)
            menu.InsertUIElement(source, id, menu.GetTotalItems());
    };
    auto separator = [&]() { menu.InsertSeparator(menu.GetTotalItems()); };
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    const MJOSGUID& shape = ZANShapeFormatEditController::ms_element_source_GUID;
    for (int id : {MJUIStandardCommand::EditDelete, MJUIStandardCommand::EditCut,
                   MJUIStandardCommand::EditCopy, MJUIStandardCommand::EditPaste,
                   MJUIStandardCommand::EditDuplicate})
        add(standard, id);
    separator();
    for (int id : {InsertPointId, MakePointLinearId, MakePointSymmetricId, MakePointAsymmetricId})
        add(shape, id);
    separator();
    for (int id : {CloseContourId, OpenContourId, ConnectContoursId, DisconnectContoursId})
        add(shape, id);
    separator();
    add(ms_basic_source_GUID, ms_background_colour_id);
    menu.TrackPopupMenu(screen, false);
}

void ZANShapeItemView::DoShapeContextMenu(const MJDrawPoint& screen)
{
    DoContextMenu(screen);
}

void ZANShapeItemView::SetViewTool(MJAutoPtr2<MJVETool>& tool)
{
    // Leaving the old tool and entering the new one may both ask for redraws; the lock makes them
    // one.
    LockUpdate();
    SetShapeTool(tool);
    UnlockUpdate();
}

void ZANShapeItemView::SetDefaultViewTool()
{
    SetDefaultShapeTool();
}

void ZANShapeItemView::SetKeyboardFocus()
{
    if (IsWindow())
        SetFocus();
}

MJDrawPoint ZANShapeItemView::SnapToGrid(const MJDrawPoint& point, bool grid)
{
    // Passing false does not leave the point as it is: it still goes through the base grid.
    return grid ? m_grid.SnapToGrid(point) : m_grid.SnapToBaseGrid(point);
}

void ZANShapeItemView::SetGridSettings(const MJVEGridSettings& settings)
{
    // The view's own copy is set first, so it changes even when there is no options object to save
    // to.
    m_grid = settings;
    if (MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get())
    {
        options->SetGridSettings(settings);
        options->Save();
    }
}

int ZANShapeItemView::StartTimer(int milliseconds)
{
    return MJVEStartToolTimer(*this, milliseconds);
}

void ZANShapeItemView::StopTimer(int identifier)
{
    MJVEStopToolTimer(*this, identifier);
}

// Zoom and scrolling --------------------------------------------------------

void ZANShapeItemView::SetZoom(int zoom)
{
    // Clamping comes before the comparison, so a request for 500 while the zoom is already 1000
    // changes nothing.
    zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    if (zoom == m_zoom)
        return;
    const long long midX = (m_viewRect.left + m_viewRect.right) / 2;
    const long long midY = (m_viewRect.top + m_viewRect.bottom) / 2;
    // One pixel is 200000 / zoom twips, 20 at zoom 10000. With a scroll of 100 and a middle at
    // 400, 500 pixels are 10000 twips; at zoom 20000 that point lies at pixel 1000, so the scroll
    // becomes 600. The products are taken in long long because 10000 pixels times 200000 already
    // comes close to the int limit.
    const long long tx = (midX + m_scrollX) * 200000 / m_zoom;
    const long long ty = (midY + m_scrollY) * 200000 / m_zoom;
    m_zoom = zoom;
    RecalculateExtent();
    m_scrollX = static_cast<int>(tx * zoom / 200000 - midX);
    m_scrollY = static_cast<int>(ty * zoom / 200000 - midY);
    // RecalculateScrollBars works from the centre, so it must be set before that call. The scroll
    // values just above are replaced there, unless it returns early for want of a shape or a view
    // width.
    m_centreX = static_cast<int>(tx);
    m_centreY = static_cast<int>(ty);
    RecalculateScrollBars();
    RepaintNow();
}

void ZANShapeItemView::RecalculateExtent()
{
    if (m_shape == nullptr || m_viewRect.Width() <= 0)
        return;
    // These are twentieths of a pixel at the current zoom: at zoom 10000 the edges are -20000 and
    // 20000, or 1000 pixels each way, and at 20000 they are twice that.
    const MJDrawRect extent(-2 * m_zoom, -2 * m_zoom, 2 * m_zoom, 2 * m_zoom);
    if (extent != m_extent)
        m_extent = extent;
}

void ZANShapeItemView::RecalculateScrollBars()
{
    if (m_shape == nullptr || m_viewRect.Width() <= 0)
        return;
    for (bool vertical : {true, false})
    {
        MJScrollInfo info;
        info.fMask = MJSIF::All;
        // Bar units are pixels. At zoom 10000 the range is -1000 to 999, both ends included, hence
        // the - 1 on the upper end.
        info.nMin = (vertical ? m_extent.top : m_extent.left) / 20;
        info.nMax = (vertical ? m_extent.bottom : m_extent.right) / 20 - 1;
        info.nPage =
            static_cast<std::uint32_t>(vertical ? m_viewRect.Height() : m_viewRect.Width());
        if (static_cast<std::uint32_t>(info.nMax) < info.nPage)
            info.fMask |= MJSIF::DisableNoScroll;
        // The last position that still fills a page: with the range -1000 to 999 and a page of 400
        // it is 600.
        const int last = info.nMax - static_cast<int>(info.nPage) + 1;
        const long long centre = vertical ? m_centreY : m_centreX;
        // Halfway between the first and last positions puts twips 0 in the middle of the view:
        // (600 - 1000) / 2 is -200, so a page of 400 shows -200 to 199. A centre of 10000 twips
        // adds 500 pixels and gives 300.
        int position = static_cast<int>((last + info.nMin) / 2 + centre * m_zoom / 200000);
        // The lower bound is applied last and wins when the page is larger than the range. With a
        // page of 2400, last is -1400, below nMin, and the position ends at -1000.
        position = std::max(std::min(position, last), info.nMin);
        info.nPos = position;
        info.nTrackPos = position;
        (vertical ? m_scrollY : m_scrollX) = position;
        MJScrollBar& bar = GetScrollBar(vertical);
        if (bar.IsWindow())
            bar.SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&info));
    }
    // Runs after both directions are placed, so the centre is derived again from the clamped
    // positions.
    UpdateDisplayInfo();
}

void ZANShapeItemView::UpdateDisplayInfo()
{
    // The origin is the pixel at which twips 0 appears. A zoom of 10000 becomes 500, which Draw
    // divides by 10000 to get 0.05 pixels for each twip.
    m_drawInfo.m_originX = -m_scrollX;
    m_drawInfo.m_originY = -m_scrollY;
    m_drawInfo.m_zoom = m_zoom / 20;
    // The halved width is negative here, so subtracting it adds half the view: a scroll of -200 in
    // a view 400 wide gives a centre of 0. Resizing and zooming start from this value.
    m_centreX = static_cast<int>(
        (static_cast<long long>(m_scrollX) - (m_viewRect.left - m_viewRect.right) / 2) * 200000 /
        m_zoom);
    m_centreY = static_cast<int>(
        (static_cast<long long>(m_scrollY) - (m_viewRect.top - m_viewRect.bottom) / 2) * 200000 /
        m_zoom);
    // The tool is told last, when origin, zoom and centre agree with each other.
    if (MJVETool* tool = GetShapeTool())
        tool->DisplayInfoUpdate();
}

void ZANShapeItemView::Scroll(bool vertical, unsigned request, int position)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    MJScrollInfo info;
    info.fMask = MJSIF::All;
    // The bar holds the range, page and position the step is worked out from; if it cannot be
    // read, nothing moves.
    if (!bar.IsWindow() ||
        bar.SendMessage(MJSBM::GetScrollInfo, 0, reinterpret_cast<std::intptr_t>(&info)) == 0)
        return;
    // An empty result means that the request does not move the view.
    const std::optional<int> target =
        MJScrollRequestTarget(request, info.nPos, position, MJScrollSteps::OfBar(info));
    if (!target)
        return;
    const int pos = *target;
    bar.SendMessage(MJSBM::SetPos, static_cast<std::uintptr_t>(pos), 1);
    (vertical ? m_scrollY : m_scrollX) = pos;
    // Has to precede the repaint, which reads the origin from m_drawInfo. It also moves the stored
    // centre, so a later resize keeps the place scrolled to.
    UpdateDisplayInfo();
    RepaintNow();
}

void ZANShapeItemView::OnHScroll(unsigned request, int position, MJWindowHandle)
{
    Scroll(false, request, position);
}

void ZANShapeItemView::OnVScroll(unsigned request, int position, MJWindowHandle)
{
    Scroll(true, request, position);
}

bool ZANShapeItemView::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    info.fMask = MJSIF::All;
    if (!bar.IsWindow() ||
        bar.SendMessage(MJSBM::GetScrollInfo, 0, reinterpret_cast<std::intptr_t>(&info)) == 0)
        return false;
    // There is something to scroll only if the range is larger than a page: -1000 to 999 holds
    // 2000 positions, so a page of 400 gives true and one of 2000 gives false.
    return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
}

void ZANShapeItemView::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    // The caller's position is taken over without clamping, so it has to lie within the bar's
    // range already.
    if (bar.IsWindow())
        bar.SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&info));
    (vertical ? m_scrollY : m_scrollX) = info.nPos;
    UpdateDisplayInfo();
    RepaintNow();
}

void ZANShapeItemView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    // An empty size, as when the window is minimised, keeps the last layout and with it the scroll
    // centre.
    if (size.cx == 0 && size.cy == 0)
        return;
    const MJDrawRect client = GetClientRect();
    const int w = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int h = MJGetSystemMetric(MJSysMetric::CyHScroll);
    // The bars take a strip at the right and the bottom, and the corner is what neither covers. In
    // a client area narrower than a bar the view's width turns negative, which the width checks
    // elsewhere treat as no view.
    m_viewRect = MJDrawRect(client.left, client.top, client.right - w, client.bottom - h);
    m_verticalRect = MJDrawRect(client.right - w, client.top, client.right, client.bottom - h);
    m_horizontalRect = MJDrawRect(client.left, client.bottom - h, client.right - w, client.bottom);
    m_cornerRect = MJDrawRect(client.right - w, client.bottom - h, client.right, client.bottom);
    if (m_verticalBar.IsWindow())
        m_verticalBar.MoveWindow(m_verticalRect, true);
    if (m_horizontalBar.IsWindow())
        m_horizontalBar.MoveWindow(m_horizontalRect, true);
    // The centre is left alone, so the same twips point stays in the middle at the new size as far
    // as the scroll range allows.
    RecalculateExtent();
    RecalculateScrollBars();
}

// Painting -----------------------------------------------------------------

void ZANShapeItemView::Draw(MJDC& dc)
{
    // While the lock is held, a redraw asked for during drawing sets m_dirty instead of starting
    // another paint.
    LockUpdate();
    ++m_paints;
    const int width = std::max(m_viewRect.Width(), 0);
    const int height = std::max(m_viewRect.Height(), 0);
    if (width > 0 && height > 0)
    {
        // The buffer is kept until the view's size changes. If a new one cannot be created,
        // m_buffer is left null, just the corner is painted, and the next paint tries again.
        if (!m_buffer || m_buffer->Width() != width || m_buffer->Height() != height)
        {
            m_buffer = std::make_unique<MJVEDrawBuffer>();
            if (!m_buffer->Create(width, height, 32, nullptr))
                m_buffer.reset();
        }
    }
    // These are plain pointers into m_buffer, so they are renewed on each paint in case the buffer
    // was replaced or dropped.
    m_drawInfo.m_drawBuffer = m_buffer.get();
    m_drawInfo.m_dc = m_buffer ? &m_buffer->GetDC() : nullptr;
    dc.FillSolidRect(m_cornerRect, MJGetSysColour(MJSysColour::BtnFace));
    if (m_buffer)
    {
        MJDC& bdc = m_buffer->GetDC();
        MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
        bdc.FillSolidRect(MJDrawRect(0, 0, width, height),
                          options ? static_cast<MJColour>(options->GetObjectBackgroundColour())
                                  : MJColour(0xFFFFFF));
        if (m_shape != nullptr && m_shape->GetItemList() != nullptr)
        {
            ZANDrawInfo info(m_drawInfo, &bdc);
            info.m_drawBuffer = m_buffer.get();
            MJGeometry::MJTransformation2D t;
            // Scaling comes first, so the origin is added in pixels: at 100 % a twips position of
            // 2000 becomes 100, and an origin of 200 moves it to 300. In the other order the
            // origin would be scaled as well.
            t.AppendScale(m_drawInfo.m_zoom / 10000.0, m_drawInfo.m_zoom / 10000.0);
            t.AppendTranslate(m_drawInfo.m_originX, m_drawInfo.m_originY);
            const MJGeometry::MJColourTransformation identity;
            m_shape->GetItemList()->Draw(info, t, identity);
        }
        // Painted after the items, so its dots show on top of them. A grid size of 400 twips at
        // 100 % gives 400 * 500 / 10000 = 20 pixels; a spacing that truncates to 0 draws no grid.
        if (m_grid.GetGridVisible())
        {
            // Every grid pixel lies inside the buffer, whatever the origin.
            const int spacing = static_cast<int>(
                static_cast<long long>(m_grid.GetSquareGridSize()) * m_drawInfo.m_zoom / 10000);
            const MJColour colour = static_cast<MJColour>(m_grid.GetGridColour());
            ForEachGridPixel(m_drawInfo.m_originX, m_drawInfo.m_originY, spacing, width, height,
                             [&](int x, int y) { bdc.SetPixel(x, y, colour); });
        }
        // The mark reaches 20 pixels each way at any zoom, as it is drawn in pixels after the
        // transformation.
        const int ox = ZANTransitionTrunc(std::floor(m_drawInfo.m_originX + 0.5));
        const int oy = ZANTransitionTrunc(std::floor(m_drawInfo.m_originY + 0.5));
        const MJPen old = bdc.SelectPen(MJPen(MJPenStyle::Solid, 1, 0));
        bdc.MoveTo(ox, oy - 20);
        bdc.LineTo(ox, oy + 20);
        bdc.MoveTo(ox - 20, oy);
        bdc.LineTo(ox + 20, oy);
        // The former pen goes back before the tool draws into the same device context.
        bdc.SelectPen(old);
        // The tool draws last, above the items, the grid and the origin mark.
        if (MJVETool* tool = GetShapeTool())
            tool->DrawTool(m_drawInfo);
        dc.BitBlt(0, 0, width, height, &bdc, 0, 0, MJBltRop::SrcCopy);
    }
    // A plain decrement, because UnlockUpdate would repaint when m_dirty is set and so enter Draw
    // again from inside it. A request made during drawing stays flagged for a later unlock.
    --m_lockCount;
}

// Commands -----------------------------------------------------------------

bool ZANShapeItemView::ProcessUINotification(MJUIEventNotification* notification)
{
    // The controller is asked first; the view's own map gets just what the controller did not
    // handle.
    return ZANShapeEditController::ProcessUINotification(notification) ||
           MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANShapeItemView::OnGridCommand(MJUIElement*)
{
    // Snapping and showing are switched together, with snapping as the state that decides. The
    // redraw goes through ViewRedrawRect so that it waits for a lock; the empty rectangle does not
    // matter there.
    const bool snap = !m_grid.GetSnapEnabled();
    m_grid.SetSnapEnabled(snap);
    m_grid.SetGridVisible(snap);
    ViewRedrawRect(MJDrawRect());
}

void ZANShapeItemView::OnGridUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(m_grid.GetSnapEnabled() ? 1 : 0);
}

void ZANShapeItemView::OnZoomChange(MJUIElement* element)
{
    if (auto* zoom = dynamic_cast<MJUIZoomComboControl*>(element))
        if (zoom->GetZoom() != MJUIZoomComboControl::NoZoom)
            SetZoom(zoom->GetZoom());
}

void ZANShapeItemView::OnZoomUpdate(MJUIElement* element)
{
    // Writes the zoom in force back to the control, so a value that SetZoom clamped is shown as
    // clamped.
    if (auto* zoom = dynamic_cast<MJUIZoomComboControl*>(element))
        zoom->SetZoom(m_zoom);
    element->Enable(true);
}

void ZANShapeItemView::OnZoomCloseUp(MJUIElement*)
{
    // Closing the list gives the keyboard back to the canvas, so that keys reach the tool again.
    SetKeyboardFocus();
}
