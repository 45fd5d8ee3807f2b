#pragma once
// Editing a shape object's items directly on the stage, inside the instance
// that shows it. The tool is the shape's edit controller: it owns an inner
// shape tool (the selection tool, or the polyline tool for an empty shape,
// then whatever the shape commands switch to), passes every stage event on
// to it unchanged, and answers its questions (which view, which shape, which
// transformation) so that it works on the stage as it does in the shape
// editor. A click outside the shape's box ends the editing.
//
// Timer ticks are not passed on: an inner tool's timer-driven behaviour does
// not run while it works in place.

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/vector/ZANObjectEditInPlaceTool.h"
#include "geometry/MJTransformation2D.h"

class ZANShapeObject;

class ZANShapeEditInPlaceTool : public ZANObjectEditInPlaceTool, public ZANShapeEditController
{
public:
    ZANShapeEditInPlaceTool(ZANShapeObject* shape, MJAutoInterface2<ZANObjectInstance> instance,
                            ZANObjectEditInPlaceController* controller);
    ZANShapeEditInPlaceTool(const ZANShapeEditInPlaceTool&) = delete;
    ZANShapeEditInPlaceTool& operator=(const ZANShapeEditInPlaceTool&) = delete;
    ~ZANShapeEditInPlaceTool() override;

    // MJVETool: under the view's update lock, to the inner tool.
    void Update(const MJEditor::MJUpdateHintList& hints) override;
    MJVEView* GetView() const override;
    // Selects the first item when nothing is selected, observes the item
    // selection, and attaches the inner tool.
    void Attach() override;
    void Detach() override;
    void DisplayInfoUpdate() override;
    void DrawTool(MJVEDrawInfo& drawInfo) override;
    void LeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelLeftDrag() override;
    void MiddleMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void MiddleMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void MiddleMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndMiddleDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelMiddleDrag() override;
    void RightMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void RightMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndRightDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelRightDrag() override;
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;
    void OnKeyDown(unsigned key) override;
    void OnKeyUp(unsigned key) override;
    void OnChar(unsigned character) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnTimer(int) override {}

    // ZANObjectEditInPlaceTool
    MJAutoInterface2<ZANObjectInstance> GetEditInPlaceInstance() override { return m_instance; }
    // The shape's context menu.
    void DoInPlaceContextMenu(const MJDrawPoint& screen) override;
    void DoInPlaceDefaultCommand(const MJDrawPoint& point) override;

    // ZANShapeEditController
    MJVEView* GetShapeView() override;
    ZANShapeObject* GetShapeObject() override { return m_shape; }
    // A copy of the key placement's matrix, kept by this tool (see
    // GetPlacementTransformation).
    const MJGeometry::MJTransformation2D& GetShapeTransformation() override;
    // Ends the editing when the click fell outside the shape's box.
    void OnClickOutsideShape(bool inside) override;

    // The matrix of the instance's key placement at or before the frame
    // shown (frame 0 when none is), by value: undo or a placement change may
    // replace the placement at any time. The identity without one.
    MJGeometry::MJTransformation2D GetPlacementTransformation() const;

private:
    ZANShapeObject* m_shape; // not owned
    MJAutoInterface2<ZANObjectInstance> m_instance;
    ZANObjectEditInPlaceController* m_controller; // not owned
    MJGeometry::MJTransformation2D m_transformation;
};
