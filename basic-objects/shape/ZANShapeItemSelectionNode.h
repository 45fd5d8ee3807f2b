#pragma once
// The node of one shape item in the shape editor: a click selects the item
// (Shift or Ctrl adding it), a drag moves every selected item as one "Move"
// command named after the item. Hit testing asks the item's own outline and
// fill.
#include "editor-core/vector/MJVESelectionNode.h"

class ZANShapeItem;
class ZANShapeToolSelection;

class ZANShapeItemSelectionNode : public MJVESelectionNode
{
public:
    ZANShapeItemSelectionNode(ZANShapeItem* item, ZANShapeToolSelection* tool);
    ~ZANShapeItemSelectionNode() override;

    MJVENodeController* GetNodeController() const override;
    // Kept track of: a record whose node its tool let go without telling
    // the item (a tool deleted without being detached) is built afresh.
    void OnRegister(MJVENodeController* controller) override;
    void OnUnregister(MJVENodeController* controller) override;
    bool IsRegistered() const { return m_registered; }
    bool HitTest(const MJDrawPoint& point) const override;
    // The item's point selection is emptied before the item is selected.
    void MouseDown(const MJDrawPoint& point, unsigned flags) override;

    void GetObjectRectApplication(MJTransformedRect& rect) const override;
    // 0 not selected, 1 the only one, 2 the first of several, 3 another.
    SelectionState GetObjectSelectionState() const override;
    void SelectObject(bool extend) override;
    void UnselectObject() override;
    MJEditor::MJUndoList& GetUndoList() override;
    // "Move <item name>".
    void InitialiseMoveCommand() override;
    // Every selected item moves by the displacement, whatever group holds it.
    void UpdateMoveCommand(double dx, double dy) override;

    // The item is going; the node answers nothing from now on.
    void ForgetItem() { m_item = nullptr; }
    ZANShapeItem* GetItem() const { return m_item; }

    // Moves the item by step application units: m maps its parent's
    // coordinates to the application's.
    static void MoveItem(ZANShapeItem& item, const MJGeometry::MJTransformation2D& m,
                         const MJGeometry::MJPoint2D& step, MJEditor::MJCommand* command);

private:
    ZANShapeItem* m_item;
    ZANShapeToolSelection* m_tool;
    bool m_registered = false;
};
