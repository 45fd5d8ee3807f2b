#pragma once
// What keeps the nodes of one canvas: a list ordered by depth, from the
// node lying highest (the head) to the lowest (the tail). Hit testing walks
// from the head, drawing from the tail, so the node on top both wins the
// mouse and is painted last.
//
// Controllers are never deleted through this interface.

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/vector/MJVENode.h"

class MJVEView;

// A place in a controller's node list, stable while its node stays
// registered; null past either end.
struct MJVENodeListEntry;
using MJVENodePosition = MJVENodeListEntry*;

class MJVENodeController
{
public:
    virtual void RegisterNode(MJAutoInterface2<MJVENode> node) = 0;
    virtual void UnregisterNode(MJAutoInterface2<MJVENode> node) = 0;
    // After a node's depth changed: registers it again in its new place.
    virtual void UpdateNodeDepthChange(MJAutoInterface2<MJVENode> node) = 0;
    virtual MJVENodePosition GetNodeHeadPosition() const = 0;
    // The node at the position; the position moves toward the tail.
    virtual MJAutoInterface2<MJVENode> GetNextNode(MJVENodePosition& position) const = 0;
    virtual MJVENodePosition GetNodeTailPosition() const = 0;
    // The node at the position; the position moves toward the head.
    virtual MJAutoInterface2<MJVENode> GetPrevNode(MJVENodePosition& position) const = 0;
    // The view over which the nodes lie.
    virtual MJVEView* GetNodeControllerView() = 0;
    // Repaints the node's bounding rectangle.
    virtual void RedrawNode(MJVENode* node) = 0;

protected:
    MJVENodeController() = default;
    MJVENodeController(const MJVENodeController&) = default;
    MJVENodeController& operator=(const MJVENodeController&) = default;
    virtual ~MJVENodeController() = default;
};
