#pragma once
// The current tool of a canvas window: it receives all of the window's mouse,
// key, focus and timer input and draws its own marks over the canvas. The
// window classifies the mouse input per button into a press, then a click
// (or double click) or the begin, updates and end of a drag, or a cancelled
// drag, and calls the tool between its view's LockUpdate and UnlockUpdate.
// Every base operation does nothing; tools of the plug-ins derive from it,
// so the order of the virtual operations is kept.
//
// Points are in view coordinates; flags are the MJMouseKeys bits of the event.
// A view owns its tool: it calls Attach once the window exists and Detach
// before it replaces the tool.

#include "basic/MJUpdateHint.h"
#include "editor-core/vector/MJVEDrawInfo.h"
#include "platform/draw/MJDrawTypes.h"

class MJVEView;

class MJVETool : public MJEditor::MJEditUpdateTarget
{
public:
    MJVETool() = default;
    MJVETool(const MJVETool&) = default;
    MJVETool& operator=(const MJVETool&) = default;

    void Update(const MJEditor::MJUpdateHintList& hints) override;
    ~MJVETool() override;

    virtual MJVEView* GetView() const;
    virtual void Attach();
    virtual void Detach();
    // The view's origin or zoom changed.
    virtual void DisplayInfoUpdate();
    // After the canvas is painted.
    virtual void DrawTool(MJVEDrawInfo& drawInfo);

    virtual void LeftMouseDown(const MJDrawPoint& point, unsigned flags);
    virtual void LeftMouseClick(const MJDrawPoint& point, unsigned flags);
    virtual void LeftMouseDClick(const MJDrawPoint& point, unsigned flags);
    virtual void BeginLeftDrag(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateLeftDrag(const MJDrawPoint& point, unsigned flags);
    virtual void EndLeftDrag(const MJDrawPoint& point, unsigned flags);
    virtual void CancelLeftDrag();

    virtual void MiddleMouseDown(const MJDrawPoint& point, unsigned flags);
    virtual void MiddleMouseClick(const MJDrawPoint& point, unsigned flags);
    virtual void MiddleMouseDClick(const MJDrawPoint& point, unsigned flags);
    virtual void BeginMiddleDrag(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateMiddleDrag(const MJDrawPoint& point, unsigned flags);
    virtual void EndMiddleDrag(const MJDrawPoint& point, unsigned flags);
    virtual void CancelMiddleDrag();

    virtual void RightMouseDown(const MJDrawPoint& point, unsigned flags);
    virtual void RightMouseClick(const MJDrawPoint& point, unsigned flags);
    virtual void RightMouseDClick(const MJDrawPoint& point, unsigned flags);
    virtual void BeginRightDrag(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateRightDrag(const MJDrawPoint& point, unsigned flags);
    virtual void EndRightDrag(const MJDrawPoint& point, unsigned flags);
    virtual void CancelRightDrag();

    virtual void MouseMove(const MJDrawPoint& point, unsigned flags);

    // Virtual-key codes and characters.
    virtual void OnKeyDown(unsigned key);
    virtual void OnKeyUp(unsigned key);
    virtual void OnChar(unsigned character);
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // A tick of a timer the tool started with its view's StartTimer.
    virtual void OnTimer(int identifier);
    // The pointer left the view with no button held: it moved onto another
    // window, or a window came up under it.
    virtual void MouseLeave();
};
