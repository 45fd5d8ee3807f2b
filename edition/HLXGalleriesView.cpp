/*
 * Shows the open galleries in a list and the current one as thumbnails, and answers the menu
 * commands for both. Refresh is where this class matches the list, the set of observed galleries
 * and the grid to the main frame; it runs on creation and when an observed gallery sends a file
 * hint. Picking a row goes the other way: OnCommand hands that gallery to the frame. Menu events
 * pass through ProcessUINotification, first to the frame's gallery handler, then to the clipboard
 * handler, last to this view's event map. The frame is held by plain pointer and must outlive the
 * view.
 */
#include "edition/HLXGalleriesView.h"

#include <algorithm>

#include "edition/HLXGalleryCommandHandler.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/HLXTreeItems.h"
#include "editor-basic/shell/ZANClipboardCommandHandler.h"
#include "editor-basic/shell/ZANTimelineSelectionSource.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFileUpdateHint.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr const char* ms_class_name = "HLXGalleriesView";
using Ondrel = HLXOndrelUIElementSource;

// The window class is shared by every view of this kind, so a second view finds the name already
// known and registers nothing.
void RegisterViewClass()
{
    if (MJWindowManager::FindClass(ms_class_name))
        return;
    MJWindowClass windowClass;
    windowClass.name = ms_class_name;
    MJWindowManager::RegisterClass(windowClass);
}
} // namespace

const HLXGalleriesView::ThumbnailSize HLXGalleriesView::ms_thumbnail_sizes[5] = {
    {Ondrel::TinyId, 30, 23},
    {Ondrel::SmallId, 50, 38},
    {Ondrel::NormalId, 70, 53},
    {Ondrel::LargeId, 100, 75},
    {Ondrel::HugeId, 150, 113}};

// A size takes two rows, one for its command and one for its update, and all the sizes share the
// same two handlers, which look the element's id up in ms_thumbnail_sizes. A new size therefore
// needs an entry in that table as well as both rows here.
const HLXGalleriesView::MapEntry HLXGalleriesView::ms_event_map[] = {
    {Ondrel::ms_guid, Ondrel::TinyId, MJUIEventNotification::EventCommand,
     &HLXGalleriesView::OnThumbnailSizeCommand},
    {Ondrel::ms_guid, Ondrel::TinyId, MJUIEventNotification::EventUpdate,
     &HLXGalleriesView::OnThumbnailSizeUpdate},
    {Ondrel::ms_guid, Ondrel::SmallId, MJUIEventNotification::EventCommand,
     &HLXGalleriesView::OnThumbnailSizeCommand},
    {Ondrel::ms_guid, Ondrel::SmallId, MJUIEventNotification::EventUpdate,
     &HLXGalleriesView::OnThumbnailSizeUpdate},
    {Ondrel::ms_guid, Ondrel::NormalId, MJUIEventNotification::EventCommand,
     &HLXGalleriesView::OnThumbnailSizeCommand},
    {Ondrel::ms_guid, Ondrel::NormalId, MJUIEventNotification::EventUpdate,
     &HLXGalleriesView::OnThumbnailSizeUpdate},
    {Ondrel::ms_guid, Ondrel::LargeId, MJUIEventNotification::EventCommand,
     &HLXGalleriesView::OnThumbnailSizeCommand},
    {Ondrel::ms_guid, Ondrel::LargeId, MJUIEventNotification::EventUpdate,
     &HLXGalleriesView::OnThumbnailSizeUpdate},
    {Ondrel::ms_guid, Ondrel::HugeId, MJUIEventNotification::EventCommand,
     &HLXGalleriesView::OnThumbnailSizeCommand},
    {Ondrel::ms_guid, Ondrel::HugeId, MJUIEventNotification::EventUpdate,
     &HLXGalleriesView::OnThumbnailSizeUpdate},
};
// Counted here because the header declares the array without a length, so sizeof works only after
// the definition above.
const int HLXGalleriesView::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

// Registration has to come before Create, which passes the class name to CreateEx.
HLXGalleriesView::HLXGalleriesView(HLXMainFrame* frame) : m_frame(frame), m_grid(frame)
{
    RegisterViewClass();
}

HLXGalleriesView::~HLXGalleriesView()
{
    // Observing ends first, so that no gallery sends an update to a view that is being torn down.
    // The window is destroyed here and not left to the base class, because by then this class's
    // overrides and its list and grid would be gone.
    m_grid.DetachObserved();
    DetachAllObserved();
    if (IsWindow())
        DestroyWindow();
}

// The style has no Visible, so whoever creates the view also has to show it.
bool HLXGalleriesView::Create(MJWnd* parent, const MJDrawRect& rect)
{
    return CreateEx(MJWSEx::ClientEdge, ms_class_name, "HLXGalleriesView", MJWS::Child, rect,
                    parent);
}

// Returning -1 reports that creation failed, whether the base class, the list or the grid was the
// cause. The children must both exist before Layout places them and Refresh fills them.
int HLXGalleriesView::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    const MJDrawRect client = GetClientRect();
    if (!m_list.Create(MJWS::Visible | MJWS::VScroll | MJLBS::Notify,
                       MJDrawRect(0, 0, client.right, ms_list_height), this, ms_list_id))
        return -1;
    m_list.SetFont(nullptr, false); // the default GUI font
    // The grid starts at 105, below the list and the band. In a client area only 80 high the
    // bottom would lie above the top; max makes it 105 too, which gives an empty rectangle instead
    // of an inverted one.
    if (!m_grid.Create(MJWS::Visible,
                       MJDrawRect(0, ms_list_height + ms_band_height, client.right,
                                  std::max(client.bottom, ms_list_height + ms_band_height)),
                       this, ms_grid_id))
        return -1;
    Layout();
    Refresh();
    return 0;
}

// Stacks list, band and grid from the top down, the list giving way first when space is short.
// With a client height of 300 the list takes 0 to 100, the band 100 to 105 and the grid 105 to
// 300. With a height of 60 the list ends at 60, the band runs to 65 and the grid is empty. OnPaint
// relies on the m_band set here.
void HLXGalleriesView::Layout()
{
    if (!IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    const int listBottom = std::min(client.bottom, ms_list_height);
    // Each child is tested by itself, so Layout can run while one or both do not exist yet.
    if (m_list.IsWindow())
        m_list.MoveWindow(MJDrawRect(0, 0, client.right, listBottom), true);
    m_band = MJDrawRect(0, listBottom, client.right, listBottom + ms_band_height);
    if (m_grid.IsWindow())
        m_grid.MoveWindow(
            MJDrawRect(0, m_band.bottom, client.right, std::max(client.bottom, m_band.bottom)),
            true);
}

void HLXGalleriesView::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    Layout();
}

void HLXGalleriesView::OnPaint()
{
    MJPaintDC dc(*this);
    const MJSysColour rows[] = {MJSysColour::Light3D, MJSysColour::BtnHighlight,
                                MJSysColour::BtnFace, MJSysColour::BtnShadow,
                                MJSysColour::DkShadow3D};
    // The first two and the last two rows are lines; the face fills between.
    const int height = m_band.Height();
    for (int y = 0; y < height; ++y)
    {
        // With the band 5 high, y = 0 and 1 take rows 0 and 1, y = 2 takes the face, and y = 3 and
        // 4 give 5 - 2 = 3 and 5 - 1 = 4. A taller band would only repeat row 2 in the middle.
        const int row = y < 2 ? y : (y >= height - 2 ? 5 - (height - y) : 2);
        dc.FillSolidRect(MJDrawRect(m_band.left, m_band.top + y, m_band.right, m_band.top + y + 1),
                         MJGetSysColour(rows[std::clamp(row, 0, 4)]));
    }
}

// Rebuilds everything from the frame and keeps nothing of the old list, so it can be called at any
// time and more than once. Without a window or a frame it does nothing.
void HLXGalleriesView::Refresh()
{
    if (!IsWindow() || m_frame == nullptr)
        return;
    m_list.ResetContent();
    // Galleries no longer open are let go; the others stay observed (this
    // may run while one of them tells its observers).
    for (int i = GetTotalObserved() - 1; i >= 0; --i)
    {
        // Counting down keeps the indexes still to be visited valid when DetachObserved takes an
        // entry out. The pointer is only compared with the frame's galleries here, not followed.
        ZANFile* observed = GetObserved(i);
        bool open = false;
        for (int g = 0; g < m_frame->GetTotalGalleries() && !open; ++g)
            open = m_frame->GetGallery(g) == observed;
        if (!open)
            DetachObserved(observed);
    }
    ZANFile* current = m_frame->GetCurrentGallery();
    for (int i = 0; i < m_frame->GetTotalGalleries(); ++i)
    {
        ZANFile* gallery = m_frame->GetGallery(i);
        // The row is addressed by the index AddString returns and not by i, so text, data and
        // selection stay together wherever the list puts the string.
        const int index = m_list.AddString(
            static_cast<const char*>(HLXTreeFileItem::LabelOf(gallery->GetFilename())));
        // The row carries the gallery itself, which OnCommand reads back; two galleries with the
        // same label are still told apart. The list does not own it, so a closed gallery's row has
        // to go by way of another Refresh.
        m_list.SetItemData(index, reinterpret_cast<std::uintptr_t>(gallery));
        if (gallery == current)
            m_list.SetCurSel(index);
        AttachObserved(gallery);
    }
    // With no current gallery no row is selected either, and the grid is left without one to show.
    if (current != nullptr)
        m_grid.AttachObserved(current);
    else
        m_grid.DetachObserved();
}

// Hints of other kinds do not touch the list. The first file hint is enough, since Refresh
// rebuilds all of it; going on would repeat the work for each further hint.
void HLXGalleriesView::Update(const MJEditor::MJUpdateHintList& hints)
{
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undone = false;
        if (dynamic_cast<const ZANFileUpdateHint*>(hints.GetHint(i, undone)) != nullptr)
        {
            Refresh();
            return;
        }
    }
}

// The view counts as active whether the focus is on itself, its list or its grid. OnSetFocus,
// OnCommand and OnNotify report those three cases, and all end here, so the parent always gets
// this view as the child target.
void HLXGalleriesView::TellParentActive()
{
    if (MJUINotificationTarget* parent = GetParentTarget())
        parent->SetChildTargetState(this, TargetActive);
}

void HLXGalleriesView::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    TellParentActive();
}

std::intptr_t HLXGalleriesView::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (id == ms_list_id && code == MJLBN::SetFocus)
    {
        TellParentActive();
        return 0;
    }
    if (id == ms_list_id && code == MJLBN::SelChange && m_frame != nullptr)
    {
        const int selected = m_list.GetCurSel();
        // A negative index means no row is selected and becomes a null gallery. The grid is not
        // changed here; in this class that is left to Refresh.
        m_frame->SetCurrentGallery(
            selected >= 0 ? reinterpret_cast<ZANFile*>(m_list.GetItemData(selected)) : nullptr);
        return 0;
    }
    return MJTypedWnd::OnCommand(id, code, control);
}

// The grid reports its focus through a notification, where the list uses a command code.
std::intptr_t HLXGalleriesView::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_grid_id && header.code == MJNM::SetFocus)
    {
        TellParentActive();
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}

// Over the grid, or a window inside it, the result has 14 entries: 8 for clipboard and thumbnail
// size, then the 6 gallery ones. Anywhere else, and for null, it has just those 6.
std::vector<std::pair<MJOSGUID, int>>
HLXGalleriesView::GetContextMenuItems(const MJWnd* window) const
{
    using namespace MJUIStandardCommand;
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    const std::pair<MJOSGUID, int> separator{MJOSGUID(), 0};
    std::vector<std::pair<MJOSGUID, int>> items;
    const bool grid = window != nullptr && (window == &m_grid || m_grid.IsChild(window));
    if (grid)
        items = {{standard, EditCut},
                 {standard, EditCopy},
                 {standard, EditPaste},
                 {standard, EditDelete},
                 {standard, EditDuplicate},
                 separator,
                 {Ondrel::ms_guid, Ondrel::ThumbnailSizeMenuId},
                 separator};
    for (const auto& item :
         std::vector<std::pair<MJOSGUID, int>>{{Ondrel::ms_guid, Ondrel::NewGalleryId},
                                               {Ondrel::ms_guid, Ondrel::OpenGalleryId},
                                               {Ondrel::ms_guid, Ondrel::CloseGalleryId},
                                               separator,
                                               {Ondrel::ms_guid, Ondrel::SaveGalleryId},
                                               {Ondrel::ms_guid, Ondrel::SaveGalleryAsId}})
        items.push_back(item);
    return items;
}

// A selected item places the menu 10 pixels in from its left edge and at its bottom, so the item
// stays in sight: a rectangle with left 0 and bottom 32 gives (10, 32). With nothing selected, or
// for another window, the point is (10, 10).
MJDrawPoint HLXGalleriesView::GetKeyboardMenuPoint(const MJWnd* window) const
{
    MJDrawPoint client(10, 10);
    const MJWnd* place = window != nullptr ? window : this;
    if (window == &m_grid)
    {
        const int selected = m_grid.GetSelectedItem();
        if (selected >= 0)
        {
            const MJDrawRect rect = m_grid.GetItemRect(selected);
            client = MJDrawPoint(rect.left + 10, rect.bottom);
        }
    }
    else if (window == &m_list)
    {
        const int selected = m_list.GetCurSel();
        if (selected >= 0)
        {
            MJDrawRect rect;
            // The list box writes the row's rectangle through the address passed. The cast is
            // needed because SendMessage is not const, though asking for a rectangle changes
            // nothing in the list.
            const_cast<MJListBox&>(m_list).SendMessage(MJLB::GetItemRect,
                                                       static_cast<std::uintptr_t>(selected),
                                                       reinterpret_cast<std::intptr_t>(&rect));
            client = MJDrawPoint(rect.left + 10, rect.bottom);
        }
    }
    // The point was worked out in the client coordinates of the window asked about, so that same
    // window has to convert it.
    return place->ClientToScreen(client);
}

void HLXGalleriesView::BuildContextMenu(const MJWnd* window, MJUIElementMenu& menu)
{
    std::vector<MJUIInitialiser::ElementItem> items;
    for (const auto& [source, id] : GetContextMenuItems(window))
        items.push_back({source, id});
    MJUIInitialiser::AddElements(&menu, 0, items.data(), static_cast<int>(items.size()));
    // A right click does not move the focus: the view the menu was opened
    // over answers it, not the target that happens to be active.
    menu.SetOwnerNotificationTarget(this);
}

void HLXGalleriesView::ShowContextMenu(MJWnd* window, MJDrawPoint point)
{
    // A menu opened from the keyboard comes with a marker in place of a real position; it must be
    // replaced before the menu is tracked.
    if (point == MJContextMenuKeyboardPoint)
        point = GetKeyboardMenuPoint(window);
    MJUIElementMenu menu;
    BuildContextMenu(window, menu);
    menu.TrackPopupMenu(point, false);
}

std::intptr_t HLXGalleriesView::WindowProc(MJMessage& msg)
{
    if (msg.message == MJMsg::ContextMenu)
    {
        // The message names the window the menu was asked for, which may be the list or the grid.
        // That choice decides both the items and the keyboard position; an unknown handle counts
        // as the view itself.
        MJWnd* window = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.param));
        ShowContextMenu(window != nullptr ? window : this, MJPointFromData(msg.data));
        return 0;
    }
    return MJTypedWnd::WindowProc(msg);
}

// The order matters: the first handler that accepts the notification ends the search. The gallery
// handler also takes Undo and Redo, so these act on the gallery while this view is asked. A false
// result leaves the notification to the caller.
bool HLXGalleriesView::ProcessUINotification(MJUIEventNotification* notification)
{
    // The frame's gallery controller: one recent list, kept current.
    if (m_frame != nullptr &&
        m_frame->GetGalleryCommandHandler().ProcessUINotification(notification))
        return true;
    // Without a timeline in the grid the clipboard step is skipped and its commands are not taken
    // here.
    if (ZANTimeline* timeline = m_grid.GetTimeline())
    {
        // Both objects live for this one notification, so the clipboard always works on the
        // timeline now shown.
        ZANTimelineSelectionSource source(timeline, ZANSelectionSource::SelectionItemInstance);
        ZANClipboardCommandHandler clipboard(&source, 0xFFFFFFF7u);
        // With no item selected, a paste goes after the gallery's last item.
        ZANClipboardCommandHandler::PasteLocation& location = clipboard.GetDefaultPasteLocation();
        // The location is a reference into the clipboard handler, so it has to be filled before
        // ProcessEventMap runs. Both file members name the file that holds the shown timeline.
        location.undoFile = timeline->GetFile();
        location.file = timeline->GetFile();
        location.timeline = timeline;
        if (clipboard.ProcessEventMap(notification))
            return true;
    }
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// An id that is not in the table leaves the grid as it is.
void HLXGalleriesView::OnThumbnailSizeCommand(MJUIElement* element)
{
    if (element == nullptr)
        return;
    for (const ThumbnailSize& size : ms_thumbnail_sizes)
        if (size.id == element->GetId())
            m_grid.SetThumbnailSize(size.width, size.height);
}

void HLXGalleriesView::OnThumbnailSizeUpdate(MJUIElement* element)
{
    if (element == nullptr)
        return;
    element->Enable(true);
    // Only the entry with the element's own id sets the mark. At width 70 the Normal element gets
    // 1 and the other four get 0.
    for (const ThumbnailSize& size : ms_thumbnail_sizes)
        if (size.id == element->GetId())
            element->SetCheck(m_grid.GetThumbnailWidth() == size.width ? 1 : 0);
}
