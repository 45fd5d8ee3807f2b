#pragma once
// An editing node: a small counted object that lives over a canvas window
// while it is registered with a node controller. It draws itself, says
// whether a point hits it, chooses the cursor and the status text for the
// mouse states, and reacts to the mouse events that the canvas tool routes to
// it. Every base operation does nothing (or answers nothing); nodes of the
// plug-ins derive from it, so the order of the virtual operations is kept.
//
// Mouse operations take the point in view coordinates and the mouse flags
// of the event (MJMouseKeys bits).
//
// Depths: a higher depth lies above a lower one. The framework's own nodes
// use selection 100, move 200, resize 400 and control point 500 (499 while
// it shows stems).

#include "MJUTIL/MJReferenceClass.h"
#include "MJUTIL/MJString.h"
#include "editor-core/vector/MJVEDrawInfo.h"
#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJCursor.h"

class MJVENodeController;

class MJVENode : public MJReferenceClass
{
public:
    // Which state of the mouse a cursor or status text is asked for.
    enum NodeState
    {
        StateOver = 0, // over the node, no button held for it
        StateDown = 1, // a button went down on the node
        StateDrag = 2, // the node is being dragged
    };

    MJVENode() = default;
    MJVENode(const MJVENode&) = default;
    MJVENode& operator=(const MJVENode&) = default;
    ~MJVENode() override;

    // The controller the node belongs to; a node learns it when it is made.
    virtual MJVENodeController* GetNodeController() const;
    // The view's mapping changed.
    virtual void DisplayInfoUpdate();
    virtual void OnRegister(MJVENodeController* controller);
    virtual void OnUnregister(MJVENodeController* controller);
    virtual void Draw(const MJVEDrawInfo& drawInfo);
    // The arrow.
    virtual MJCursor GetCursor(NodeState state, const MJDrawPoint& point);
    virtual MJString GetStatusMessage(NodeState state, const MJDrawPoint& point);
    // View coordinates; the empty rectangle (0, 0, 0, 0) here.
    virtual MJDrawRect GetBoundingRect() const;
    virtual bool HitTest(const MJDrawPoint& point) const;
    virtual unsigned GetNodeDepth() const;
    virtual void MouseOver();
    virtual void MouseOut();
    virtual void MouseMove(const MJDrawPoint& point, unsigned flags);

    virtual void MouseDown(const MJDrawPoint& point, unsigned flags);
    virtual void MouseClick(const MJDrawPoint& point, unsigned flags);
    virtual void MouseDClick(const MJDrawPoint& point, unsigned flags);
    virtual void BeginDrag(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateDrag(const MJDrawPoint& point, unsigned flags);
    virtual void EndDrag(const MJDrawPoint& point, unsigned flags);
    virtual void CancelDrag();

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
};
