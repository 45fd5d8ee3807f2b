/*
 * Draws the list of object instances beside the timeline, one row each with type icon, name, lock,
 * draw mode and mask columns, and maps points back to rows and columns. Rows run upwards: the
 * highest index is on top, and the view's first visible row counts down from there, so painting,
 * hit testing and tool tips must share one formula. Draw lays out the mask brackets and their
 * column count; HitTest, MouseMove and RebuildTools then work from that stored layout. MouseMove
 * stores the hit under the pointer, and DrawIcon turns it into raised or sunken button frames.
 * RebuildTools has to run again whenever rows, scroll position or size change.
 */
#include "editor-basic/views/ZANTimelineViewInstanceWnd.h"

#include <algorithm>

#include "controls/MJControlDraw.h"
#include "controls/MJInPlaceEditBox.h"
#include "editor-basic/shell/ZANBasicCommandBitmaps.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "editor-basic/views/ZANTimelineView.h"
#include "editor-basic/views/ZANTimelineViewPictures.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJToolTip.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIInitialiser.h"

namespace
{
// Flooring division, for drops above the first row.
int FloorDiv(int a, int b)
{
    // C++ division rounds towards zero, so one is taken off when there is a remainder and the
    // signs differ: -5 / 20 gives 0 and becomes -1, while -20 / 20 stays -1. The divisor must not
    // be zero.
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

ZANTimelineViewInstanceWnd::ZANTimelineViewInstanceWnd(ZANTimelineView* owner)
    : ZANTimelineViewChildWnd(owner, "ZANTimelineViewInstanceWnd"),
      m_moveCursor(MJCursor::Load(ZANGetBasicModule(), ZANTimelineCursorMoveRows)),
      m_copyCursor(MJCursor::Load(ZANGetBasicModule(), ZANTimelineCursorCopyRows))
{
    SetAutoScroll(true);
    SetAutoScrollRates(0.0, 5.0);
}

ZANTimelineViewInstanceWnd::~ZANTimelineViewInstanceWnd()
{
    // The tip window is tested first because OnCreate may have dropped it or never have run.
    if (m_toolTip && m_toolTip->IsWindow())
        m_toolTip->DestroyWindow();
    // Pairs with the AttachToStatusBar call in MouseMove, so the bar keeps no pointer to a
    // destroyed owner.
    DetachFromStatusBar();
}

bool ZANTimelineViewInstanceWnd::Create(const MJDrawRect& rect, unsigned id)
{
    // The row icons need no window of their own, so they are built before it; the type images
    // follow in OnCreate.
    BuildIconImages();
    return ZANTimelineViewChildWnd::Create(rect, id);
}

void ZANTimelineViewInstanceWnd::BuildIconImages()
{
    // Starting from an empty list lets this run again without piling up pictures.
    m_icons = MJImageList();
    const MJOSModule& module = ZANGetBasicModule();
    if (!MJControlDraw2::CreateImageList(m_icons, module, ZANTimelineBitmapRowIcons, ms_icon_width,
                                         MJMaskColour))
        return;
    // The draw modes wear the pictures of their commands, so the rows and
    // the toolbar agree.
    using Timeline = ZANTimelineUIElementSource;
    // The order matters: DrawRow picks a draw mode picture as the mode's type + 4, so these are
    // appended in a fixed sequence behind the row icons loaded above.
    const int modes[] = {Timeline::HiddenId, Timeline::OutlineId, Timeline::StaticId,
                         Timeline::NormalId};
    MJImageList strip;
    for (int i = 0; i < 4; ++i)
    {
        MJAutoPtr2<MJUIElement> element;
        MJUIInitialiser::CreateElement({Timeline::ms_guid, modes[i]}, element);
        auto* command = dynamic_cast<MJUIElementCommand*>(element.Get());
        MJAutoPtr2<MJBitmap> bitmap;
        // A command's bitmap is masked with the 3D face colour, while the fallback strip below
        // uses the mask colour; each source needs its own key for its background to drop out.
        if (command != nullptr && command->GetCommandBitmap(command->GetBitmapSize(0), bitmap) &&
            bitmap)
        {
            m_icons.Add(*bitmap, MJGetSysColour(MJSysColour::Face3D));
            continue;
        }
        // Without the user-interface manager (a bare window) the same
        // pictures come straight from the commands' strip.
        if (!strip.IsCreated())
            MJControlDraw2::CreateImageList(strip, module, ZANBasicBitmapTimeline, ms_icon_width,
                                            MJMaskColour);
        // Position i in the strip stands for modes[i], so reordering the array without the strip
        // would mix up the fallback pictures.
        m_icons.Add(strip.ExtractBitmap(i), MJMaskColour);
    }
}

// Fills one image list with the icons of the registered object types and maps each type record to
// its image index. The map and the list are cleared together, since old indexes mean nothing in a
// new list.
void ZANTimelineViewInstanceWnd::BuildTypeImages()
{
    m_typeImages = MJImageList();
    m_typeImageOf.clear();
    m_typeImages.Create(ms_icon_width, ms_icon_width);
    ZANEditorApp* app = ZANGetEditorApp();
    if (app == nullptr)
        return;
    for (const ZANObjectInfo* record : app->GetObjectManager())
    {
        MJBitmap copy;
        // A type whose icon cannot be copied gets no map entry, and GetTypeImage then gives it
        // image 0.
        if (!MJControlDraw2::CreateCopyBitmap(*record->GetRegisteredInfo().GetIconBitmap(), copy))
            continue;
        const int index = m_typeImages.Add(copy, MJMaskColour);
        if (index >= 0)
            m_typeImageOf.emplace(record, index);
    }
}

// Looks up the image by the address of the object's type record; an instance without an object
// uses the null record as its key.
int ZANTimelineViewInstanceWnd::GetTypeImage(const ZANObjectInstance& instance)
{
    MJAutoInterface2<const ZANObject> object =
        const_cast<ZANObjectInstance&>(instance).GetObjectA();
    const ZANObjectInfo* record = object ? &object->GetObjectFactory() : nullptr;
    // A type the map does not know shows the first type's picture from now on.
    return m_typeImageOf.emplace(record, 0).first->second;
}

int ZANTimelineViewInstanceWnd::OnCreate(MJCreateParams& params)
{
    // The base class must succeed first: the tool tip created below takes this window as its
    // parent.
    if (ZANTimelineViewChildWnd::OnCreate(params) == -1)
        return -1;
    BuildTypeImages();
    m_toolTip = std::make_unique<MJToolTip>();
    // Failure here is not fatal. The pointer is cleared, and the code that uses the tip tests it,
    // so the rows work without tips.
    if (!m_toolTip->Create(this, MJTTS::AlwaysTip))
        m_toolTip.reset();
    return 0;
}

bool ZANTimelineViewInstanceWnd::PreTranslateMessage(MJMessage& msg)
{
    // The tip control sees the mouse only through these relayed messages. Relaying does not
    // consume them: the base class still handles each one, and messages for other windows, such as
    // a child edit box, are not relayed.
    const bool mouse = msg.message == MJMsg::MouseMove || msg.message == MJMsg::LButtonDown ||
                       msg.message == MJMsg::LButtonUp || msg.message == MJMsg::RButtonDown ||
                       msg.message == MJMsg::RButtonUp || msg.message == MJMsg::MButtonDown ||
                       msg.message == MJMsg::MButtonUp;
    if (mouse && msg.window == GetHandle() && m_toolTip && m_toolTip->IsWindow())
        m_toolTip->SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
    return ZANTimelineViewChildWnd::PreTranslateMessage(msg);
}

std::intptr_t ZANTimelineViewInstanceWnd::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (m_toolTip && header.from == m_toolTip->GetHandle() && header.code == MJTTN::NeedText)
    {
        // The header may be read as the larger structure only because the code is NeedText. Its
        // param is the row index that RebuildTools stored with the type icon's tool.
        auto& info = reinterpret_cast<MJToolTipDispInfo&>(header);
        info.SetText(GetTypeIconTipText(static_cast<int>(info.param)));
        return 0;
    }
    // Accept and cancel count only from the current rename box and while a rename target is set;
    // otherwise the notice goes on to the base class. EndRename gets true for accept and false for
    // cancel.
    if (id == ms_rename_box_id && m_renameBox &&
        header.from == static_cast<std::uint32_t>(m_renameBox->GetHandle()) && m_renameTarget &&
        (header.code == MJInPlaceEditBox::NotifyAccept ||
         header.code == MJInPlaceEditBox::NotifyCancel))
    {
        EndRename(header.code == MJInPlaceEditBox::NotifyAccept);
        return 0;
    }
    return ZANTimelineViewChildWnd::OnNotify(id, header);
}

void ZANTimelineViewInstanceWnd::Refresh()
{
    ZANTimelineViewChildWnd::Refresh();
    // Tools hold fixed rectangles and row indexes, so they are rebuilt once the base class has
    // handled the change; TimelineChanged and OnSize do the same.
    RebuildTools();
}

void ZANTimelineViewInstanceWnd::TimelineChanged()
{
    ZANTimelineViewChildWnd::TimelineChanged();
    RebuildTools();
}

void ZANTimelineViewInstanceWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    ZANTimelineViewChildWnd::OnSize(kind, size);
    RebuildTools();
}

// Turns a row index into its rectangle without clamping, so rows scrolled out of view get
// positions outside the client area. With 10 rows, none scrolled and a height of 20, index 9 lies
// at 0 to 20, index 7 at 40 to 60, and index 10 at -20 to 0.
MJDrawRect ZANTimelineViewInstanceWnd::GetRowRect(int index) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    const int n = timeline != nullptr ? timeline->GetTotalObjectInstances() : 0;
    const int h = m_owner->GetRowHeight();
    const MJDrawRect client = GetClientRect();
    const int top = (n - m_owner->GetFirstVisibleRow() - index - 1) * h;
    return MJDrawRect(client.left, top, client.right, top + h);
}

// The inverse of GetRowRect for a y position. With 10 rows of height 20 and none scrolled, y = 45
// gives 10 - 2 - 0 - 1 = 7. The result is not limited to existing rows, so callers must check the
// range. The row height must not be zero.
int ZANTimelineViewInstanceWnd::HitTestRowIndex(int y) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    const int n = timeline != nullptr ? timeline->GetTotalObjectInstances() : 0;
    // Truncating division: a point just above the top row still counts as it.
    return n - (y - GetClientRect().top) / m_owner->GetRowHeight() - m_owner->GetFirstVisibleRow() -
           1;
}

// Differs from HitTestRowIndex only above the top edge: with 10 rows of height 20 and none
// scrolled, y = -5 gives 10 here, the place above the top row, where the other gives 9.
int ZANTimelineViewInstanceWnd::DropRowIndex(int y) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    const int n = timeline != nullptr ? timeline->GetTotalObjectInstances() : 0;
    return n - FloorDiv(y - GetClientRect().top, m_owner->GetRowHeight()) -
           m_owner->GetFirstVisibleRow() - 1;
}

ZANTimelineViewInstanceWnd::InstanceRowHit
ZANTimelineViewInstanceWnd::HitTest(MJDrawPoint point) const
{
    InstanceRowHit hit;
    ZANTimeline* timeline = m_owner->GetTimeline();
    hit.index = HitTestRowIndex(point.y);
    // Without a timeline or outside the rows, the hit keeps its raw index and no instance, and its
    // kind and state stay at their defaults.
    if (timeline == nullptr || hit.index < 0 || hit.index >= timeline->GetTotalObjectInstances())
        return hit;
    hit.instance = timeline->GetObjectInstance(hit.index);
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    const int total = selection.GetTotalItems();
    // The state tells how the row is selected: 0 not at all, 1 as the only item, 2 as the first of
    // several, 3 as a later one. Instances are compared by address.
    hit.state = 0;
    for (int i = 0; i < total; ++i)
        if (selection.GetItem(i).Get() == hit.instance.Get())
            hit.state = total == 1 ? 1 : (i == 0 ? 2 : 3);
    const MJDrawRect client = GetClientRect();
    // A column switched off in m_columnMask counts as zero wide, so its space falls to the
    // neighbouring parts and in the end to the name.
    const int masks = (m_columnMask & MaskColumns) ? ms_mask_column_width * m_maskColumns : 0;
    const int drawMode = (m_columnMask & DrawModeColumn) ? ms_icon_width : 0;
    const int lock = (m_columnMask & LockColumn) ? ms_icon_width : 0;
    const int type = (m_columnMask & TypeIconColumn) ? ms_icon_width : 0;
    const int x = point.x;
    // A point beside the client area still carries the row's index and instance, but is marked
    // with kind Nothing and state 5.
    if (x < client.left || x >= client.right)
    {
        hit.kind = InstanceRowHit::Nothing;
        hit.state = 5;
    }
    else if (x >= client.right - masks)
        hit.kind = InstanceRowHit::Mask;
    else if (x >= client.right - masks - drawMode)
        hit.kind = InstanceRowHit::DrawMode;
    else if (x >= client.right - masks - drawMode - lock)
        hit.kind = InstanceRowHit::Lock;
    else if (x < client.left + type)
        hit.kind = InstanceRowHit::TypeIcon;
    else
        hit.kind = InstanceRowHit::Name;
    return hit;
}

// Gives each mask a bracket over the rows it clips and the leftmost-numbered free column, and
// returns how many columns were needed. Example with 6 rows: a mask at 0 with depth 3 holds column
// 0 up to row 3, one at 1 with depth 1 needs column 1 up to row 2, and one at 4 gets column 0
// again, so the result is 2.
int ZANTimelineViewInstanceWnd::LayoutMaskBrackets(const ZANTimeline& timeline, int right,
                                                   int rowHeight, int firstRow, int top,
                                                   std::vector<MaskBracket>& brackets)
{
    brackets.clear();
    const int n = timeline.GetTotalObjectInstances();
    // The slot of each column: the last index of the group holding it, -1 free.
    std::vector<int> slots;
    int columns = 0;
    for (int i = 0; i < n; ++i)
    {
        const int depth = timeline.GetObjectInstance(i)->GetClipDepth();
        if (depth != 0)
        {
            // The sum is formed in long long so that a huge depth cannot overflow, then cut to the
            // last row. A negative depth counts as 0 and covers just the mask's own row.
            const int last = static_cast<int>(
                std::min<long long>(static_cast<long long>(i) + std::max(depth, 0), n - 1));
            auto free = std::find(slots.begin(), slots.end(), -1);
            int column = 0;
            if (free == slots.end())
            {
                column = static_cast<int>(slots.size());
                slots.push_back(last);
            }
            else
            {
                column = static_cast<int>(free - slots.begin());
                *free = last;
            }
            // Slots are freed but never removed, so their number is the most columns in use at one
            // time.
            columns = std::max(columns, static_cast<int>(slots.size()));
            MaskBracket bracket;
            bracket.first = i;
            bracket.last = last;
            bracket.column = column;
            // The edge of the last row that faces away from the mask: its top.
            const int edge = top + (n - firstRow - last - 1) * rowHeight;
            // A grab strip 10 pixels wide and 4 high around that edge. With 6 rows of height 20,
            // none scrolled, top 0 and last 3, the edge is at 40 and the strip runs from 38 to 42.
            // MouseMove shows the sizing cursor over it.
            bracket.endZone = MJDrawRect(right - ms_mask_column_width * column - 10, edge - 2,
                                         right - ms_mask_column_width * column, edge + 2);
            brackets.push_back(bracket);
        }
        // Freed only after row i has been handled, so a mask that starts on the row where another
        // group ends takes a different column, and the two brackets do not overlap.
        for (int& slot : slots)
            if (slot == i)
                slot = -1;
    }
    return columns;
}

std::string ZANTimelineViewInstanceWnd::GetTypeIconTipText(int index) const
{
    const ZANTimeline* timeline = m_owner->GetTimeline();
    // The index was stored when the tools were built, so it is checked against the timeline as it
    // is now.
    if (timeline == nullptr || index < 0 || index >= timeline->GetTotalObjectInstances())
        return std::string();
    MJAutoInterface2<const ZANObject> object = timeline->GetObjectInstance(index)->GetObjectA();
    std::string text = "Definition: ";
    if (object)
        text += static_cast<const char*>(object->GetObjectName());
    // Caps the tip at 79 characters; the 12 of the prefix leave 67 for the name.
    if (text.size() > 79)
        text.resize(79);
    return text;
}

// Replaces the tips: the old tools are removed by id, the list is made anew for the visible rows,
// and its entries are registered again. The list is filled even without a tip control; only the
// registration is skipped.
void ZANTimelineViewInstanceWnd::RebuildTools()
{
    const bool tip = m_toolTip && m_toolTip->IsWindow();
    // This has to come before m_tools is cleared, as the ids of the registered tools are known
    // only from that list.
    if (tip)
        for (const Tool& tool : m_tools)
        {
            MJToolInfo info;
            info.window = GetHandle();
            info.id = static_cast<std::uintptr_t>(tool.id);
            m_toolTip->SendMessage(MJTTM::DelTool, 0, reinterpret_cast<std::intptr_t>(&info));
        }
    m_tools.clear();
    const ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr || !IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    const int h = m_owner->GetRowHeight();
    // The rectangles are stacked from the right edge inwards: mask columns, draw mode, lock, then
    // the name up to the type icon. They must match the columns painted by DrawRow.
    const int masks = ms_mask_column_width * m_maskColumns;
    const int drawRight = client.right - masks;
    const int lockRight = drawRight - ms_icon_width;
    const int nameRight = lockRight - ms_icon_width;
    std::string drawModeTip, lockTip;
    ZANGetBasicModule().GetString(ms_draw_mode_tip, drawModeTip);
    ZANGetBasicModule().GetString(ms_lock_tip, lockTip);
    // Text can be measured only with a device context, so a one-pixel bitmap supplies one; the
    // font must be the one Draw selects, or the widths would not match the painted names.
    MJBitmap scratch(1, 1);
    MJDC dc(scratch);
    dc.SelectFont(MJFont::DefaultGui());
    int id = 1;
    // Walks the rows as Draw does, from the topmost visible one down, including a row cut off by
    // the bottom edge. With 10 rows and 2 scrolled off it starts at index 7.
    for (int y = client.top,
             i = timeline->GetTotalObjectInstances() - 1 - m_owner->GetFirstVisibleRow();
         i >= 0 && y < client.bottom; --i, y += h)
    {
        m_tools.push_back(
            {id++, MJDrawRect(drawRight - ms_icon_width, y, drawRight, y + h), drawModeTip, -1});
        m_tools.push_back(
            {id++, MJDrawRect(lockRight - ms_icon_width, y, lockRight, y + h), lockTip, -1});
        // The row index in the last field marks this tool as one that asks for its text through
        // OnNotify; -1 marks a tool with fixed text.
        m_tools.push_back({id++, MJDrawRect(client.left, y, client.left + ms_icon_width, y + h),
                           std::string(), i});
        const std::string name =
            static_cast<const char*>(timeline->GetObjectInstance(i)->GetInstanceName());
        const MJDrawRect nameRect(client.left + ms_icon_width, y, nameRight, y + h);
        // A name gets a tip of its own only when it is too wide for its column, as DrawRow then
        // cuts it with an ellipsis.
        if (dc.GetTextExtent(name).cx > nameRect.Width() + 2)
            m_tools.push_back({id++, nameRect, name, -1});
    }
    if (!tip)
        return;
    for (const Tool& tool : m_tools)
    {
        MJToolInfo info;
        info.window = GetHandle();
        info.id = static_cast<std::uintptr_t>(tool.id);
        info.rect = tool.rect;
        // The type icon names its definition when asked: a rename shows at once.
        info.textCallback = tool.index >= 0;
        info.text = tool.text;
        info.param = tool.index;
        m_toolTip->SendMessage(MJTTM::AddTool, 0, reinterpret_cast<std::intptr_t>(&info));
    }
}

void ZANTimelineViewInstanceWnd::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(ms_status_text);
}

void ZANTimelineViewInstanceWnd::MouseMove(MJDrawPoint point, unsigned)
{
    // Done before the timeline test, so the status bar shows this window's text even when there is
    // no timeline.
    AttachToStatusBar();
    if (m_owner->GetTimeline() == nullptr)
        return;
    bool overEnd = false;
    for (const MaskBracket& bracket : m_brackets)
        overEnd = overEnd || bracket.endZone.Contains(point);
    MJWindowManager::SetCursor(
        MJCursor(overEnd ? MJStandardCursor::SizeNS : MJStandardCursor::Arrow));
    InstanceRowHit hit = HitTest(point);
    // Repaints only when the hit changes, not on each mouse move; DrawIcon reads m_hoverHit to
    // frame the icon under the pointer.
    if (!(hit == m_hoverHit))
    {
        m_hoverHit = hit;
        Invalidate(false);
    }
}

void ZANTimelineViewInstanceWnd::Draw(MJDC& dc)
{
    const MJDrawRect client = GetClientRect();
    dc.FillSolidRect(client, MJGetSysColour(MJSysColour::Face3D));
    ZANTimeline* timeline = m_owner->GetTimeline();
    if (timeline == nullptr)
        return;
    const MJFont old = dc.SelectFont(MJFont::DefaultGui());
    const int h = m_owner->GetRowHeight();
    // This must come before the rows are drawn: DrawRow shifts its icons left by m_maskColumns,
    // and DrawMaskMarks paints from m_brackets.
    m_maskColumns = (m_columnMask & MaskColumns)
                        ? LayoutMaskBrackets(*timeline, client.right, h,
                                             m_owner->GetFirstVisibleRow(), client.top, m_brackets)
                        : 0;
    for (int y = client.top,
             i = timeline->GetTotalObjectInstances() - 1 - m_owner->GetFirstVisibleRow();
         i >= 0 && y < client.bottom; --i, y += h)
        DrawRow(dc, i, MJDrawRect(client.left, y, client.right, y + h));
    // -1 means no drop is marked. Otherwise a small arrowhead, 8 pixels wide and pointing right,
    // is centred on the bottom edge of the row, the border to the next lower index. An index equal
    // to the row count puts it on the upper edge of the top row.
    if (m_dropIndex != -1)
    {
        const MJDrawRect row = GetRowRect(m_dropIndex);
        const MJDrawPoint points[3] = {
            {row.left, row.bottom - 4}, {row.left + 8, row.bottom}, {row.left, row.bottom + 4}};
        const MJPen pen =
            dc.SelectPen(MJPen(MJPenStyle::Solid, 1, MJGetSysColour(MJSysColour::HighlightText)));
        const MJBrush brush =
            dc.SelectBrush(MJBrush::Solid(MJGetSysColour(MJSysColour::Highlight)));
        dc.Polygon(points, 3);
        dc.SelectPen(pen);
        dc.SelectBrush(brush);
    }
    dc.SelectFont(old);
}

// Paints one row from its edges inwards, narrowing r after each part so that the rest is left for
// the name. For a row from 0 to 200 without mask columns, draw mode takes 184 to 200, lock 168 to
// 184, the type icon 0 to 16, and the name 18 to 168.
void ZANTimelineViewInstanceWnd::DrawRow(MJDC& dc, int index, MJDrawRect r)
{
    ZANTimeline* timeline = m_owner->GetTimeline();
    MJAutoInterface2<ZANObjectInstance> instance = timeline->GetObjectInstance(index);
    dc.FillSolidRect(MJDrawRect(r.left, r.bottom - 1, r.right, r.bottom),
                     MJGetSysColour(MJSysColour::WindowText));
    // Leaves out the separator line just drawn, so that later fills do not cover it.
    r.bottom -= 1;
    bool selected = false;
    ZANTimeline::InstanceSelection& selection = timeline->GetObjectInstanceSelection();
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        selected = selected || selection.GetItem(i).Get() == instance.Get();
    if (selected)
    {
        dc.SetTextColour(MJGetSysColour(MJSysColour::HighlightText));
        // The highlight goes down first because the mask marks and icons are painted over it.
        dc.FillSolidRect(MJDrawRect(r.left + 16, r.top, r.right - 32, r.bottom),
                         MJGetSysColour(MJSysColour::Highlight));
    }
    else
        dc.SetTextColour(MJGetSysColour(MJSysColour::WindowText));
    // Needs r with its full right edge, since bracket columns are counted from there; only
    // afterwards is r narrowed.
    DrawMaskMarks(dc, index, r);
    r.right -= ms_mask_column_width * m_maskColumns;
    DrawIcon(dc, InstanceRowHit::DrawMode, index,
             MJDrawRect(r.right - 16, r.top + 1, r.right, r.bottom - 1),
             instance->GetDrawMode().GetType() + 4, selected, false);
    r.right -= 16;
    // Image 0 is shown for a locked instance, image 1 for an unlocked one.
    DrawIcon(dc, InstanceRowHit::Lock, index,
             MJDrawRect(r.right - 16, r.top + 1, r.right, r.bottom - 1),
             instance->GetInstanceLocked() ? 0 : 1, selected, false);
    r.right -= 16;
    DrawIcon(dc, InstanceRowHit::TypeIcon, index,
             MJDrawRect(r.left, r.top + 1, r.left + 16, r.bottom - 1), GetTypeImage(*instance),
             selected, true);
    r.left += 16;
    dc.SetBkMode(MJBkMode::Transparent);
    r.left += 2;
    dc.DrawText(static_cast<const char*>(instance->GetInstanceName()), r,
                MJTextFormat::SingleLine | MJTextFormat::VCenter | MJTextFormat::EndEllipsis |
                    MJTextFormat::NoPrefix);
}

void ZANTimelineViewInstanceWnd::DrawIcon(MJDC& dc, int kind, int index, const MJDrawRect& q,
                                          int image, bool selected, bool typeIcon)
{
    const bool held = GetButtonDown() == Button::Left;
    // While the left button is held, an icon reacts only if the pointer is still on the hit where
    // the press began, so dragging over other icons does not light them up.
    const bool hovered =
        m_hoverHit.index == index && m_hoverHit.kind == kind && (!held || m_hoverHit == m_pressHit);
    const bool pressed = hovered && held;
    const int offset = pressed ? 1 : 0;
    const int x = q.left + offset;
    // Centres the picture in the cell for a height of 15: a cell 17 high puts it 1 pixel down. A
    // pressed icon moves one more pixel right and down.
    const int y = q.top + (q.bottom - q.top - 15) / 2 + offset;
    const unsigned style = MJImageDraw::Transparent | (selected ? MJImageDraw::Blend50 : 0u);
    (typeIcon ? m_typeImages : m_icons).Draw(dc, image, MJDrawPoint(x, y), style);
    if (hovered)
    {
        const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
        const MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
        // Swapping the light and shadow colours makes the frame look sunken instead of raised.
        dc.Draw3dRect(q, pressed ? shadow : light, pressed ? light : shadow);
    }
}

void ZANTimelineViewInstanceWnd::DrawMaskMarks(MJDC& dc, int index, const MJDrawRect& r)
{
    for (const MaskBracket& bracket : m_brackets)
    {
        if (index < bracket.first || index > bracket.last)
            continue;
        // Column 0 is the rightmost, and higher columns lie further left, matching the end zones
        // from LayoutMaskBrackets.
        const int x0 = r.right - ms_mask_column_width * (bracket.column + 1);
        const int x1 = x0 + ms_mask_column_width;
        if (index != bracket.last)
            dc.FillSolidRect(MJDrawRect(x0, r.top, x1, r.bottom), ms_mask_green);
        else
        {
            // The cap: full width along the bottom edge (toward the mask's
            // row), narrowing to a point one pixel short of the top.
            const int far = r.top;
            const int near = r.bottom;
            const MJDrawPoint points[6] = {{x0, near},        {x1, near},        {x1, far + 8},
                                           {x1 - 5, far + 1}, {x1 - 6, far + 1}, {x0, far + 7}};
            // A null pen keeps the polygon free of an outline, so only the green fill shows.
            const MJPen pen = dc.SelectPen(MJPen(MJPenStyle::Null, 0, 0));
            const MJBrush brush = dc.SelectBrush(MJBrush::Solid(ms_mask_green));
            dc.Polygon(points, 6);
            dc.SelectPen(pen);
            dc.SelectBrush(brush);
        }
        // Tested apart from the cap, because a group of a single row is both first and last and
        // gets both marks. The blue goes on top of the green, so it must be painted after it.
        if (index == bracket.first)
            dc.FillSolidRect(MJDrawRect(x1 - 8, r.top + 2, x1 - 2, r.bottom - 3), ms_mask_blue);
    }
}
