#pragma once
// The node a selection node keeps registered while its object is selected.
// It lies above every selection node, draws the selection border round the
// object (the slave style for a selected object that is not the first, the
// master style otherwise) and hands the mouse to its owner, so that pressing
// on the border or inside the object drags the object.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/vector/MJVENode.h"

class MJTransformedRect;
class MJVEBorderStyle;
class MJVESelectionNode;

class MJVEMoveNode : public MJVENode
{
public:
    explicit MJVEMoveNode(MJAutoInterface2<MJVESelectionNode> owner);
    ~MJVEMoveNode() override;

    MJVENodeController* GetNodeController() const override;
    void Draw(const MJVEDrawInfo& drawInfo) override;
    // The union of the four border sides.
    MJDrawRect GetBoundingRect() const override;
    // The owner's outline or any border side.
    bool HitTest(const MJDrawPoint& point) const override;
    // 200.
    unsigned GetNodeDepth() const override;

    // The owner's operations of the same names.
    void MouseOver() override;
    void MouseOut() override;
    void MouseDown(const MJDrawPoint& point, unsigned flags) override;
    void MouseClick(const MJDrawPoint& point, unsigned flags) override;
    void MouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelDrag() override;
    void RightMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelRightDrag() override;

    MJAutoInterface2<MJVESelectionNode> GetOwner() const { return m_owner; }

private:
    // The style the border is drawn with now.
    const MJVEBorderStyle& GetBorderStyle() const;
    // The four sides of the border round the owner's view outline, laid
    // outside it as the border is drawn, each running past its end by the
    // thickness.
    void GetBorderSides(MJTransformedRect sides[4]) const;

    MJAutoInterface2<MJVESelectionNode> m_owner;
};
