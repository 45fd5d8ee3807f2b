/*
 * Shows one timeline's stage as a scrollable, zoomable view and hands mouse and keyboard input to
 * the current tool. Attach registers the view as an observer of the timeline's frame and instance
 * selections. From then on, hints reach Update, which marks the view for redraw and recomputes the
 * canvas when instances change. Layout runs from UpdateBorders to UpdateScrollbars to
 * UpdateScrollInfo, which sets the origin and scale that painting and tools use. Painting fills an
 * off-screen buffer and copies it to the window. LockUpdate and UnlockUpdate nest around anything
 * that may ask for redraws, so a burst of requests ends in one repaint.
 */
#include "editor-basic/views/ZANFrameView.h"

#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANBasicView.h"

#include "basic/MJResource.h"
#include "controls/MJControlDraw.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/host/ZANOptionsManager.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFileUpdateHint.h"
#include "editor-core/model/ZANFrameSelection.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/vector/MJVEToolRouting.h"
#include "editor-core/vector/ZANSelectionTool.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIZoomComboControl.h"

#include <algorithm>
#include <cstdint>
#include <optional>

const MJOSGUID ZANFrameView::ms_class_GUID = {
    0x61BC5B3D, 0x173C, 0x4148, {0x96, 0xFF, 0xC7, 0x31, 0xA6, 0x4E, 0xB5, 0x41}};
const char* const ZANFrameView::ms_component_name = "Basic Frame View";

// Each row pairs an element of a UI source and a kind of notification with the member that handles
// it. Command and change rows act, update rows set the enabled, bold, checked or zoom state, and
// the close-up row gives the focus back to the view. ProcessUINotification consults this table
// once the current tool has declined the notification.
const ZANFrameView::MapEntry ZANFrameView::ms_event_map[] = {
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditId,
     MJUIEventNotification::EventCommand, &ZANFrameView::OnInstanceEditObjectCommand},
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditId,
     MJUIEventNotification::EventUpdate, &ZANFrameView::OnInstanceEditObjectUpdate},
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditInPlaceId,
     MJUIEventNotification::EventCommand, &ZANFrameView::OnInstanceEditObjectInPlaceCommand},
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditInPlaceId,
     MJUIEventNotification::EventUpdate, &ZANFrameView::OnInstanceEditObjectInPlaceUpdate},
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::GridId,
     MJUIEventNotification::EventCommand, &ZANFrameView::OnFrameEnableGridCommand},
    {ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::GridId,
     MJUIEventNotification::EventUpdate, &ZANFrameView::OnFrameEnableGridUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventChange, &ZANFrameView::OnWysiwygZoomChange},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventUpdate, &ZANFrameView::OnWysiwygZoomUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::ZoomCombo,
     MJUIEventNotification::EventCloseUp, &ZANFrameView::OnWysiwygZoomCloseUp},
};
const int ZANFrameView::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

namespace
{
// The context menu's own element and the sources its items come from.
constexpr int ms_context_menu_id = 80;

// A value scaled by zoom / 10000, truncated toward zero, in 64 bits.
int Zoomed(int value, int zoom)
{
    // The product is formed in 64 bits because a size times a zoom can pass the int range. A zoom
    // of 10000 is full size: 550 at 5000 gives 275, and 333 at 5000 gives 166, the half pixel
    // being dropped.
    return static_cast<int>(static_cast<std::int64_t>(value) * zoom / 10000);
}

// Limits the value while it is still 64 bits wide, so the narrowing to int happens only after it
// lies between the bounds. If high were below low, low would win.
int Clamp(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return static_cast<int>(std::max(low, std::min(value, high)));
}

// 0x00BBGGRR to a buffer word, 0xAARRGGBB, opaque.
std::uint32_t BufferWord(std::uint32_t colour)
{
    // Swaps the red and blue bytes and sets the top byte. For example 0x000000C8, a red of 200,
    // becomes 0xFFC80000.
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
} // namespace

ZANFrameView::ZANFrameView()
{
    m_drawInfo.m_zoom = 10000;
    m_drawInfo.m_mode = 3;
    m_drawInfo.m_frame = -1;
    m_drawInfo.m_boundaryColour = MJRGB(200, 0, 0);
    // m_tool holds a tool from the start, so callers such as OnPaint can use it without a test.
    // This one is not attached yet, because tools are attached only while there is a timeline.
    m_tool.Reset(new ZANSelectionTool(this));
    SetAutoScroll(true);
    SetAutoScrollRates(150.0, 150.0);
    // Passing true also takes the transform mode from the options. Later calls from Update pass
    // false and leave that mode alone.
    UpdateFromOptions(true);
}

ZANFrameView::~ZANFrameView()
{
    // The timeline goes first. Once m_timeline is null, messages that arrive while the window is
    // being destroyed make RouteToTool return before its AddRef and Release, which must not run on
    // an object already in its destructor.
    if (m_timeline != nullptr)
        Detach(m_timeline);
    DetachObserved();
    // Called in this destructor's body, while virtual calls still resolve to this class, so that a
    // call to OnDestroy reaches the override that stops the caret timer.
    DestroyWindow();
}

MJAutoInterface2<IMJUIComponent> ZANFrameView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANFrameView());
}

bool ZANFrameView::CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    return CreateEx(0, GetControlClassName(), "ZANFrameView", MJWS::Child | MJWS::Visible, rect,
                    parent, id);
}

// Window ---------------------------------------------------------------------

int ZANFrameView::OnCreate(MJCreateParams& params)
{
    if (MJControlBase::OnCreate(params) == -1)
        return -1;
    // The bars start with empty rectangles, and SmoothResize places them once the client size is
    // known. Both handles are later compared in OnHScroll and OnVScroll to tell these bars from
    // other senders.
    m_vertScrollBar.Create(MJWS::Child | MJWS::Visible | MJSBS::Vert, MJDrawRect(), this,
                           ms_vert_scroll_bar_id);
    m_horzScrollBar.Create(MJWS::Child | MJWS::Visible | MJSBS::Horz, MJDrawRect(), this,
                           ms_horz_scroll_bar_id);
    if (m_showZoomControl && m_zoomCombo.Create(MJDrawRect(0, 0, 10, 10), this, ms_zoom_combo_id))
        m_zoomCombo.SetZoom(m_zoom);
    return 0;
}

void ZANFrameView::OnDestroy()
{
    // The caret timer is killed while the window still exists, since ClearCaret skips the kill
    // once IsWindow is false.
    ClearCaret();
    MJControlBase::OnDestroy();
}

void ZANFrameView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    // A size of 0 by 0, as minimizing gives, leaves the layout, borders and scroll position as
    // they were, so they are still there when the window comes back.
    if (size.cx != 0 || size.cy != 0)
        UpdateResize();
}

// Splits the client into view, bars, zoom field and corner. With a 600 by 400 client, 17-pixel
// bars and the zoom field shown, the view is 583 by 383, the zoom field takes x 0 to 45 of the
// bottom strip, the horizontal bar 45 to 583, and the corner the last 17 by 17 pixels. The
// rectangles are stored even when a child window does not exist, because layout and painting read
// them.
void ZANFrameView::SmoothResize(const MJDrawRect& rc, MJSmoothResizer& resizer)
{
    const int cxV = MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int cyH = MJGetSystemMetric(MJSysMetric::CyHScroll);
    const int z = m_showZoomControl ? 45 : 0;
    m_viewRect = MJDrawRect(rc.left, rc.top, rc.right - cxV, rc.bottom - cyH);
    m_vertBarRect = MJDrawRect(rc.right - cxV, rc.top, rc.right, rc.bottom - cyH);
    // The 250 pixels below the client are the dropped list.
    m_zoomRect = MJDrawRect(rc.left, rc.bottom - cyH, rc.left + z, rc.bottom + 250);
    m_horzBarRect = MJDrawRect(rc.left + z, rc.bottom - cyH, rc.right - cxV, rc.bottom);
    m_cornerRect = MJDrawRect(rc.right - cxV, rc.bottom - cyH, rc.right, rc.bottom);
    if (m_vertScrollBar.IsWindow())
        resizer.MoveWindow(m_vertScrollBar, m_vertBarRect);
    if (m_horzScrollBar.IsWindow())
        resizer.MoveWindow(m_horzScrollBar, m_horzBarRect);
    if (m_showZoomControl && m_zoomCombo.IsWindow())
    {
        resizer.MoveWindow(m_zoomCombo, m_zoomRect);
        // Index -1 addresses the combo's closed field instead of its list items. The field is made
        // as high as the horizontal bar beside it, within 1 to 255.
        m_zoomCombo.SendMessage(MJCB::SetItemHeight, static_cast<std::uintptr_t>(-1),
                                std::clamp(cyH, 1, 255));
    }
}

void ZANFrameView::UpdateResize()
{
    if (!IsWindow())
        return;
    {
        // The resizer is confined to this scope, so it is finished with before the borders and
        // bars are worked out from the m_viewRect that SmoothResize has just stored.
        MJSmoothResizer resizer(10, this);
        SmoothResize(GetClientRect(), resizer);
    }
    UpdateBorders();
    UpdateScrollbars();
}

// The size of the whole scrollable area in pixels at the current zoom. Scroll positions are
// measured from its top left corner, not from the movie's.
MJDrawSize ZANFrameView::GetCanvasSize() const
{
    return MJDrawSize(m_borders.left + m_movieSize.cx + m_borders.right,
                      m_borders.top + m_movieSize.cy + m_borders.bottom);
}

// Works out how much room lies around the movie on each side, in zoomed pixels. Each border covers
// what sticks out of the movie there plus a fixed margin. It changes only m_borders and
// m_movieSize, so callers must follow it with UpdateScrollbars or UpdateScrollInfo to bring the
// bars and the draw origin into line.
void ZANFrameView::UpdateBorders()
{
    if (m_timeline == nullptr || m_viewRect.Width() <= 0)
        return;
    const MJDrawSize size = m_timeline->GetMovieSize();
    const MJDrawRect bounds = GetStageBoundingRect();
    const MJDrawSize movie(Zoomed(size.cx, m_zoom), Zoomed(size.cy, m_zoom));
    const MJDrawRect b(Zoomed(bounds.left, m_zoom), Zoomed(bounds.top, m_zoom),
                       Zoomed(bounds.right, m_zoom), Zoomed(bounds.bottom, m_zoom));
    MJDrawRect borders(std::max(0, -b.left) + ms_extra_border_width,
                       std::max(0, -b.top) + ms_extra_border_width,
                       std::max(0, b.right - movie.cx) + ms_extra_border_width,
                       std::max(0, b.bottom - movie.cy) + ms_extra_border_width);
    // A view larger than the canvas centres the movie, the odd pixel going
    // to the right and bottom.
    const int spareX = m_viewRect.Width() - borders.right - borders.left - movie.cx;
    // With 7 spare pixels, 3 go to the left and 4 to the right. The canvas is then exactly as wide
    // as the view, which gives UpdateScrollbars a scroll range of 0 and a disabled bar.
    if (spareX > 0)
    {
        borders.left += spareX / 2;
        borders.right += spareX - spareX / 2;
    }
    const int spareY = m_viewRect.Height() - borders.bottom - borders.top - movie.cy;
    if (spareY > 0)
    {
        borders.top += spareY / 2;
        borders.bottom += spareY - spareY / 2;
    }
    if (borders == m_borders && movie == m_movieSize)
        return;
    m_borders = borders;
    m_movieSize = movie;
}

// Joins the movie's own bounds with the bounds of every effect's placements, in unzoomed pixels,
// so that what an effect moves off the stage can still be scrolled to. It needs an attached
// timeline; UpdateBorders checks for one first.
MJDrawRect ZANFrameView::GetStageBoundingRect()
{
    MJDrawRect bounds = m_timeline->GetMovieBoundingRect();
    // Integer division truncates toward zero, so negative values need their own branch to round
    // down: -1 twip gives pixel -1, and -20 also gives -1. Negating before and after turns this
    // into rounding up for the right and bottom edges, where 21 twips give 2 pixels.
    auto floorDiv = [](int twips) { return twips >= 0 ? twips / 20 : -((-twips + 19) / 20); };
    for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = m_timeline->GetObjectInstance(i);
        for (int e = 0; instance && e < instance->GetTotalEffects(); ++e)
        {
            MJAutoInterface2<ZANEffect> effect = instance->GetEffect(e);
            auto* base = dynamic_cast<ZANEffectBase*>(effect.Get());
            if (base == nullptr)
                continue;
            const MJDrawRect twips = base->GetAllPlacementsBoundingRect();
            if (twips.IsEmpty())
                continue;
            // Twips to whole pixels, outward.
            bounds = bounds.Union(MJDrawRect(floorDiv(twips.left), floorDiv(twips.top),
                                             -floorDiv(-twips.right), -floorDiv(-twips.bottom)));
        }
    }
    return bounds;
}

// Refits the canvas after instances have changed, without the jump that a plain UpdateScrollbars
// would cause. If the left border grows from 20 to 50, m_scroll.x grows by 30, and the origin,
// border minus scroll, stays where it was.
void ZANFrameView::UpdateInstanceBounds()
{
    if (m_timeline == nullptr || m_viewRect.Width() <= 0)
        return;
    const MJDrawRect oldBorders = m_borders;
    const MJDrawSize oldMovie = m_movieSize;
    UpdateBorders();
    if (m_borders == oldBorders && m_movieSize == oldMovie)
        return;
    // What grows on the left or top moves the canvas under the view: the
    // scroll position follows, so nothing on the stage moves.
    m_scroll.x += m_borders.left - oldBorders.left;
    m_scroll.y += m_borders.top - oldBorders.top;
    // This must come before UpdateScrollbars, which derives the position from m_centreOffset.
    // UpdateScrollInfo first recomputes that offset from the shifted scroll position; in the other
    // order the old offset would overwrite the shift.
    UpdateScrollInfo();
    UpdateScrollbars();
    m_updatePending = true;
}

// Gives both bars their range and page, and places them so that the same point of the canvas stays
// at the centre of the view. The position comes from m_centreOffset and not from the old m_scroll,
// which is what keeps the centre steady through zooming and resizing.
void ZANFrameView::UpdateScrollbars()
{
    if (m_timeline == nullptr || m_viewRect.Width() <= 0)
        return;
    const MJDrawSize canvas = GetCanvasSize();
    for (const bool vertical : {true, false})
    {
        const int extent = vertical ? canvas.cy : canvas.cx;
        const int page = vertical ? m_viewRect.Height() : m_viewRect.Width();
        MJScrollInfo info;
        info.nMin = 0;
        info.nMax = extent - 1;
        info.nPage = static_cast<std::uint32_t>(std::max(page, 0));
        info.fMask = MJSIF::All;
        // Kept shown but disabled while the whole canvas fits.
        if (page > info.nMax)
            info.fMask |= MJSIF::DisableNoScroll;
        // The last position at which the view still ends inside the canvas: a canvas of 1000 with
        // a page of 400 gives 600. It is 0 when everything fits.
        const std::int64_t range = std::max<std::int64_t>(0, std::int64_t(info.nMax) - page + 1);
        const std::int64_t offset = vertical ? m_centreOffset.y : m_centreOffset.x;
        // Turns the offset from twips back into pixels at the current zoom and measures it from
        // the middle of the range. An offset of 2000 at zoom 20000 is 200 pixels; with a canvas of
        // 2000 and a page of 400 the range is 1600, so the position becomes 800 + 200 = 1000.
        const int position = Clamp(offset * m_zoom / 200000 + range / 2, 0, range);
        info.nPos = position;
        info.nTrackPos = position;
        (vertical ? m_scroll.y : m_scroll.x) = position;
        MJScrollBar& bar = GetScrollBar(vertical);
        if (bar.IsWindow())
            bar.SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&info));
    }
    UpdateScrollInfo();
}

// Derives everything that depends on m_scroll, so it must run after each change to the scroll
// position, the borders or the zoom. The tool is told last, when the origin and scale are already
// the new ones.
void ZANFrameView::UpdateScrollInfo()
{
    m_drawInfo.m_originX = m_borders.left - m_scroll.x;
    m_drawInfo.m_originY = m_borders.top - m_scroll.y;
    // Document coordinates are twips, 20 to a pixel, so the scale is a twentieth of the view's
    // zoom. At 10000 it is 500, and 2000 twips times 500 / 10000 gives 100 pixels.
    m_drawInfo.m_zoom = m_zoom / 20;
    const MJDrawSize canvas = GetCanvasSize();
    const std::int64_t halfX = (std::int64_t(canvas.cx) - m_viewRect.Width()) / 2;
    const std::int64_t halfY = (std::int64_t(canvas.cy) - m_viewRect.Height()) / 2;
    // The distance of the view's centre from the canvas centre, kept in twips so that it does not
    // depend on the zoom. With a canvas of 1000, a view of 400 and a scroll position of 400 at
    // zoom 10000, it is (400 - 300) * 20 = 2000. UpdateScrollbars performs the reverse step.
    m_centreOffset.x = static_cast<int>((m_scroll.x - halfX) * 200000 / m_zoom);
    m_centreOffset.y = static_cast<int>((m_scroll.y - halfY) * 200000 / m_zoom);
    if (m_tool)
        m_tool->DisplayInfoUpdate();
}

// Brings the zoom into the permitted range and lays the canvas out again around the same centre.
// The borders come first, because the scroll ranges are taken from the canvas size they determine.
// With no timeline only m_zoom changes, and Attach applies it later.
void ZANFrameView::SetZoom(int zoom)
{
    zoom = std::clamp(zoom, ms_minimum_zoom, ms_maximum_zoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    UpdateBorders();
    UpdateScrollbars();
    if (IsWindow())
    {
        InvalidateRect(nullptr, false);
        UpdateWindow();
    }
    // Runs for changes from any source, so the view's own zoom field also follows a zoom chosen in
    // a toolbar.
    if (m_showZoomControl && m_zoomCombo.IsWindow())
        m_zoomCombo.SetZoom(m_zoom);
}

void ZANFrameView::OnHScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    if (scrollBar == m_horzScrollBar.GetHandle())
        Scroll(false, request, position);
}

void ZANFrameView::OnVScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    if (scrollBar == m_vertScrollBar.GetHandle())
        Scroll(true, request, position);
}

// Carries out one scroll bar request. The current range, page and position are read from the bar
// itself, and a request that yields no target leaves everything as it is. UpdateScrollInfo must
// precede the repaint, since painting reads the origin it sets.
void ZANFrameView::Scroll(bool vertical, unsigned request, int position)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    if (!bar.IsWindow() ||
        bar.SendMessage(MJSBM::GetScrollInfo, 0, reinterpret_cast<std::intptr_t>(&info)) == 0)
        return;
    const std::optional<int> pos =
        MJScrollRequestTarget(request, info.nPos, position, MJScrollSteps::OfBar(info));
    if (!pos)
        return;
    MJScrollInfo set;
    set.fMask = MJSIF::Pos;
    set.nPos = *pos;
    bar.SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&set));
    (vertical ? m_scroll.y : m_scroll.x) = *pos;
    UpdateScrollInfo();
    InvalidateRect(nullptr, false);
    UpdateWindow();
}

bool ZANFrameView::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    return bar.IsWindow() &&
           bar.SendMessage(MJSBM::GetScrollInfo, 0, reinterpret_cast<std::intptr_t>(&info)) != 0;
}

void ZANFrameView::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    MJScrollBar& bar = GetScrollBar(vertical);
    if (!bar.IsWindow())
        return;
    // The message returns the position the bar took after applying its limits. That value is
    // stored instead of the requested one, so m_scroll cannot run past the end during
    // auto-scrolling.
    const int pos = static_cast<int>(
        bar.SendMessage(MJSBM::SetScrollInfo, 1, reinterpret_cast<std::intptr_t>(&info)));
    (vertical ? m_scroll.y : m_scroll.x) = pos;
    UpdateScrollInfo();
    InvalidateRect(nullptr, false);
    UpdateWindow();
}

std::intptr_t ZANFrameView::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_zoom_combo_id && m_zoomCombo.IsWindow())
    {
        // Losing the focus counts as a choice too, so a zoom typed into the field takes effect
        // when the user moves on. SetZoom ignores a value equal to the present one.
        if (code == MJCBN::SelChange || code == MJCBN::KillFocus)
        {
            SetZoom(m_zoomCombo.GetZoom());
            return 0;
        }
        if (code == MJCBN::CloseUp)
        {
            SetKeyboardFocus();
            return 0;
        }
    }
    return MJControlBase::OnCommand(id, code, control);
}

// Painting -------------------------------------------------------------------

bool ZANFrameView::OnEraseBkgnd(MJDC&)
{
    // Reports the background as handled so that nothing is erased before OnPaint, which covers the
    // view in one copy. Erasing first would show as flicker.
    return true;
}

// Draws from back to front: background, instances, grid, origin cross, then the tool's own marks.
// All of it goes into m_drawBuffer, which is kept between paints and made anew only when the
// view's size changes.
void ZANFrameView::OnPaint()
{
    MJPaintDC dc(*this);
    // Redraw requests made while drawing only set m_updatePending. They are acted on when the
    // guard below unlocks, so they cannot start another paint in the middle of this one.
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    if (m_timeline == nullptr)
        return;
    dc.FillSolidRect(m_cornerRect, MJGetSysColour(MJSysColour::Face3D));
    const int width = m_viewRect.Width();
    const int height = m_viewRect.Height();
    if (width <= 0 || height <= 0)
        return;
    if (m_drawBuffer.Width() != width || m_drawBuffer.Height() != height)
        if (!m_drawBuffer.Create(width, height, 32, nullptr))
            return;
    MJDC& buffer = m_drawBuffer.GetDC();
    m_drawInfo.m_dc = &buffer;
    m_drawInfo.m_drawBuffer = &m_drawBuffer;
    DrawBackground(buffer);
    DrawObjects(buffer);
    DrawGrid();
    DrawOriginCross(buffer);
    m_tool->DrawTool(m_drawInfo);
    dc.BitBlt(0, 0, width, height, &buffer, 0, 0, MJBltRop::SrcCopy);
    // The two pointers are set only while a paint is running, so m_drawInfo carries no drawing
    // target outside it.
    m_drawInfo.m_dc = nullptr;
    m_drawInfo.m_drawBuffer = nullptr;
    // The caret goes straight onto the window after the copy and never into the buffer. That lets
    // UndrawCaret remove it by copying the buffer's pixels back.
    if (m_caretActive && m_caretShown)
        DrawCaret();
}

void ZANFrameView::DrawBackground(MJDC& dc)
{
    // A movie size of 0 by 0 means that there is no stage with edges, so one colour fills the
    // view. DrawGrid, DrawOriginCross and FillContextMenu make the same distinction.
    if (m_movieSize.cx == 0 && m_movieSize.cy == 0)
    {
        dc.FillSolidRect(m_viewRect,
                         static_cast<MJColour>(ZANCoreOptions::Get()->GetObjectBackgroundColour()));
        return;
    }
    const MJDrawSize canvas = GetCanvasSize();
    MJDrawRect outer(0, 0, canvas.cx, canvas.cy);
    // One pixel larger than the movie on each side. The black outline is drawn on that extra
    // pixel, and deflating by 1 afterwards leaves exactly the movie's rectangle for the background
    // colour.
    MJDrawRect frame(m_borders.left - 1, m_borders.top - 1, canvas.cx - m_borders.right + 1,
                     canvas.cy - m_borders.bottom + 1);
    outer = outer.Offset(-m_scroll.x, -m_scroll.y);
    frame = frame.Offset(-m_scroll.x, -m_scroll.y);
    MJControlDraw::DrawSolidRing(dc, outer, frame, MJGetSysColour(MJSysColour::AppWorkspace));
    const MJPen pen = dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    const MJBrush brush = dc.SelectBrush(MJBrush::Null());
    dc.Rectangle(frame);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    frame = frame.Deflate(1, 1);
    ZANFile* file = m_timeline->GetFile();
    const MJColour movieColour =
        file ? static_cast<MJColour>(file->GetMovieProperties().GetBackgroundColour())
             : MJRGB(255, 255, 255);
    dc.FillSolidRect(frame, movieColour);
}

// Draws the instances in index order, so a higher index covers a lower one. While an instance is
// edited in place it is left out of the loop and drawn last, over the darkened rest. Nothing is
// drawn when there is no display frame.
void ZANFrameView::DrawObjects(MJDC&)
{
    if (m_timeline->GetFrameSelection().GetDisplayFrameIndex() == -1)
        return;
    MJAutoInterface2<ZANObjectInstance> edited;
    if (m_editInPlaceTool != nullptr)
        edited = m_editInPlaceTool->GetEditInPlaceInstance();
    auto draw = [&](const MJAutoInterface2<ZANObjectInstance>& instance)
    {
        MJAutoInterface2<ZANObject> object = instance->GetObjectA();
        if (object)
            object->DrawInstance(MJAutoInterface2<const ZANObjectInstance>(instance), m_drawInfo);
    };
    for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
    {
        MJAutoInterface2<ZANObjectInstance> instance = m_timeline->GetObjectInstance(i);
        if (!instance || instance.Get() == edited.Get())
            continue;
        const ZANObjectInstanceDrawMode& mode = instance->GetDrawMode();
        const int type = static_cast<int>(mode.GetType());
        // A type outside this range leaves m_mode as the previous instance set it.
        if (type >= ZANObjectInstanceDrawMode::Hidden && type <= ZANObjectInstanceDrawMode::Normal)
            m_drawInfo.m_mode = type;
        m_drawInfo.m_boundaryColour = mode.GetOutlineColour();
        draw(instance);
    }
    if (m_editInPlaceTool == nullptr)
        return;
    // Everything but the edited instance is darkened, and the instance is
    // drawn on top without its effects.
    std::uint32_t* pixel = m_drawBuffer.GetBufferPtr();
    const std::size_t total = static_cast<std::size_t>(m_drawBuffer.Width()) *
                              static_cast<std::size_t>(m_drawBuffer.Height());
    for (std::size_t i = 0; pixel != nullptr && i < total; ++i)
    {
        const std::uint32_t p = pixel[i];
        // Each channel is scaled by 220 / 256, so 255 becomes 219 and 0 stays 0. This changes the
        // finished pixels in the buffer, so it has to come after the other instances and before
        // the edited one.
        const std::uint32_t r = ((p >> 16) & 0xFFu) * 220 / 256;
        const std::uint32_t g = ((p >> 8) & 0xFFu) * 220 / 256;
        const std::uint32_t b = (p & 0xFFu) * 220 / 256;
        pixel[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    if (edited)
    {
        m_drawInfo.m_mode = ZANObjectInstanceDrawMode::Static;
        draw(edited);
    }
}

// Sets single pixels at the grid's crossing points, on top of the objects. With a stage the points
// are confined to it; without one they reach 10000 steps each way from the origin.
void ZANFrameView::DrawGrid()
{
    if (!m_gridSettings.GetGridVisible())
        return;
    // The grid size is in twips, matching the scale in m_drawInfo. A grid of 200 at zoom 10000
    // gives 200 * 500 / 10000 = 10 pixels. A spacing below 1 must stop here, since the code below
    // divides by it and steps its loops with it.
    const std::int64_t spacing =
        std::int64_t(m_gridSettings.GetSquareGridSize()) * m_drawInfo.m_zoom / 10000;
    if (spacing < 1)
        return;
    std::int64_t left, top, right, bottom;
    if (m_movieSize.cx == 0 && m_movieSize.cy == 0)
    {
        const std::int64_t reach = 10000 * spacing;
        left = std::int64_t(m_borders.left) - reach;
        top = std::int64_t(m_borders.top) - reach;
        right = std::int64_t(m_borders.left) + reach;
        bottom = std::int64_t(m_borders.top) + reach;
    }
    else
    {
        left = m_borders.left;
        top = m_borders.top;
        right = std::int64_t(m_borders.left) + m_movieSize.cx;
        bottom = std::int64_t(m_borders.top) + m_movieSize.cy;
    }
    left -= m_scroll.x;
    right -= m_scroll.x;
    top -= m_scroll.y;
    bottom -= m_scroll.y;
    // Fitted to the view on the lattice, so that only visible points are walked.
    const MJDrawRect view(0, 0, m_drawBuffer.Width(), m_drawBuffer.Height());
    // Moves the start by whole steps only, so the points keep their place relative to the origin.
    // With a left edge of -25 and a spacing of 10 it moves by 20 to -5; that point is skipped by
    // the test in the loop, and 5 is the first one drawn.
    if (left < view.left)
        left += (view.left - left) / spacing * spacing;
    if (top < view.top)
        top += (view.top - top) / spacing * spacing;
    if (right > view.right)
        right -= (right - view.right) / spacing * spacing;
    if (bottom > view.bottom)
        bottom -= (bottom - view.bottom) / spacing * spacing;
    std::uint32_t* pixels = m_drawBuffer.GetBufferPtr();
    if (pixels == nullptr)
        return;
    const std::uint32_t word = BufferWord(m_gridSettings.GetGridColour() & 0xFFFFFFu);
    for (std::int64_t y = top; y < bottom; y += spacing)
    {
        if (y < view.top || y >= view.bottom)
            continue;
        // The index below treats the buffer as rows of view.right words with no gap between them,
        // so the range test also keeps a point from landing in a neighbouring row.
        for (std::int64_t x = left; x < right; x += spacing)
            if (x >= view.left && x < view.right)
                pixels[y * view.right + x] = word;
    }
}

void ZANFrameView::DrawOriginCross(MJDC& dc)
{
    if (m_movieSize.cx != 0 || m_movieSize.cy != 0)
        return;
    const int x = m_drawInfo.m_originX;
    const int y = m_drawInfo.m_originY;
    const MJPen pen = dc.SelectPen(MJPen::Solid(MJRGB(0, 0, 0)));
    const MJBrush brush = dc.SelectBrush(MJBrush::Null());
    // The line's last pixel is left out, so each arm reaches 20 pixels.
    dc.MoveTo(x, y - 20);
    dc.LineTo(x, y + 21);
    dc.MoveTo(x - 20, y);
    dc.LineTo(x + 21, y);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

// Locks nest, and each call needs a matching UnlockUpdate. Methods with several exits use a local
// guard object for this, so that an early return cannot leave the view locked.
void ZANFrameView::LockUpdate()
{
    ++m_lockCount;
}

void ZANFrameView::UnlockUpdate()
{
    --m_lockCount;
    if (m_lockCount == 0)
        DoUpdate();
}

// Repaints the view at once if a redraw is pending and no lock is held. Without a window the
// request is dropped.
void ZANFrameView::DoUpdate()
{
    if (m_lockCount >= 1 || !m_updatePending)
        return;
    // Cleared before UpdateWindow, because that call paints immediately and OnPaint ends by
    // unlocking, which comes back here. With the flag still set, each paint would start another.
    m_updatePending = false;
    if (!IsWindow())
        return;
    InvalidateRect(nullptr, false);
    UpdateWindow();
}

// The rectangle is ignored and the whole view is redrawn. Inside a lock this only records the
// request.
void ZANFrameView::ViewRedrawRect(const MJDrawRect&)
{
    m_updatePending = true;
    DoUpdate();
}

void ZANFrameView::ViewToScreen(MJDrawPoint* point) const
{
    if (IsWindow())
        *point = ClientToScreen(*point);
}

void ZANFrameView::ScreenToView(MJDrawPoint* point) const
{
    if (IsWindow())
        *point = ScreenToClient(*point);
}

// Timeline and hints ---------------------------------------------------------

void ZANFrameView::Attach(ZANTimeline* timeline)
{
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    // A timeline already shown is released first, so the view observes one timeline at a time.
    // Attaching null therefore just empties the view.
    if (m_timeline != nullptr)
        Detach(m_timeline);
    if (timeline == nullptr)
        return;
    m_timeline = timeline;
    timeline->GetFrameSelection().RegisterSelectionObserver(this);
    timeline->GetObjectInstanceSelection().AddObserver(this);
    const int frame = timeline->GetFrameSelection().GetDisplayFrameIndex();
    // Frame 0 stands in when there is no display frame, so the draw info holds a usable index.
    // DrawObjects asks the selection itself and draws nothing in that case.
    m_drawInfo.m_frame = frame == -1 ? 0 : frame;
    // Comes after m_timeline is set, because SetViewTool attaches the new tool only when there is
    // a timeline.
    SetDefaultViewTool();
    UpdateBorders();
    UpdateScrollbars();
}

// Releases the timeline in m_timeline, whatever argument is passed. Calling it with nothing
// attached does nothing.
void ZANFrameView::Detach(ZANTimeline*)
{
    if (m_timeline == nullptr)
        return;
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    // The old tool is taken out and a plain one put in its place before the old one is detached.
    // Anything that calls back into the view meanwhile finds a valid m_tool and no editing in
    // place. The timeline and its observers are still connected at that point, so the old tool can
    // still reach them.
    MJAutoPtr2<MJVETool> old(m_tool.Detach());
    m_tool.Reset(new MJVETool);
    m_editInPlaceTool = nullptr;
    if (old)
        old->Detach();
    m_timeline->GetFrameSelection().UnregisterSelectionObserver(this);
    m_timeline->GetObjectInstanceSelection().RemoveObserver(this);
    m_timeline = nullptr;
}

// Takes in the hints of a command. The tool hears them first, then each hint decides whether a
// redraw, a new layout or the end of editing in place is needed. The painting waits for the guard
// to unlock, so many hints cost one repaint.
void ZANFrameView::Update(const MJEditor::MJUpdateHintList& hints)
{
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    if (m_timeline != nullptr)
    {
        const int frame = m_timeline->GetFrameSelection().GetDisplayFrameIndex();
        m_drawInfo.m_frame = frame == -1 ? 0 : frame;
    }
    if (m_tool)
        m_tool->Update(hints);
    if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeOptions)
    {
        // A change of options needs no look at the single hints, since UpdateFromOptions redraws
        // the window by itself.
        UpdateFromOptions(false);
        return;
    }
    bool instancesChanged = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
        if (dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint) ||
            dynamic_cast<const ZANObjectUpdateHint*>(hint) ||
            dynamic_cast<const ZANTimelineUpdateHint*>(hint))
            instancesChanged = true;
        if (dynamic_cast<const MJEditor::MJSelectionUpdateHint<ZANFrame*>*>(hint) ||
            dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint) ||
            dynamic_cast<const ZANObjectUpdateHint*>(hint) ||
            dynamic_cast<const MJResourceChangedUpdateHint*>(hint))
            m_updatePending = true;
        else if (dynamic_cast<const ZANFileUpdateHint*>(hint))
        {
            // File hints go through the full layout, since the movie size read in UpdateBorders
            // belongs to the document.
            UpdateResize();
            m_updatePending = true;
        }
        else if (auto* timelineHint = dynamic_cast<const ZANTimelineUpdateHint*>(hint))
        {
            m_updatePending = true;
            // A hint delivered while its command is undone (or unrolled)
            // comes reversed: an insertion then removes.
            const bool removed =
                reversed ? timelineHint->GetType() == ZANTimelineUpdateHint::InstanceInserted
                         : timelineHint->GetType() == ZANTimelineUpdateHint::InstanceRemoved;
            // The edited instance has left the timeline, so the in-place tool must not go on
            // working on it. Undoing an insertion counts as a removal here, and undoing a removal
            // does not.
            if (removed && m_editInPlaceTool != nullptr &&
                timelineHint->GetObjectInstance().Get() ==
                    m_editInPlaceTool->GetEditInPlaceInstance().Get())
                SetDefaultViewTool();
        }
    }
    // Done once after the loop, since it walks every effect of every instance.
    if (instancesChanged)
        UpdateInstanceBounds();
    UpdateToolPointer(m_viewRect);
}

// Takes the grid settings from the shared options. With all set, at construction, the transform
// mode is taken as well; otherwise the grid's size and colour follow the options while this view's
// snapping stays as it was.
void ZANFrameView::UpdateFromOptions(bool all)
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    const MJVEGridSettings old = m_gridSettings;
    m_gridSettings = options->GetGridSettings();
    if (all)
        m_transformMode = options->GetTransformMode();
    else
    {
        // The view keeps its own snapping, and shows the grid as it snaps.
        m_gridSettings.SetSnapEnabled(old.GetSnapEnabled());
        m_gridSettings.SetGridVisible(old.GetSnapEnabled());
    }
    if (IsWindow())
    {
        InvalidateRect(nullptr, false);
        UpdateWindow();
    }
}

// Writes the options through the application's options manager. Where there is no application or
// no manager, the change stays in memory.
void ZANFrameView::SaveCoreOptions()
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    ZANEditorApp* app = ZANGetEditorApp();
    if (app != nullptr && app->HasOptionsManager())
        app->GetOptionsManager().SaveOptions(MJAutoInterface2<ZANOptions>(options));
}

void ZANFrameView::SetGridSettings(const MJVEGridSettings& settings)
{
    m_gridSettings = settings;
    ZANCoreOptions::Get()->SetGridSettings(settings);
    SaveCoreOptions();
}

MJDrawPoint ZANFrameView::SnapToGrid(const MJDrawPoint& point, bool grid)
{
    return grid ? m_gridSettings.SnapToGrid(point) : m_gridSettings.SnapToBaseGrid(point);
}

void ZANFrameView::SetTransformMode(unsigned mode)
{
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    m_transformMode = mode;
    ZANCoreOptions::Get()->SetTransformMode(mode);
    SaveCoreOptions();
    if (m_timeline != nullptr)
    {
        // The tool is detached and attached again after the new mode is stored, so what it reads
        // of the mode on attaching is the new value. Without a timeline there is no attached tool
        // to restart.
        m_tool->Detach();
        m_tool->Attach();
    }
}

// Tools ----------------------------------------------------------------------

void ZANFrameView::SetViewTool(MJAutoPtr2<MJVETool>& tool)
{
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    // Only a tool that was attached is detached: tools are attached while a
    // timeline is shown.
    if (m_tool && m_timeline != nullptr)
        m_tool->Detach();
    // The old tool is destroyed by old.Reset() before the new one is attached, so the two are
    // never attached together. An empty argument yields a plain MJVETool, which keeps m_tool
    // non-null for painting and routing.
    MJAutoPtr2<MJVETool> old(m_tool.Detach());
    m_tool = tool;
    if (!m_tool)
        m_tool.Reset(new MJVETool);
    // Kept in step with m_tool on each change. It is non-null exactly while an object is edited in
    // place, and the rest of the view tests it for that.
    m_editInPlaceTool = dynamic_cast<ZANObjectEditInPlaceTool*>(m_tool.Get());
    old.Reset();
    if (m_timeline != nullptr)
        m_tool->Attach();
    ViewRedrawRect(MJDrawRect());
}

void ZANFrameView::SetDefaultViewTool()
{
    MJAutoPtr2<MJVETool> tool(new ZANSelectionTool(this));
    SetViewTool(tool);
}

void ZANFrameView::EditInPlace(MJAutoPtr2<ZANObjectEditInPlaceTool>& tool)
{
    MJAutoPtr2<MJVETool> taken(tool);
    SetViewTool(taken);
}

void ZANFrameView::EndEditInPlace()
{
    SetDefaultViewTool();
}

// The common way for input to reach the tool. It holds a reference to the view and an update lock
// for the length of the call. The reference is taken first and so released last: the guards are
// destroyed in reverse order, and unlocking, which may repaint, still has a living view.
template <class Call> void ZANFrameView::RouteToTool(Call&& call, bool takeFocus)
{
    if (m_timeline == nullptr || !m_tool)
        return;
    // The tool may make the owner let the view go: it lives until the call ends.
    AddRef();
    struct Release
    {
        ZANFrameView& view;
        ~Release() { view.Release(); }
    } release{*this};
    LockUpdate();
    struct Unlock
    {
        ZANFrameView& view;
        ~Unlock() { view.UnlockUpdate(); }
    } unlock{*this};
    if (takeFocus)
        SetKeyboardFocus();
    // Tested again because taking the focus can run other handlers before control returns here.
    if (m_tool)
        call(*m_tool);
}

MJVE_ROUTE_MOUSE_TO_TOOL(ZANFrameView)

void ZANFrameView::OnKeyDown(unsigned key, std::uint32_t keyData)
{
    // Escape ends editing in place, as a click outside the edited object
    // does, once the tool has had the key; during a drag it cancels the
    // drag alone.
    const bool endEditing = key == MJVK::Escape && m_editInPlaceTool != nullptr && !IsDragging();
    MJControlBase::OnKeyDown(key, keyData);
    RouteToTool([&](MJVETool& t) { t.OnKeyDown(key); });
    // The tool may have been replaced while it handled the key, so the pointer is looked at again.
    if (endEditing && m_editInPlaceTool != nullptr)
        EndEditInPlace();
}

void ZANFrameView::OnKeyUp(unsigned key, std::uint32_t keyData)
{
    MJControlBase::OnKeyUp(key, keyData);
    RouteToTool([&](MJVETool& t) { t.OnKeyUp(key); });
}

void ZANFrameView::OnChar(std::uint32_t character, std::uint32_t)
{
    RouteToTool([&](MJVETool& t) { t.OnChar(character); });
}

void ZANFrameView::OnSetFocus(MJWindowHandle previous)
{
    MJControlBase::OnSetFocus(previous);
    // The parent target learns that this view is active before the tool hears of the focus.
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
    RouteToTool([](MJVETool& t) { t.OnSetFocus(); });
}

void ZANFrameView::OnKillFocus(MJWindowHandle next)
{
    MJControlBase::OnKillFocus(next);
    RouteToTool([](MJVETool& t) { t.OnKillFocus(); });
}

void ZANFrameView::SetKeyboardFocus()
{
    if (IsWindow())
        SetFocus();
}

std::intptr_t ZANFrameView::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        MJDrawPoint screen = msg.point;
        // A menu opened from the keyboard carries no mouse position, so the cursor's present
        // position is used.
        if (screen == MJContextMenuKeyboardPoint)
            screen = MJWindowManager::GetCursorPos();
        DoContextMenu(screen);
        return 0;
    }
    return MJControlBase::WindowProc(msg);
}

// Timers and the caret -------------------------------------------------------

int ZANFrameView::StartTimer(int milliseconds)
{
    return MJVEStartToolTimer(*this, milliseconds);
}

void ZANFrameView::StopTimer(int identifier)
{
    MJVEStopToolTimer(*this, identifier);
}

void ZANFrameView::OnTimer(unsigned id)
{
    if (id == ms_caret_timer_id)
    {
        if (m_caretActive)
        {
            // Each tick switches between drawn and removed, which makes the caret blink.
            m_caretShown = !m_caretShown;
            if (m_caretShown)
                DrawCaret();
            else
                UndrawCaret();
        }
    }
    else
        MJControlBase::OnTimer(id);
    // The tool receives every timer, the caret's included, so it has to compare the id with the
    // one it started.
    RouteToTool([&](MJVETool& t) { t.OnTimer(static_cast<int>(id)); });
}

void ZANFrameView::SetCaret(const MJTransformedRect& caret)
{
    if (m_caretActive)
    {
        // An unchanged caret returns here, which leaves its timer and its blinking rhythm
        // undisturbed.
        if (caret == m_caretRect)
            return;
        // The old caret has to be removed while m_caretRect still describes it, because
        // UndrawCaret restores the area under that rectangle.
        ClearCaret();
    }
    m_caretActive = true;
    if (IsWindow())
        MJMessageQueue::SetTimer(this, ms_caret_timer_id, MJWindowManager::GetCaretBlinkTime());
    m_caretRect = caret;
    m_caretShown = true;
    DrawCaret();
}

// Stops the blinking and removes the caret if it is visible. m_caretShown keeps its value, which
// does no harm: it is read only while the caret is active, and SetCaret sets it anew.
void ZANFrameView::ClearCaret()
{
    if (!m_caretActive)
        return;
    if (IsWindow())
        MJMessageQueue::KillTimer(this, ms_caret_timer_id);
    m_caretActive = false;
    if (m_caretShown)
        UndrawCaret();
}

void ZANFrameView::DrawCaret()
{
    if (!IsWindow())
        return;
    MJClientDC dc(*this);
    const MJPen pen = dc.SelectPen(MJPen::Null());
    const MJBrush brush = dc.SelectBrush(MJBrush::Solid(MJRGB(0, 0, 0)));
    dc.Polygon(m_caretRect.GetPointsPtr(), 4);
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
}

// Copies the area under the caret back from the last painted buffer. Before the first paint there
// is no buffer image and so nothing to restore.
void ZANFrameView::UndrawCaret()
{
    if (!IsWindow() || m_drawBuffer.GetImage() == nullptr)
        return;
    MJDrawRect box;
    m_caretRect.GetBoundingRect(box);
    // The polygon may touch its bounding rectangle's right and bottom edges.
    box.right += 1;
    box.bottom += 1;
    MJClientDC dc(*this);
    dc.BitBlt(box.left, box.top, box.Width(), box.Height(), &m_drawBuffer.GetDC(), box.left,
              box.top, MJBltRop::SrcCopy);
}

// Menus and commands ---------------------------------------------------------

void ZANFrameView::FillContextMenu(MJUIElementMenu& menu)
{
    menu.SetSourceGUID(ZANFrameUIElementSource::ms_guid);
    menu.SetId(ms_context_menu_id);
    MJUIManager* manager = MJUIManager::GetManager();
    auto source = [&](const MJOSGUID& guid) -> MJUIElementSource*
    { return manager ? manager->GetElementSource(guid) : nullptr; };
    // A source that is not registered leaves its items out.
    auto add = [&](const MJOSGUID& guid, int id)
    {
        if (MJUIElementSource* s = source(guid))
            menu.InsertUIElement(s, id, menu.GetTotalItems());
    };
    auto separator = [&]() { menu.InsertSeparator(menu.GetTotalItems()); };
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    add(ZANTimelineUIElementSource::ms_guid, ZANTimelineUIElementSource::AddEffectId);
    separator();
    add(standard, MJUIStandardCommand::EditCut);
    add(standard, MJUIStandardCommand::EditCopy);
    add(standard, MJUIStandardCommand::EditPaste);
    add(standard, MJUIStandardCommand::EditDelete);
    add(standard, MJUIStandardCommand::EditDuplicate);
    add(ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId);
    separator();
    add(ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditId);
    add(ZANFrameUIElementSource::ms_guid, ZANFrameUIElementSource::EditInPlaceId);
    separator();
    add(standard, MJUIStandardCommand::ResetMenu);
    add(standard, MJUIStandardCommand::LayerMenu);
    // Only a view without a stage offers the object background colour, since only there does
    // DrawBackground use it.
    if (m_timeline != nullptr && m_movieSize.cx == 0 && m_movieSize.cy == 0)
    {
        separator();
        add(ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::ObjectBackgroundColourId);
    }
}

void ZANFrameView::DoContextMenu(const MJDrawPoint& screen)
{
    if (m_editInPlaceTool != nullptr)
    {
        m_editInPlaceTool->DoInPlaceContextMenu(screen);
        return;
    }
    MJUIElementMenu menu;
    FillContextMenu(menu);
    menu.TrackPopupMenu(screen, false);
}

// Returns an instance only when exactly one is selected. A non-empty result also means that
// m_timeline is set, which EditDefinition relies on.
MJAutoInterface2<ZANObjectInstance> ZANFrameView::GetSingleSelectedInstance()
{
    if (m_timeline == nullptr)
        return {};
    ZANTimeline::InstanceSelection& selection = m_timeline->GetObjectInstanceSelection();
    if (selection.GetTotalItems() != 1)
        return {};
    return selection.GetItem(0);
}

// The object itself supplies the tool. If it leaves the pointer empty, the current tool stays in
// place.
void ZANFrameView::StartEditInPlace()
{
    MJAutoInterface2<ZANObjectInstance> instance = GetSingleSelectedInstance();
    if (!instance)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object)
        return;
    MJAutoPtr2<ZANObjectEditInPlaceTool> tool;
    object->GetEditInPlaceTool(tool, instance, this);
    if (tool)
        EditInPlace(tool);
}

void ZANFrameView::EditDefinition()
{
    MJAutoInterface2<ZANObjectInstance> instance = GetSingleSelectedInstance();
    if (!instance)
        return;
    // Climbs the chain of parent windows until one is a ZANBasicView. If the view is hosted
    // elsewhere, the command does nothing.
    ZANBasicView* document = nullptr;
    for (MJWnd* window = GetParent(); window != nullptr && document == nullptr;
         window = window->GetParent())
        document = dynamic_cast<ZANBasicView*>(window);
    if (document == nullptr)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (!object || m_timeline->GetFile() == nullptr)
        return;
    // The definition becomes the only one selected; the hints go where the
    // selection sends them.
    m_timeline->GetFile()->GetObjectSelection().SetSelection(object.Get(), false, false);
    document->ShowObjectDefinitions();
}

// Edits in place when the object allows it and otherwise goes to its definition. The two update
// handlers below put the matching menu item in bold, so this choice and theirs must change
// together.
void ZANFrameView::DoDefaultCommand(const MJDrawPoint& point)
{
    if (m_editInPlaceTool != nullptr)
    {
        m_editInPlaceTool->DoInPlaceDefaultCommand(point);
        return;
    }
    MJAutoInterface2<ZANObjectInstance> instance = GetSingleSelectedInstance();
    if (!instance)
        return;
    MJAutoInterface2<ZANObject> object = instance->GetObjectA();
    if (object && object->CanEditInPlace())
        StartEditInPlace();
    else
        EditDefinition();
}

void ZANFrameView::OnInstanceEditObjectCommand(MJUIElement*)
{
    EditDefinition();
}

void ZANFrameView::OnInstanceEditObjectUpdate(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetSingleSelectedInstance();
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    element->Enable(static_cast<bool>(object));
    element->SetBold(object && !object->CanEditInPlace());
}

void ZANFrameView::OnInstanceEditObjectInPlaceCommand(MJUIElement*)
{
    StartEditInPlace();
}

void ZANFrameView::OnInstanceEditObjectInPlaceUpdate(MJUIElement* element)
{
    MJAutoInterface2<ZANObjectInstance> instance = GetSingleSelectedInstance();
    MJAutoInterface2<ZANObject> object = instance ? instance->GetObjectA() : nullptr;
    const bool can = object && object->CanEditInPlace();
    element->Enable(can);
    element->SetBold(can);
}

// Switches snapping and grid visibility together, with snapping as the state that decides. If the
// grid is visible but snapping is off, the command turns both on. SetGridSettings also stores the
// result in the shared options.
void ZANFrameView::OnFrameEnableGridCommand(MJUIElement*)
{
    MJVEGridSettings settings = m_gridSettings;
    const bool on = !settings.GetSnapEnabled();
    settings.SetSnapEnabled(on);
    settings.SetGridVisible(on);
    SetGridSettings(settings);
    ViewRedrawRect(MJDrawRect());
}

void ZANFrameView::OnFrameEnableGridUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(m_gridSettings.GetSnapEnabled() ? 1 : 0);
}

void ZANFrameView::OnWysiwygZoomChange(MJUIElement* element)
{
    auto* zoom = dynamic_cast<MJUIZoomComboControl*>(element);
    if (zoom == nullptr)
        return;
    const int value = zoom->GetZoom();
    if (value != MJUIZoomComboControl::NoZoom)
        SetZoom(value);
    else
        MJMessageBeep(MJBeepSound::Simple);
    // The field shows the zoom in force, not a refused or out-of-range text.
    zoom->ShowZoom(m_zoom);
}

void ZANFrameView::OnWysiwygZoomUpdate(MJUIElement* element)
{
    auto* zoom = dynamic_cast<MJUIZoomComboControl*>(element);
    if (zoom == nullptr)
        return;
    zoom->SetZoom(m_zoom);
    zoom->Enable(true);
}

void ZANFrameView::OnWysiwygZoomCloseUp(MJUIElement* element)
{
    if (dynamic_cast<MJUIZoomComboControl*>(element) != nullptr)
        SetKeyboardFocus();
}

// The current tool has the first chance, if it is a notification target at all. What it handles
// does not reach the view's own table, so an in-place tool can take over commands such as Edit.
bool ZANFrameView::ProcessUINotification(MJUIEventNotification* notification)
{
    if (auto* target = dynamic_cast<MJUINotificationTarget*>(m_tool.Get()))
        if (target->ProcessUINotification(notification))
            return true;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANFrameView::OnTargetStateChange(NotificationTargetState state)
{
    MJUINotificationTarget::OnTargetStateChange(state);
    // Editing in place ends when the view stops being the active target, so the ordinary selection
    // tool is there when the user returns.
    if ((state == TargetInactive || state == TargetDeactivated) && m_editInPlaceTool != nullptr)
        EndEditInPlace();
}
