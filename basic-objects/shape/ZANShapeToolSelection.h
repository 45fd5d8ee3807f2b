#pragma once
// The shape editor's default tool: it selects shape items by click, rubber
// band and Tab, keeps the edit nodes of the items registered as the shape
// changes, moves the selected items with the arrow keys as one "Move"
// command, and shows the first selected item's transformation in the status
// bar. It observes the point selection of every selected poly-curve, so that
// the point handles follow it.

#include <set>

#include "editor-core/vector/MJVENodeControllerBase.h"
#include "editor-core/vector/MJVESelectionTool.h"

class ZANShapeEditController;
class ZANShapeItem;
class ZANShapeItemPolyCurve;

class ZANShapeToolSelection : public MJVESelectionTool, public MJVENodeControllerBase
{
public:
    explicit ZANShapeToolSelection(ZANShapeEditController* controller);
    ZANShapeToolSelection(const ZANShapeToolSelection&) = delete;
    ZANShapeToolSelection& operator=(const ZANShapeToolSelection&) = delete;
    ~ZANShapeToolSelection() override;

    // The shape object's hint lists: the nodes of the items named are
    // registered again (all of them after a reorder), removed items' nodes
    // go. An undone insertion counts as a removal and the other way round.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    MJVEView* GetView() const override { return m_view; }
    // Registers every item's nodes and links the selected poly-curves.
    void Attach() override;
    void Detach() override;
    // Tab selects the next item, Shift+Tab the previous one, round the list;
    // with nothing to move to it beeps.
    void OnKeyDown(unsigned key) override;

    MJVENodeController* GetNodeController() override { return this; }
    // Without Shift or Ctrl the item selection is cleared.
    void LeftMouseDownNoNode(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseClickNoNode(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseDClickNoNode(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseDownNoNode(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseClickNoNode(const MJDrawPoint& point, unsigned flags) override;
    // The items wholly inside the rectangle are selected; without Shift or
    // Ctrl only those.
    bool SelectInRect(const MJDrawRect& rect, unsigned flags) override;
    MJEditor::MJUndoList* GetUndoList() override;
    // "Move".
    void InitialiseNudgeCommand() override;
    // One step is the square grid size while snapping to a square grid, 20
    // twips (one pixel) otherwise.
    void AdjustNudgeDelta(MJDrawPoint& delta, bool snap) override;
    // Every selected item moves by the step the first one snaps to, unless
    // the grid snaps each by itself.
    void KeyNudgeMove(const MJDrawPoint& total, bool snap) override;

    // Panel 0 (300 wide) while attached to the bar.
    void StatusBarAttach(MJUIStatusBar* statusBar) override;
    void StatusBarDetach(MJUIStatusBar* statusBar) override;
    // "No shape item selected", or the first selected item's transformation.
    void UpdateStatusBar() override;

    MJVEView* GetNodeControllerView() override { return m_view; }

    bool IsLinked(const ZANShapeItemPolyCurve* curve) const;

    // What the item nodes ask of their tool.
    ZANShapeEditController* GetShapeController() const { return m_controller; }
    bool IsItemSelected(const ZANShapeItem* item) const;

private:
    void RegisterItemNodes(ZANShapeItem* item, int mode);
    void RegisterAllNodes(int mode);
    void Link(ZANShapeItem* item);
    void Unlink(ZANShapeItemPolyCurve* curve);
    void UnlinkTree(ZANShapeItem* item);
    void LinkSelectedCurves();
    void SelectAlone(ZANShapeItem* item);

    ZANShapeEditController* m_controller;
    MJVEView* m_view;
    std::set<ZANShapeItemPolyCurve*> m_linked;
};
