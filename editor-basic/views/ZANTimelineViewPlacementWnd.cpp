// The placement grid's geometry, hit test, painting, tool tips, cursors and
// status texts.

#include "editor-basic/views/ZANTimelineViewPlacementWnd.h"

#include <algorithm>

#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPictures.h"
#include "editor-core/base/ZANEffectInfo.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "editor-core/model/ZANHideEffect.h"
#include "editor-core/model/ZANHoldEffect.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJToolTip.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"

namespace
{
using Wnd = ZANTimelineViewPlacementWnd;
using Hit = ZANTimelineViewPlacementWnd::PlacementHit;
using Op = ZANTimelineViewPlacementWnd::PaintOp;
using Colour = ZANBasicOptions::TimelineColour;

// An effect starts at the frame of its placement 0. One without placements counts as starting at
// frame 0, which spares the callers a check before they do arithmetic with it.
int StartOf(const ZANEffect& effect)
{
    return effect.GetTotalPlacements() > 0 ? effect.GetPlacement(0)->GetFrameIndex() : 0;
}

// The cast also succeeds for classes derived from the hold effect.
bool IsHold(const ZANEffect& effect)
{
    return dynamic_cast<const ZANHoldEffect*>(&effect) != nullptr;
}

bool IsHide(const ZANEffect& effect)
{
    return dynamic_cast<const ZANHideEffect*>(&effect) != nullptr;
}

// Drops empty and inverted rectangles, so callers can pass edges without comparing them first. An
// effect that ends at x = 80 just where the next begins gives a gap from 80 to 80, and nothing is
// added.
void AddFill(std::vector<Op>& ops, const MJDrawRect& rect, int colour)
{
    if (rect.left < rect.right && rect.top < rect.bottom)
        ops.push_back({Op::Fill, rect, colour, false, {}});
}

MJColour ColourOf(const ZANBasicOptions& options, int colour)
{
    // The button face is a marker and not one of the option colours, so it must be caught before
    // the cast below.
    if (colour == Wnd::ms_button_face)
        return MJGetSysColour(MJSysColour::BtnFace);
    return static_cast<MJColour>(
        options.GetTimelineColour(static_cast<Colour>(colour)).GetColour());
}

// A key or hide mark in a cell: an outline shrunk 1 pixel left and right and
// 2 top and bottom, its inside filled, and a centred dot.
void DrawMark(MJDC& dc, const MJDrawRect& cell, MJColour outline, MJColour fill)
{
    // A cell 10 wide and 16 high gives a frame 8 wide and 12 high. Cells up to 2 wide or 4 high
    // leave no frame, and no mark is drawn.
    const MJDrawRect frame(cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2);
    if (frame.Width() <= 0 || frame.Height() <= 0)
        return;
    dc.FillSolidRect(MJDrawRect(frame.left, frame.top, frame.right, frame.top + 1), outline);
    dc.FillSolidRect(MJDrawRect(frame.left, frame.bottom - 1, frame.right, frame.bottom), outline);
    dc.FillSolidRect(MJDrawRect(frame.left, frame.top, frame.left + 1, frame.bottom), outline);
    dc.FillSolidRect(MJDrawRect(frame.right - 1, frame.top, frame.right, frame.bottom), outline);
    MJDrawRect inside(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
    if (inside.Width() <= 0 || inside.Height() <= 0)
        return;
    dc.FillSolidRect(inside, fill);
    // The dot is 3 pixels wide, or less when the inside is narrower than 5: an inside of 4 gives
    // 2, and one of 3 or less gives 1. Its size follows from the width alone.
    const int d = inside.Width() < 5 ? std::max(1, inside.Width() - 2) : 3;
    const int dx = (inside.Width() - d) / 2;
    const int dy = (inside.Height() - d) / 2;
    dc.FillSolidRect(
        MJDrawRect(inside.left + dx, inside.top + dy, inside.left + dx + d, inside.top + dy + d),
        outline);
}
} // namespace

Wnd::ZANTimelineViewPlacementWnd(ZANTimelineView* owner)
    : ZANTimelineViewChildWnd(owner, "ZANTimelineViewPlacementWnd")
{
    // The scrolling turned on here has its positions in the owner, reached through
    // GetAutoScrollInfo and SetAutoScrollInfo.
    SetAutoScroll(true);
    SetAutoScrollRates(20.0, 5.0);
}

// The tool tip's window may already be gone by now, so it is checked before it is destroyed. The
// detaching is the counterpart of the attaching in MouseMove.
Wnd::~ZANTimelineViewPlacementWnd()
{
    if (m_toolTip && m_toolTip->IsWindow())
        m_toolTip->DestroyWindow();
    DetachFromStatusBar();
}

int Wnd::OnCreate(MJCreateParams& params)
{
    if (ZANTimelineViewChildWnd::OnCreate(params) == -1)
        return -1;
    m_toolTip = std::make_unique<MJToolTip>();
    // A tool tip that can't be created doesn't fail the window. The pointer is emptied instead,
    // and later uses of it here have to allow for null.
    if (!m_toolTip->Create(this, MJTTS::AlwaysTip))
        m_toolTip.reset();
    return 0;
}

// The tool rectangles are cut to the client area and cover the rows and frames that fit in it, so
// they go stale with a new size.
void Wnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANTimelineViewChildWnd::OnSize(kind, size);
    RebuildTools();
}

void Wnd::Refresh()
{
    ZANTimelineViewChildWnd::Refresh();
    RebuildTools();
}

void Wnd::TimelineChanged()
{
    ZANTimelineViewChildWnd::TimelineChanged();
    RebuildTools();
}

// The tool tip control learns of the mouse through relayed messages. Those meant for other windows
// are left out, and the message goes on to the base class in either case.
bool Wnd::PreTranslateMessage(MJMessage& msg)
{
    const bool mouse = msg.message == MJMsg::MouseMove || msg.message == MJMsg::LButtonDown ||
                       msg.message == MJMsg::LButtonUp || msg.message == MJMsg::RButtonDown ||
                       msg.message == MJMsg::RButtonUp || msg.message == MJMsg::MButtonDown ||
                       msg.message == MJMsg::MButtonUp;
    if (mouse && msg.window == GetHandle() && m_toolTip && m_toolTip->IsWindow())
        m_toolTip->SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
    return ZANTimelineViewChildWnd::PreTranslateMessage(msg);
}

// The vertical direction counts rows and the horizontal one frames. Without a timeline there is
// nothing to scroll, which false reports.
bool Wnd::GetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (m_owner->GetTimeline() == nullptr)
        return false;
    return vertical ? m_owner->GetRowScrollInfo(info) : m_owner->GetFrameScrollInfo(info);
}

// Only the position is taken over. It goes to the owner, from which FrameX and RowTop read it
// back.
void Wnd::SetAutoScrollInfo(bool vertical, MJScrollInfo& info)
{
    if (vertical)
        m_owner->SetFirstVisibleRow(info.nPos);
    else
        m_owner->SetFirstVisibleFrame(info.nPos);
}

// Geometry and hit test -------------------------------------------------------

int Wnd::FrameX(int frame) const
{
    return (frame - m_owner->GetFirstVisibleFrame()) * m_owner->GetFrameWidth() +
           GetClientRect().left;
}

// Rows run against the index: the last instance is at the top. With 5 instances, first visible row
// 1 and a row height of 20, index 3 is at the top edge and index 1 is 40 pixels below it.
int Wnd::RowTop(int index) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    const int n = timeline != nullptr ? timeline->GetTotalObjectInstances() : 0;
    return GetClientRect().top +
           (n - 1 - m_owner->GetFirstVisibleRow() - index) * m_owner->GetRowHeight();
}

// Fills the record step by step and returns as soon as the kind is settled, so an early return
// leaves the later fields at their defaults. An effect's end goes before a key, and both go before
// the timeline's end grip, which in turn goes before effect bodies and empty cells. Alt makes an
// effect's first placement count as a key.
Hit Wnd::HitTest(MJDrawPoint point, bool alt) const
{
    Hit hit;
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return hit;
    const MJDrawRect client = GetClientRect();
    // The widths are divided by below, so they are kept at 1 or more.
    const int fw = std::max(1, m_owner->GetFrameWidth());
    const int rh = std::max(1, m_owner->GetRowHeight());
    const int n = timeline->GetTotalObjectInstances();
    const int total = timeline->GetTotalFrames();
    // Both divisions truncate toward zero, so a point just left of the window
    // maps to the first visible frame.
    hit.frame = (point.x - client.left) / fw + m_owner->GetFirstVisibleFrame();
    // The reverse of RowTop: with 5 instances, first visible row 1 and a row height of 20, y = 45
    // is in row 2 and gives 5 - 2 - 1 - 1 = 1.
    hit.instanceIndex = n - (point.y - client.top) / rh - m_owner->GetFirstVisibleRow() - 1;
    // Points below the last row give a negative index. The record keeps the index out of range, so
    // it must not be used without looking at the kind.
    if (hit.instanceIndex < 0 || hit.instanceIndex >= n)
        return hit;
    const int endX = FrameX(total);
    if (hit.frame < 0 || hit.frame >= total)
    {
        // Beyond the last frame the grip still reaches ms_grip_width pixels to the right, both
        // ends included. Further out the kind stays at its default.
        if (endX <= point.x && point.x <= endX + ms_grip_width)
            hit.kind = HitTimelineEnd;
        return hit;
    }
    MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(hit.instanceIndex);
    int index = -1;
    hit.kind = HitEmpty;
    if (instance->FindPreviousEffect(hit.frame, index))
    {
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(index);
        const int start = StartOf(*effect);
        const int effEndX = FrameX(start + effect->GetEffectLength());
        // The effect found may have ended before this frame, so its end is compared in pixels. The
        // column at the end itself still counts: with start 4, length 3, a frame width of 8 and no
        // scrolling, x = 56 belongs to the effect although it divides to frame 7.
        if (point.x <= effEndX)
        {
            hit.effect = effect;
            ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
            const int found = selection.FindItem(effect.Get());
            // The first item of the selection is the master and the others are slaves; a selection
            // of one has a state of its own.
            hit.selectionState = found < 0                        ? SelectionNone
                                 : selection.GetTotalItems() == 1 ? SelectionSingle
                                 : found == 0                     ? SelectionMaster
                                                                  : SelectionSlave;
            // The last ms_grip_width columns up to the effect's end resize it, if its factory
            // allows that. Returning here keeps a key in the last frame from taking the grip's
            // place.
            if (point.x > effEndX - ms_grip_width && effect->GetObjectFactory().GetResize())
            {
                hit.kind = HitEffectEnd;
                return hit;
            }
            int placementIndex = -1;
            MJAutoInterface2<const ZANPlacement> placement =
                effect->FindPreviousPlacement(hit.frame, placementIndex);
            hit.placementIndex = placementIndex;
            // A key is hit only on its exact frame. Placement 0 marks the effect's start, so
            // without Alt it counts as the body and a drag there moves the whole effect.
            hit.kind =
                placement && placement->GetFrameIndex() == hit.frame && (placementIndex > 0 || alt)
                    ? HitKeyFrame
                    : HitEffect;
        }
    }
    // The timeline's end grip also covers the last pixel columns of the last
    // frame over empty cells and effect bodies.
    if ((hit.kind == HitEmpty || hit.kind == HitEffect) && point.x > endX - ms_grip_width)
    {
        hit.kind = HitTimelineEnd;
        // Clears what the effect lookup filled in, so a hit on the timeline's end names no effect
        // or placement. The frame and instance index stay.
        hit.effect.Free();
        hit.selectionState = SelectionBackground;
        hit.placementIndex = -1;
    }
    return hit;
}

// During a drag with the left button the pressed record counts, so the highlight and status text
// stay with what was grabbed while the pointer passes over other things.
const Hit& Wnd::GetRecordInUse() const
{
    return IsDragging() && GetButtonDown() == Button::Left ? m_press : m_hover;
}

// Painting ----------------------------------------------------------------------

std::string Wnd::EffectName(const ZANEffect& effect)
{
    return static_cast<const char*>(effect.GetObjectFactory().GetName());
}

// Turns the timeline into a list of drawing steps that Draw carries out in order. Later steps
// cover earlier ones: rows first, then the area past the end, the space below the rows, and last
// the selection band.
void Wnd::BuildPaintOps(std::vector<Op>& ops) const
{
    ops.clear();
    const MJDrawRect client = GetClientRect();
    const ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
    {
        AddFill(ops, client, ms_button_face);
        return;
    }
    const int n = timeline->GetTotalObjectInstances();
    const int rh = m_owner->GetRowHeight();
    int y = client.top;
    // Starts with the instance at the top of the window and goes down in index, as RowTop does.
    // Afterwards y is the bottom of the last row painted, which may lie past the window, hence the
    // minimum below.
    for (int i = n - 1 - m_owner->GetFirstVisibleRow(); y < client.bottom && i >= 0 && n > 0;
         --i, y += rh)
        PaintRow(ops, i, y);
    const int yEnd = std::min(y, client.bottom);
    const int endX = FrameX(timeline->GetTotalFrames());
    // The grip needs a row to stand beside.
    if (endX < client.right && yEnd > client.top)
    {
        // Must follow the rows, as their fills can run past the end. With endX = 200 the outlines
        // are at 200 and 202, and column 201 between them lights up when the grip is in use.
        AddFill(ops, MJDrawRect(endX, client.top, client.right, yEnd), Colour::PassedEndColour);
        AddFill(ops, MJDrawRect(endX, client.top, endX + 1, yEnd), Colour::OutlineColour);
        AddFill(ops, MJDrawRect(endX + 2, client.top, endX + 3, yEnd), Colour::OutlineColour);
        if (GetRecordInUse().kind == HitTimelineEnd)
            AddFill(ops, MJDrawRect(endX + 1, client.top, endX + 2, yEnd),
                    Colour::ResizeHighlightColour);
        // Closes the grip at the bottom where the rows stop short of the window's edge.
        if (yEnd < client.bottom)
            AddFill(ops, MJDrawRect(endX, yEnd - 1, endX + 3, yEnd), Colour::OutlineColour);
    }
    if (yEnd < client.bottom)
        AddFill(ops, MJDrawRect(client.left, yEnd, client.right, client.bottom), ms_button_face);
    if (m_bandActive)
    {
        const int fw = m_owner->GetFrameWidth();
        const int f0 = m_owner->GetFirstVisibleFrame();
        // The band's frames are both included: with first visible frame 2 and a frame width of 8,
        // frames 3 to 5 span x = 8 to 31. The higher instance gives the top edge because rows run
        // against the index. Taking off 1 leaves out the row's outline.
        ops.push_back(
            {Op::FocusRect,
             MJDrawRect((m_bandFirstFrame - f0) * fw, RowTop(m_bandHighInstance),
                        (m_bandLastFrame - f0 + 1) * fw - 1, RowTop(m_bandLowInstance) + rh - 1),
             0,
             false,
             {}});
    }
}

// Paints the row from left to right, so that gap, effects and the space after them join without
// holes. The last pixel line of the row is its outline, and the other fills stop above it.
void Wnd::PaintRow(std::vector<Op>& ops, int index, int y) const
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    const MJDrawRect client = GetClientRect();
    const int rh = m_owner->GetRowHeight();
    const int total = timeline->GetTotalFrames();
    const int endX = FrameX(total);
    AddFill(ops, MJDrawRect(client.left, y + rh - 1, endX, y + rh), Colour::OutlineColour);
    MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(index);
    const int count = instance->GetTotalEffects();
    if (count == 0)
    {
        AddFill(ops, MJDrawRect(client.left, y, std::min(endX, client.right), y + rh - 1),
                Colour::UnplacedColour);
        return;
    }
    int k = -1;
    // No effect is found for the first visible frame, so the row begins with an unplaced stretch
    // up to the first effect, and painting goes on from that one.
    if (!instance->FindPreviousEffect(m_owner->GetFirstVisibleFrame(), k))
    {
        AddFill(ops,
                MJDrawRect(client.left, y, FrameX(StartOf(*instance->GetEffect(0))), y + rh - 1),
                Colour::UnplacedColour);
        k = 0;
    }
    ZANTimeline::EffectSelection& selection = timeline->GetEffectSelection();
    for (; k < count; ++k)
    {
        MJAutoInterface2<ZANEffect> effect = instance->GetEffect(k);
        // Each effect also paints the space behind it, up to the start of the next one or the
        // timeline's end.
        const int next = k + 1 < count ? StartOf(*instance->GetEffect(k + 1)) : total;
        if (PaintEffect(ops, *effect, y, next, selection.IsSelected(effect.Get())))
            break;
    }
}

// Returns true once the space up to the next effect reaches the window's right edge, which ends
// the loop in PaintRow early.
bool Wnd::PaintEffect(std::vector<Op>& ops, const ZANEffect& effect, int y, int next,
                      bool selected) const
{
    const int fw = m_owner->GetFrameWidth();
    const int bottom = y + m_owner->GetRowHeight() - 1;
    const int start = StartOf(effect);
    const int startX = FrameX(start);
    const int nextX = FrameX(next);
    const int effEndX = FrameX(start + effect.GetEffectLength());
    const MJDrawRect cell(startX, y, startX + fw, bottom);
    // Hold and hide effects are drawn as a single marked frame, without label or grip. What
    // follows shows the result: placed after a hold, unplaced after a hide. Selection colours the
    // marked cell but not the space after it.
    if (IsHold(effect) || IsHide(effect))
    {
        const bool hold = IsHold(effect);
        const int after = hold ? Colour::PlacedColour : Colour::UnplacedColour;
        AddFill(ops, cell, selected ? Colour::SelectedEffectColour : after);
        ops.push_back({hold ? Op::KeyMark : Op::HideMark, cell, 0, selected, {}});
        AddFill(ops, MJDrawRect(startX + fw, y, nextX, bottom), after);
        return nextX >= GetClientRect().right;
    }
    const int span = selected ? Colour::SelectedEffectColour : Colour::EffectColour;
    AddFill(ops, MJDrawRect(startX, y, effEndX, bottom), span);
    AddFill(ops, MJDrawRect(effEndX, y, nextX, bottom), Colour::PlacedColour);
    if (effect.GetObjectFactory().GetResize())
    {
        const Hit& record = GetRecordInUse();
        // Compares the effect itself and not just the kind, or the grips of all resizable effects
        // would light up together. With effEndX = 80 the outlines are at 77 and 79, and the lit
        // column is 78.
        const bool lit = record.kind == HitEffectEnd && record.effect.Get() == &effect;
        AddFill(ops, MJDrawRect(effEndX - 3, y, effEndX - 2, bottom), Colour::OutlineColour);
        AddFill(ops, MJDrawRect(effEndX - 2, y, effEndX - 1, bottom),
                lit ? Colour::ResizeHighlightColour : span);
        AddFill(ops, MJDrawRect(effEndX - 1, y, effEndX, bottom), Colour::OutlineColour);
    }
    // Comes after the body and grip, so the marks lie on top of both.
    for (int i = 0; i < effect.GetTotalPlacements(); ++i)
    {
        const int x = FrameX(effect.GetPlacement(i)->GetFrameIndex());
        ops.push_back({Op::KeyMark, MJDrawRect(x, y, x + fw, bottom), 0, selected, {}});
    }
    // The label runs from the frame after the start to the second key, or to the grip's three
    // columns. On a short effect the right edge can fall before the left one; Draw skips such a
    // label.
    const int labelRight = effect.GetTotalPlacements() >= 2
                               ? FrameX(effect.GetPlacement(1)->GetFrameIndex())
                               : effEndX - 3;
    ops.push_back({Op::Label, MJDrawRect(startX + fw, y, labelRight, y + m_owner->GetRowHeight()),
                   0, false, EffectName(effect)});
    return nextX >= GetClientRect().right;
}

// Carries out the list from BuildPaintOps and turns colour numbers into real colours here, so the
// list doesn't depend on the options.
void Wnd::Draw(MJDC& dc)
{
    std::vector<Op> ops;
    BuildPaintOps(ops);
    // Read afresh at every paint, so that a change on the options page shows.
    MJAutoInterface2<ZANBasicOptions> options = ZANBasicOptions::Get();
    dc.SelectFont(MJFont::DefaultGui());
    const int rh = m_owner->GetRowHeight();
    for (const Op& op : ops)
        switch (op.kind)
        {
        case Op::Fill:
            dc.FillSolidRect(op.rect, ColourOf(*options, op.colour));
            break;
        case Op::KeyMark:
            DrawMark(dc, op.rect, ColourOf(*options, Colour::KeyFrameOutlineColour),
                     ColourOf(*options, op.selected ? Colour::SelectedKeyFrameColour
                                                    : Colour::KeyFrameColour));
            break;
        case Op::HideMark:
            DrawMark(dc, op.rect, ColourOf(*options, Colour::RemoveFrameOutlineColour),
                     ColourOf(*options, op.selected ? Colour::SelectedRemoveFrameColour
                                                    : Colour::RemoveFrameColour));
            break;
        case Op::Label:
        {
            const MJDrawSize extent = dc.GetTextExtent(op.text);
            // Centres the text with 2 pixels to spare: in a row 20 high, text 13 high gives (20 -
            // 15) / 2 = 2 pixels above it.
            const int top = op.rect.top + (rh - (extent.cy + 2)) / 2;
            const MJDrawRect label(op.rect.left, top,
                                   std::min(op.rect.left + extent.cx + 4, op.rect.right),
                                   top + extent.cy + 2);
            if (label.Width() <= 0)
                break;
            // The clipping must be undone before the next step, or later fills and marks would be
            // cut to this label.
            const int saved = dc.SaveDC();
            dc.IntersectClipRect(label);
            dc.SetBkMode(MJBkMode::Transparent);
            dc.SetTextColour(ColourOf(*options, Colour::EffectNameColour));
            dc.TextOut(label.left, label.top, op.text);
            dc.RestoreDC(saved);
            break;
        }
        case Op::FocusRect:
            dc.DrawFocusRect(op.rect);
            break;
        default:
            break;
        }
}

// Tool tips -------------------------------------------------------------------

void Wnd::RebuildTools()
{
    // Has to come before the list is cleared, as the list tells which tools to remove. It also
    // runs ahead of the early return, so a view without a timeline keeps no old tips.
    ZANRemoveTimelineTipTools(m_toolTip.get(), *this, m_tools);
    m_tools.clear();
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || !IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    const int fw = std::max(1, m_owner->GetFrameWidth());
    const int rh = std::max(1, m_owner->GetRowHeight());
    const int f0 = m_owner->GetFirstVisibleFrame();
    const int n = timeline->GetTotalObjectInstances();
    const int r0 = m_owner->GetFirstVisibleRow();
    // Rounds up to take in a frame that is partly visible: 100 pixels at a width of 8 give 13
    // frames. The result is held to the timeline's last frame.
    const int lastFrame =
        std::min((client.Width() + fw - 1) / fw + f0, timeline->GetTotalFrames() - 1);
    const int rows = (client.Height() + rh - 1) / rh;
    // Serves to measure text outside a paint. The font must be the one Draw selects, or the widths
    // wouldn't match the labels.
    MJBitmap scratch(1, 1);
    MJDC dc(scratch);
    dc.SelectFont(MJFont::DefaultGui());
    int id = 1;
    // Covers the visible instances: with 5 instances, first visible row 1 and 3 rows, the indexes
    // are 1 to 3. The maximum keeps the start from going below 0 when the rows don't fill the
    // window.
    for (int i = std::max(0, n - r0 - 1 - rows + 1); i <= n - r0 - 1; ++i)
    {
        const int top = RowTop(i);
        MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(i);
        for (int k = 0; k < instance->GetTotalEffects(); ++k)
        {
            MJAutoInterface2<ZANEffect> effect = instance->GetEffect(k);
            if (IsHold(*effect) || IsHide(*effect))
                continue;
            const int start = StartOf(*effect);
            // Leaves the loop instead of skipping, which relies on the effects being in order of
            // their start.
            if (start > lastFrame)
                break;
            if (f0 >= start + effect->GetEffectLength())
                continue;
            const int right = std::min(effect->GetTotalPlacements() >= 2
                                           ? FrameX(effect->GetPlacement(1)->GetFrameIndex())
                                           : FrameX(start + effect->GetEffectLength()),
                                       client.right);
            const int left = FrameX(start + 1);
            const std::string name = EffectName(*effect);
            // Adds a tip only where the name doesn't fit, with the same 4 pixels that Draw adds: a
            // name 60 wide in 50 pixels of room needs 64 and gets one. The rectangle goes one
            // frame further left, to take in the effect's first cell.
            if (right - left < dc.GetTextExtent(name).cx + 4)
                m_tools.push_back({id++, MJDrawRect(left - fw, top, right, top + rh), name});
        }
    }
    ZANAddTimelineTipTools(m_toolTip.get(), *this, m_tools);
}

// Status text and cursors -------------------------------------------------------

std::string Wnd::StatusText(const Hit& hit)
{
    std::string text = "Timeline";
    switch (hit.kind)
    {
    case HitEffect:
    {
        if (!hit.effect)
            break;
        MJAutoPtr2<ZANEffectEditControl> control;
        // The control is created just to learn whether the effect can be edited, and isn't used
        // further. As this is asked first, a hold or hide effect that offers one gets the double
        // click text too.
        if (hit.effect->CreateEditControl(control))
            text += " - Click and drag to move effect. Double click to edit effect.";
        else if (IsHold(*hit.effect))
            text += " - Click and drag to move key frame.";
        else if (IsHide(*hit.effect))
            text += " - Click and drag to move hide frame.";
        else
            text += " - Click and drag to move effect.";
        break;
    }
    case HitKeyFrame:
        text += " - Click and drag to move key frame.";
        break;
    case HitEffectEnd:
        text += " - Click and drag to change length of effect.";
        break;
    case HitTimelineEnd:
        text += " - Click and drag to change length of timeline.";
        break;
    default:
        break;
    }
    return text;
}

// Uses the record in use, so the text doesn't change while something is dragged. There may be no
// status bar.
void Wnd::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(StatusText(GetRecordInUse()).c_str());
}

MJCursor Wnd::CursorFor(const Hit& hit, bool ctrl) const
{
    switch (hit.kind)
    {
    case HitEffect:
        return MJCursor(MJStandardCursor::SizeWE);
    case HitKeyFrame:
        // Ctrl chooses the copy cursor. Placement 0 is reported as a key only with Alt held, and
        // it shows the copy cursor without Ctrl as well.
        return MJCursor::Load(ZANGetBasicModule(), ctrl || hit.placementIndex == 0
                                                       ? ZANTimelineCursorCopyKey
                                                       : ZANTimelineCursorMoveKey);
    case HitEffectEnd:
    case HitTimelineEnd:
        return MJCursor::Load(ZANGetBasicModule(), ZANTimelineCursorResizeEnd);
    default:
        return MJCursor(MJStandardCursor::Arrow);
    }
}

void Wnd::MouseMove(MJDrawPoint point, unsigned flags)
{
    AttachToStatusBar();
    if (m_owner->GetTimeline() == nullptr)
        return;
    // The flags of a mouse message don't carry Alt, so its state is read from the keyboard; a
    // negative value means the key is down.
    Hit hit = HitTest(point, MJInput::GetAsyncKeyState(MJVK::Menu) < 0);
    const auto grip = [](int kind) { return kind == HitEffectEnd || kind == HitTimelineEnd; };
    // Repaints only when a grip's highlight may change: on entering or leaving a grip, or on going
    // straight from one effect's end to another's. The old record is needed for this, so it is
    // replaced afterwards.
    if ((hit.kind != m_hover.kind && (grip(hit.kind) || grip(m_hover.kind))) ||
        (hit.kind == HitEffectEnd && m_hover.kind == HitEffectEnd &&
         hit.effect.Get() != m_hover.effect.Get()))
        Invalidate(false);
    m_hover = std::move(hit);
    // With a button held the cursor is left alone, so hovering doesn't change it in the middle of
    // a drag.
    if (!IsButtonDown())
        MJWindowManager::SetCursor(CursorFor(m_hover, (flags & MJMouseKeys::Control) != 0));
}
