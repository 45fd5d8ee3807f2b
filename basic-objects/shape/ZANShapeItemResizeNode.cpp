/*
 * Tells the base resize handle which shape items a drag acts on and where they show, and writes
 * the results back to them. A drag on one handle works through the shape's whole item selection by
 * index, not just the item the handle belongs to. Both indexed setters turn the new box or matrix
 * into a change in the item's own coordinates and hand it to ApplyChange, which puts it into the
 * item's geometry or its transformation. Once ForgetItem has cleared the item, the node reports no
 * objects and the setters change nothing.
 */
#include "basic-objects/shape/ZANShapeItemResizeNode.h"

#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeItemNodeRecord.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeToolSelection.h"
#include "editor-core/base/ZANCoreOptions.h"
#include "geometry/MJRect2D.h"

const MJVEResizeNode::NodePosition ZANShapeItemResizeNode::ms_positions[8] = {
    PositionTopLeft, PositionTop,        PositionTopRight, PositionLeft,
    PositionRight,   PositionBottomLeft, PositionBottom,   PositionBottomRight,
};

ZANShapeItemResizeNode::ZANShapeItemResizeNode(ZANShapeItem* item, ZANShapeToolSelection* tool,
                                               NodePosition position, bool direct)
    : MJVEResizeNodeSuperTransformation(position, ResizeTransformation), m_item(item), m_tool(tool),
      m_direct(direct)
{
    MJAutoInterface2<ZANCoreOptions> options = ZANCoreOptions::Get();
    SetResizeStyle(options->GetHandleStyle(ZANCoreOptions::HandleInstanceResize));
    // The style of the rotate or skew handle depends on which of the two this handle offers, so it
    // is asked of the base class, which is already built at this point.
    SetRotateSkewStyle(options->GetHandleStyle(GetRotateSkewOperation() == OperationSkew
                                                   ? ZANCoreOptions::HandleSkew
                                                   : ZANCoreOptions::HandleRotate));
    SetRotateSkewEnabled(true);
    SetStretchEnabled(false);
    ValidateHandleStyles();
}

ZANShapeItemResizeNode::~ZANShapeItemResizeNode() = default;

MJVENodeController* ZANShapeItemResizeNode::GetNodeController() const
{
    return m_tool;
}

// The text follows the operation, not the handle: a skew reads "Click and drag to skew the shape
// item" while hovering and "Drag to skew the shape item. Alt toggles snap" once pressed. Anything
// other than rotate or skew gets the resize wording.
MJString ZANShapeItemResizeNode::GetStatusMessage(NodeState state, const MJDrawPoint& point)
{
    Operation operation = GetDragOperation();
    // With no drag under way, the place under the pointer decides. During a drag its own operation
    // is kept, so the message does not change when the pointer leaves the handle.
    if (operation == OperationNone)
        operation = OperationHitTest(point);
    const char* verb = "resize the shape item";
    const char* hint = "Shift maitains aspect. Control about centre. ";
    if (operation == OperationRotate)
    {
        verb = "rotate the shape item";
        hint = "";
    }
    else if (operation == OperationSkew)
    {
        verb = "skew the shape item";
        hint = "";
    }
    if (state == StateOver)
        return MJString("Click and drag to ") + verb;
    return MJString("Drag to ") + verb + ". " + hint + "Alt toggles snap";
}

void ZANShapeItemResizeNode::EndDrag(const MJDrawPoint& point, unsigned flags)
{
    MJVEResizeNodeSuperTransformation::EndDrag(point, flags);
}

MJEditor::MJUndoList& ZANShapeItemResizeNode::GetUndoList()
{
    return ZANShapeItemNodeRecord::GetUndoList(*m_tool);
}

void ZANShapeItemResizeNode::InitialiseOperationCommand()
{
    const char* verb = nullptr;
    switch (GetDragOperation())
    {
    case OperationResize:
        verb = "Resize ";
        break;
    case OperationRotate:
        verb = "Rotate ";
        break;
    case OperationSkew:
        verb = "Skew ";
        break;
    default:
        // Operations without a verb of their own keep the name the base class gives them, and the
        // item's name is not used.
        MJVEResizeNodeSuperTransformation::InitialiseOperationCommand();
        return;
    }
    ZANShapeItemNodeRecord::NameCommand(GetOperationCommand(), verb, m_item);
}

MJDrawRect ZANShapeItemResizeNode::GetObjectBoundingRect() const
{
    return m_item != nullptr ? m_item->GetUntransformedBoundingRect(nullptr) : MJDrawRect();
}

// When the item is gone the caller's matrix is left as it was passed in.
void ZANShapeItemResizeNode::GetObjectTransformation(
    MJGeometry::MJTransformation2D& transformation) const
{
    if (m_item != nullptr)
        transformation = ZANShapeItemNodeRecord::GetItemToApplication(*m_item, *m_tool);
}

// Gives null for an index outside the selection and also when this node's own item is gone, even
// if other items are still selected. GetTotalObjects tests the same conditions, so each index
// below its total finds a selection entry here.
ZANShapeItem* ZANShapeItemResizeNode::GetSelectedItem(int index) const
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    ZANShapeObject* object = controller != nullptr ? controller->GetShapeObject() : nullptr;
    if (m_item == nullptr || object == nullptr || index < 0 ||
        index >= object->GetItemSelection().GetTotal())
        return nullptr;
    return object->GetItemSelection().GetItem(index);
}

int ZANShapeItemResizeNode::GetTotalObjects() const
{
    ZANShapeEditController* controller = m_tool->GetShapeController();
    ZANShapeObject* object = controller != nullptr ? controller->GetShapeObject() : nullptr;
    return m_item != nullptr && object != nullptr ? object->GetItemSelection().GetTotal() : 0;
}

MJDrawRect ZANShapeItemResizeNode::GetObjectBoundingRect(int index)
{
    ZANShapeItem* item = GetSelectedItem(index);
    return item != nullptr ? item->GetUntransformedBoundingRect(nullptr) : MJDrawRect();
}

// The order matters, as each appended matrix acts after those before it: own, then ancestors, then
// the shape's place. With an item scaled by 3 in a group moved by 5, point 2 goes to 6 and then
// 11; the other order would give 21.
MJGeometry::MJSuperTransformation
ZANShapeItemResizeNode::GetFullTransformation(const ZANShapeItem& item) const
{
    ZANTransformation t = item.GetTransformation();
    if (item.GetParent() != nullptr)
        t.AppendTransformation(item.GetParent()->GetCompleteTransformation());
    t.AppendTransformation(ZANShapeItemNodeRecord::GetShapeToApplication(*m_tool));
    return t;
}

void ZANShapeItemResizeNode::GetObjectTransformation(
    int index, MJGeometry::MJSuperTransformation& transformation) const
{
    if (ZANShapeItem* item = GetSelectedItem(index))
        transformation = GetFullTransformation(*item);
}

void ZANShapeItemResizeNode::GetObjectTransformation(
    MJGeometry::MJSuperTransformation& transformation) const
{
    if (m_item != nullptr)
        transformation = GetFullTransformation(*m_item);
}

void ZANShapeItemResizeNode::ApplyChange(ZANShapeItem& item,
                                         const MJGeometry::MJTransformation2D& x,
                                         MJEditor::MJCommand* command)
{
    // Both the flag and the item must agree. The item's transformation is then left alone here, as
    // the change goes to the item as a simple-style transformation.
    if (m_direct && item.CanTransformItemDirect())
    {
        item.TransformItemDirect(ZANTransformation(MJGeometry::MJSuperTransformation(
                                     x, MJGeometry::MJSuperTransformation::StyleSimple)),
                                 command);
        return;
    }
    // x acts in the item's own coordinates, before its transformation.
    MJGeometry::MJTransformation2D m = x;
    // The change comes first and the item's matrix after it. If x doubles and the item is moved by
    // 10, point 3 goes to 6 and then 16; appended the other way round it would land on 26 and the
    // item's offset would be scaled too.
    m.AppendTransformation(item.GetTransformation().GetTransformation2D());
    ZANTransformation t = item.GetTransformation();
    // The combined matrix is converted back in the style the item already had, so a drag does not
    // switch its transformation to another style.
    t.ConvertFromTransformation2D(m, t.GetStyle());
    item.SetTransformation(t, command);
}

// Both rectangles are in the item's own coordinates, as ApplyChange expects. A box from 0 to 100
// that becomes 0 to 150 gives a scale of 1.5 across, whatever the item's transformation is.
void ZANShapeItemResizeNode::SetObjectBoundingRect(int index, const MJDrawRect& rect,
                                                   MJEditor::MJCommand* command)
{
    ZANShapeItem* item = GetSelectedItem(index);
    if (item == nullptr)
        return;
    const MJDrawRect from = item->GetUntransformedBoundingRect(nullptr);
    // A box with no width or height has no ratio to scale by, so a flat item is left unchanged.
    if (from.Width() == 0 || from.Height() == 0)
        return;
    MJGeometry::MJTransformation2D mapping;
    mapping.SetRectRectTransformation(
        MJGeometry::MJRect2D(from.left, from.top, from.right, from.bottom),
        MJGeometry::MJRect2D(rect.left, rect.top, rect.right, rect.bottom));
    ApplyChange(*item, mapping, command);
}

void ZANShapeItemResizeNode::SetObjectTransformation(
    int index, const MJGeometry::MJSuperTransformation& transformation,
    MJEditor::MJCommand* command)
{
    ZANShapeItem* item = GetSelectedItem(index);
    if (item == nullptr)
        return;
    // A point p of the item shows at p * full now and is to show at
    // p * new: the change in its own coordinates is new * full^-1.
    bool ok = false;
    const MJGeometry::MJTransformation2D inverse =
        GetFullTransformation(*item).GetTransformation2D().Invert(ok);
    // A full matrix that cannot be inverted, such as one with a zero scale, offers no way back to
    // the item's coordinates, so the item stays as it is.
    if (!ok)
        return;
    // If the item shows moved by 10 and is to show moved by 15, the change is +15 then -10, a move
    // of 5. ApplyChange puts it before the item's matrix, and the old full matrix then cancels the
    // inverse, leaving just the new one.
    MJGeometry::MJTransformation2D change = transformation.GetTransformation2D();
    change.AppendTransformation(inverse);
    ApplyChange(*item, change, command);
}
