/*
 * Hosts the item view and, on request, a tree and a divider beside it, and keeps them on one
 * shape. The child windows are made in OnCreate, but a shape may be set before or after that, so
 * both places hand it to the view. Layout alone places the children, after a resize, a divider
 * move or a toggle. Document hints and selection changes arrive by separate routes; both reach the
 * view first and may then rebuild the tree.
 */
#include "basic-objects/shape/ZANShapeEditControl.h"

#include <algorithm>

#include "basic-objects/shape/ZANShapeFormatEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/gui/MJWindowManager.h"
#include "ui/MJUIElement.h"

const ZANShapeEditControl::MapEntry ZANShapeEditControl::ms_event_map[] = {
    {ZANShapeFormatEditController::ms_element_source_GUID, ZANShapeEditController::ShowTreeViewId,
     MJUIEventNotification::EventCommand, &ZANShapeEditControl::OnShowTreeViewCommand},
    {ZANShapeFormatEditController::ms_element_source_GUID, ZANShapeEditController::ShowTreeViewId,
     MJUIEventNotification::EventUpdate, &ZANShapeEditControl::OnShowTreeViewUpdate},
};
const int ZANShapeEditControl::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

ZANShapeEditControl::ZANShapeEditControl()
{
    m_view.SetParentTarget(this);
}

ZANShapeEditControl::~ZANShapeEditControl()
{
    // The shape goes first, while the tree still has a window to empty and the observer can still
    // be taken off the selection.
    if (m_shape)
        DetachShapeObject();
    if (IsWindow())
        DestroyWindow();
    if (m_lockCount > 0)
    {
        // Nested locks left open end in a single unlock, because the view was locked just once, by
        // the outermost call.
        m_lockCount = 0;
        m_view.UnlockUpdate();
    }
    // The view is a member and outlives this body, so it must not keep pointing at a panel that is
    // being destroyed.
    m_view.SetParentTarget(nullptr);
}

bool ZANShapeEditControl::Create(MJWnd* parent, const MJDrawRect& rect)
{
    constexpr const char* className = "ZANShapeEditControl";
    if (MJWindowManager::FindClass(className) == nullptr)
    {
        MJWindowClass windowClass;
        windowClass.name = className;
        MJWindowManager::RegisterClass(windowClass);
    }
    if (CreateEx(0, className, "ZANShapeEditControl", MJWS::Child | MJWS::Visible, rect, parent, 0))
        return true;
    // CreateEx can fail with a window already made, so that window is taken down before the
    // failure is reported.
    if (IsWindow())
        DestroyWindow();
    return false;
}

void ZANShapeEditControl::Move(const MJDrawRect& rect)
{
    MoveWindow(rect, true);
    UpdateWindow();
}

int ZANShapeEditControl::OnCreate(MJCreateParams& params)
{
    if (MJTypedWnd::OnCreate(params) == -1)
        return -1;
    // The size is a placeholder until Layout sets the real one.
    if (!m_view.Create(this, MJDrawRect(0, 0, 10, 10), ViewId))
        return -1;
    m_divider.CreateDivider(this, MJDrawRect(), DividerId);
    m_divider.SetDirection(MJDividerControl::DirectionVertical);
    m_divider.SetMode(0);
    // The tree gets its window now, hidden until "Show Tree View".
    m_tree.SetShapeObject(m_shape.Get());
    m_tree.Create(MJTVS::HasButtons | MJTVS::HasLines | MJTVS::LinesAtRoot | MJTVS::ShowSelAlways,
                  MJDrawRect(), this, TreeId);
    m_tree.ShowWindow(MJShow::Hide);
    m_divider.ShowWindow(MJShow::Hide);
    // Catches up with a SetShapeObject call made before the view had a window.
    if (m_shape)
        m_view.SetShapeObject(m_shape.Get());
    SetChildTargetState(&m_view, TargetActive);
    return 0;
}

void ZANShapeEditControl::OnSize(MJSizeKind kind, MJDrawSize size)
{
    MJTypedWnd::OnSize(kind, size);
    Layout();
}

void ZANShapeEditControl::Layout()
{
    if (!IsWindow())
        return;
    const MJDrawRect client = GetClientRect();
    MJDrawRect viewRect = client;
    if (m_treeShown)
    {
        // The tree keeps its width while the view has room for a scroll bar
        // or two.
        const int width = std::clamp(m_treeWidth, 0, std::max(client.Width() - DividerWidth, 0));
        // In a client 300 wide, a tree width of 100 puts the divider at 100 to 104 and the view
        // from 104 on. A client 60 wide caps the tree at 56. The cap is not stored in m_treeWidth,
        // so a wider panel brings the old width back.
        const MJDrawRect treeRect(client.left, client.top, client.left + width, client.bottom);
        const MJDrawRect dividerRect(treeRect.right, client.top, treeRect.right + DividerWidth,
                                     client.bottom);
        viewRect.left = dividerRect.right;
        if (m_tree.IsWindow())
            m_tree.MoveWindow(treeRect, true);
        if (m_divider.IsWindow())
        {
            m_divider.MoveWindow(dividerRect, true);
            // The divider may be dragged up to 40 short of the right edge, so to 260 in a client
            // 300 wide.
            m_divider.SetDragLimit(MJDrawRect(client.left, client.top,
                                              std::max(client.right - 40, client.left),
                                              client.bottom),
                                   true);
        }
    }
    if (m_view.IsWindow())
    {
        m_view.MoveWindow(viewRect, true);
        m_view.UpdateWindow();
    }
}

void ZANShapeEditControl::OnSetFocus(MJWindowHandle previous)
{
    MJTypedWnd::OnSetFocus(previous);
    if (m_view.IsWindow())
        m_view.SetFocus();
}

std::intptr_t ZANShapeEditControl::OnNotify(unsigned id, MJNotifyHeader& header)
{
    if (id == DividerId)
    {
        if (static_cast<int>(header.code) == MJDividerControl::NotifyMove && m_divider.IsWindow())
        {
            // The divider's window rectangle is in screen coordinates; once converted, its left
            // edge is the tree's new right edge.
            const MJDrawRect rect = ScreenToClient(m_divider.GetWindowRect());
            m_treeWidth = rect.left - GetClientRect().left;
            Layout();
        }
        return 0;
    }
    return MJTypedWnd::OnNotify(id, header);
}

// Null just lets go of the current shape.
void ZANShapeEditControl::SetShapeObject(ZANShapeObject* shape)
{
    if (m_shape)
        DetachShapeObject();
    m_shape = MJAutoInterface2<ZANShapeObject>();
    m_shape.Assign(shape);
    if (!m_shape)
        return;
    m_shape->GetItemSelection().AddObserver(&m_observer);
    m_tree.SetShapeObject(shape);
    // Without a window the view is skipped here and gets the shape in OnCreate.
    if (m_view.IsWindow())
        m_view.SetShapeObject(shape);
    RebuildTreeIfShown();
}

// The view and the tree drop the shape before the reference to it is released.
void ZANShapeEditControl::DetachShapeObject()
{
    m_view.ClearShapeObject();
    m_tree.SetShapeObject(nullptr);
    if (m_tree.IsWindow())
        m_tree.RebuildTree();
    if (m_shape)
        m_shape->GetItemSelection().RemoveObserver(&m_observer);
    m_shape = MJAutoInterface2<ZANShapeObject>();
}

// Rebuilds the tree at most once per list, at the first hint that reports something other than
// ItemChanged for this shape.
void ZANShapeEditControl::Update(const MJEditor::MJUpdateHintList& hints)
{
    m_view.Update(hints);
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool reversed = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, reversed);
        auto* change = dynamic_cast<const ZANShapeObjectItemUpdateHint*>(hint);
        if (change != nullptr && change->GetShapeObject().Get() == m_shape.Get() &&
            change->GetChange() != ZANShapeObjectItemUpdateHint::ItemChanged)
        {
            RebuildTreeIfShown();
            return;
        }
    }
}

void ZANShapeEditControl::SelectionObserver::Update(const MJEditor::MJUpdateHintList& hints)
{
    m_control.m_view.Update(hints);
    m_control.RebuildTreeIfShown();
}

// Does nothing while the tree itself is changing the selection, since the observer calls back here
// in the middle of that.
void ZANShapeEditControl::RebuildTreeIfShown()
{
    if (m_treeShown && m_tree.IsWindow() && !m_tree.IsSelectingItems())
        m_tree.RebuildTree();
}

int ZANShapeEditControl::LockUpdates()
{
    if (m_lockCount++ == 0)
        m_view.LockUpdate();
    return m_lockCount;
}

// An unlock without a matching lock is ignored, which keeps the count from going below zero.
void ZANShapeEditControl::UnlockUpdates()
{
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0)
        m_view.UnlockUpdate();
}

bool ZANShapeEditControl::ProcessUINotification(MJUIEventNotification* notification)
{
    return m_view.ProcessUINotification(notification) ||
           MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void ZANShapeEditControl::ToggleTree()
{
    m_treeShown = !m_treeShown;
    const MJShow show = m_treeShown ? MJShow::Show : MJShow::Hide;
    if (m_tree.IsWindow())
        m_tree.ShowWindow(show);
    if (m_divider.IsWindow())
        m_divider.ShowWindow(show);
    // A hidden tree skips its rebuilds, so it is brought up to date when shown; the flag must
    // already be set by now.
    RebuildTreeIfShown();
    Layout();
}

void ZANShapeEditControl::OnShowTreeViewCommand(MJUIElement*)
{
    ToggleTree();
}

void ZANShapeEditControl::OnShowTreeViewUpdate(MJUIElement* element)
{
    element->Enable(true);
    element->SetCheck(m_treeShown ? 1 : 0);
}
