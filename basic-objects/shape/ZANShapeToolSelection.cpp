/*
 * Turns mouse and key input that meets no edit node into changes of the shape object's item
 * selection, and keeps nodes and observers in step with the shape. Selection and shape changes
 * come back as hints to Update, which registers or removes the nodes of the items concerned.
 * m_linked records the poly-curves whose point selection this tool observes; Link and Unlink keep
 * it matched with the observer calls. Attach sets up nodes and links, and Detach takes both down.
 * Positions pass between view, twips and shape space through the controller's shape
 * transformation.
 */
#include "basic-objects/shape/ZANShapeToolSelection.h"

#include <cmath>
#include <vector>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJSelection.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/MJVEGridSettings.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/vector/MJVEResizeNode.h"
#include "editor-core/vector/MJVEView.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageBeep.h"
#include "platform/gui/MJVirtualKeys.h"

namespace
{
using ItemHint = MJEditor::MJSelectionUpdateHint<ZANShapeItem*>;
using PointHint = MJEditor::MJSelectionUpdateHint<ZANShapeItemPolyCurve::PointRef>;
// Callers test for any common bit, so either key alone is enough to extend the selection.
constexpr unsigned ms_extend_flags = MJMouseKeys::Shift | MJMouseKeys::Control;

// The item's box in view coordinates through m (its parent's space to view).
MJDrawRect ViewBox(const ZANShapeItem& item, const MJGeometry::MJTransformation2D& m)
{
    // The item's own transformation comes first, then m. A rotated item yields the upright
    // rectangle round its turned box, which can be larger than the item.
    MJGeometry::MJTransformation2D t = item.GetTransformation().GetTransformation2D();
    t.AppendTransformation(m);
    MJTransformedRect box;
    box.SetTransformed(item.GetUntransformedBoundingRect(nullptr), t);
    MJDrawRect rect;
    box.GetBoundingRect(rect);
    return rect;
}
} // namespace

ZANShapeToolSelection::ZANShapeToolSelection(ZANShapeEditController* controller)
    : m_controller(controller), m_view(controller != nullptr ? controller->GetShapeView() : nullptr)
{
}

ZANShapeToolSelection::~ZANShapeToolSelection()
{
    // Unlink erases from m_linked, so the loop walks a copy; erasing from the set being walked
    // would invalidate the iterator.
    for (ZANShapeItemPolyCurve* curve : std::set<ZANShapeItemPolyCurve*>(m_linked))
        Unlink(curve);
    // Nodes left registered (a tool never detached) are let go without a
    // repaint: the view may be going too.
    m_view = nullptr;
    while (!GetNodeList().IsEmpty())
    {
        // Each pass takes a node out of the list, so the walk starts again from the head instead
        // of keeping a position.
        MJVENodePosition position = GetNodeHeadPosition();
        MJAutoInterface2<MJVENode> node = GetNextNode(position);
        if (node->GetNodeController() == this)
            UnregisterNode(node);
        else
        {
            GetNodeList().RemoveAt(GetNodeList().Find(node.Get()));
            node->Release();
        }
    }
}

// Mode 0 adds the item's nodes and mode 1 takes them away, as Attach and Detach use them.
void ZANShapeToolSelection::RegisterItemNodes(ZANShapeItem* item, int mode)
{
    if (item != nullptr)
        item->RegisterNodes(this, mode);
}

void ZANShapeToolSelection::RegisterAllNodes(int mode)
{
    ZANShapeObject* object = m_controller->GetShapeObject();
    if (object != nullptr && object->GetItemList() != nullptr)
        object->GetItemList()->RegisterNodes(this, mode);
}

bool ZANShapeToolSelection::IsLinked(const ZANShapeItemPolyCurve* curve) const
{
    return m_linked.count(const_cast<ZANShapeItemPolyCurve*>(curve)) != 0;
}

bool ZANShapeToolSelection::IsItemSelected(const ZANShapeItem* item) const
{
    ZANShapeObject* object = m_controller != nullptr ? m_controller->GetShapeObject() : nullptr;
    return object != nullptr &&
           object->GetItemSelection().IsSelected(const_cast<ZANShapeItem*>(item));
}

void ZANShapeToolSelection::Link(ZANShapeItem* item)
{
    // The type check makes the static_cast below valid; other kinds of item are passed over, so
    // callers may hand in any item or null.
    if (item == nullptr || item->GetItemType() != ZANShapeItem::ItemTypePolyCurve)
        return;
    auto* curve = static_cast<ZANShapeItemPolyCurve*>(item);
    // The insert fails for a curve already in the set, so repeated hints for one curve add the
    // observer only once.
    if (!m_linked.insert(curve).second)
        return;
    curve->GetPointSelection().AddObserver(this);
}

void ZANShapeToolSelection::Unlink(ZANShapeItemPolyCurve* curve)
{
    // A curve that was never linked is left untouched, which keeps each RemoveObserver paired with
    // an earlier AddObserver.
    if (m_linked.erase(curve) == 0)
        return;
    curve->GetPointSelection().RemoveObserver(this);
}

void ZANShapeToolSelection::UnlinkTree(ZANShapeItem* item)
{
    // A group that leaves the shape takes its curves along: none of them
    // may stay linked once the group can be freed.
    if (item == nullptr)
        return;
    if (item->GetItemType() == ZANShapeItem::ItemTypePolyCurve)
        Unlink(static_cast<ZANShapeItemPolyCurve*>(item));
    for (int i = 0; i < item->GetTotalChildren(); ++i)
        UnlinkTree(item->GetChild(i));
}

void ZANShapeToolSelection::LinkSelectedCurves()
{
    std::vector<ZANShapeItem*> items;
    m_controller->GetShapeItems(items);
    for (ZANShapeItem* item : items)
        Link(item);
}

void ZANShapeToolSelection::Attach()
{
    // Nodes and links are in place before the base class's Attach runs; Detach likewise removes
    // them before calling its base.
    RegisterAllNodes(0);
    InitialiseMousePosition();
    LinkSelectedCurves();
    MJVESelectionTool::Attach();
}

void ZANShapeToolSelection::Detach()
{
    RegisterAllNodes(1);
    for (ZANShapeItemPolyCurve* curve : std::set<ZANShapeItemPolyCurve*>(m_linked))
        Unlink(curve);
    MJVESelectionTool::Detach();
}

// Hints are first sorted into lists and acted on after the loop. Removals come last, so an item
// that is both deselected and removed in one hint list ends up with neither nodes nor a link.
void ZANShapeToolSelection::Update(const MJEditor::MJUpdateHintList& hints)
{
    std::vector<ZANShapeItem*> refresh;
    std::vector<ZANShapeItem*> drop;
    bool all = false;
    for (int i = 0; i < hints.GetTotalHints(); ++i)
    {
        bool undo = false;
        const MJEditor::MJUpdateHint* hint = hints.GetHint(i, undo);
        if (auto* selected = dynamic_cast<const ItemHint*>(hint))
            refresh.push_back(selected->GetItem());
        else if (auto* point = dynamic_cast<const PointHint*>(hint))
            refresh.push_back(point->GetItem().item);
        else if (auto* change = dynamic_cast<const ZANShapeObjectItemUpdateHint*>(hint))
        {
            switch (change->GetChange(undo))
            {
            case ZANShapeObjectItemUpdateHint::ItemInserted:
                refresh.push_back(change->GetItem());
                break;
            case ZANShapeObjectItemUpdateHint::ItemRemoved:
                drop.push_back(change->GetItem());
                break;
            case ZANShapeObjectItemUpdateHint::ItemChanged:
                // Changes that leave the nodes alone cost no new registration.
                if (change->GetNodesChanged())
                    refresh.push_back(change->GetItem());
                break;
            case ZANShapeObjectItemUpdateHint::ItemsReordered:
                // The nodes of the whole list go at once and return after the loop in the new
                // order. The refresh list is then not needed, since every item is registered
                // again.
                RegisterAllNodes(1);
                all = true;
                break;
            default:
                break;
            }
        }
    }
    if (all)
    {
        RegisterAllNodes(0);
        LinkSelectedCurves();
    }
    else
        for (ZANShapeItem* item : refresh)
        {
            // Link does not ask whether the curve is selected. Once made, a link lasts until the
            // item leaves the shape or the tool is detached or destroyed.
            RegisterItemNodes(item, 0);
            Link(item);
        }
    for (ZANShapeItem* item : drop)
    {
        RegisterItemNodes(item, 1);
        UnlinkTree(item);
    }
}

void ZANShapeToolSelection::LeftMouseDownNoNode(const MJDrawPoint&, unsigned flags)
{
    // Keeping the selection here lets a rubber band begun with Shift or Ctrl add to it in
    // SelectInRect.
    if ((flags & ms_extend_flags) != 0)
        return;
    if (ZANShapeObject* object = m_controller->GetShapeObject())
        object->GetItemSelection().DeselectAll();
}

void ZANShapeToolSelection::RightMouseDownNoNode(const MJDrawPoint&, unsigned)
{
    if (ZANShapeObject* object = m_controller->GetShapeObject())
        object->GetItemSelection().DeselectAll();
}

void ZANShapeToolSelection::LeftMouseClickNoNode(const MJDrawPoint& point, unsigned)
{
    ZANShapeObject* object = m_controller->GetShapeObject();
    if (m_view == nullptr || object == nullptr)
        return;
    // The click goes from view coordinates to twips, then back through the shape transformation
    // into the shape's own space, where its bounds are measured.
    const MJDrawPoint twips = m_view->GetDisplayInfo().ViewToApplication(point);
    MJGeometry::MJPoint2D p(twips.x, twips.y);
    m_controller->GetShapeTransformation().InverseTransformPoint(p);
    // Adding 0.5 before floor rounds to the nearest whole twip, with halves going up: 10.5 becomes
    // 11 and -10.5 becomes -10.
    const MJDrawPoint shape(ZANTransitionTrunc(std::floor(p.x + 0.5)),
                            ZANTransitionTrunc(std::floor(p.y + 0.5)));
    const MJDrawRect bounds = object->GetBoundingRectTwips();
    // The argument tells whether the click still fell inside the shape's bounding box. Left and
    // top edges count as inside, right and bottom do not: with bounds from 0 to 200, 0 is inside
    // and 200 is outside.
    m_controller->OnClickOutsideShape(bounds.left <= shape.x && shape.x < bounds.right &&
                                      bounds.top <= shape.y && shape.y < bounds.bottom);
}

void ZANShapeToolSelection::LeftMouseDClickNoNode(const MJDrawPoint&, unsigned) {}

void ZANShapeToolSelection::RightMouseClickNoNode(const MJDrawPoint& point, unsigned)
{
    if (m_view == nullptr)
        return;
    // ViewToScreen converts in place, hence the copy. RightMouseDownNoNode clears the selection on
    // the press, before this click opens the menu.
    MJDrawPoint screen = point;
    m_view->ViewToScreen(&screen);
    m_view->DoContextMenu(screen);
}

bool ZANShapeToolSelection::SelectInRect(const MJDrawRect& rect, unsigned flags)
{
    ZANShapeObject* object = m_controller->GetShapeObject();
    if (object == nullptr || object->GetItemList() == nullptr)
        return true;
    MJEditor::MJSelection<ZANShapeItem*>& selection = object->GetItemSelection();
    if ((flags & ms_extend_flags) == 0)
        selection.DeselectAll();
    ZANShapeItemList& list = *object->GetItemList();
    const MJGeometry::MJTransformation2D& m = m_controller->GetShapeTransformation();
    // Only the list's own items are tested, so a group is selected as a whole and never by its
    // children. Their parent space is the shape's, which is why m is the shape transformation
    // alone.
    for (int i = 0; i < list.GetTotalItems(); ++i)
    {
        ZANShapeItem* item = list.GetItem(i);
        const MJDrawRect box = ViewBox(*item, m);
        // Touching edges count as inside: for a rectangle from 0 to 100, a box from 0 to 100 is
        // taken and one from 0 to 101 is not.
        if (box.left >= rect.left && box.top >= rect.top && box.right <= rect.right &&
            box.bottom <= rect.bottom)
            selection.Select(item, true);
    }
    return true;
}

MJEditor::MJUndoList* ZANShapeToolSelection::GetUndoList()
{
    return m_controller->ShapeGetUndoList();
}

void ZANShapeToolSelection::InitialiseNudgeCommand()
{
    if (MJEditor::MJCommand* command = GetNudgeCommand())
        command->SetDescription("Move");
}

void ZANShapeToolSelection::AdjustNudgeDelta(MJDrawPoint& delta, bool snap)
{
    // The delta arrives as a count of steps and leaves as a distance: -1 becomes -20, or -180 when
    // snapping to a square grid of 180.
    int step = 20;
    if (snap && m_view != nullptr &&
        m_view->GetGridSettings().GetGridType() == MJVEGridSettings::SquareGrid)
        step = m_view->GetGridSettings().GetSquareGridSize();
    delta.x *= step;
    delta.y *= step;
}

void ZANShapeToolSelection::KeyNudgeMove(const MJDrawPoint& total, bool snap)
{
    if (m_view == nullptr)
        return;
    const bool individual = m_view->GetGridSettings().GetMultipleSnapIndividual();
    std::vector<ZANShapeItem*> items;
    m_controller->GetShapeItems(items);
    bool first = true;
    MJGeometry::MJPoint2D step(total.x, total.y);
    for (ZANShapeItem* item : items)
    {
        // The parent's space to the view.
        MJGeometry::MJTransformation2D m;
        // An item without a parent keeps the identity here, so only the shape transformation
        // applies to it.
        if (item->GetParent() != nullptr)
            m = item->GetParent()->GetCompleteTransformation();
        m.AppendTransformation(m_controller->GetShapeTransformation());
        if (first || individual)
        {
            // The step is corrected so that the box's top left corner lands on the snapped point:
            // with left 95 and a total of 20 the target is 115, and if that snaps to 120 the step
            // is 20 + 120 - 115 = 25. Later items reuse this step, which keeps their distances,
            // unless each snaps individually.
            const MJDrawRect box = ViewBox(*item, m);
            const MJDrawPoint target(box.left + total.x, box.top + total.y);
            const MJDrawPoint snapped = m_view->SnapToGrid(target, snap);
            step = MJGeometry::MJPoint2D(total.x + snapped.x - target.x,
                                         total.y + snapped.y - target.y);
            first = false;
        }
        bool ok = false;
        const MJGeometry::MJTransformation2D inverse = m.Invert(ok);
        // A parent space that cannot be inverted, such as one scaled to zero width, offers no way
        // back from the view, so its item stays put.
        if (!ok)
            continue;
        // The item is taken to the view, moved there and brought back, so the step is a view
        // distance whatever the parent's scale or rotation. Under a parent scaled by 2, a step of
        // 40 changes the item's own position by 20. All items write to the same nudge command.
        ZANTransformation t = item->GetTransformation();
        t.AppendTransformation(m);
        t.AppendTranslate(step);
        t.AppendTransformation(inverse);
        item->SetTransformation(t, GetNudgeCommand());
    }
}

void ZANShapeToolSelection::SelectAlone(ZANShapeItem* item)
{
    if (ZANShapeObject* object = m_controller->GetShapeObject())
        object->GetItemSelection().Select(item, false);
}

void ZANShapeToolSelection::OnKeyDown(unsigned key)
{
    ZANShapeObject* object = m_controller->GetShapeObject();
    if (key == MJVK::Tab && object != nullptr && object->GetItemList() != nullptr)
    {
        // A negative state means the high bit is set, that is, the key is down now.
        const bool backwards = MJInput::GetAsyncKeyState(MJVK::Shift) < 0;
        ZANShapeItemList& list = *object->GetItemList();
        MJEditor::MJSelection<ZANShapeItem*>& selection = object->GetItemSelection();
        const int n = list.GetTotalItems();
        if (selection.GetTotal() == 0)
        {
            if (n == 0)
                MJMessageBeep(MJBeepSound::Asterisk);
            else
                SelectAlone(list.GetItem(0));
        }
        else if (n == 1)
            MJMessageBeep(MJBeepSound::Asterisk);
        else
        {
            // A selected item inside a group is not in the list: start
            // before the first item.
            const int i = list.FindItem(selection.GetItem(0));
            // Adding n - 1 steps back without going negative: with 4 items, backwards from 0 gives
            // 3, and forwards from 3 gives 0. An item not in the list leads to 0 forwards or 3
            // backwards.
            const int next =
                i < 0 ? (backwards ? n - 1 : 0) : (backwards ? (i + n - 1) % n : (i + 1) % n);
            SelectAlone(list.GetItem(next));
        }
    }
    // The base class gets every key, including a Tab already handled above.
    MJVESelectionTool::OnKeyDown(key);
}

void ZANShapeToolSelection::StatusBarAttach(MJUIStatusBar* statusBar)
{
    MJVESelectionTool::StatusBarAttach(statusBar);
    statusBar->InsertPanel(0, 300, MJString(), 0xFFFFFFFF);
}

void ZANShapeToolSelection::StatusBarDetach(MJUIStatusBar* statusBar)
{
    MJVESelectionTool::StatusBarDetach(statusBar);
    // Index 0 must again be this tool's own panel once the base class has detached, just as it was
    // inserted after the base attached.
    statusBar->RemovePanel(0);
}

void ZANShapeToolSelection::UpdateStatusBar()
{
    MJVESelectionTool::UpdateStatusBar();
    MJUIStatusBar* bar = GetStatusBar();
    if (bar == nullptr)
        return;
    std::vector<ZANShapeItem*> items;
    m_controller->GetShapeItems(items);
    if (items.empty())
    {
        bar->SetPanelText(0, MJString("No shape item selected"));
        return;
    }
    bool showScale = false;
    bool showAngle = false;
    bool showSkew = false;
    // Scale, angle or skew is shown only while a resize node is pressed or dragged, and at most
    // one of them, since the node has a single drag operation. Other nodes fail the cast and leave
    // all three off.
    if (GetNodeMode() == ModeDown || GetNodeMode() == ModeDrag)
    {
        MJAutoInterface2<MJVENode> node = GetActiveNode();
        if (auto* resize = dynamic_cast<MJVEResizeNode*>(node.Get()))
        {
            showScale = resize->GetDragOperation() == MJVEResizeNode::OperationResize;
            showAngle = resize->GetDragOperation() == MJVEResizeNode::OperationRotate;
            showSkew = resize->GetDragOperation() == MJVEResizeNode::OperationSkew;
        }
    }
    ZANTransformation transformation = items[0]->GetTransformation();
    bar->SetPanelText(0, transformation.Format(nullptr, showScale, showAngle, showSkew));
}
