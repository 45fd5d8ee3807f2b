/*
 * Runs the Organiser, a dockable window with a vertical tab strip beside either a tree or the
 * galleries view. Update is the common path: it reads the selected tab and the options, sets the
 * tree's mode, lays out the children and shows the one that belongs to the tab. A choice by the
 * user or through SelectTab goes through OnTabChange, which adds the effects on the document view,
 * the focus and the stored options; the Show methods and FollowViewMode call Update alone. The tab
 * strip also switches tabs when a drag rests on one. Width changes go into the shared options at
 * once and are written out later by a posted message, or at the latest in OnDestroy.
 */
#include "edition/HLXDockingTreeWnd.h"

#include <algorithm>
#include <cstdlib>

#include "edition/HLXBasicView.h"
#include "edition/HLXGalleriesView.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObject.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJDropTarget.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageQueue.h"

namespace
{
// Posted to itself when a new width waits to be saved: the sizes of one
// resize come before it, so they are saved once.
constexpr unsigned ms_save_width_message = MJMsg::User + 0x98;
} // namespace

// --- The tab strip ---

HLXDockingTreeTabControl::~HLXDockingTreeTabControl()
{
    // Destroyed here rather than left to the base destructor, because by then a virtual call would
    // no longer reach this class's OnDestroy and the hover timer would not be let go.
    if (IsWindow())
        DestroyWindow();
}

int HLXDockingTreeTabControl::OnCreate(MJCreateParams& params)
{
    if (MJDragTabCtrl::OnCreate(params) == -1)
        return -1;
    // Registers the strip as a drop target, which is what brings OnDragOver and OnDragLeave here.
    OleRegister(this);
    return 0;
}

void HLXDockingTreeTabControl::OnDestroy()
{
    KillHoverTimer();
    MJDragTabCtrl::OnDestroy();
}

// Ends the hover wait, if there is one; -1 in m_hoverTimer means none. m_hoverTab keeps its value,
// which OnTimer relies on.
void HLXDockingTreeTabControl::KillHoverTimer()
{
    if (m_hoverTimer != -1)
    {
        const auto id = static_cast<unsigned>(m_hoverTimer);
        if (IsWindow())
            MJMessageQueue::KillTimer(this, id);
        // The id came from GetTimerId and is given back even when the window has gone and there is
        // no timer left to kill.
        ReleaseTimerId(id);
    }
    m_hoverTimer = -1;
}

// Starts or keeps the wait that lets a drag open another tab. Movement within ms_hover_slack of
// the point where the wait began leaves the timer running; moving further on either axis kills it,
// and the same call may start a new wait at the new point. No wait starts over the selected tab or
// outside the tabs.
unsigned HLXDockingTreeTabControl::OnDragOver(MJWnd&, MJDataObject&, unsigned, MJDrawPoint point)
{
    if (m_hoverTimer != -1 && (std::abs(point.x - m_hoverPoint.x) > ms_hover_slack ||
                               std::abs(point.y - m_hoverPoint.y) > ms_hover_slack))
        KillHoverTimer();
    if (m_hoverTimer == -1)
    {
        const int tab = GetTabAtPoint(point);
        if (tab >= 0 && tab != GetSelectedTab())
        {
            m_hoverPoint = point;
            m_hoverTab = tab;
            const unsigned id = GetTimerId();
            m_hoverTimer = static_cast<int>(id);
            MJMessageQueue::SetTimer(this, id, ms_hover_time_ms);
        }
    }
    return MJDropEffect::Move;
}

void HLXDockingTreeTabControl::OnDragLeave(MJWnd&)
{
    KillHoverTimer();
}

void HLXDockingTreeTabControl::OnTimer(unsigned id)
{
    // Only the hover wait's own tick switches the tab.
    if (m_hoverTimer == -1 || id != static_cast<unsigned>(m_hoverTimer))
    {
        MJDragTabCtrl::OnTimer(id);
        return;
    }
    // Killed before the switch so that the timer, which would otherwise repeat, changes the tab
    // once per wait.
    KillHoverTimer();
    MJWndAlive alive(*this);
    // The tab was noted when the wait began, so its index is checked again against the present
    // count. The parent is told explicitly, and its OnNotify then runs OnTabChange as for a click.
    if (m_hoverTab >= 0 && m_hoverTab < GetTabCount() && SetSelectedTab(m_hoverTab))
        NotifyParent(MJDragTabNotification::SelChange);
}

// --- The window ---

const char* const HLXDockingTreeWnd::ms_tab_texts[TotalTabs] = {
    " Scenes ", " Object Definitions ", " Actions ", " Universal ", " Galleries "};

int HLXDockingTreeWnd::ClampWidth(int width)
{
    return std::clamp(width, ms_minimum_width, ms_maximum_width);
}

// Maps a tab to the tree's mode, the two flags choosing the restricted form of their own tab.
// Galleries, and -1 for a missing strip, give -1, which Update takes as "leave the tree's mode
// alone".
int HLXDockingTreeWnd::ModeOfTab(int tab, bool restrictDefinitions, bool restrictActions)
{
    switch (tab)
    {
    case ScenesTab:
        return HLXTreeControl::ScenesTree;
    case DefinitionsTab:
        return restrictDefinitions ? HLXTreeControl::RestrictedDefinitionsTree
                                   : HLXTreeControl::DefinitionsTree;
    case ActionsTab:
        return restrictActions ? HLXTreeControl::RestrictedActionsTree
                               : HLXTreeControl::ActionsTree;
    case UniversalTab:
        return HLXTreeControl::UniversalTree;
    default:
        return -1;
    }
}

HLXDockingTreeWnd::HLXDockingTreeWnd(ZANBasicMainFrame* frame)
    : MJUIDockingToolWnd(MJOSGUID(), 0, "", "Organiser"), m_frame(frame)
{
    // The stored width is clamped on reading too, so a value outside the limits in the options
    // cannot size the window.
    const int width = ClampWidth(HLXOptions::Get()->GetTreeControlWidth());
    const MJDrawSize size(width, 100);
    SetHorizontalDockedSize(size);
    SetVerticalDockedSize(size);
    SetFloatSize(size);
    const StyleEntry entry{StyleResizableHeight | StyleResizableWidth, 100, 100};
    GetStyle() = Style{entry, entry, entry};
    SetGripperWidth(0);
    SetToolMargin(0);
}

HLXDockingTreeWnd::~HLXDockingTreeWnd()
{
    if (IsWindow())
        DestroyWindow();
}

bool HLXDockingTreeWnd::Create(MJWnd* parent)
{
    return CreateChild(parent, "HLXDockingTreeWnd", MJDrawRect());
}

// The copy shares the frame but none of the child windows; it builds its own in OnCreate.
void HLXDockingTreeWnd::CreateCopy(MJAutoPtr2<MJUIElement>& copy) const
{
    copy.Reset(new HLXDockingTreeWnd(m_frame));
}

int HLXDockingTreeWnd::OnCreate(MJCreateParams& params)
{
    if (MJUIDockingToolWnd::OnCreate(params) == -1)
        return -1;
    const MJDrawRect client = GetClientRect();
    m_tree = std::make_unique<HLXTreeControl>(this, m_frame);
    if (!m_tree->Create(client, this, HLXTreeControl::ms_control_id))
        return -1;
    m_tree->SetParentTarget(this);
    // The galleries view needs the edition's own main frame. With another frame m_galleries stays
    // null, so its users test for that.
    if (auto* edition = dynamic_cast<HLXMainFrame*>(m_frame))
    {
        m_galleries = std::make_unique<HLXGalleriesView>(edition);
        if (!m_galleries->Create(this, client))
            return -1;
        m_galleries->SetParentTarget(this);
    }
    m_tabs.SetStyle(MJDragTabStyle::Vertical);
    if (!m_tabs.Create(MJWS::Visible, MJDrawRect(0, 0, 10, 10), this, ms_tab_strip_id))
        return -1;
    // Added in the order of ms_tab_texts, since a tab's index is compared directly with ScenesTab,
    // DefinitionsTab and the rest.
    for (const char* text : ms_tab_texts)
        m_tabs.AddTab(text);
    m_tabs.SetSelectedTab(HLXOptions::Get()->GetAdvancedTreeTab() ? UniversalTab : ScenesTab);
    // Update and not OnTabChange: opening the window should not take the focus, change the view's
    // mode or save the options.
    Update();
    return 0;
}

void HLXDockingTreeWnd::OnDestroy()
{
    // Comes first because a save message still in the queue can't be counted on once the window is
    // destroyed.
    SavePendingWidth();
    if (m_tabs.IsWindow())
        m_tabs.DestroyWindow();
    m_galleries.reset();
    m_tree.reset();
    MJUIDockingToolWnd::OnDestroy();
}

int HLXDockingTreeWnd::GetSelectedTab() const
{
    return m_tabs.IsWindow() ? m_tabs.GetSelectedTab() : -1;
}

// Brings the window in line with the selected tab and the options. It copes with a missing view,
// tree or galleries view, so it can also run while no movie is open.
void HLXDockingTreeWnd::Update()
{
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    ZANBasicView* view = m_frame != nullptr ? m_frame->GetActiveView() : nullptr;
    const int tab = GetSelectedTab();
    const int mode =
        ModeOfTab(tab, options->GetRestrictDefinitions(), options->GetRestrictActions());
    if (m_tree != nullptr && mode >= 0)
        m_tree->SetMode(static_cast<HLXTreeControl::Mode>(mode));
    if (tab == DefinitionsTab && view != nullptr)
    {
        // A movie with definitions and none selected: the first becomes
        // selected, as a selection change of its own (no undo step).
        ZANFile& file = view->GetFile();
        if (file.GetTotalObjects() > 0 && file.GetObjectSelection().GetTotalItems() == 0)
            file.GetObjectSelection().Select(file.GetObjectA(0).Get(), false, true);
    }
    Layout();
    if (m_tree != nullptr)
        m_tree->ShowWindow(tab == GalleriesTab ? MJShow::Hide : MJShow::Show);
    if (m_galleries != nullptr)
        m_galleries->ShowWindow(tab == GalleriesTab ? MJShow::Show : MJShow::Hide);
    Invalidate(true);
}

void HLXDockingTreeWnd::Layout()
{
    if (!IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    if (m_tabs.IsWindow())
        m_tabs.MoveWindow(
            MJDrawRect(client.left, client.top, client.left + ms_tab_strip_width, client.bottom),
            true);
    // The max keeps the width at zero when the window is narrower than the strip: with the left
    // edge at 0 and a client width below ms_tab_strip_width, both edges fall on the strip's right
    // side.
    const MJDrawRect place(client.left + ms_tab_strip_width, client.top,
                           std::max(client.left + ms_tab_strip_width, client.right), client.bottom);
    if (m_tree != nullptr && m_tree->IsWindow())
        m_tree->MoveWindow(place, true);
    if (m_galleries != nullptr && m_galleries->IsWindow())
        m_galleries->MoveWindow(place, true);
}

void HLXDockingTreeWnd::UpdateToolPosition()
{
    Layout();
}

void HLXDockingTreeWnd::OnTabChange()
{
    Update();
    const int tab = GetSelectedTab();
    // The movie's window shows what the chosen tab lists: its stage under
    // " Scenes ", the selected definition under " Object Definitions ".
    // Only a change of tab does this: the program showing " Scenes " again
    // (after a new button or sprite opened its editor, say) leaves the
    // window as it is.
    if (tab == ScenesTab || tab == DefinitionsTab)
        if (auto* edition = dynamic_cast<HLXBasicView*>(
                m_frame != nullptr ? m_frame->GetActiveView() : nullptr))
            edition->SetMode(tab == ScenesTab ? HLXBasicView::SceneMode
                                              : HLXBasicView::DefinitionMode);
    // Returns before the options are touched, so a visit to the galleries leaves the remembered
    // tab as it was.
    if (tab == GalleriesTab)
    {
        if (m_galleries != nullptr && m_galleries->IsWindow())
            m_galleries->GetGalleryList().SetFocus();
        else
            SetFocus();
        return;
    }
    if (m_tree != nullptr)
        m_tree->SetFocus();
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    // A single flag is remembered, so after Object Definitions or Actions the next OnCreate opens
    // on Scenes; Universal alone is restored.
    options->SetAdvancedTreeTab(tab == UniversalTab);
    SaveOptions();
}

// Does in code what a click on the tab does, with all the effects of OnTabChange, even when the
// tab is already selected. An index out of range is ignored.
void HLXDockingTreeWnd::SelectTab(int tab)
{
    if (tab < 0 || tab >= TotalTabs || !m_tabs.IsWindow())
        return;
    m_tabs.SetSelectedTab(tab);
    OnTabChange();
}

std::intptr_t HLXDockingTreeWnd::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == ms_tab_strip_id && header.code == MJDragTabNotification::SelChange)
    {
        OnTabChange();
        return 1;
    }
    return MJUIDockingToolWnd::OnNotify(id, header);
}

std::intptr_t HLXDockingTreeWnd::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    // These ids, 12 and 14 included, just refresh the display from the current options and do not
    // reach the base class.
    if (id >= 12 && id <= 14)
    {
        Update();
        return 0;
    }
    return MJUIDockingToolWnd::OnCommand(id, code, control);
}

// Moves the tab to match the view's mode, unless the tree has a current item. Any mode but
// DefinitionMode, ActionMode included, leads to Scenes, as does having no edition view.
// OnTabChange is avoided because it would call SetMode on the view in turn.
void HLXDockingTreeWnd::FollowViewMode()
{
    if (m_tree == nullptr || m_tree->HasCurrentItem() || !m_tabs.IsWindow())
        return;
    auto* view =
        dynamic_cast<HLXBasicView*>(m_frame != nullptr ? m_frame->GetActiveView() : nullptr);
    const bool definitions = view != nullptr && view->GetMode() == HLXBasicView::DefinitionMode;
    m_tabs.SetSelectedTab(definitions ? DefinitionsTab : ScenesTab);
    Update();
}

void HLXDockingTreeWnd::RefreshGalleryDisplay()
{
    if (m_tree != nullptr)
        m_tree->RefreshGalleries();
    if (m_galleries != nullptr)
        m_galleries->Refresh();
}

void HLXDockingTreeWnd::ShowScenesTab()
{
    if (!m_tabs.IsWindow())
        return;
    m_tabs.SetSelectedTab(ScenesTab);
    Update();
}

// Leaves the Universal tab in place as well as Actions itself; from any other tab it changes to
// Actions without moving the focus.
void HLXDockingTreeWnd::ShowActionsTab()
{
    const int tab = GetSelectedTab();
    if (!m_tabs.IsWindow() || tab == ActionsTab || tab == UniversalTab)
        return;
    m_tabs.SetSelectedTab(ActionsTab);
    Update();
}

void HLXDockingTreeWnd::ShowGalleriesTab()
{
    if (!m_tabs.IsWindow())
        return;
    m_tabs.SetSelectedTab(GalleriesTab);
    Update();
}

void HLXDockingTreeWnd::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJUIDockingToolWnd::OnSize(kind, size);
    // A hidden or empty window has no width worth remembering.
    if (GetDockingState() == StateHidden || size.cx <= 0)
        return;
    // Stored at every size; saved once the sizes of one resize are through.
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    const int width = ClampWidth(size.cx);
    if (options->GetTreeControlWidth() == width)
        return;
    options->SetTreeControlWidth(width);
    m_widthPending = true;
    // One message stands for a run of sizes: widths of 300, 310 and 320 within the limits are each
    // stored, but the first alone posts, and the save writes 320. If posting fails the flag stays
    // false, so the next new width tries again.
    if (!m_saveQueued && MJMessageQueue::PostMessage(GetHandle(), ms_save_width_message))
        m_saveQueued = true;
}

void HLXDockingTreeWnd::SavePendingWidth()
{
    // Cleared even when nothing is pending, so that the next new width can post again.
    // m_widthPending makes a second call without a new width do nothing.
    m_saveQueued = false;
    if (!m_widthPending)
        return;
    m_widthPending = false;
    SaveOptions();
}

void HLXDockingTreeWnd::SaveOptions()
{
    HLXOptions::Get()->Save();
}

std::intptr_t HLXDockingTreeWnd::WindowProc(MJMessage& msg)
{
    if (msg.message == ms_save_width_message)
    {
        SavePendingWidth();
        return 0;
    }
    return MJUIDockingToolWnd::WindowProc(msg);
}

void HLXDockingTreeWnd::Draw(MJDC& dc)
{
    MJUIDockingToolWnd::Draw(dc);
    // Filled after the base class has drawn, so the plain face colour covers its drawing on this
    // tab.
    if (GetSelectedTab() == GalleriesTab)
        dc.FillSolidRect(GetClientRect(), MJGetSysColour(MJSysColour::BtnFace));
}

// Passes the command to the active child; without one, false reports it as not handled.
bool HLXDockingTreeWnd::ProcessUINotification(MJUIEventNotification* notification)
{
    MJUINotificationTarget* child = GetActiveChild();
    return child != nullptr && child->ProcessUINotification(notification);
}
