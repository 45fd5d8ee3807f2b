#pragma once
// The left pane of the action view: what the view shows (a frame, an object
// instance or an object definition) as a tree of the root node, its event
// handlers and, under each frame or handler, its actions in execution
// order. Actions are moved or copied by dragging them within the tree (one
// undoable step), action types and events are dropped in from the palette,
// and a drag resting on a collapsed node opens it.

#include <cstdint>
#include <memory>
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "controls/MJMultiSelectTreeCtrl2.h"
#include "controls/MJOleDropTarget.h"
#include "platform/draw/MJImageList.h"

class MJDataObject;
class MJUIElementMenu;
class ZANAction;
class ZANActionList;
class ZANActionView;
class ZANActionViewOleDataSource;
class ZANFrame;
class ZANObject;
class ZANObjectInstance;

class ZANActionViewTreeControl : public MJMultiSelectTreeCtrl2, public MJOleDropTarget
{
public:
    enum NodeKind : int
    {
        File = 0,
        Scene = 1,
        Frame = 2,
        ObjectInstance = 3,
        InstanceEvent = 4,
        Object = 5,
        ObjectEvent = 6,
        Action = 7
    };

    // One per tree item; the item's data points to it.
    struct NodeItem
    {
        NodeKind kind = File;
        MJAutoInterface2<ZANFrame> frame;
        MJAutoInterface2<ZANObjectInstance> instance;
        MJAutoInterface2<ZANObject> object;
        MJAutoInterface2<ZANAction> action;
        // The handler's place in its owner's list for handler nodes, else 0.
        int index = 0;
        MJTreeItem treeItem = 0;

        // The model object the node stands for.
        const void* GetItem() const;
    };

    // Fixed tiles of the image list.
    static constexpr int ms_frame_image = 0;
    static constexpr int ms_instance_image = 1;
    static constexpr int ms_unknown_event_image = 2;
    static constexpr int ms_object_image = 6;
    static constexpr int ms_fixed_images = 8;
    // The timer that opens a node a drag rests on, and how long it waits.
    static constexpr unsigned ms_hover_timer = 2;
    static constexpr std::uint32_t ms_hover_time_ms = 400;

    explicit ZANActionViewTreeControl(ZANActionView* view);
    ZANActionViewTreeControl(const ZANActionViewTreeControl&) = delete;
    ZANActionViewTreeControl& operator=(const ZANActionViewTreeControl&) = delete;
    ~ZANActionViewTreeControl() override;

    bool Create(const MJDrawRect& rect, MJWnd* parent, unsigned id);

    // The fixed tiles, then (when the view shows events) the events' icons
    // and the object type's own, then one icon per registered action type.
    void RebuildImageList();
    const MJImageList& GetImageList() const { return m_images; }
    int GetEventImage(int event) const;
    int GetObjectTypeImage() const { return ms_fixed_images + m_eventIcons; }
    int GetActionImage(const ZANAction& action) const;

    NodeItem* AddFrameNode(MJAutoInterface2<ZANFrame> frame, MJTreeItem parent, MJTreeItem after);
    NodeItem* AddInstanceNode(MJAutoInterface2<ZANObjectInstance> instance, MJTreeItem parent,
                              MJTreeItem after);
    // None, and nothing inserted, for a definition without a timeline of its own.
    NodeItem* AddObjectNode(MJAutoInterface2<ZANObject> object, MJTreeItem parent,
                            MJTreeItem after);
    void RefreshActionNode(NodeItem* node);
    // Every node's item removed.
    void DeleteAllNodes();

    NodeItem* FindNode(NodeKind kind, const void* item, int index) const;
    NodeItem* FindActionNode(const ZANAction* action) const;
    void SelectAction(const ZANAction* action, bool extend);
    void SelectInstanceEvent(const ZANObjectInstance* instance, int index, bool extend);
    void SelectObjectEvent(const ZANObject* object, int index, bool extend);
    // The first action under the node, depth first, selected alone: true.
    // None: the node itself when asked, and false.
    bool SelectFirstAction(NodeItem* node, bool selectNodeIfNone);

    NodeItem* GetNode(MJTreeItem item) const;
    NodeItem* GetSelectedNode() const;
    // The selected nodes in selection order.
    std::vector<NodeItem*> GetSelectedNodes() const;
    int GetTotalNodes() const { return static_cast<int>(m_nodes.size()); }

    // The label of a node as the tree shows it.
    static MJString MakeLabel(const NodeItem& node);

    // The expand and selection state of every node, to be put back on the
    // nodes of a rebuilt tree that stand for the same things.
    struct ExpandRecord
    {
        NodeKind kind;
        const void* item;
        int index;
        bool expanded;
        bool selected;
    };
    std::vector<ExpandRecord> CaptureExpandState() const;
    void RestoreExpandState(const std::vector<ExpandRecord>& records);

    // Moves (or copies) the selected actions to the target: before or after
    // a target action, at the end of a target instance event handler. One
    // step "Drag Actions"; the moved actions and copies end selected.
    void DropActions(NodeItem* target, bool copy, bool after);

    // Whether a drag of that kind may land on the node.
    static bool SuitsDrop(int dragKind, const NodeItem* node);

    // Drops from the palette.
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    void OnDragLeave(MJWnd& window) override;
    unsigned OnDrop(MJWnd& window, MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                    unsigned keyState, MJDrawPoint point) override;
    // The hover timer that runs; -1 when none.
    int GetHoverTimer() const { return m_hoverTimer; }

    // The drag virtuals of the tree, public for the view's own use.
    bool CanDrag(MJMouseButton button) override;
    unsigned CanDrop(MJTreeItem item, MJMouseButton button, unsigned flags) override;
    void DoDrop(MJTreeItem item, MJMouseButton button, unsigned flags, bool after) override;

    void OnTimer(unsigned id) override;

    // The context menu of the primary selected node: the clipboard commands
    // and Insert Action for actions, Paste, Delete and Insert Action for
    // handlers, Insert Handler for an instance or a definition, Insert Action
    // for a frame. False, leaving the menu empty, when nothing is selected.
    bool BuildContextMenu(MJUIElementMenu& menu);

protected:
    std::intptr_t WindowProc(MJMessage& msg) override;

    int OnCreate(MJCreateParams& params) override;
    void OnDestroy() override;
    void OnSelectionChanged() override;
    std::intptr_t OnDeleteItem(const MJNMTreeView& data) override;

private:
    NodeItem* InsertNode(std::unique_ptr<NodeItem> node, const MJString& text, int image,
                         MJTreeItem parent, MJTreeItem after);
    void DeleteChildren(MJTreeItem item);
    void SetChildrenFlag(NodeItem* node);
    void AddActionNodes(ZANActionList& list, MJTreeItem parent);
    void AddHandlerNodes(MJAutoInterface2<ZANObjectInstance> instance, MJTreeItem parent);
    void AddHandlerNodes(MJAutoInterface2<ZANObject> object, MJTreeItem parent);
    // One handler's node, last under the parent, with its actions below it.
    void AddHandlerNode(std::unique_ptr<NodeItem> node, int identifier, ZANActionList& actions,
                        MJTreeItem parent);
    void KillHoverTimer();
    std::vector<MJTreeItem> AllItems() const;

    ZANActionView* m_view; // not counted
    MJImageList m_images;
    int m_eventIcons = 0;
    int m_objectIcon = 0;
    std::vector<std::unique_ptr<NodeItem>> m_nodes;
    int m_hoverTimer = -1;
    MJDrawPoint m_hoverPoint;
    MJTreeItem m_hoverItem = 0;
};
