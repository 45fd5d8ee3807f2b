#pragma once
// The node of one point of a selected poly-curve. Anchors are selected into
// the curve's point selection and dragging one moves every selected point,
// each anchor taking its handles along; a handle (a control point) is never
// selected and moves alone, or mirrors the opposite handle of a symmetric
// anchor. While a point is dragged the status bar shows where it is in
// pixels.
#include <vector>

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "editor-core/vector/MJVEControlPointNode.h"

class ZANShapeToolSelection;

class ZANShapeItemPolyCurveNode : public MJVEControlPointNode
{
public:
    using PointRef = ZANShapeItemPolyCurve::PointRef;

    // stems: the points drawn as stems from this one.
    ZANShapeItemPolyCurveNode(ZANShapeItemPolyCurve* curve, const PointRef& ref,
                              ZANShapeToolSelection* tool, std::vector<PointRef> stems);
    ~ZANShapeItemPolyCurveNode() override;

    MJVENodeController* GetNodeController() const override;

    // 4 (not selectable) for a control point, else the place of the point
    // in the point selection.
    SelectionState GetPointSelectionState() const override;
    void SelectPoint(bool extend) override;
    void UnselectPoint() override;
    MJGeometry::MJPoint2D GetPointPosition() override;
    void GetPointTransformation(MJGeometry::MJTransformation2D& transformation) override;
    int GetTotalStems() const override;
    MJGeometry::MJPoint2D GetStemPosition(int index) override;
    MJEditor::MJUndoList& GetUndoList() override;
    // "Edit <item name>".
    void InitialiseMoveCommand() override;
    void UpdateMoveCommand(double dx, double dy) override;
    // "(x, y)   Alt - to snap to grid" (or "to NOT snap to grid" while the
    // grid snaps), the point's position in whole pixels, rounded down.
    MJString GetMoveStatusMessage() override;

    const PointRef& GetPointRef() const { return m_ref; }
    void SetStems(std::vector<PointRef> stems) { m_stems = std::move(stems); }
    void ForgetItem() { m_curve = nullptr; }

    // Moves each listed point of the curve by (dx, dy) in the coordinates m
    // maps the curve's into, as one point drag: anchors take their handles,
    // a handle of a symmetric anchor turns the opposite one. References
    // that name no point are left out.
    static void MovePoints(ZANShapeItemPolyCurve& curve, const std::vector<PointRef>& refs,
                           const MJGeometry::MJTransformation2D& m, double dx, double dy,
                           MJEditor::MJCommand* command);

private:
    bool IsValid() const;

    ZANShapeItemPolyCurve* m_curve;
    PointRef m_ref;
    ZANShapeToolSelection* m_tool;
    std::vector<PointRef> m_stems;
};
