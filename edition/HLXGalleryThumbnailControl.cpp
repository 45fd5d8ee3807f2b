/*
 * Shows the instances of one timeline as a grid of named pictures and keeps grid and timeline in
 * step. Attaching a file picks its first scene's timeline and fills the grid; after that Update
 * turns the timeline's hints into inserted, removed or refreshed cells. A cell owns a
 * heap-allocated Thumbnail, stored as the item's data and freed in DeleteItemData. DrawItem makes
 * the pictures when they are needed. Selection runs both ways, through SelectionChanged and
 * FollowTimelineSelection, with m_updateLock stopping the echo.
 */
#include "edition/HLXGalleryThumbnailControl.h"

#include <algorithm>
#include <map>

#include "MJUTIL/MJRect.h"
#include "basic/MJImage2.h"
#include "controls/MJControlDraw.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeDropHandler.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANObjectInstanceUpdateHint.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANTimelineUpdateHint.h"
#include "editor-core/vector/MJVEDrawBuffer.h"
#include "editor-core/vector/ZANObjectPreviewWnd.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJToolTipMessages.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJGuiMessages.h"

// What a cell holds beside its label: the instance and its picture, drawn
// on the background it was drawn on.
struct HLXGalleryThumbnailControl::Thumbnail
{
    MJAutoInterface2<ZANObjectInstance> instance;
    // Null until DrawItem first needs it, and null again after a change that makes the picture
    // stale.
    std::unique_ptr<MJVEDrawBuffer> image;
    // The colour the picture was filled with; DrawItem redraws the picture when the wanted colour
    // differs.
    std::uint32_t background = 0;
};

namespace
{
// The text of the instance's name as the grid shows it.
std::string LabelOf(const ZANObjectInstance& instance)
{
    return static_cast<const char*>(instance.GetInstanceName());
}

} // namespace

// The stored sizes are clamped as in SetThumbnailSize, so an option of 5 becomes 10 and one of 300
// becomes 200. No layout happens yet; OnCreate calls ApplyLayout once the window exists.
HLXGalleryThumbnailControl::HLXGalleryThumbnailControl(HLXMainFrame* frame) : m_frame(frame)
{
    SetMultipleSelection(true);
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    m_cellWidth = std::clamp(options->GetGalleryThumbnailWidth(), ms_minimum_size, ms_maximum_size);
    m_cellHeight =
        std::clamp(options->GetGalleryThumbnailHeight(), ms_minimum_size, ms_maximum_size);
}

// Detaching and destroying the window belong here and not in a base class: once this destructor
// has finished, virtual calls no longer reach this class's OnObserverDetach, OnDestroy or
// DeleteItemData.
HLXGalleryThumbnailControl::~HLXGalleryThumbnailControl()
{
    DetachObserved();
    if (IsWindow())
        DestroyWindow();
}

// Measures one space in the font DrawItem uses for the label, so the height reserved under the
// picture fits one line.
int HLXGalleryThumbnailControl::TextHeight()
{
    MJDC measure;
    measure.SelectFont(MJFont::DefaultGui());
    return measure.GetTextExtent(std::string_view(" ")).cy;
}

// The item is the picture plus one line of text: a picture height of 80 and a text height of 13
// make a cell 93 high. Without a window the sizes are set but no layout is run.
void HLXGalleryThumbnailControl::ApplyLayout()
{
    SetItemSize(MJDrawSize(m_cellWidth, m_cellHeight + TextHeight()));
    SetItemSpacing(MJDrawSize(0, 0));
    if (IsWindow())
        UpdateLayout();
}

void HLXGalleryThumbnailControl::SetThumbnailSize(int width, int height)
{
    width = std::clamp(width, ms_minimum_size, ms_maximum_size);
    height = std::clamp(height, ms_minimum_size, ms_maximum_size);
    // Compared after clamping, so asking for 250 by 250 on a 200 by 200 grid counts as no change
    // and saves nothing.
    if (width == m_cellWidth && height == m_cellHeight)
        return;
    m_cellWidth = width;
    m_cellHeight = height;
    ApplyLayout();
    // The pictures are drawn again at the new size when shown.
    for (int i = 0; i < GetItemCount(); ++i)
        if (Thumbnail* thumbnail = ThumbnailOf(i))
            thumbnail->image.reset();
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    options->SetGalleryThumbnailWidth(width);
    options->SetGalleryThumbnailHeight(height);
    options->Save();
    UpdateToolTips();
    if (IsWindow())
        Invalidate(true);
}

HLXGalleryThumbnailControl::Thumbnail* HLXGalleryThumbnailControl::ThumbnailOf(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return reinterpret_cast<Thumbnail*>(GetItemData(index));
}

bool HLXGalleryThumbnailControl::HasItemImage(int index) const
{
    const Thumbnail* thumbnail = ThumbnailOf(index);
    return thumbnail != nullptr && thumbnail->image != nullptr;
}

// --- The gallery observed ---

void HLXGalleryThumbnailControl::OnObserverAttach(ZANFile* file)
{
    // A null file or one without scenes leaves the timeline null, and Rebuild then only empties
    // the grid.
    m_timeline =
        file != nullptr && file->GetTotalScenes() > 0 ? file->GetScene(0)->GetTimeline() : nullptr;
    if (m_timeline != nullptr)
        m_timeline->GetObjectInstanceSelection().AddObserver(this);
    Rebuild();
}

// The timeline pointer is cleared before the cells go, so a selection change reported while they
// are deleted returns early from SelectionChanged and leaves the gallery's selection alone.
void HLXGalleryThumbnailControl::OnObserverDetach(ZANFile*)
{
    if (m_timeline != nullptr)
        m_timeline->GetObjectInstanceSelection().RemoveObserver(this);
    m_timeline = nullptr;
    DeleteAllItems();
    UpdateToolTips();
}

// Each Thumbnail is made anew, so the pictures are drawn again when their cells are next shown.
void HLXGalleryThumbnailControl::Rebuild()
{
    DeleteAllItems();
    if (m_timeline != nullptr)
        for (int i = 0; i < m_timeline->GetTotalObjectInstances(); ++i)
            InsertInstanceItem(i);
    FollowTimelineSelection();
    UpdateToolTips();
}

// Cell index and instance index are the same number, which Update relies on for insertions and
// removals.
void HLXGalleryThumbnailControl::InsertInstanceItem(int index)
{
    if (m_timeline == nullptr || index < 0 || index >= m_timeline->GetTotalObjectInstances())
        return;
    auto* thumbnail = new Thumbnail;
    thumbnail->instance = m_timeline->GetObjectInstance(index);
    // Held to the end of the grid: index 5 with three cells present inserts at 3.
    const int at = std::min(index, GetItemCount());
    // A negative result means no item took the pointer, so it is freed here; otherwise the item
    // owns it until DeleteItemData.
    if (InsertItem(at, LabelOf(*thumbnail->instance), reinterpret_cast<std::intptr_t>(thumbnail)) <
        0)
        delete thumbnail;
}

void HLXGalleryThumbnailControl::RemoveInstanceItem(int index)
{
    if (index >= 0 && index < GetItemCount())
        DeleteItem(index);
}

// The counterpart of the new in InsertInstanceItem: removing an item frees its Thumbnail, so a
// pointer from ThumbnailOf must not be kept across a deletion.
void HLXGalleryThumbnailControl::DeleteItemData(int, std::intptr_t data)
{
    delete reinterpret_cast<Thumbnail*>(data);
}

// Works through a batch of hints, then follows the selection and rebuilds the tooltips at most
// once, however many hints matched.
void HLXGalleryThumbnailControl::Update(const MJEditor::MJUpdateHintList& hints)
{
    if (m_updateLock > 0 || m_timeline == nullptr)
        return;
    bool changed = false;
    bool selection = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undone = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undone);
        if (const auto* timeline = dynamic_cast<const ZANTimelineUpdateHint*>(hint))
        {
            if (timeline->GetTimeline() != m_timeline)
                continue;
            // A hint that was undone means the opposite: an undone insertion at index 2 removes
            // cell 2, and an undone removal at 2 inserts it again. Reordering needs no swap
            // because the grid is rebuilt either way.
            int type = timeline->GetType();
            if (undone && type == ZANTimelineUpdateHint::InstanceInserted)
                type = ZANTimelineUpdateHint::InstanceRemoved;
            else if (undone && type == ZANTimelineUpdateHint::InstanceRemoved)
                type = ZANTimelineUpdateHint::InstanceInserted;
            if (type == ZANTimelineUpdateHint::InstanceInserted)
                InsertInstanceItem(timeline->GetIndex());
            else if (type == ZANTimelineUpdateHint::InstanceRemoved)
                RemoveInstanceItem(timeline->GetIndex());
            else if (type == ZANTimelineUpdateHint::InstancesReordered)
                Rebuild();
            else
                continue;
            changed = true;
        }
        else if (const auto* instance = dynamic_cast<const ZANObjectInstanceUpdateHint*>(hint))
        {
            const ZANObjectInstance* changedInstance = instance->GetObjectInstance().Get();
            if (changedInstance == nullptr || changedInstance->GetTimeline() != m_timeline)
                continue;
            for (int item = 0; item < GetItemCount(); ++item)
                if (Thumbnail* thumbnail = ThumbnailOf(item);
                    thumbnail != nullptr && thumbnail->instance.Get() == changedInstance)
                {
                    SetItemText(item, LabelOf(*changedInstance));
                    if (instance->GetType() == ZANObjectInstanceUpdateHint::ObjectChanged)
                        thumbnail->image.reset();
                    changed = true;
                }
        }
        else if (dynamic_cast<const ZANTimeline::InstanceSelection::Hint*>(hint) != nullptr)
            selection = true;
    }
    if (changed || selection)
        FollowTimelineSelection();
    if (changed)
        UpdateToolTips();
}

// Makes the grid match the timeline. Only cells whose state differs are touched, so a selection
// that already matches changes nothing.
void HLXGalleryThumbnailControl::FollowTimelineSelection()
{
    if (m_timeline == nullptr)
        return;
    ZANTimeline::InstanceSelection& selection = m_timeline->GetObjectInstanceSelection();
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const Thumbnail* thumbnail = ThumbnailOf(i);
        const bool selected =
            thumbnail != nullptr && selection.FindItem(thumbnail->instance.Get()) >= 0;
        if (selected != IsItemSelected(i))
        {
            if (selected)
                SelectItem(i, true);
            else
                UnselectItem(i);
        }
    }
}

// Copies the grid's selection to the timeline. With m_updateLock raised, Update ignores hints that
// arrive meanwhile; the hint of UnselectAll could otherwise clear the grid's cells before
// GetSelectedItems is read.
void HLXGalleryThumbnailControl::SelectionChanged()
{
    if (m_timeline == nullptr)
        return;
    ++m_updateLock;
    ZANTimeline::InstanceSelection& selection = m_timeline->GetObjectInstanceSelection();
    selection.UnselectAll();
    for (int index : GetSelectedItems())
        if (const Thumbnail* thumbnail = ThumbnailOf(index))
            selection.Select(thumbnail->instance.Get(), true, false);
    --m_updateLock;
}

// --- Drawing ---

void HLXGalleryThumbnailControl::DrawImage(Thumbnail& thumbnail, std::uint32_t background)
{
    // The old picture goes first, so a failed Create leaves none; DrawItem then shows the plain
    // fill and tries again at the next paint.
    thumbnail.image.reset();
    auto buffer = std::make_unique<MJVEDrawBuffer>();
    if (!buffer->Create(m_cellWidth, m_cellHeight, 32, nullptr) || buffer->GetImage() == nullptr)
        return;
    // The colour as an opaque pixel of the buffer, as the cell's fill shows it.
    buffer->GetImage()->FillSolid(0xFF000000u | (background & 0xFFFFFFu));
    thumbnail.background = background;
    // Without an object, or with empty bounds, the picture stays a plain background. It is still
    // stored, so it is not made again at each paint.
    MJAutoInterface2<ZANObject> object =
        thumbnail.instance ? thumbnail.instance->GetObjectA() : MJAutoInterface2<ZANObject>();
    if (object)
    {
        // Fitted to the cell less a pixel each side, keeping the proportions.
        const MJDrawRect bounds = object->GetBoundingRectTwips();
        if (bounds.right > bounds.left && bounds.bottom > bounds.top)
        {
            // In a 100 by 80 cell the rectangle runs from 1,1 to 99,79, which leaves 98 by 78 for
            // the object.
            MJRect fitted(1, 1, std::max(1, m_cellWidth - 1), std::max(1, m_cellHeight - 1));
            fitted.AspectTo(bounds.right - bounds.left, bounds.bottom - bounds.top, true);
            DrawObjectInRect(*object, *buffer,
                             MJDrawRect(fitted.left, fitted.top, fitted.right, fitted.bottom));
        }
    }
    thumbnail.image = std::move(buffer);
}

void HLXGalleryThumbnailControl::DrawItem(MJDC& dc, const MJDrawRect& rect, int index,
                                          unsigned state)
{
    Thumbnail* thumbnail = ThumbnailOf(index);
    if (thumbnail == nullptr)
        return;
    const Colours colours = GetItemColours(state);
    // The picture's own background is the cell's fill colour.
    const std::uint32_t background = ms_image_background;
    if (!thumbnail->image || thumbnail->background != background)
        DrawImage(*thumbnail, background);
    const MJDrawRect imageRect(rect.left, rect.top, rect.right,
                               std::min(rect.bottom, rect.top + m_cellHeight));
    dc.FillSolidRect(imageRect, MJColour(background));
    if (thumbnail->image && thumbnail->image->GetImage() != nullptr)
        thumbnail->image->GetImage()->DrawImage(
            &dc,
            MJRect(imageRect.left, imageRect.top, imageRect.left + m_cellWidth,
                   imageRect.top + m_cellHeight),
            MJRect(0, 0, m_cellWidth, m_cellHeight), static_cast<std::uint32_t>(-1),
            static_cast<std::uint32_t>(-1), 0);
    const MJDrawRect labelRect(rect.left, imageRect.bottom, rect.right, rect.bottom);
    const MJFont old = dc.SelectFont(MJFont::DefaultGui());
    dc.SetTextColour(colours.text);
    dc.SetBkColour(colours.background);
    // Three pixels are kept free at each side, so a cell 106 wide leaves 100 for the text.
    // UpdateToolTips subtracts the same 6, and the two must stay equal.
    const MJString label = MJControlDraw2::AbbreviateText(GetItemText(index).c_str(), dc,
                                                          std::max(rect.Width() - 6, 0));
    dc.ExtTextOut(rect.left + 3, labelRect.top, MJTextOut::Opaque | MJTextOut::Clipped, &labelRect,
                  std::string_view(label, label.GetLength()));
    dc.SelectFont(old);
    if (state & MJGridItemState::Focus)
        dc.DrawFocusRect(rect);
}

// --- Tooltips ---

void HLXGalleryThumbnailControl::UpdateToolTips()
{
    // Removes the old tools and adds one for each label too wide for its cell. The texts are
    // collected even without a tooltip window.
    m_toolTipTexts.clear();
    // Ids run without gaps from 1, so m_toolTotal alone is enough to remove them: with labels 2
    // and 4 of five too wide, the ids are 1 and 2.
    if (m_toolTip.IsWindow())
        for (std::uintptr_t id = 1; id <= m_toolTotal; ++id)
        {
            MJToolInfo old;
            old.window = GetHandle();
            old.id = id;
            m_toolTip.SendMessage(MJTTM::DelTool, 0, reinterpret_cast<std::intptr_t>(&old));
        }
    m_toolTotal = 0;
    MJDC measure;
    measure.SelectFont(MJFont::DefaultGui());
    const int width = GetItemSize().cx - 6;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const std::string text = GetItemText(i);
        if (measure.GetTextExtent(text).cx <= width)
            continue;
        m_toolTipTexts.push_back(text);
        if (!m_toolTip.IsWindow())
            continue;
        const MJDrawRect item = GetItemRect(i);
        MJToolInfo info;
        info.window = GetHandle();
        info.id = ++m_toolTotal;
        info.rect = MJDrawRect(item.left, item.top + m_cellHeight, item.right, item.bottom);
        info.text = text;
        m_toolTip.SendMessage(MJTTM::AddTool, 0, reinterpret_cast<std::intptr_t>(&info));
    }
}

int HLXGalleryThumbnailControl::OnCreate(MJCreateParams& params)
{
    if (MJGridControl::OnCreate(params) == -1)
        return -1;
    ApplyLayout();
    if (m_toolTip.Create(this, MJTTS::NoPrefix))
        m_toolTip.SendMessage(MJTTM::Activate, 1);
    OleRegister(this);
    return 0;
}

void HLXGalleryThumbnailControl::OnDestroy()
{
    if (m_toolTip.IsWindow())
        m_toolTip.DestroyWindow();
    MJGridControl::OnDestroy();
}

void HLXGalleryThumbnailControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJGridControl::OnSize(kind, size);
    // The tool areas come from GetItemRect, so the base class has to lay out the items first.
    UpdateToolTips();
}

void HLXGalleryThumbnailControl::OnSetFocus(MJWindowHandle previous)
{
    MJGridControl::OnSetFocus(previous);
    NotifyParent(MJNM::SetFocus);
}

// The tooltip learns of mouse messages because they are relayed here, before the grid handles
// them.
std::intptr_t HLXGalleryThumbnailControl::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::MouseMove:
    case MJMsg::LButtonDown:
    case MJMsg::LButtonUp:
        if (m_toolTip.IsWindow())
            m_toolTip.SendMessage(MJTTM::RelayEvent, 0, reinterpret_cast<std::intptr_t>(&msg));
        break;
    case MJMsg::VScroll:
    case MJMsg::MouseWheel:
    {
        // The tools follow the items as they scroll.
        const std::intptr_t result = MJGridControl::WindowProc(msg);
        UpdateToolTips();
        return result;
    }
    default:
        break;
    }
    return MJGridControl::WindowProc(msg);
}

// --- Dragging out and dropping in ---

void HLXGalleryThumbnailControl::BeginLeftDrag(int, MJDrawPoint)
{
    // Drags the timeline's whole selection, not just the cell under the pointer; both parameters
    // are ignored. With nothing selected no drag starts.
    if (m_timeline == nullptr)
        return;
    ZANTimeline::InstanceSelection& selection = m_timeline->GetObjectInstanceSelection();
    if (selection.GetTotalItems() == 0)
        return;
    ZANOleDataSource source;
    source.SetSelectionType(ZANOleDataSource::SelectionInstances, true);
    for (int i = 0; i < selection.GetTotalItems(); ++i)
        source.AddInstance(selection.GetItem(i));
    source.SelectionComplete();
    source.DoDragDrop(MJDropEffect::Copy | MJDropEffect::Move | MJDropEffect::Link);
}

unsigned HLXGalleryThumbnailControl::GetDropEffect(MJDataObject& data, unsigned keyState) const
{
    if (m_timeline == nullptr)
        return MJDropEffect::None;
    // The effect depends on the data and the keys alone: the handler is made with -1, not with a
    // cell.
    return HLXTreeDropHandler(m_timeline, -1).CanDrop(data, keyState);
}

unsigned HLXGalleryThumbnailControl::Drop(MJDataObject& data, unsigned keyState, int index)
{
    if (m_timeline == nullptr)
        return MJDropEffect::None;
    return HLXTreeDropHandler(m_timeline, index).Drop(data, keyState);
}

int HLXGalleryThumbnailControl::ItemUnder(MJDrawPoint point) const
{
    return HitTest(point);
}

unsigned HLXGalleryThumbnailControl::OnDragOver(MJWnd&, MJDataObject& data, unsigned keyState,
                                                MJDrawPoint point)
{
    if (m_timeline == nullptr)
        return MJDropEffect::None;
    SetDropHighlight(ItemUnder(point));
    return GetDropEffect(data, keyState);
}

void HLXGalleryThumbnailControl::OnDragLeave(MJWnd&)
{
    SetDropHighlight(-1);
}

unsigned HLXGalleryThumbnailControl::OnDrop(MJWnd&, MJDataObject& data, unsigned, unsigned,
                                            unsigned keyState, MJDrawPoint point)
{
    // OLE sends no leave notification after a drop, so the highlight is cleared here too.
    SetDropHighlight(-1);
    const int item = ItemUnder(point);
    // The index after the cell under the point: a drop on cell 2 passes 3.
    return Drop(data, keyState, item + 1);
}
