/*
 * Connects one shape item to the view's selection and move handling. Clicks are tested in the
 * item's own coordinates and end up in the shape object's item selection, which is also where the
 * selection state is read from, so the node keeps no copy of it. A move goes through the selected
 * items and changes their transformations within the one move command. The shape object is reached
 * through the tool's controller, and without a controller, a shape or an item the selection
 * methods do nothing.
 */
#include "basic-objects/shape/ZANShapeItemSelectionNode.h"

#include <cmath>

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemNodeRecord.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "editor-core/model/ZANDrawRounding.h"
#include "editor-core/vector/MJVEView.h"

ZANShapeItemSelectionNode::ZANShapeItemSelectionNode(ZANShapeItem* item,
                                                     ZANShapeToolSelection* tool)
    : m_item(item), m_tool(tool)
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    SetHighlightStyle(options->GetOutlineStyle(ZANCoreOptions::OutlineItemHighlight));
    SetMasterSelectStyle(options->GetOutlineStyle(ZANCoreOptions::OutlineItemSelection));
    SetSlaveSelectStyle(options->GetOutlineStyle(ZANCoreOptions::OutlineItemSelectionSlave));
}

ZANShapeItemSelectionNode::~ZANShapeItemSelectionNode() = default;

MJVENodeController* ZANShapeItemSelectionNode::GetNodeController() const
{
    return m_tool;
}

void ZANShapeItemSelectionNode::OnRegister(MJVENodeController* controller)
{
    // The flag changes before the base class is called, here and in OnUnregister, so IsRegistered
    // already gives the new answer to anything that runs during that call.
    m_registered = true;
    MJVESelectionNode::OnRegister(controller);
}

void ZANShapeItemSelectionNode::OnUnregister(MJVENodeController* controller)
{
    m_registered = false;
    MJVESelectionNode::OnUnregister(controller);
}

bool ZANShapeItemSelectionNode::HitTest(const MJDrawPoint& point) const
{
    MJVEView* view = GetControllerView();
    if (m_item == nullptr || view == nullptr)
        return false;
    // The point is taken from view pixels to application units and then back through the item's
    // full matrix, so the item can test it against its untransformed geometry.
    MJGeometry::MJPoint2D p = view->GetDisplayInfo().ViewToApplicationDouble(point);
    const MJGeometry::MJTransformation2D m =
        ZANShapeItemNodeRecord::GetItemToApplication(*m_item, *m_tool);
    // The point is converted in place. A matrix with no inverse gives no place to test, and the
    // item counts as not hit.
    if (!m.InverseTransformPoint(p))
        return false;
    // Adding a half before the floor rounds to the nearest whole unit, halves going up on both
    // sides of zero: 2.5 gives 3 and -2.5 gives -2. Truncating alone would pull negative values
    // towards zero.
    return m_item->HitTest(MJDrawPoint(ZANTransitionTrunc(std::floor(p.x + 0.5)),
                                       ZANTransitionTrunc(std::floor(p.y + 0.5))));
}

void ZANShapeItemSelectionNode::MouseDown(const MJDrawPoint& point, unsigned flags)
{
    if (m_item != nullptr)
        m_item->ClearSelection();
    MJVESelectionNode::MouseDown(point, flags);
}

void ZANShapeItemSelectionNode::GetObjectRectApplication(MJTransformedRect& rect) const
{
    if (m_item == nullptr)
        return;
    // The untransformed box is passed along with the matrix, so the outline turns and skews with
    // the item instead of being an upright box around it.
    rect.SetTransformed(m_item->GetUntransformedBoundingRect(nullptr),
                        ZANShapeItemNodeRecord::GetItemToApplication(*m_item, *m_tool));
}

MJVESelectionItem::SelectionState ZANShapeItemSelectionNode::GetObjectSelectionState() const
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    ZANShapeObject* object = controller != nullptr ? controller->GetShapeObject() : nullptr;
    if (m_item == nullptr || object == nullptr)
        return SelectionNone;
    const MJEditor::MJSelection<ZANShapeItem*>& selection = object->GetItemSelection();
    // The place in the selection decides the state. With B and A selected in that order, B at
    // index 0 is the master and A a slave; once B is deselected, A is the single one.
    for (int i = 0; i < selection.GetTotal(); ++i)
        if (selection.GetItem(i) == m_item)
            return selection.GetTotal() == 1 ? SelectionSingle
                                             : (i == 0 ? SelectionMaster : SelectionSlave);
    return SelectionNone;
}

void ZANShapeItemSelectionNode::SelectObject(bool extend)
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    if (ZANShapeObject* object = controller != nullptr ? controller->GetShapeObject() : nullptr)
        if (m_item != nullptr)
            object->GetItemSelection().Select(m_item, extend);
}

void ZANShapeItemSelectionNode::UnselectObject()
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    if (ZANShapeObject* object = controller != nullptr ? controller->GetShapeObject() : nullptr)
        if (m_item != nullptr)
            object->GetItemSelection().Deselect(m_item);
}

MJEditor::MJUndoList& ZANShapeItemSelectionNode::GetUndoList()
{
    return ZANShapeItemNodeRecord::GetUndoList(*m_tool);
}

void ZANShapeItemSelectionNode::InitialiseMoveCommand()
{
    ZANShapeItemNodeRecord::NameCommand(GetMoveCommand(), "Move ", m_item);
}

// The step is in application units but the item's transformation ends in its parent's coordinates.
// The item is therefore taken out through m, moved, and brought back through the inverse. If m
// scales by 2 and the step is 10, a point at 3 goes to 6, 16 and then 8, a move of 5 for the
// parent.
void ZANShapeItemSelectionNode::MoveItem(ZANShapeItem& item,
                                         const MJGeometry::MJTransformation2D& m,
                                         const MJGeometry::MJPoint2D& step,
                                         MJEditor::MJCommand* command)
{
    bool ok = false;
    const MJGeometry::MJTransformation2D inverse = m.Invert(ok);
    // Without an inverse the step cannot be expressed in the parent's coordinates, so the item
    // does not move.
    if (!ok)
        return;
    ZANTransformation t = item.GetTransformation();
    t.AppendTransformation(m);
    t.AppendTranslate(step);
    t.AppendTransformation(inverse);
    item.SetTransformation(t, command);
}

void ZANShapeItemSelectionNode::UpdateMoveCommand(double dx, double dy)
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    if (m_item == nullptr || controller == nullptr)
        return;
    std::vector<ZANShapeItem*> items;
    controller->GetShapeItems(items);
    for (ZANShapeItem* item : items)
    {
        // The matrix is built anew for each item, since selected items may sit in different
        // groups. It starts from the parent and leaves out the item's own transformation, which
        // MoveItem puts in front.
        MJGeometry::MJTransformation2D m;
        if (item->GetParent() != nullptr)
            m = item->GetParent()->GetCompleteTransformation();
        m.AppendTransformation(ZANShapeItemNodeRecord::GetShapeToApplication(*m_tool));
        MoveItem(*item, m, MJGeometry::MJPoint2D(dx, dy), GetMoveCommand());
    }
}
