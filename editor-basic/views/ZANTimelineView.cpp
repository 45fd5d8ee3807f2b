/*
 * Arranges and drives the panes that show one timeline: instance names, frame ruler, placement
 * grid and sound row, with a toolbar, two scroll bars, two menu buttons and a draggable divider.
 * ComputeLayout turns the client size and names width into rectangles, RecalcLayout moves the
 * children there, and UpdateScrollBars then takes its page sizes from those rectangles. The first
 * visible row and frame are kept here beside the bars' own positions, and scrolling changes both
 * before the children refresh. Attach registers the view with the timeline's selections; update
 * hints mark it dirty, and the last UnlockUpdate does the refresh.
 */
#include "editor-basic/views/ZANTimelineView.h"

#include <algorithm>
#include <iterator>

#include "basic/MJSelection.h"
#include "controls/MJDividerControl.h"
#include "editor-basic/shell/ZANBasicComponent.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineMenuButton.h"
#include "editor-basic/views/ZANTimelineViewFrameWnd.h"
#include "editor-basic/views/ZANTimelineViewInstanceWnd.h"
#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"
#include "editor-basic/views/ZANTimelineViewSoundTrackWnd.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFileUpdateHint.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "platform/controls/MJScrollBarMessages.h"
#include "platform/controls/MJScrollSteps.h"
#include "platform/draw/MJSystemTables.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/MJUIToolBar.h"

const MJOSGUID ZANTimelineView::ms_class_GUID = {
    0xCC0E579C, 0xE34F, 0x4D17, {0x83, 0x33, 0xD0, 0x58, 0xB2, 0xF1, 0x2B, 0x4D}};
const char* const ZANTimelineView::ms_component_name = "Basic Timeline View";

using Timeline = ZANTimelineUIElementSource;

// The four sizes share one command handler and one update handler, which tell them apart by the
// element's id. A new size needs both entries here, a width in FrameWidthOfSizeCommand and a place
// in the size menu.
const ZANTimelineView::MapEntry ZANTimelineView::ms_event_map[] = {
    {Timeline::ms_guid, Timeline::TinyId, MJUIEventNotification::EventCommand,
     &ZANTimelineView::OnSizeCommand},
    {Timeline::ms_guid, Timeline::TinyId, MJUIEventNotification::EventUpdate,
     &ZANTimelineView::OnSizeUpdate},
    {Timeline::ms_guid, Timeline::SmallId, MJUIEventNotification::EventCommand,
     &ZANTimelineView::OnSizeCommand},
    {Timeline::ms_guid, Timeline::SmallId, MJUIEventNotification::EventUpdate,
     &ZANTimelineView::OnSizeUpdate},
    {Timeline::ms_guid, Timeline::NormalSizeId, MJUIEventNotification::EventCommand,
     &ZANTimelineView::OnSizeCommand},
    {Timeline::ms_guid, Timeline::NormalSizeId, MJUIEventNotification::EventUpdate,
     &ZANTimelineView::OnSizeUpdate},
    {Timeline::ms_guid, Timeline::LargeId, MJUIEventNotification::EventCommand,
     &ZANTimelineView::OnSizeCommand},
    {Timeline::ms_guid, Timeline::LargeId, MJUIEventNotification::EventUpdate,
     &ZANTimelineView::OnSizeUpdate},
};
const int ZANTimelineView::ms_event_map_total = static_cast<int>(std::size(ms_event_map));

namespace
{
const MJOSGUID ms_separator = {};

const MJUIInitialiser::ElementItem ms_size_menu[] = {
    {Timeline::ms_guid, Timeline::TinyId},
    {Timeline::ms_guid, Timeline::SmallId},
    {Timeline::ms_guid, Timeline::NormalSizeId},
    {Timeline::ms_guid, Timeline::LargeId},
};

const MJUIInitialiser::ElementItem ms_sound_menu[] = {
    {Timeline::ms_guid, Timeline::AddSoundTrackId},
    {Timeline::ms_guid, Timeline::DeleteSoundTrackId},
};

const MJUIInitialiser::ElementItem ms_toolbar_items[] = {
    {Timeline::ms_guid, Timeline::HiddenId},
    {Timeline::ms_guid, Timeline::OutlineId},
    {Timeline::ms_guid, Timeline::StaticId},
    {Timeline::ms_guid, Timeline::NormalId},
    {ms_separator, 0},
    {Timeline::ms_guid, Timeline::ObjectActionsId},
    {ms_separator, 0},
    {Timeline::ms_guid, Timeline::AddEffectId},
    {Timeline::ms_guid, Timeline::EditEffectId},
    {Timeline::ms_guid, Timeline::InsertKeyFrameId},
    {Timeline::ms_guid, Timeline::InsertHideFrameId},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditDuplicate},
    {ZANBasicUIElementSource::ms_guid, ZANBasicUIElementSource::CloneId},
    {ms_separator, 0},
    {Timeline::ms_guid, Timeline::InsertFramesId},
    {Timeline::ms_guid, Timeline::DeleteFramesId},
};
} // namespace

ZANTimelineView::ZANTimelineView() = default;

ZANTimelineView::~ZANTimelineView()
{
    // The timeline's selections hold this view as an observer, so it has to be taken off them
    // before it goes.
    if (m_timeline != nullptr)
        Detach(m_timeline);
    DetachObserved();
    // The children go before the window they live in.
    m_instanceRows.reset();
    m_frameRuler.reset();
    m_placementGrid.reset();
    m_soundTrack.reset();
    m_divider.reset();
    m_sizeButton.reset();
    m_soundButton.reset();
    m_toolbar.reset();
    // OnDestroy runs from here with the children already gone, so it must not use them; it needs
    // just the two widths and the options.
    if (IsWindow())
        DestroyWindow();
}

void ZANTimelineView::RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager)
{
    ZANRegisterBasicComponent(manager, ms_class_GUID, ZANComponentManager::ms_timeline_view_GUID,
                              ms_component_name, ms_priority, &ZANTimelineView::Create);
}

MJAutoInterface2<IMJUIComponent> ZANTimelineView::Create()
{
    return MJAutoInterface2<IMJUIComponent>(new ZANTimelineView());
}

bool ZANTimelineView::CreateComponentWindow(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    MJCreateParams params;
    params.className = GetControlClassName();
    params.text = "ZANTimelineView";
    params.style = MJWS::Child | MJWS::Visible | MJWS::ClipChildren;
    params.rect = rect;
    params.parent = parent;
    params.id = id;
    return MJWnd::Create(params);
}

int ZANTimelineView::OnCreate(MJCreateParams& params)
{
    if (MJControlBase::OnCreate(params) == -1)
        return -1;
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    // The stored names width is taken as it is; the first layout brings it into the range the
    // client allows.
    m_namesWidth = options->GetTimelineInstanceWidth();
    m_frameWidth = options->GetTimelineFrameWidth();

    // The children start with empty rectangles and get their places from RecalcLayout, once OnSize
    // reports a size that is not zero.
    const MJDrawRect empty;
    m_instanceRows = std::make_unique<ZANTimelineViewInstanceWnd>(this);
    m_instanceRows->Create(empty, InstanceRowsId);
    m_frameRuler = std::make_unique<ZANTimelineViewFrameWnd>(this);
    m_frameRuler->Create(empty, FrameRulerId);
    m_placementGrid = std::make_unique<ZANTimelineViewPlacementWnd>(this);
    m_placementGrid->Create(empty, PlacementGridId);
    m_soundTrack = std::make_unique<ZANTimelineViewSoundTrackWnd>(this);
    m_soundTrack->Create(empty, SoundTrackId);
    m_divider = std::make_unique<MJDividerControl>();
    m_divider->CreateDivider(this, empty, DividerId);
    m_divider->SetDirection(MJDividerControl::DirectionVertical);
    m_divider->SetMode(MJDividerControl::ModeFlat);
    m_rowBar.Create(MJWS::Visible | MJSBS::Vert, empty, this, RowScrollBarId);
    m_frameBar.Create(MJWS::Visible | MJSBS::Horz, empty, this, FrameScrollBarId);
    m_sizeButton = std::make_unique<ZANTimelineMenuButton>();
    m_sizeButton->CreateMenuButton(this, SizeButtonId, ZANTimelineMenuButton::Size);
    m_soundButton = std::make_unique<ZANTimelineMenuButton>();
    m_soundButton->CreateMenuButton(this, SoundButtonId, ZANTimelineMenuButton::Sound);

    // The size menu answers to the view itself; the sound-track commands go
    // to whichever handlers are active.
    MJAutoPtr2<MJUIElementMenu> sizeMenu(new MJUIElementMenu);
    MJUIInitialiser::AddElements(sizeMenu.Get(), -1, ms_size_menu,
                                 static_cast<int>(std::size(ms_size_menu)));
    // The target is set before SetMenu, because SetMenu takes the menu over and leaves sizeMenu
    // empty.
    sizeMenu->SetOwnerNotificationTarget(this);
    m_sizeButton->SetMenu(sizeMenu);
    MJAutoPtr2<MJUIElementMenu> soundMenu(new MJUIElementMenu);
    MJUIInitialiser::AddElements(soundMenu.Get(), -1, ms_sound_menu,
                                 static_cast<int>(std::size(ms_sound_menu)));
    m_soundButton->SetMenu(soundMenu);

    CreateToolbar();
    return 0;
}

void ZANTimelineView::CreateToolbar()
{
    auto toolbar = std::make_unique<MJUIToolBar>();
    // On failure m_toolbar stays null, the view is still created, and the layout gives the
    // toolbar's room to the rows.
    if (!toolbar->Create(this, MJDrawRect(0, 0, 10, 10), ToolbarId))
        return;
    toolbar->ShowWindow(MJShow::Show);
    MJUIInitialiser::AddElements(toolbar.get(), -1, ms_toolbar_items,
                                 static_cast<int>(std::size(ms_toolbar_items)));
    m_toolbar = std::move(toolbar);
}

void ZANTimelineView::OnDestroy()
{
    MJControlBase::OnDestroy();
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    // The names width saved here is the one the last layout clamped, not necessarily the one that
    // was read in OnCreate.
    options->SetTimelineInstanceWidth(m_namesWidth);
    options->SetTimelineFrameWidth(m_frameWidth);
    options->Save();
}

void ZANTimelineView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJControlBase::OnSize(kind, size);
    // A size with a zero side, as for a minimised window, keeps the last layout. Laying out for it
    // would clamp the names width down to its minimum and lose the chosen one.
    if (size.cx != 0 && size.cy != 0)
        RecalcLayout();
}

bool ZANTimelineView::HasSoundRow() const
{
    // Without a timeline there is no sound row either, so the layout closes that row up.
    return m_timeline != nullptr && m_timeline->GetSoundTrack() != nullptr;
}

// Works out the client height that shows the given number of rows, counting the toolbar and a
// sound row as present. With a client height of 0 the grid's height comes out negative: minus the
// 28 pixels of the toolbar, two row heights for ruler and sound row, and the horizontal scroll
// bar. Turning the sign round gives the height of everything but the rows. The client width of
// four minimum names widths keeps the clamping of the names width out of the way.
int ZANTimelineView::GetHeightForRows(int rows)
{
    MJDrawRect rects[TotalLayoutRects];
    int namesWidth = ms_min_names_width;
    // The rows' own height is what is left of a client with none.
    ComputeLayout(MJDrawRect(0, 0, 4 * ms_min_names_width, 0), namesWidth, true, true, rects,
                  nullptr);
    return -rects[Grid].Height() + rows * ms_row_height;
}

void ZANTimelineView::ComputeLayout(const MJDrawRect& client, int& namesWidth, bool hasToolbar,
                                    bool soundRow, MJDrawRect (&rects)[TotalLayoutRects],
                                    MJDrawRect* toolbar)
{
    const int L = client.left, T = client.top, R = client.right, B = client.bottom;
    // The minimum is applied last and so wins in a narrow client. With a minimum of 100, a client
    // 600 wide cuts a names width of 400 to 300, while one 150 wide gives 100 although half of it
    // is 75. The result goes back through the reference, so a width cut by a small window stays
    // cut when the window grows.
    namesWidth = std::max(std::min(namesWidth, (R - L) / 2), ms_min_names_width);
    int top = T;
    if (hasToolbar)
    {
        if (toolbar != nullptr)
            *toolbar = MJDrawRect(L, T + 1, R, T + 26);
        // The toolbar covers 25 rows from T + 1 up to T + 26. The two rows before T + 28 stay free
        // for the etched edge that Draw paints there, so these offsets and Draw have to change
        // together.
        top = T + 28;
    }
    const int XR = R - MJGetSystemMetric(MJSysMetric::CxVScroll);
    const int YB = B - MJGetSystemMetric(MJSysMetric::CyHScroll);
    const int W = namesWidth;
    const int R1 = top + ms_row_height;
    // R1 is the lower edge of the ruler and S the upper edge of the names and the grid. Without a
    // sound row the two are equal, which gives the sound row, its label and its button a height of
    // 0 with no further cases.
    const int S = soundRow ? R1 + ms_row_height : R1;
    // W serves directly as an x coordinate; that equals the width because a client rectangle
    // starts at 0.
    rects[CornerAboveNames] = MJDrawRect(L, top, W, R1);
    rects[InstanceNames] = MJDrawRect(L, S, W, YB);
    rects[CornerBelowNames] = MJDrawRect(L, YB, W, B);
    rects[Divider] = MJDrawRect(W, top, W + 6, B);
    rects[Ruler] = MJDrawRect(W + 6, top, XR, R1);
    rects[Grid] = MJDrawRect(W + 6, S, XR, YB);
    rects[RowScrollBar] = MJDrawRect(XR, S, R, YB);
    rects[FrameScrollBar] = MJDrawRect(W + 6, YB, XR, B);
    rects[SizeBox] = MJDrawRect(XR, YB, R, B);
    rects[SoundRow] = MJDrawRect(W + 6, R1, XR, S);
    rects[SoundLabel] = MJDrawRect(L, R1, W, S);
    rects[SizeButton] = MJDrawRect(XR, top, R, R1);
    rects[SoundButton] = MJDrawRect(XR, R1, R, S);
}

void ZANTimelineView::RecalcLayout()
{
    if (!IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    if (client.IsEmpty())
        return;
    // The toolbar is optional, since CreateToolbar may have failed, while the other children are
    // taken as present once the window exists.
    const bool toolbar = m_toolbar && m_toolbar->IsWindow();
    ComputeLayout(client, m_namesWidth, toolbar, HasSoundRow(), m_layout, &m_toolbarRect);
    if (toolbar)
        m_toolbar->MoveWindow(m_toolbarRect, false);

    // The children move without repainting, so none is drawn at its new place with old scroll
    // values. They are painted after UpdateScrollBars below.
    m_instanceRows->MoveWindow(m_layout[InstanceNames], false);
    m_frameRuler->MoveWindow(m_layout[Ruler], false);
    m_placementGrid->MoveWindow(m_layout[Grid], false);
    m_soundTrack->MoveWindow(m_layout[SoundRow], false);
    m_divider->MoveWindow(m_layout[Divider], false);
    m_rowBar.MoveWindow(m_layout[RowScrollBar], false);
    m_frameBar.MoveWindow(m_layout[FrameScrollBar], false);
    m_sizeButton->MoveWindow(m_layout[SizeButton], false);
    m_soundButton->MoveWindow(m_layout[SoundButton], false);

    // Dragging keeps the names width between 100 and half the client width.
    const MJDrawRect& d = m_layout[Divider];
    const int W = m_namesWidth;
    // With a names width of 150 in a client 600 wide, the divider may go 50 to the left and 150 to
    // the right, so its left edge stays between 100 and 300. The calls to max keep the limit from
    // turning inside out when the minimum width is already more than half the client.
    m_divider->SetDragLimit(MJDrawRect(d.left - std::max(0, W - ms_min_names_width), d.top,
                                       d.right + std::max(0, client.Width() / 2 - W), d.bottom),
                            true);

    // This has to follow the assignment of m_layout, as the pages are computed from the scroll
    // bars' new rectangles.
    UpdateScrollBars();
    for (MJWnd* child :
         {static_cast<MJWnd*>(m_instanceRows.get()), static_cast<MJWnd*>(m_frameRuler.get()),
          static_cast<MJWnd*>(m_divider.get()), static_cast<MJWnd*>(m_placementGrid.get()),
          static_cast<MJWnd*>(m_soundTrack.get())})
        child->UpdateWindow();
    if (toolbar)
        m_toolbar->UpdateWindow();
    Invalidate();
    UpdateWindow();
}

// Sets a bar's range and page and pulls first back into what can still be scrolled to. Positions
// run from 0 to maximum inclusive, so with a maximum of 9 and a page of 4 the last first position
// is 6, which shows 6 to 9. When the page is larger than the maximum, everything fits: first
// becomes 0 and the bar is shown disabled instead of disappearing.
void ZANTimelineView::SetBar(MJScrollBar& bar, int maximum, int page, int& first)
{
    MJScrollInfo info;
    info.fMask = MJSIF::Range | MJSIF::Page | MJSIF::Pos;
    if (page <= maximum)
        first = std::min(first, maximum - page + 1);
    else
    {
        first = 0;
        info.fMask |= MJSIF::DisableNoScroll;
    }
    first = std::max(first, 0);
    info.nMin = 0;
    info.nMax = maximum;
    // In a very small client the layout can give a bar a negative extent, and the cast to unsigned
    // would turn that into a huge page.
    info.nPage = static_cast<std::uint32_t>(std::max(page, 0));
    info.nPos = first;
    bar.SetScrollInfo(MJSBBar::Ctl, info, true);
}

void ZANTimelineView::UpdateScrollBars()
{
    if (!IsWindow())
        return;
    const int instances = m_timeline != nullptr ? m_timeline->GetTotalObjectInstances() : 0;
    // The range ends at the last row's index, hence one less than the number of instances. An
    // empty timeline and no timeline both give 0, not -1.
    SetBar(m_rowBar, std::max(0, instances - 1), m_layout[RowScrollBar].Height() / ms_row_height,
           m_firstRow);
    const int frames = m_timeline != nullptr ? m_timeline->GetTotalFrames() : 0;
    // The frame width comes from the options, which keep it at 1 or more.
    SetBar(m_frameBar, frames + ms_frames_past_end, m_layout[FrameScrollBar].Width() / m_frameWidth,
           m_firstFrame);
    m_frameRuler->Refresh();
    m_placementGrid->Refresh();
    m_soundTrack->Refresh();
    m_instanceRows->Refresh();
}

bool ZANTimelineView::GetFrameScrollInfo(MJScrollInfo& info) const
{
    info.fMask = MJSIF::All;
    return m_frameBar.IsWindow() && m_frameBar.GetScrollInfo(MJSBBar::Ctl, info);
}

bool ZANTimelineView::GetRowScrollInfo(MJScrollInfo& info) const
{
    // False means the bar has no window yet or gave no values; the callers then leave the scroll
    // position alone.
    info.fMask = MJSIF::All;
    return m_rowBar.IsWindow() && m_rowBar.GetScrollInfo(MJSBBar::Ctl, info);
}

void ZANTimelineView::RefreshFrameChildren()
{
    m_frameRuler->Refresh();
    m_placementGrid->Refresh();
    m_soundTrack->Refresh();
}

void ZANTimelineView::RefreshRowChildren()
{
    m_placementGrid->Refresh();
    m_instanceRows->Refresh();
}

void ZANTimelineView::SetFirstVisibleFrame(int position)
{
    m_frameBar.SetScrollPos(MJSBBar::Ctl, position, true);
    // The position is stored as given, with no range check here, so the caller has to keep it
    // within what the bar allows; otherwise the children could be drawn from a position the bar
    // does not show.
    m_firstFrame = position;
    RefreshFrameChildren();
    Invalidate();
}

void ZANTimelineView::SetFirstVisibleRow(int position)
{
    m_rowBar.SetScrollPos(MJSBBar::Ctl, position, true);
    m_firstRow = position;
    RefreshRowChildren();
    Invalidate();
}

void ZANTimelineView::ScrollRowsByWheel(int delta)
{
    MJScrollInfo info;
    if (m_timeline == nullptr || !GetRowScrollInfo(info))
        return;
    // The last position that still fills the page. If the page is larger than the range the sum
    // falls below nMin, for example 3 - 10 + 1 = -6, and max lifts it again because std::clamp
    // needs an upper bound that is not below the lower one.
    const int highest = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
    // One wheel notch is 120 and moves one row; a positive delta goes towards the top. From row 5
    // a delta of 240 leads to row 3.
    SetFirstVisibleRow(std::clamp(GetFirstVisibleRow() - delta / 120, info.nMin, highest));
}

bool ZANTimelineView::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    ScrollRowsByWheel(delta);
    return true;
}

// Carries out a request from either bar. The target is worked out from the bar's current position,
// range and page; no target means the request moves nothing. The frames flag decides which first
// position is stored and which children follow: ruler, grid and sound row for frames, grid and
// names for rows.
void ZANTimelineView::Scroll(MJScrollBar& bar, unsigned request, int position, bool frames)
{
    MJScrollInfo info;
    info.fMask = MJSIF::All;
    if (!bar.GetScrollInfo(MJSBBar::Ctl, info))
        return;
    const std::optional<int> target =
        MJScrollRequestTarget(request, info.nPos, position, MJScrollSteps::OfBar(info));
    if (!target)
        return;
    const int pos = *target;
    bar.SetScrollPos(MJSBBar::Ctl, pos, true);
    if (frames)
    {
        m_firstFrame = pos;
        RefreshFrameChildren();
    }
    else
    {
        m_firstRow = pos;
        RefreshRowChildren();
    }
    Invalidate();
}

void ZANTimelineView::OnHScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    if (scrollBar == m_frameBar.GetHandle())
        Scroll(m_frameBar, request, position, true);
}

void ZANTimelineView::OnVScroll(unsigned request, int position, MJWindowHandle scrollBar)
{
    if (scrollBar == m_rowBar.GetHandle())
        Scroll(m_rowBar, request, position, false);
}

// Scrolls just far enough to show the frame with a margin of two positions before it. With a page
// of 20 and the view at 0, frame 25 gives 25 - 20 + 2 = 7, so 7 to 26 are shown, provided the
// range goes that far. Going back from 10 to frame 5 gives 3. Near the start the margin shrinks,
// as the position does not go below 0.
void ZANTimelineView::EnsureFrameVisible(int frame)
{
    MJScrollInfo info;
    if (!GetFrameScrollInfo(info))
        return;
    const int page = static_cast<int>(info.nPage);
    int first = info.nPos;
    if (first > frame - 2)
        first = std::max(0, frame - 2);
    if (first + page < frame + 2)
        first = std::min(frame - page + 2, info.nMax - page + 1);
    // An unchanged position ends here, which spares the children a refresh each time a visible
    // frame is asked for.
    if (first == info.nPos)
        return;
    m_frameBar.SetScrollPos(MJSBBar::Ctl, first, true);
    m_firstFrame = first;
    RefreshFrameChildren();
}

void ZANTimelineView::EnsureInstanceVisible(int index)
{
    MJScrollInfo info;
    if (m_timeline == nullptr || !GetRowScrollInfo(info))
        return;
    const int page = static_cast<int>(info.nPage);
    // Rows run opposite to the instance order, with the last instance at the top. Of 5 instances,
    // index 4 is row 0 and index 0 is row 4. With 3 rows to a page and the view at 0, index 0 then
    // needs first = 4 - 3 + 1 = 2, which shows rows 2 to 4.
    const int row = m_timeline->GetTotalObjectInstances() - 1 - index;
    int first = info.nPos;
    if (first > row)
        first = std::max(0, row);
    if (first + page <= row)
        first = std::min(row - page + 1, info.nMax - page + 1);
    if (first == info.nPos)
        return;
    m_rowBar.SetScrollPos(MJSBBar::Ctl, first, true);
    m_firstRow = first;
    m_instanceRows->Refresh();
    m_placementGrid->Refresh();
}

// Remembers which child is offered commands first and tells the parent target that this view is
// the active one. With null, commands go straight to the view's own map.
void ZANTimelineView::SetFocusChild(MJUINotificationTarget* child)
{
    m_focusChild = child;
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
}

bool ZANTimelineView::ProcessUINotification(MJUIEventNotification* notification)
{
    // A command the focused child handles stops here; the size commands in the map are reached
    // when it declines.
    if (m_focusChild != nullptr && m_focusChild->ProcessUINotification(notification))
        return true;
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// Frame widths in pixels. 0 stands for an id that is no size command, and OnSizeCommand relies on
// it to leave the width alone, since UpdateScrollBars divides by the width.
int ZANTimelineView::FrameWidthOfSizeCommand(int id)
{
    switch (id)
    {
    case Timeline::TinyId:
        return 5;
    case Timeline::SmallId:
        return 7;
    case Timeline::NormalSizeId:
        return 9;
    case Timeline::LargeId:
        return 13;
    default:
        return 0;
    }
}

void ZANTimelineView::OnSizeCommand(MJUIElement* element)
{
    const int width = FrameWidthOfSizeCommand(element->GetId());
    if (width == 0)
        return;
    m_frameWidth = width;
    // The panes do not depend on the frame width, so no new layout is needed. The page of the
    // frame bar does: 630 pixels hold 70 frames at width 9 and 126 at width 5. The call also
    // refreshes the children.
    UpdateScrollBars();
}

void ZANTimelineView::OnSizeUpdate(MJUIElement* element)
{
    element->Enable(true);
    // A width from the options that matches none of the four sizes leaves them all unchecked.
    element->SetCheck(FrameWidthOfSizeCommand(element->GetId()) == m_frameWidth ? 1 : 0);
}

std::intptr_t ZANTimelineView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == DividerId)
    {
        if (header.code == MJDividerControl::NotifyMove)
            OnDividerMoved();
        return 0;
    }
    return MJControlBase::OnNotify(id, header);
}

void ZANTimelineView::OnDividerMoved()
{
    // The divider's left edge is the right edge of the names, so its place in client coordinates
    // gives the new width. RecalcLayout clamps that width and moves the divider to match.
    const MJDrawRect rect = ScreenToClient(m_divider->GetWindowRect());
    m_namesWidth = rect.left - GetClientRect().left;
    RecalcLayout();
}

// Calls nest, and each needs its UnlockUpdate. The lock holds back the refresh asked for through
// m_dirty; RecalcLayout and UpdateScrollBars do not look at it and work at once when called.
void ZANTimelineView::LockUpdate()
{
    ++m_lockCount;
}

void ZANTimelineView::UnlockUpdate()
{
    if (m_lockCount > 0)
        --m_lockCount;
    // Just the outermost unlock refreshes, and only if something was marked dirty, so any number
    // of changes under a lock ends in one repaint. The flag is cleared first, so work done during
    // the refresh can set it anew.
    if (m_lockCount == 0 && m_dirty)
    {
        m_dirty = false;
        UpdateScrollBars();
        if (IsWindow())
        {
            Invalidate();
            UpdateWindow();
        }
    }
}

void ZANTimelineView::Attach(ZANTimeline* timeline)
{
    if (timeline == nullptr)
        return;
    // The lock spans the change of timeline. Detach marks the view dirty, but its own unlock
    // brings the count down to 1 at the lowest, so the view does not flash its empty colour before
    // the new timeline is in place.
    LockUpdate();
    // This also covers attaching the same timeline again: the observers come off first and are not
    // registered twice.
    if (m_timeline != nullptr)
        Detach(m_timeline);
    m_timeline = timeline;
    timeline->GetFrameSelection().RegisterSelectionObserver(this);
    timeline->GetObjectInstanceSelection().AddObserver(this);
    timeline->GetEffectSelection().AddObserver(this);
    if (IsWindow())
    {
        m_instanceRows->TimelineChanged();
        m_frameRuler->TimelineChanged();
        m_placementGrid->TimelineChanged();
        m_soundTrack->UpdateSoundLength();
        // A new layout is needed, not just new scroll bars, because the two timelines may differ
        // in having a sound track. It also brings the scroll positions left from the previous
        // timeline into the new range.
        RecalcLayout();
        Invalidate();
    }
    UnlockUpdate();
}

// The argument is ignored: whatever timeline is attached gets detached, and with none the call
// changes nothing.
void ZANTimelineView::Detach(ZANTimeline*)
{
    LockUpdate();
    if (m_timeline != nullptr)
    {
        m_timeline->GetFrameSelection().UnregisterSelectionObserver(this);
        m_timeline->GetObjectInstanceSelection().RemoveObserver(this);
        m_timeline->GetEffectSelection().RemoveObserver(this);
        // The view now paints its no-timeline colour.
        m_dirty = true;
    }
    // Cleared before the unlock, whose refresh would otherwise still size the scroll bars for the
    // old timeline.
    m_timeline = nullptr;
    UnlockUpdate();
}

namespace
{
// An undone change is read as its inverse.
int InverseTimelineChange(int type)
{
    switch (type)
    {
    case ZANTimelineUpdateHint::InstanceInserted:
        return ZANTimelineUpdateHint::InstanceRemoved;
    case ZANTimelineUpdateHint::InstanceRemoved:
        return ZANTimelineUpdateHint::InstanceInserted;
    case ZANTimelineUpdateHint::FramesInserted:
        return ZANTimelineUpdateHint::FramesRemoved;
    case ZANTimelineUpdateHint::FramesRemoved:
        return ZANTimelineUpdateHint::FramesInserted;
    default:
        return type;
    }
}
} // namespace

// Goes through all the hints first and notes what they call for, then does at most one layout or
// scroll bar update, however many hints ask for it.
void ZANTimelineView::Update(const MJEditor::MJUpdateHintList& hints)
{
    LockUpdate();
    // A change of options may affect sizes throughout the view, so the hints are not looked at one
    // by one. This early return has to release the lock itself.
    if (hints.GetCommandType() == MJEditor::MJUpdateHintList::CommandTypeOptions)
    {
        RecalcLayout();
        UnlockUpdate();
        return;
    }
    bool layout = false;
    bool scrollBars = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undo = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undo);
        if (dynamic_cast<const MJEditor::MJSelectionUpdateHint<ZANFrame*>*>(hint) != nullptr ||
            dynamic_cast<const MJEditor::MJSelectionUpdateHint<ZANObjectInstance*>*>(hint) !=
                nullptr ||
            dynamic_cast<const MJEditor::MJSelectionUpdateHint<ZANEffect*>*>(hint) != nullptr)
            m_dirty = true;
        else if (auto* change = dynamic_cast<const ZANTimelineUpdateHint*>(hint))
        {
            // Changes to other timelines do not concern this view. The null test is needed as
            // well, since a hint without a timeline would compare equal to a view without one.
            if (change->GetTimeline() != m_timeline || m_timeline == nullptr)
                continue;
            m_dirty = true;
            const int type = undo ? InverseTimelineChange(change->GetType()) : change->GetType();
            switch (type)
            {
            // Inserting and removing both change a count that the scroll ranges are built on, so
            // these four types need the same work.
            case ZANTimelineUpdateHint::InstanceInserted:
            case ZANTimelineUpdateHint::InstanceRemoved:
            case ZANTimelineUpdateHint::FramesInserted:
            case ZANTimelineUpdateHint::FramesRemoved:
                scrollBars = true;
                break;
            case ZANTimelineUpdateHint::SoundTrackChanged:
                // The sound row drops what it knows of the old track before the layout shows or
                // closes the row.
                if (m_soundTrack)
                    m_soundTrack->SoundTrackChanged();
                layout = true;
                break;
            default:
                break;
            }
        }
        else if (dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint) != nullptr ||
                 dynamic_cast<const ZANActionUpdateHint*>(hint) != nullptr ||
                 dynamic_cast<const ZANFileUpdateHint*>(hint) != nullptr)
            m_dirty = true;
    }
    // RecalcLayout ends with UpdateScrollBars, so a layout makes the separate call unnecessary.
    if (layout)
        RecalcLayout();
    else if (scrollBars)
        UpdateScrollBars();
    UnlockUpdate();
}

// Paints what no child window covers: the corners, the sound label, the size box and the edge
// under the toolbar. The rectangles are those of the last RecalcLayout, so a change that moves
// them needs a layout before the repaint.
void ZANTimelineView::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    if (m_timeline == nullptr)
    {
        dc.FillSolidRect(client, ms_no_timeline_colour);
        return;
    }
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour text = MJGetSysColour(MJSysColour::WindowText);
    // What the children leave shows the face, not the colour of a timeline
    // shown before.
    dc.FillSolidRect(client, face);
    if (m_toolbar && m_toolbar->IsWindow())
    {
        // An etched edge under the toolbar.
        const int y = m_toolbarRect.bottom;
        // These rows are the gap ComputeLayout leaves between the toolbar and the ruler.
        dc.FillSolidRect(MJDrawRect(client.left, y - 1, client.right, y), face);
        dc.FillSolidRect(MJDrawRect(client.left, y, client.right, y + 1),
                         MJGetSysColour(MJSysColour::BtnShadow));
        dc.FillSolidRect(MJDrawRect(client.left, y + 1, client.right, y + 2),
                         MJGetSysColour(MJSysColour::BtnHighlight));
    }
    const MJDrawRect& above = m_layout[CornerAboveNames];
    dc.FillSolidRect(above, face);
    dc.FillSolidRect(MJDrawRect(above.left, above.bottom - 1, above.right, above.bottom), text);
    const MJDrawRect& below = m_layout[CornerBelowNames];
    dc.FillSolidRect(below, face);
    dc.FillSolidRect(MJDrawRect(below.left, below.top, below.right, below.top + 1), text);
    const MJDrawRect& label = m_layout[SoundLabel];
    // The label has no height when the timeline has no sound track, and the caption is then left
    // out.
    if (label.Height() > 0)
    {
        dc.FillSolidRect(MJDrawRect(label.left, label.bottom - 1, label.right, label.bottom), text);
        const MJFont old = dc.SelectFont(MJFont::DefaultGui());
        const char* caption = "Sound Track";
        const int height = dc.GetTextExtent(caption).cy;
        dc.SetTextColour(text);
        dc.SetBkColour(face);
        // The clip stops one pixel short of the label's bottom, because the opaque text background
        // would otherwise paint over the line just drawn there.
        const MJDrawRect clip(label.left, label.top, label.right, label.bottom - 1);
        // Centres the caption in the room above that line. A label 20 high with text 13 high gives
        // (20 - 1 - 13) / 2 = 3 pixels above the text.
        dc.ExtTextOut(label.left + 3, label.top + (label.bottom - 1 - label.top - height) / 2,
                      MJTextOut::Opaque | MJTextOut::Clipped, &clip, caption);
        // The caller's font goes back into the device context, which is used further after this.
        dc.SelectFont(old);
    }
    dc.FillSolidRect(m_layout[SizeBox], face);
}
