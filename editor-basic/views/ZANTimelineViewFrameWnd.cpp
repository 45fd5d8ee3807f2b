#include "editor-basic/views/ZANTimelineViewFrameWnd.h"

#include <algorithm>
#include <cstdio>

#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/shell/ZANTimelineCommandHandler.h"
#include "editor-basic/views/ZANTimelineTipTools.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJToolTip.h"
#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJPen.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using Timeline = ZANTimelineUIElementSource;
using Event = MJUIEventNotification;
using Ruler = ZANTimelineViewFrameWnd;

MJColour LabelColour(ZANBasicOptions::TimelineColour which)
{
    return static_cast<MJColour>(ZANBasicOptions::Get()->GetTimelineColour(which).GetColour());
}
} // namespace

const ZANTimelineViewFrameWnd::MapEntry ZANTimelineViewFrameWnd::ms_event_map[] = {
    {Timeline::ms_guid, Timeline::FrameActionsId, Event::EventUpdate, &Ruler::OnFrameActionsUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditDelete, Event::EventCommand,
     &Ruler::OnDeleteCommand},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditDelete, Event::EventUpdate,
     &Ruler::OnDeleteUpdate},
};
const int ZANTimelineViewFrameWnd::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANTimelineViewFrameWnd::ZANTimelineViewFrameWnd(ZANTimelineView* owner)
    : ZANTimelineViewChildWnd(owner, "ZANTimelineViewFrameWnd")
{
    SetAutoScroll(true);
    SetAutoScrollRates(20.0, 0.0);
}

ZANTimelineViewFrameWnd::~ZANTimelineViewFrameWnd()
{
    if (m_toolTip && m_toolTip->IsWindow())
        m_toolTip->DestroyWindow();
}

int ZANTimelineViewFrameWnd::OnCreate(MJCreateParams& params)
{
    if (ZANTimelineViewChildWnd::OnCreate(params) == -1)
        return -1;
    m_toolTip = std::make_unique<MJToolTip>();
    if (!m_toolTip->Create(this, MJTTS::AlwaysTip))
        m_toolTip.reset();
    return 0;
}

void ZANTimelineViewFrameWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANTimelineViewChildWnd::OnSize(kind, size);
    UpdateLabelTips();
}

void ZANTimelineViewFrameWnd::OnSetFocus(MJWindowHandle previous)
{
    ZANTimelineViewChildWnd::OnSetFocus(previous);
    m_owner->SetFocusChild(this);
}

bool ZANTimelineViewFrameWnd::PreTranslateMessage(MJMessage& msg)
{
    const bool mouse = msg.message == MJMsg::MouseMove || msg.message == MJMsg::LButtonDown ||
                       msg.message == MJMsg::LButtonUp || msg.message == MJMsg::RButtonDown ||
                       msg.message == MJMsg::RButtonUp || msg.message == MJMsg::MButtonDown ||
                       msg.message == MJMsg::MButtonUp;
    if (mouse && msg.window == GetHandle() && m_toolTip && m_toolTip->IsWindow())
        m_toolTip->SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
    return ZANTimelineViewChildWnd::PreTranslateMessage(msg);
}

void ZANTimelineViewFrameWnd::Refresh()
{
    ZANTimelineViewChildWnd::Refresh();
    UpdateLabelTips();
}

void ZANTimelineViewFrameWnd::TimelineChanged()
{
    ZANTimelineViewChildWnd::TimelineChanged();
    UpdateLabelTips();
}

int ZANTimelineViewFrameWnd::HitTestFrame(MJDrawPoint point, bool limit) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return -1;
    const int left = IsWindow() ? GetClientRect().left : 0;
    const int frame = (point.x - left) / m_owner->GetFrameWidth() + m_owner->GetFirstVisibleFrame();
    if (limit && (frame < 0 || frame >= timeline->GetTotalFrames()))
        return -1;
    return frame;
}

std::string ZANTimelineViewFrameWnd::FormatCaption(int frame, int rate)
{
    rate = std::max(rate, 1);
    const int seconds = frame / rate;
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d [%d]", seconds / 60, seconds % 60, frame + 1);
    return text;
}

int ZANTimelineViewFrameWnd::CaptionStep(int captionWidth, int rate, int frameWidth)
{
    // The caption starts 2 pixels after its line; keep as much again before
    // the next line.
    const long long needed = static_cast<long long>(captionWidth) + 4;
    const long long second = static_cast<long long>(std::max(rate, 1)) * std::max(frameWidth, 1);
    static constexpr int ms_steps[] = {1, 2, 5, 10, 15, 30, 60};
    for (int step : ms_steps)
        if (step * second >= needed)
            return step;
    const long long minutes = (needed + 60 * second - 1) / (60 * second);
    return static_cast<int>(std::min<long long>(minutes, 1000000) * 60);
}

MJDrawRect ZANTimelineViewFrameWnd::ActionMarkRect(int left, int top, int w, int q)
{
    MJDrawRect rect(left + 1, top, left + w, top + q);
    int d = 2;
    if (w - 1 < 5)
        d = std::max(w - 3, 1);
    const int dx = (w - 1 - d) / 2;
    const int dy = (q - d) / 2;
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
    return rect;
}

// Mouse ---------------------------------------------------------------------

void ZANTimelineViewFrameWnd::SelectFromMouse(MJDrawPoint point, unsigned flags)
{
    const int frame = HitTestFrame(point, true);
    if (frame == -1)
        return;
    ZANFrameSelection& selection = m_owner->GetTimeline()->GetFrameSelection();
    int anchor = frame;
    const int held = selection.GetAnchourFrameIndex();
    if ((flags & (MJMouseKeys::Shift | MJMouseKeys::Control)) != 0 && held != -1)
        anchor = held;
    selection.Select(frame, anchor);
}

void ZANTimelineViewFrameWnd::LeftMouseDown(MJDrawPoint point, unsigned flags)
{
    SetFocus();
    SelectFromMouse(point, flags);
}

void ZANTimelineViewFrameWnd::UpdateLeftDrag(MJDrawPoint point, unsigned flags)
{
    SelectFromMouse(point, flags);
}

void ZANTimelineViewFrameWnd::LeftMouseDClick(MJDrawPoint, unsigned)
{
    // With no timeline shown there are no frames whose actions to open.
    if (m_owner->GetTimeline() == nullptr)
        return;
    if (MJUIManager* manager = MJUIManager::GetManager())
        manager->NotifyTargets(Timeline::ms_guid, Timeline::FrameActionsId, Event::EventCommand);
}

void ZANTimelineViewFrameWnd::RightMouseDown(MJDrawPoint point, unsigned)
{
    SetFocus();
    const int frame = HitTestFrame(point, true);
    if (frame == -1)
        return;
    ZANFrameSelection& selection = m_owner->GetTimeline()->GetFrameSelection();
    if (!selection.IsSelected(frame))
        selection.Select(frame, frame);
}

void ZANTimelineViewFrameWnd::FillContextMenu(MJUIElementMenu& menu)
{
    // A source of its own: the menu works whichever sources the frame has.
    Timeline source;
    for (int id : {Timeline::FrameActionsId, Timeline::InsertFramesId, Timeline::DeleteFramesId,
                   Timeline::FrameLabelId})
        menu.InsertUIElement(&source, id, menu.GetTotalItems());
    // The sound-track button shows only once the timeline has a track: the
    // first one is added from here.
    menu.InsertSeparator(menu.GetTotalItems());
    menu.InsertUIElement(&source, Timeline::AddSoundTrackId, menu.GetTotalItems());
}

void ZANTimelineViewFrameWnd::RightMouseClick(MJDrawPoint point, unsigned)
{
    MJUIElementMenu menu;
    FillContextMenu(menu);
    menu.TrackPopupMenu(ClientToScreen(point), false);
}

void ZANTimelineViewFrameWnd::MouseMove(MJDrawPoint, unsigned)
{
    AttachToStatusBar();
}

bool ZANTimelineViewFrameWnd::MouseWheel(int delta, MJDrawPoint, unsigned)
{
    MJScrollInfo info;
    if (!m_owner->GetFrameScrollInfo(info))
        return true;
    const int n = -(3 * delta) / 120;
    const int highest = std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1);
    m_owner->SetFirstVisibleFrame(
        std::clamp(m_owner->GetFirstVisibleFrame() + n, info.nMin, highest));
    return true;
}

bool ZANTimelineViewFrameWnd::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    return !vertical && m_owner->GetFrameScrollInfo(info);
}

void ZANTimelineViewFrameWnd::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (!vertical)
        m_owner->SetFirstVisibleFrame(info.nPos);
}

// Commands ------------------------------------------------------------------

bool ZANTimelineViewFrameWnd::ProcessUINotification(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANTimelineViewFrameWnd::OnFrameActionsUpdate(MJUIElement* element)
{
    element->SetBold(true);
    const ZANTimeline* timeline = m_owner->GetTimeline();
    element->Enable(timeline != nullptr &&
                    const_cast<ZANTimeline*>(timeline)->GetFrameSelection().IsSingle());
}

void ZANTimelineViewFrameWnd::OnDeleteCommand(MJUIElement*)
{
    if (ZANTimeline* timeline = m_owner->GetTimeline())
        ZANTimelineCommandHandler::DeleteFrames(timeline);
}

void ZANTimelineViewFrameWnd::OnDeleteUpdate(MJUIElement* element)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    element->Enable(timeline != nullptr && ZANTimelineCommandHandler::CanDeleteFrames(timeline));
    element->SetText(ms_delete_text);
}

void ZANTimelineViewFrameWnd::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(ms_status_text);
}

// Drawing -------------------------------------------------------------------

void ZANTimelineViewFrameWnd::Draw(MJDC& dc)
{
    DrawFrames(dc);
    DrawLabels(dc);
}

void ZANTimelineViewFrameWnd::DrawFrames(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    const int h = client.Height();
    const int q = h / 4;
    const int yt = client.bottom - q - 1;
    const MJColour text = MJGetSysColour(MJSysColour::WindowText);
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    const MJColour highlightText = MJGetSysColour(MJSysColour::HighlightText);
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::BtnFace));
    if (!m_captionFont)
    {
        MJFontDesc desc;
        desc.face = "Arial";
        desc.height = h - q - 1;
        m_captionFont = std::make_unique<MJFont>(desc);
    }
    const MJFont oldFont = dc.SelectFont(*m_captionFont);
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline != nullptr)
    {
        const int total = timeline->GetTotalFrames();
        // A rate of 0 from a file counts as one frame a second.
        const int rate = std::max(timeline->GetFile()->GetMovieProperties().GetFrameRate(), 1);
        const int first = m_owner->GetFirstVisibleFrame();
        const int w = m_owner->GetFrameWidth();
        const ZANFrameSelection& selection = timeline->GetFrameSelection();
        const int a = selection.GetDisplayFrameIndex();
        const int lo = selection.GetMinFrameIndex();
        const int hi = selection.GetMaxFrameIndex();
        auto x = [&](int f) { return client.left + (f - first) * w; };
        MJDrawRect current;
        if (a != -1)
        {
            dc.FillSolidRect(MJDrawRect(x(lo) + 1, yt, x(hi + 1), client.bottom), highlight);
            current = MJDrawRect(x(a) + 1, client.top, x(a) + w, client.bottom);
            dc.FillSolidRect(current, highlight);
        }
        dc.SetBkMode(MJBkMode::Transparent);
        // The widest caption in view is the last one's: the digits are of one
        // width.
        const int last = first + std::max(client.Width() / std::max(w, 1), 0) + 1;
        const int step = CaptionStep(dc.GetTextExtent(FormatCaption(last, rate)).cx, rate, w);
        for (int f = first; x(f) < client.right; ++f)
        {
            const int xf = x(f);
            const bool second = f % rate == 0;
            if (second)
                dc.FillSolidRect(MJDrawRect(xf, client.top, xf + 1, client.bottom), text);
            dc.FillSolidRect(MJDrawRect(xf, yt, xf + 1, yt + q),
                             lo < f && f <= hi ? highlightText : text);
            if (second && (f / rate) % step == 0)
            {
                const std::string caption = FormatCaption(f, rate);
                dc.SetTextColour(text);
                dc.TextOut(xf + 2, 0, caption);
                const int width = dc.GetTextExtent(caption).cx;
                if (a != -1 && xf + 2 <= current.right && xf + 2 + width >= current.left)
                {
                    const int saved = dc.SaveDC();
                    dc.IntersectClipRect(current);
                    dc.SetTextColour(highlightText);
                    dc.TextOut(xf + 2, 0, caption);
                    dc.RestoreDC(saved);
                }
            }
            if (f < total && timeline->GetFrame(f)->GetActionList().GetTotalActions() > 0)
            {
                dc.FillSolidRect(MJDrawRect(xf + 1, yt, xf + w, yt + q), ms_action_colour);
                dc.FillSolidRect(ActionMarkRect(xf, yt, w, q), text);
            }
        }
    }
    dc.FillSolidRect(MJDrawRect(client.left, client.bottom - 1, client.right, client.bottom), text);
    dc.SelectFont(oldFont);
}

void ZANTimelineViewFrameWnd::DrawLabels(MJDC& dc)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    const MJDrawRect client = GetClientRect();
    const MJColour colour = LabelColour(ZANBasicOptions::FrameLabelColour);
    const MJColour background = LabelColour(ZANBasicOptions::FrameLabelBackgroundColour);
    const MJPen oldPen = dc.SelectPen(MJPen::Solid(colour));
    const MJBrush oldBrush = dc.SelectBrush(MJBrush::Solid(background));
    const MJFont oldFont = dc.SelectFont(MJFont::DefaultGui());
    dc.SetTextColour(colour);
    dc.SetBkMode(MJBkMode::Transparent);
    const int first = m_owner->GetFirstVisibleFrame();
    const int w = m_owner->GetFrameWidth();
    const ZANFrameSelection& selection = timeline->GetFrameSelection();
    auto x = [&](int f) { return client.left + (f - first) * w; };
    int held = -1;
    for (int f = first; x(f) < client.right && f < timeline->GetTotalFrames(); ++f)
    {
        const MJString& label = timeline->GetFrame(f)->GetLabel();
        if (label.GetLength() == 0)
            continue;
        // The selected range's label goes on top of its neighbours.
        if (selection.GetDisplayFrameIndex() != -1 && selection.IsSelected(f))
            held = f;
        else
            DrawLabel(dc, static_cast<const char*>(label), MJDrawPoint(x(f) + w / 2, 0));
    }
    if (held != -1)
        DrawLabel(dc, static_cast<const char*>(timeline->GetFrame(held)->GetLabel()),
                  MJDrawPoint(x(held) + w / 2, 0));
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SelectFont(oldFont);
}

void ZANTimelineViewFrameWnd::DrawLabel(MJDC& dc, const std::string& text, MJDrawPoint p)
{
    const int bottom = GetClientRect().bottom;
    const MJDrawSize extent = dc.GetTextExtent(text);
    const int k = (extent.cy + 1) / 2;
    const int y0 = p.y + 1;
    const int x1 = p.x + extent.cx + 2;
    const MJDrawPoint points[] = {{p.x, y0},
                                  {p.x, bottom - 2},
                                  {p.x + 1, bottom - 2},
                                  {p.x + 1, y0 + 2 * k},
                                  {x1, y0 + 2 * k},
                                  {x1 + k, y0 + k},
                                  {x1, y0}};
    dc.Polygon(points, 7);
    dc.TextOut(p.x + 2, p.y + 1, text);
}

void ZANTimelineViewFrameWnd::UpdateLabelTips()
{
    ZANRemoveTimelineTipTools(m_toolTip.get(), *this, m_tools);
    m_tools.clear();
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || !IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    const int first = m_owner->GetFirstVisibleFrame();
    const int w = m_owner->GetFrameWidth();
    auto x = [&](int f) { return client.left + (f - first) * w; };
    MJBitmap scratch(1, 1);
    MJDC dc(scratch);
    dc.SelectFont(MJFont::DefaultGui());
    auto needed = [&](const std::string& text)
    {
        const MJDrawSize extent = dc.GetTextExtent(text);
        return (extent.cy + 1) / 2 + extent.cx + 2;
    };
    const int last = std::min((client.Width() + w - 1) / w + first, timeline->GetTotalFrames() - 1);
    int previous = -1;
    std::string previousText;
    auto add = [&](int room)
    {
        const int left = x(previous) + w / 2;
        m_tools.push_back({static_cast<int>(m_tools.size()) + 1,
                           MJDrawRect(left, client.top, left + room, client.bottom), previousText});
    };
    for (int f = first; f <= last; ++f)
    {
        const MJString& label = timeline->GetFrame(f)->GetLabel();
        if (label.GetLength() == 0)
            continue;
        if (previous != -1)
        {
            const int room = (f - previous) * w;
            if (room < needed(previousText))
                add(room);
        }
        previous = f;
        previousText = static_cast<const char*>(label);
    }
    if (previous != -1)
    {
        const int room = (last - previous) * w - w / 2;
        if (room < needed(previousText))
            add(room);
    }
    ZANAddTimelineTipTools(m_toolTip.get(), *this, m_tools);
}
