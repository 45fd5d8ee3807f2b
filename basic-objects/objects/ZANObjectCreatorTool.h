#pragma once
// The base of the stage tools that create one object by a click or by
// dragging out a rectangle. It owns the whole gesture: view points to twips
// with grid snapping (Alt inverts the grid's snap setting), the drag
// rectangle (centred on the start point while Ctrl is held), its feedback,
// the status-bar texts, the undoable command, the new definition at the front
// of the file's object list with an instance at the end of the timeline held
// by a hold effect, and selecting that instance. A derived tool supplies the
// object, the command's text and its name.
//
// With live creation the object is made when the drag begins and made again
// at every drag step inside the one command (unrolled and redone), so the
// gesture stays one undo step; without it the object is made when the drag
// ends.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "basic/MJCommand.h"
#include "basic/MJUndoList.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/vector/MJVETool.h"
#include "platform/draw/MJDrawTypes.h"
#include "ui/MJUIStatusBar.h"

class IZANFrameView;
class MJDC;

class ZANObjectCreatorTool : public MJVETool, public MJUIStatusBarOwner
{
public:
    ZANObjectCreatorTool(IZANFrameView* frameView, bool liveCreation);
    ZANObjectCreatorTool(const ZANObjectCreatorTool&) = delete;
    ZANObjectCreatorTool& operator=(const ZANObjectCreatorTool&) = delete;
    ~ZANObjectCreatorTool() override;

    // The frame view's; null without one.
    MJVEView* GetView() const override;
    // Takes the status bar and empties the timeline's instance selection.
    void Attach() override;
    void Detach() override;
    // The drag rectangle while dragging.
    void DrawTool(MJVEDrawInfo& drawInfo) override;

    void LeftMouseDown(const MJDrawPoint& point, unsigned flags) override;
    // Creates at the point, at the tool's default size.
    void LeftMouseClick(const MJDrawPoint& point, unsigned flags) override;
    void LeftMouseDClick(const MJDrawPoint& point, unsigned flags) override;
    void BeginLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void EndLeftDrag(const MJDrawPoint& point, unsigned flags) override;
    void CancelLeftDrag() override;
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;

    // Panel 0, 200 wide, while attached to the bar.
    void StatusBarAttach(MJUIStatusBar* statusBar) override;
    void StatusBarDetach(MJUIStatusBar* statusBar) override;
    // The tool's name with the gesture's help, and in panel 0 the drag
    // rectangle and its size, or the mouse position, in pixels.
    void UpdateStatusBar() override;

    bool IsDragging() const { return m_dragging; }

protected:
    MJEditor::MJCommand* GetCommand() const { return m_command; }
    // View pixels to twips, snapped to the grid (Alt inverts the snap).
    MJDrawPoint TwipsFromView(const MJDrawPoint& viewPoint) const;
    // From the drag start to the current point, or centred on the start while
    // Ctrl is held; normalised.
    MJDrawRect GetDragRectTwips() const;

    virtual void StartCommand();
    virtual void CommitCommand();
    virtual void CancelCommand();
    // Names the command ("Create Object").
    virtual void InitialiseCommand();
    // Makes the object and keeps it in m_object. A click passes no size:
    // the tool chooses its default.
    virtual void CreateObject(bool clicked, const MJDrawSize& size) = 0;
    // The kept object into the file and a new instance of it at the end of
    // the timeline, placed at the position (twips) from frame 0.
    virtual void InsertObject(const MJDrawPoint& position);
    // False refuses the creation: the command is cancelled.
    virtual bool DoFinalCreation();
    // Both return the view to its default tool.
    virtual void CreationFinished();
    virtual void CreationCancelled();
    // A green outline one pixel wide, when the tool draws its rectangle.
    virtual void DrawDragRect(MJDC& dc, const MJDrawRect& rect);
    virtual MJString GetToolName() const;

    // The file's next instance name for the object's type on the view's
    // timeline, without a command.
    void NameNewObject(ZANObject& object) const;
    // The stage edits the new instance in place where it can, else returns to
    // its default tool. The view deletes this tool: nothing after it.
    void EditNewObjectInPlace();

    IZANFrameView* m_frameView;
    bool m_liveCreation;
    bool m_drawDragRect = true;
    bool m_dragging = false;
    MJDrawPoint m_mousePosition;
    MJDrawPoint m_dragStart;
    MJDrawPoint m_dragCurrent;
    MJEditor::MJCommand* m_command = nullptr;
    MJAutoInterface2<ZANObject> m_object;
    MJAutoInterface2<ZANObjectInstance> m_instance;

private:
    MJEditor::MJUndoList* GetUndoList() const;
    void Finish();
    void SelectOnly(ZANObjectInstance* instance);
};
