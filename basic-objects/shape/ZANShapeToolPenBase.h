#pragma once
// The base of the tools that draw new shapes with the mouse. In the shape
// editor (built with its edit controller) every drawing adds an item to the
// shape being edited; on the stage (built with a timeline and a view) the
// first drawing makes a new "Shape" object at the front of the project's
// objects, an instance of it at the end of the timeline and the hold effect
// that places it, all inside the drawing's one undoable command.
//
// The base converts view pixels to twips (snapped to the grid; Alt inverts
// the grid's snap setting), runs the left drag as a fixed sequence of virtual
// steps, owns the command ("Draw Shape" unless a derived tool renames it),
// selects the result and hands control back to the default tool. A derived
// tool supplies the item (CreateShapeItem) and, where it needs to, its own
// drag handling (StartDrag, UpdateDrag).
//
// With the command during the drag, the command opens when the drag begins
// and the shape is rebuilt from scratch at every move (the command is unrolled
// and done again), so the project holds one drawing at a time and the gesture
// stays one undo step; without it, nothing changes until the button is
// released.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/shape/ZANShapeCurrentStyleController.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/vector/MJVETool.h"
#include "geometry/MJPoint2D.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIStatusBar.h"

class ZANShapeEditController;
class ZANShapeItem;
class ZANTimeline;
class ZANUndoList;

namespace MJEditor
{
class MJCommand;
}

class ZANShapeToolPenBase : public MJVETool,
                            public ZANShapeCurrentStyleController,
                            public MJUIStatusBarOwner
{
public:
    // In the shape editor: the view is the controller's shape view.
    ZANShapeToolPenBase(ZANShapeEditController* controller, bool commandDuringDrag);
    // On the stage.
    ZANShapeToolPenBase(ZANTimeline* timeline, MJVEView* view, bool commandDuringDrag);
    ZANShapeToolPenBase(const ZANShapeToolPenBase&) = delete;
    ZANShapeToolPenBase& operator=(const ZANShapeToolPenBase&) = delete;
    // A command still open (the tool dropped in the middle of a drag) is
    // cancelled, so that no half-made drawing stays behind.
    ~ZANShapeToolPenBase() override;

    MJVEView* GetView() const override { return m_view; }
    void Attach() override;
    void Detach() override;

    void LeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelLeftDrag() override;
    // Takes the status bar and shows the drawing cursor.
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;

    // Panel 0, 200 wide, while attached to the bar.
    void StatusBarAttach(MJUIStatusBar* statusBar) override;
    void StatusBarDetach(MJUIStatusBar* statusBar) override;
    // An empty message and an empty panel; the drawing tools say more.
    void UpdateStatusBar() override;

protected:
    virtual void StartCommand();
    virtual void UnrollCommand();
    virtual void DoCommand();
    virtual void CommitCommand();
    virtual void CancelCommand();
    // Names the command: "Draw Shape".
    virtual void InitialiseCommand();
    // The shape object (the editor's, or on the stage the one this command
    // made, else a new one) gets a new item from CreateShapeItem, styled by
    // SetShapeItemStyles, at the end of its item list.
    virtual void CreateObject();
    // Stage only: the new object, its instance and their hold effect.
    virtual void CreateShapeObject();
    // Where the new object's origin lies on the stage: (0, 0).
    virtual void CalculateShapeObjectOffset();
    virtual void CreateShapeItem(MJAutoPtr2<ZANShapeItem>& item) = 0;
    // The new item alone in the shape's item selection, or on the stage the
    // new instance alone in the timeline's; nothing before one exists.
    virtual void SelectShape();
    // The current line and fill style of the shape options.
    virtual void SetShapeItemStyles(ZANShapeItem* item);
    // "Shape".
    virtual MJString GetShapeObjectBaseName();
    // False cancels the command: nothing of the drawing remains.
    virtual bool DoFinalCreation();
    // Selects the shape, then hands control back to the default tool (which
    // deletes this tool: nothing may follow the call).
    virtual void CreationFinished();
    // Hands control back without selecting.
    virtual void CreationCancelled();
    // Twips rounded to whole numbers, snapped.
    virtual void StartDrag(const MJDrawPoint& twips, unsigned flags);
    virtual void UpdateDrag(const MJDrawPoint& twips, unsigned flags);

    // View pixels to twips; with snap, rounded to whole twips and snapped to
    // the grid (or the base grid, when the grid does not snap). In the editor
    // the result is in the shape's own coordinates.
    MJGeometry::MJPoint2D ViewToTwips(const MJDrawPoint& view, bool snap) const;
    // The reverse, without snapping.
    MJDrawPoint TwipsToView(const MJGeometry::MJPoint2D& twips) const;
    // The undo list of the project that holds the shape (the editor's) or the
    // timeline (the stage's). The caller knows that there is one: see
    // HasUndoList.
    ZANUndoList& GetUndoList() const;
    bool HasUndoList() const { return FindUndoList() != nullptr; }
    // ViewToTwips(point, true) rounded to whole twips.
    MJDrawPoint ViewToSnappedTwips(const MJDrawPoint& view) const;

    ZANShapeEditController* GetEditController() const { return m_editController; }
    ZANTimeline* GetTimeline() const { return m_timeline; }
    MJEditor::MJCommand* GetCommand() const { return m_command; }
    bool GetDragging() const { return m_dragging; }
    ZANShapeItem* GetShapeItem() const { return m_shapeItem; }
    void SetShapeItem(ZANShapeItem* item) { m_shapeItem = item; }
    MJAutoInterface2<ZANShapeObject> GetShapeObject() const { return m_shapeObject; }
    MJAutoInterface2<ZANObjectInstance> GetInstance() const { return m_instance; }
    const MJGeometry::MJPoint2D& GetShapeObjectOffset() const { return m_shapeObjectOffset; }
    void SetShapeObjectOffset(const MJGeometry::MJPoint2D& offset) { m_shapeObjectOffset = offset; }
    // The matrix of the new instance's first placement.
    const MJGeometry::MJTransformation2D& GetTransformation() const { return m_transformation; }

private:
    ZANUndoList* FindUndoList() const;
    // The default tool replaces this one.
    void HandBack();

    ZANShapeEditController* m_editController = nullptr;
    ZANTimeline* m_timeline = nullptr;
    MJVEView* m_view = nullptr;
    MJEditor::MJCommand* m_command = nullptr;
    ZANUndoList* m_undoList = nullptr; // the command's
    bool m_commandDuringDrag = false;
    bool m_dragging = false;
    ZANShapeItem* m_shapeItem = nullptr; // owned by its item list
    MJAutoInterface2<ZANShapeObject> m_shapeObject;
    MJAutoInterface2<ZANObjectInstance> m_instance;
    bool m_objectCreated = false;
    // The item of the last committed drawing: what a cancelled one leaves.
    ZANShapeItem* m_committedItem = nullptr;
    // The live command has built the shape since the drag began.
    bool m_dragBuilt = false;
    MJGeometry::MJPoint2D m_shapeObjectOffset;
    MJGeometry::MJTransformation2D m_transformation;
};
