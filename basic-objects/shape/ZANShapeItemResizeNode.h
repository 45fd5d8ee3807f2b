#pragma once
// One of the eight handles round a selected shape item: dragging it resizes,
// rotates or skews every selected item alike, as one command named after the
// handle's item. With the direct flag an item that can change its geometry
// takes the change into its points (its line keeps its width); any other
// item takes it into its transformation.
#include "editor-core/vector/MJVEResizeNodeSuperTransformation.h"

class ZANShapeItem;
class ZANShapeToolSelection;

class ZANShapeItemResizeNode : public MJVEResizeNodeSuperTransformation
{
public:
    // The handles' places, in the order the item makes them.
    static const NodePosition ms_positions[8];

    ZANShapeItemResizeNode(ZANShapeItem* item, ZANShapeToolSelection* tool, NodePosition position,
                           bool direct);
    ~ZANShapeItemResizeNode() override;

    MJVENodeController* GetNodeController() const override;
    // "Click and drag to <verb>" over the handle, "Drag to <verb>. <hint>Alt
    // toggles snap" while pressed or dragged.
    MJString GetStatusMessage(NodeState state, const MJDrawPoint& point) override;
    void EndDrag(const MJDrawPoint& point, unsigned flags) override;

    void ForgetItem() { m_item = nullptr; }
    ZANShapeItem* GetItem() const { return m_item; }
    bool GetDirect() const { return m_direct; }

protected:
    MJEditor::MJUndoList& GetUndoList() override;
    // "Resize <name>", "Rotate <name>" or "Skew <name>".
    void InitialiseOperationCommand() override;
    MJDrawRect GetObjectBoundingRect() const override;
    void GetObjectTransformation(MJGeometry::MJTransformation2D& transformation) const override;
    // The selected items, the most recently selected first.
    int GetTotalObjects() const override;
    MJDrawRect GetObjectBoundingRect(int index) override;
    void GetObjectTransformation(int index,
                                 MJGeometry::MJSuperTransformation& transformation) const override;
    void GetObjectTransformation(MJGeometry::MJSuperTransformation& transformation) const override;
    void SetObjectBoundingRect(int index, const MJDrawRect& rect,
                               MJEditor::MJCommand* command) override;
    void SetObjectTransformation(int index, const MJGeometry::MJSuperTransformation& transformation,
                                 MJEditor::MJCommand* command) override;

private:
    ZANShapeItem* GetSelectedItem(int index) const;
    // The item's own transformation with its ancestors' matrices and the
    // shape's place in the view appended.
    MJGeometry::MJSuperTransformation GetFullTransformation(const ZANShapeItem& item) const;
    // Gives the item the change x (in its own coordinates, applied before
    // its transformation).
    void ApplyChange(ZANShapeItem& item, const MJGeometry::MJTransformation2D& x,
                     MJEditor::MJCommand* command);

    ZANShapeItem* m_item;
    ZANShapeToolSelection* m_tool;
    bool m_direct;
};
