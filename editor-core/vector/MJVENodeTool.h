#pragma once
// The tool that works through nodes. It keeps the node under the mouse as
// its active node, hands each mouse event to it, sets the cursor from it and
// shows a status text made of its own title and the node's message. Where no
// node is under the mouse, every event goes to the no-node operation of the
// same name, which derived tools fill in (a rubber band, a context menu).
//
// While a button is down the active node does not change, so the end or
// cancel of a drag reaches the node that was dragged, even when the mouse
// has left it (it then hears MouseOut, and the node under the mouse
// MouseOver, before its EndDrag).
//
// A drag ends once. The end or cancel of a button's press is passed on only
// while that press is outstanding, so a window that reports the capture loss
// which its own release caused, or an Escape after the release, cannot end a
// drag a second time.
//
// The cursor position comes from the window system and the status bar from
// the UI manager.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "editor-core/vector/MJVENode.h"
#include "editor-core/vector/MJVETool.h"
#include "ui/MJUIStatusBar.h"

class MJVENodeController;

class MJVENodeTool : public MJVETool, public MJUIStatusBarOwner
{
public:
    enum NodeMode
    {
        ModeNone = 0, // no active node
        ModeOver = 1, // the active node is under the mouse
        ModeDown = 2, // a button went down on it
        ModeDrag = 3, // it is being dragged
    };

    MJVENodeTool() = default;
    // A copy holds its own reference on the active node; it starts without
    // a status bar, which knows one owner only.
    MJVENodeTool(const MJVENodeTool&) = default;
    MJVENodeTool& operator=(const MJVENodeTool&) = default;
    ~MJVENodeTool() override;

    // The status bar.
    void Attach() override;
    void Detach() override;
    // Every node, from the tail of the list to its head.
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

    // Attaches to the status bar; with no button down, finds the node under
    // the point; passes the move to the active node; sets the cursor.
    void MouseMove(const MJDrawPoint& point, unsigned flags) override;
    // With no button down, the pointer is over no node any more: the active
    // node hears MouseOut, so that no highlight stays behind on a canvas the
    // pointer has left.
    void MouseLeave() override;
    // What lies under a resting pointer changed (the canvas moved under it,
    // not the pointer): with no button down, the node under the point
    // becomes the active one as in a move, hearing MouseOver and the one
    // before MouseOut. Nothing hears of a move, so a tool that works as the
    // pointer moves does nothing.
    void UpdateMouseOver(const MJDrawPoint& point);

    // The title, then the no-node message or the active node's message for
    // the mode, at the cursor position.
    void UpdateStatusBar() override;

    // Null: a tool without a controller has no nodes.
    virtual MJVENodeController* GetNodeController();
    virtual MJString GetStatusMessageTitle() const;
    virtual MJString GetNoNodeStatusMessage() const;

    virtual void LeftMouseDownNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void LeftMouseClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void LeftMouseDClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void BeginLeftDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateLeftDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void EndLeftDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void CancelLeftDragNoNode();

    virtual void MiddleMouseDownNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void MiddleMouseClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void MiddleMouseDClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void BeginMiddleDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateMiddleDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void EndMiddleDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void CancelMiddleDragNoNode();

    virtual void RightMouseDownNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void RightMouseClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void RightMouseDClickNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void BeginRightDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void UpdateRightDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void EndRightDragNoNode(const MJDrawPoint& point, unsigned flags);
    virtual void CancelRightDragNoNode();

protected:
    // Button-down values.
    static constexpr int ButtonNone = 0;
    static constexpr int ButtonLeft = 1;
    static constexpr int ButtonMiddle = 2;
    static constexpr int ButtonRight = 3;

    MJAutoInterface2<MJVENode> GetActiveNode() const { return m_activeNode; }
    // Replaces the active node and the mode without MouseOver or MouseOut.
    void SetActiveNode(MJAutoInterface2<MJVENode> node, NodeMode mode);
    bool GetButtonDown() const { return m_buttonDown != ButtonNone; }
    NodeMode GetNodeMode() const { return m_nodeMode; }
    // A mouse move (flags 0) at the cursor position, so that a tool just
    // installed finds the node under the mouse and sets its cursor.
    void InitialiseMousePosition();

private:
    using NodeMouseOp = void (MJVENode::*)(const MJDrawPoint&, unsigned);
    using NodeCancelOp = void (MJVENode::*)();
    using ToolMouseOp = void (MJVENodeTool::*)(const MJDrawPoint&, unsigned);
    using ToolCancelOp = void (MJVENodeTool::*)();

    void RouteDown(int button, const MJDrawPoint& point, unsigned flags, NodeMouseOp nodeOp,
                   ToolMouseOp noNodeOp);
    void RouteClick(int button, const MJDrawPoint& point, unsigned flags, NodeMouseOp nodeOp,
                    ToolMouseOp noNodeOp);
    void RouteBeginDrag(const MJDrawPoint& point, unsigned flags, NodeMouseOp nodeOp,
                        ToolMouseOp noNodeOp);
    void RouteUpdateDrag(const MJDrawPoint& point, unsigned flags, NodeMouseOp nodeOp,
                         ToolMouseOp noNodeOp);
    void RouteEndDrag(int button, const MJDrawPoint& point, unsigned flags, NodeMouseOp nodeOp,
                      ToolMouseOp noNodeOp);
    void RouteCancelDrag(int button, NodeCancelOp nodeOp, ToolCancelOp noNodeOp);
    // Whether a press of the button is outstanding, and its end.
    bool IsPressPending(int button) const { return (m_pendingPresses & (1u << button)) != 0; }
    void EndPress(int button);

    MJAutoInterface2<MJVENode> GetNodeAtPoint(const MJDrawPoint& point);
    void CheckOverNode(const MJDrawPoint& point);
    void UpdateCursor(const MJDrawPoint& point);
    // The cursor position in view coordinates (the tool's view, else its
    // controller's; the screen point itself without either).
    MJDrawPoint GetCursorViewPosition();

    int m_buttonDown = ButtonNone;
    NodeMode m_nodeMode = ModeNone;
    MJAutoInterface2<MJVENode> m_activeNode;
    // Bit per button value: a press whose click, drag end or cancel has not
    // come yet.
    unsigned m_pendingPresses = 0;
};
