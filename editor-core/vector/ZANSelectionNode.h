#pragma once
// The selection node of one object instance on the stage. It selects through
// the instance's timeline's instance selection (the first selected instance
// is the master), draws the instance's outline at the timeline's display
// frame, and turns a drag into changed placements: every selected instance
// that shows at the display frame moves by the same amount, as one command
// on the project's undo list named after the dragged instance.
//
// An instance shows at a frame when the last placement of its effects at or
// before the frame is a shown key; otherwise it has no outline and moves
// with nothing.
//
// The instance's object makes these nodes (ZANObject::RegisterEditNodes)
// for the stage's selection tool, which is their controller.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPlacement.h"
#include "editor-core/vector/MJVESelectionNode.h"

class ZANTimeline;

class ZANSelectionNode : public MJVESelectionNode
{
public:
    // Takes its styles from the core options.
    ZANSelectionNode(MJAutoInterface2<ZANObjectInstance> instance, MJVENodeController* controller);
    // Clears the instance's highlight.
    ~ZANSelectionNode() override;

    MJVENodeController* GetNodeController() const override;
    // Set (or clear) the instance's highlight, then the base's.
    void MouseOver() override;
    void MouseOut() override;
    // Drags the selected instances out of the stage. The drag source of the
    // clipboard is not there yet, so the drag starts nothing.
    void BeginRightDrag(const MJDrawPoint& point, unsigned flags) override;

    // The object's twips rectangle through the current placement; the
    // outline is left as given when the instance does not show.
    void GetObjectRectApplication(MJTransformedRect& rect) const override;
    void GetObjectRectView(MJTransformedRect& rect) const override;
    // 0 unselected, 1 the only one, 2 the first of several, 3 any other.
    SelectionState GetObjectSelectionState() const override;
    // Without extend only this instance stays selected; either way it
    // becomes the first. The changes go out as one selection change.
    void SelectObject(bool extend) override;
    void UnselectObject() override;
    // The undo list of the project that holds the instance's object.
    MJEditor::MJUndoList& GetUndoList() override;
    // "Move <instance name>".
    void InitialiseMoveCommand() override;
    // Every selected instance that shows gets the move appended to its
    // current placement.
    void UpdateMoveCommand(double dx, double dy) override;
    // The bounding rectangle in pixels ((twips + 10) / 20).
    MJString GetMoveStatusMessage() override;

    // Copies the core options' highlight, selection and slave selection
    // outline styles.
    void UpdateStyles();

    MJAutoInterface2<ZANObjectInstance> GetObjectInstance() const { return m_instance; }

    // The placement the instance shows with at the frame, with its effect
    // and its index there; null when it does not show (no placement, or a
    // hiding key).
    static MJAutoInterface2<const ZANPlacement>
    GetCurrentPlacement(const ZANObjectInstance& instance, int frame,
                        int* placementIndex = nullptr);
    // The display frame of the instance's timeline; 0 without a timeline.
    static int GetDisplayFrame(const ZANObjectInstance& instance);
    // The bounding rectangle of the object's twips rectangle through the
    // placement.
    static MJDrawRect GetPlacedBoundingRect(const ZANObjectInstance& instance,
                                            const ZANPlacement& placement);
    // The placement's copy moved by (dx, dy) twips replaces it in its effect,
    // recorded in the command.
    static void MovePlacement(const ZANPlacement& placement, int placementIndex, double dx,
                              double dy, MJEditor::MJCommand* command);

private:
    MJAutoInterface2<ZANObjectInstance> m_instance;
    MJVENodeController* m_controller;
};
