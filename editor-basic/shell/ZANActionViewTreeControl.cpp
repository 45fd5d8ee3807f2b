/*
 * Shows frames, instances, objects, event handlers and actions as a tree, lets actions be dragged
 * within it and takes drops from the palette. The Add methods pair each tree item with a NodeItem
 * in m_nodes: the item's param points to the node and the node's treeItem names the item, so
 * OnDeleteItem has to drop the node when the control deletes the item. Drops change the action
 * lists or go through the view, not the tree items directly. As nodes come and go with rebuilding,
 * selection and expansion are found again by kind, model pointer and index.
 */
#include "editor-basic/shell/ZANActionViewTreeControl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "basic/MJCommand.h"
#include "basic/MJReorderMap.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANActionView.h"
#include "editor-basic/shell/ZANActionViewOleDataSource.h"
#include "editor-core/base/IZANEditorHost.h"
#include "editor-core/model/ZANAction.h"
#include "editor-core/model/ZANActionList.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANFrame.h"
#include "editor-core/model/ZANObject.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANPointerMap.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJBitmap.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJGuiStyles.h"
#include "platform/gui/MJMessageQueue.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
constexpr int ms_tile = 16;
constexpr MJColour ms_mask_colour = MJRGB(255, 0, 255);

// The eight fixed tiles, drawn here: frame, instance, unknown event, three
// spare, object, spare. Magenta is transparent.
MJBitmap FixedTiles()
{
    MJBitmap strip(ms_tile * ZANActionViewTreeControl::ms_fixed_images, ms_tile);
    strip.Fill(ms_mask_colour);
    // The tile number indexes this array, so it needs an entry for each of the ms_fixed_images
    // tiles.
    const MJColour colours[] = {MJRGB(0, 0, 160),   MJRGB(0, 128, 0),  MJRGB(128, 128, 128),
                                MJRGB(128, 0, 128), MJRGB(128, 64, 0), MJRGB(0, 128, 128),
                                MJRGB(160, 0, 0),   MJRGB(96, 96, 96)};
    // Each tile is a 10 by 10 white square with a one-pixel coloured edge, from pixel 3 to 12,
    // inside a transparent margin of 3.
    for (int tile = 0; tile < ZANActionViewTreeControl::ms_fixed_images; ++tile)
        for (int y = 3; y < 13; ++y)
            for (int x = 3; x < 13; ++x)
            {
                const bool edge = x == 3 || x == 12 || y == 3 || y == 12;
                strip.SetPixel(tile * ms_tile + x, y, edge ? colours[tile] : MJRGB(255, 255, 255));
            }
    return strip;
}

// Null when there is no editor host; the callers then go on without the registry.
MJRegisteredObjectManager<ZANAction, ZANActionInfo>* ActionTypes()
{
    IZANEditorHost* host = ZANGetEditorHost();
    return host != nullptr ? &host->GetActionManager() : nullptr;
}

// The event table a handler's number picks its name from.
const ZANObject* EventOwner(const ZANActionViewTreeControl::NodeItem& node)
{
    // An instance has handlers of its own, but the names of its events are in its object's table.
    if (node.kind == ZANActionViewTreeControl::InstanceEvent && node.instance)
        return node.instance->GetObjectA().Get();
    return node.object.Get();
}

// The index is a position among the handlers and is checked against the present count, since a
// node can be older than the last change to them. Nodes that are not handlers give null.
ZANActionList* NodeActionList(const ZANActionViewTreeControl::NodeItem& node)
{
    if (node.kind == ZANActionViewTreeControl::InstanceEvent && node.instance &&
        node.index < node.instance->GetTotalEventHandlers())
        return &node.instance->GetEventHandler(node.index).GetActionList();
    if (node.kind == ZANActionViewTreeControl::ObjectEvent && node.object &&
        node.index < node.object->GetTotalEventHandlers())
        return &node.object->GetEventHandler(node.index).GetActionList();
    return nullptr;
}
} // namespace

// The model pointer that identifies a node in FindNode and in the expand records. A handler gives
// its owner's pointer, so it differs from the owner's node only by kind, and from the owner's
// other handlers only by index.
const void* ZANActionViewTreeControl::NodeItem::GetItem() const
{
    switch (kind)
    {
    case Frame:
        return frame.Get();
    case ObjectInstance:
    case InstanceEvent:
        return instance.Get();
    case Object:
    case ObjectEvent:
        return object.Get();
    case Action:
        return action.Get();
    default:
        return nullptr;
    }
}

ZANActionViewTreeControl::ZANActionViewTreeControl(ZANActionView* view)
    : MJMultiSelectTreeCtrl2(Multiple), m_view(view)
{
    // This asks the view for its action type and objects, so the view passed in must be able to
    // answer already during this construction.
    RebuildImageList();
}

ZANActionViewTreeControl::~ZANActionViewTreeControl()
{
    // Done before this class's part is gone, so that its OnDestroy and OnDeleteItem overrides can
    // still run.
    if (IsWindow())
        DestroyWindow();
}

bool ZANActionViewTreeControl::Create(const MJDrawRect& rect, MJWnd* parent, unsigned id)
{
    MJRegisterControlClasses();
    return CreateEx(MJWSEx::ClientEdge, "TreeView", "ZANActionViewTreeControl",
                    MJWS::Child | MJWS::Visible | MJTVS::HasButtons | MJTVS::HasLines |
                        MJTVS::LinesAtRoot | MJTVS::ShowSelAlways,
                    rect, parent, id);
}

int ZANActionViewTreeControl::OnCreate(MJCreateParams& params)
{
    if (MJMultiSelectTreeCtrl2::OnCreate(params) == -1)
        return -1;
    // The images were built before there was a window, when RebuildImageList could not hand them
    // over itself.
    SendMessage(MJTVM::SetImageList, 0, reinterpret_cast<std::intptr_t>(&m_images));
    OleRegister(this);
    return 0;
}

void ZANActionViewTreeControl::OnDestroy()
{
    // Stopped while the window still exists, since the timer was set on it.
    KillHoverTimer();
    MJMultiSelectTreeCtrl2::OnDestroy();
}

// GetEventImage and GetActionImage rely on this order: fixed tiles, one image per event, the
// object's own icon, one image per action type. With eight fixed tiles and 5 events, the events
// take 8 to 12, the object 13, and the action types start at 14. Without an event table the middle
// two groups are missing and the types start at 8. Numbers already stored in tree items are not
// changed here, so items have to be added again or refreshed when a group changes size.
void ZANActionViewTreeControl::RebuildImageList()
{
    m_images = MJImageList();
    m_images.Create(FixedTiles(), ms_tile, ms_mask_colour);
    m_eventIcons = 0;
    m_objectIcon = 0;
    const ZANObject* events = nullptr;
    bool instanceEvents = false;
    if (m_view != nullptr && m_view->GetActionType() == IZANActionView::InstanceEventActions &&
        m_view->GetObjectInstance())
    {
        events = m_view->GetObjectInstance()->GetObjectA().Get();
        instanceEvents = true;
    }
    else if (m_view != nullptr && m_view->GetActionType() == IZANActionView::ObjectEventActions)
        events = m_view->GetObjectA().Get();
    if (events != nullptr)
    {
        const int total =
            instanceEvents ? events->GetTotalInstanceEvents() : events->GetTotalObjectEvents();
        for (int i = 0; i < total; ++i)
        {
            const ZANObject::EventInfo& info =
                instanceEvents ? events->GetInstanceEventInfo(i) : events->GetObjectEventInfo(i);
            // An event without an icon still gets a fully transparent image; leaving it out would
            // shift the number of every image after it.
            MJBitmap icon =
                info.m_icon.IsEmpty() ? MJBitmap(ms_tile, ms_tile) : info.m_icon.Clone();
            if (info.m_icon.IsEmpty())
                icon.Fill(ms_mask_colour);
            m_images.Add(icon, ms_mask_colour);
        }
        m_eventIcons = total;
        MJBitmap own;
        events->GetObjectFactory().GetRegisteredInfo().GetIconBitmap(own);
        if (own.IsEmpty())
        {
            own = MJBitmap(ms_tile, ms_tile);
            own.Fill(ms_mask_colour);
        }
        m_images.Add(own, ms_mask_colour);
        m_objectIcon = 1;
    }
    if (auto* types = ActionTypes())
        for (std::size_t i = 0; i < types->size(); ++i)
        {
            MJBitmap icon;
            (*types)[i]->GetRegisteredInfo().GetIconBitmap(icon);
            // A placeholder again, because GetActionImage adds the type's position in the registry
            // to the start of this group.
            if (icon.IsEmpty())
            {
                icon = MJBitmap(ms_tile, ms_tile);
                icon.Fill(ms_mask_colour);
            }
            m_images.Add(icon, ms_mask_colour);
        }
    // The list was replaced above, so a control that already exists is given it again.
    if (IsWindow())
        SendMessage(MJTVM::SetImageList, 0, reinterpret_cast<std::intptr_t>(&m_images));
}

// An identifier outside the loaded table, or any identifier while no table is loaded, shows the
// unknown event tile.
int ZANActionViewTreeControl::GetEventImage(int event) const
{
    return event >= 0 && event < m_eventIcons ? ms_fixed_images + event : ms_unknown_event_image;
}

int ZANActionViewTreeControl::GetActionImage(const ZANAction& action) const
{
    // A type the registry does not hold shows the first type's icon.
    int position = 0;
    if (auto* types = ActionTypes())
        position = std::max(0, types->FindGUID(action.GetObjectFactory().GetGUID()));
    return ms_fixed_images + m_eventIcons + m_objectIcon + position;
}

// Works on a node that is not in the tree yet: only the kind, its model pointer and, for a
// handler, the index have to be set. A handler whose index or event cannot be resolved gets an
// empty label.
MJString ZANActionViewTreeControl::MakeLabel(const NodeItem& node)
{
    MJString label;
    switch (node.kind)
    {
    case Frame:
    {
        // Counted from 1, as the timeline's ruler counts.
        const int number = node.frame->GetTimeline()
                               ? node.frame->GetTimeline()->FindFrame(node.frame.Get()) + 1
                               : 1;
        // The frame at index 4 gives "Frame 5", and with the label intro it gives "Frame 5
        // 'intro'".
        if (node.frame->GetLabel().GetLength() > 0)
            label.Format("Frame %d '%s'", number, static_cast<const char*>(node.frame->GetLabel()));
        else
            label.Format("Frame %d", number);
        break;
    }
    case ObjectInstance:
        label = node.instance->GetInstanceName();
        break;
    case Object:
        label = node.object->GetObjectName();
        break;
    case InstanceEvent:
    case ObjectEvent:
    {
        const ZANObject* owner = EventOwner(node);
        const int handlers = node.kind == InstanceEvent ? node.instance->GetTotalEventHandlers()
                                                        : node.object->GetTotalEventHandlers();
        if (owner == nullptr || node.index >= handlers)
            break;
        // Two steps: the node's index picks the handler, and the handler's identifier picks the
        // event in the owner's table. Handler 0 can stand for event 3, so the two numbers must not
        // be mixed up.
        const int event = node.kind == InstanceEvent
                              ? node.instance->GetEventHandler(node.index).GetIdentifier()
                              : node.object->GetEventHandler(node.index).GetIdentifier();
        const int total = node.kind == InstanceEvent ? owner->GetTotalInstanceEvents()
                                                     : owner->GetTotalObjectEvents();
        if (event >= 0 && event < total)
            label = node.kind == InstanceEvent ? owner->GetInstanceEventInfo(event).m_name
                                               : owner->GetObjectEventInfo(event).m_name;
        break;
    }
    case Action:
        label = node.action->GetDescription();
        break;
    default:
        break;
    }
    return label;
}

// Takes the node over in any case: if the control refuses the item, the node is destroyed on
// return and the result is null. Because m_nodes holds unique_ptrs, the param and the returned
// pointer stay good while the vector grows; they end when OnDeleteItem or DeleteAllNodes drops the
// node.
ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::InsertNode(std::unique_ptr<NodeItem> node, const MJString& text,
                                     int image, MJTreeItem parent, MJTreeItem after)
{
    std::string label = static_cast<const char*>(text);
    MJTVInsertStruct insert;
    insert.parent = parent;
    insert.insertAfter = after;
    insert.item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage | MJTVIF::Param |
                       MJTVIF::State | MJTVIF::Children;
    insert.item.text = &label;
    insert.item.image = image;
    insert.item.selectedImage = image;
    // The item starts collapsed and marked as childless; SetChildrenFlag corrects the mark once
    // the children are in.
    insert.item.state = 0;
    insert.item.stateMask = MJTVIS::Expanded;
    insert.item.children = 0;
    insert.item.param = reinterpret_cast<std::intptr_t>(node.get());
    const MJTreeItem item = static_cast<MJTreeItem>(
        SendMessage(MJTVM::InsertItem, 0, reinterpret_cast<std::intptr_t>(&insert)));
    if (item == 0)
        return nullptr;
    node->treeItem = item;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

void ZANActionViewTreeControl::DeleteChildren(MJTreeItem item)
{
    MJTreeItem child = GetNextItem(item, MJTVGN::Child);
    while (child != 0)
    {
        // Fetched before the deletion, as a deleted item can no longer be asked for its sibling.
        const MJTreeItem next = GetNextItem(child, MJTVGN::Next);
        DeleteItem(child);
        child = next;
    }
}

// Sets the mark from what the tree holds at this moment, so it has to come after the last child is
// added or removed.
void ZANActionViewTreeControl::SetChildrenFlag(NodeItem* node)
{
    MJTVItem item;
    item.mask = MJTVIF::Children;
    item.item = node->treeItem;
    item.children = GetNextItem(node->treeItem, MJTVGN::Child) != 0 ? 1 : 0;
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
}

void ZANActionViewTreeControl::AddActionNodes(ZANActionList& list, MJTreeItem parent)
{
    for (int i = 0; i < list.GetTotalActions(); ++i)
    {
        auto node = std::make_unique<NodeItem>();
        node->kind = Action;
        node->action = list.GetAction(i);
        // Label and image are worked out before the call, because the node is moved away in the
        // same argument list.
        const MJString label = MakeLabel(*node);
        const int image = GetActionImage(*node->action);
        InsertNode(std::move(node), label, image, parent, MJTVI::Last);
    }
}

ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::AddFrameNode(MJAutoInterface2<ZANFrame> frame, MJTreeItem parent,
                                       MJTreeItem after)
{
    if (!frame)
        return nullptr;
    auto node = std::make_unique<NodeItem>();
    node->kind = Frame;
    node->frame = frame;
    const MJString label = MakeLabel(*node);
    NodeItem* added = InsertNode(std::move(node), label, ms_frame_image, parent, after);
    if (added == nullptr)
        return nullptr;
    DeleteChildren(added->treeItem);
    AddActionNodes(frame->GetActionList(), added->treeItem);
    SetChildrenFlag(added);
    return added;
}

// The node's index is the handler's position in the instance, not its event identifier, which is
// passed on only to choose the image. Positions shift when an earlier handler is removed, so these
// nodes have to be made anew then.
void ZANActionViewTreeControl::AddHandlerNodes(MJAutoInterface2<ZANObjectInstance> instance,
                                               MJTreeItem parent)
{
    for (int i = 0; i < instance->GetTotalEventHandlers(); ++i)
    {
        auto node = std::make_unique<NodeItem>();
        node->kind = InstanceEvent;
        node->instance = instance;
        node->index = i;
        auto& handler = instance->GetEventHandler(i);
        AddHandlerNode(std::move(node), handler.GetIdentifier(), handler.GetActionList(), parent);
    }
}

void ZANActionViewTreeControl::AddHandlerNodes(MJAutoInterface2<ZANObject> object,
                                               MJTreeItem parent)
{
    for (int i = 0; i < object->GetTotalEventHandlers(); ++i)
    {
        auto node = std::make_unique<NodeItem>();
        node->kind = ObjectEvent;
        node->object = object;
        node->index = i;
        auto& handler = object->GetEventHandler(i);
        AddHandlerNode(std::move(node), handler.GetIdentifier(), handler.GetActionList(), parent);
    }
}

// The common end of both AddHandlerNodes. The label comes first, as InsertNode takes the node
// away, and the actions are passed separately so that they are still at hand afterwards.
void ZANActionViewTreeControl::AddHandlerNode(std::unique_ptr<NodeItem> node, int identifier,
                                              ZANActionList& actions, MJTreeItem parent)
{
    const MJString label = MakeLabel(*node);
    NodeItem* added =
        InsertNode(std::move(node), label, GetEventImage(identifier), parent, MJTVI::Last);
    if (added == nullptr)
        return;
    AddActionNodes(actions, added->treeItem);
    SetChildrenFlag(added);
}

ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::AddInstanceNode(MJAutoInterface2<ZANObjectInstance> instance,
                                          MJTreeItem parent, MJTreeItem after)
{
    if (!instance)
        return nullptr;
    auto node = std::make_unique<NodeItem>();
    node->kind = ObjectInstance;
    node->instance = instance;
    const MJString label = MakeLabel(*node);
    // Only the instance whose events the view shows has its object's icon in the image list;
    // others get the general instance tile.
    const bool shown = m_view != nullptr &&
                       m_view->GetActionType() == IZANActionView::InstanceEventActions &&
                       m_view->GetObjectInstance().Get() == instance.Get();
    NodeItem* added = InsertNode(std::move(node), label,
                                 shown ? GetObjectTypeImage() : ms_instance_image, parent, after);
    if (added == nullptr)
        return nullptr;
    DeleteChildren(added->treeItem);
    AddHandlerNodes(instance, added->treeItem);
    SetChildrenFlag(added);
    return added;
}

// An object without a timeline gets no node, not even for its own handlers. Below the object come
// the frames that have actions, then the instances that have handlers, then the object's own
// handlers; frames and instances with nothing to show are left out.
ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::AddObjectNode(MJAutoInterface2<ZANObject> object, MJTreeItem parent,
                                        MJTreeItem after)
{
    ZANTimeline* timeline = object ? object->GetObjectTimeline() : nullptr;
    if (timeline == nullptr)
        return nullptr;
    auto node = std::make_unique<NodeItem>();
    node->kind = Object;
    node->object = object;
    const MJString label = MakeLabel(*node);
    NodeItem* added = InsertNode(std::move(node), label, ms_object_image, parent, after);
    if (added == nullptr)
        return nullptr;
    DeleteChildren(added->treeItem);
    for (int i = 0; i < timeline->GetTotalFrames(); ++i)
        if (timeline->GetFrame(i)->GetActionList().GetTotalActions() > 0)
            AddFrameNode(timeline->GetFrame(i), added->treeItem, MJTVI::Last);
    for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
        if (timeline->GetObjectInstance(i)->GetTotalEventHandlers() > 0)
            AddInstanceNode(timeline->GetObjectInstance(i), added->treeItem, MJTVI::Last);
    AddHandlerNodes(object, added->treeItem);
    SetChildrenFlag(added);
    return added;
}

// Changes the text and images in place, so the item is not deleted and its node stays the same. A
// null node, or one that is not an action, is ignored.
void ZANActionViewTreeControl::RefreshActionNode(NodeItem* node)
{
    if (node == nullptr || node->kind != Action || !node->action)
        return;
    std::string label = static_cast<const char*>(MakeLabel(*node));
    MJTVItem item;
    item.mask = MJTVIF::Text | MJTVIF::Image | MJTVIF::SelectedImage;
    item.item = node->treeItem;
    item.text = &label;
    item.image = item.selectedImage = GetActionImage(*node->action);
    SendMessage(MJTVM::SetItem, 0, reinterpret_cast<std::intptr_t>(&item));
}

// Deleting the root makes the control report its items, and OnDeleteItem drops their nodes one by
// one. The clear afterwards covers nodes that remain when there is no window to do this.
void ZANActionViewTreeControl::DeleteAllNodes()
{
    if (IsWindow())
        SendMessage(MJTVM::DeleteItem, 0, static_cast<std::intptr_t>(MJTVI::Root));
    m_nodes.clear();
}

// The base handler runs while the node still exists, so a lookup made from there can find it.
// After the erase, NodeItem pointers to this item are dead, so a caller must not keep one across a
// change that deletes items.
std::intptr_t ZANActionViewTreeControl::OnDeleteItem(const MJNMTreeView& data)
{
    auto* node = reinterpret_cast<NodeItem*>(data.itemOld.param);
    const std::intptr_t result = MJMultiSelectTreeCtrl2::OnDeleteItem(data);
    // Otherwise OnTimer would later expand an item that is gone.
    if (m_hoverItem == data.itemOld.item)
        KillHoverTimer();
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [node](const std::unique_ptr<NodeItem>& n)
                                 { return n.get() == node; }),
                  m_nodes.end());
    return result;
}

// Searches by tree item; item 0 and an item without a node both give null, so callers have to test
// the result.
ZANActionViewTreeControl::NodeItem* ZANActionViewTreeControl::GetNode(MJTreeItem item) const
{
    if (item == 0)
        return nullptr;
    for (const auto& node : m_nodes)
        if (node->treeItem == item)
            return node.get();
    return nullptr;
}

// Gives the first match in the order the nodes were added, which need not be tree order. A search
// for an action passes index 0, as AddActionNodes gives such a node no index of its own.
ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::FindNode(NodeKind kind, const void* item, int index) const
{
    for (const auto& node : m_nodes)
        if (node->kind == kind && node->GetItem() == item && node->index == index)
            return node.get();
    return nullptr;
}

ZANActionViewTreeControl::NodeItem*
ZANActionViewTreeControl::FindActionNode(const ZANAction* action) const
{
    return FindNode(Action, action, 0);
}

// An action without a node leaves the selection as it was. With extend the item joins the
// selection instead of replacing it.
void ZANActionViewTreeControl::SelectAction(const ZANAction* action, bool extend)
{
    if (NodeItem* node = FindNode(Action, action, 0))
        SelectItem(node->treeItem, extend);
}

void ZANActionViewTreeControl::SelectInstanceEvent(const ZANObjectInstance* instance, int index,
                                                   bool extend)
{
    if (NodeItem* node = FindNode(InstanceEvent, instance, index))
        SelectItem(node->treeItem, extend);
}

void ZANActionViewTreeControl::SelectObjectEvent(const ZANObject* object, int index, bool extend)
{
    if (NodeItem* node = FindNode(ObjectEvent, object, index))
        SelectItem(node->treeItem, extend);
}

// Looks for the first action below the node at any depth. The result is true only if an action was
// selected: with selectNodeIfNone the node itself may end up selected while the result is still
// false.
bool ZANActionViewTreeControl::SelectFirstAction(NodeItem* node, bool selectNodeIfNone)
{
    if (node == nullptr)
        return false;
    std::vector<MJTreeItem> pending{GetNextItem(node->treeItem, MJTVGN::Child)};
    // Depth first, children in tree order.
    std::vector<MJTreeItem> stack;
    // Each sibling goes in at the front, so the first child ends up at the back, where the loop
    // takes its next item: children A, B, C give the stack C, B, A.
    for (MJTreeItem child = pending.front(); child != 0; child = GetNextItem(child, MJTVGN::Next))
        stack.insert(stack.begin(), child);
    while (!stack.empty())
    {
        const MJTreeItem item = stack.back();
        stack.pop_back();
        NodeItem* found = GetNode(item);
        if (found != nullptr && found->kind == Action)
        {
            SelectItem(item, false);
            return true;
        }
        std::vector<MJTreeItem> children;
        for (MJTreeItem child = GetNextItem(item, MJTVGN::Child); child != 0;
             child = GetNextItem(child, MJTVGN::Next))
            children.push_back(child);
        // Pushed in reverse, so that the first child is taken next, and the whole branch before
        // the item's next sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    if (selectNodeIfNone)
        SelectItem(node->treeItem, false);
    return false;
}

ZANActionViewTreeControl::NodeItem* ZANActionViewTreeControl::GetSelectedNode() const
{
    return GetNode(GetSelectedItem());
}

std::vector<ZANActionViewTreeControl::NodeItem*> ZANActionViewTreeControl::GetSelectedNodes() const
{
    std::vector<NodeItem*> nodes;
    Position position = GetHeadSelectedPosition();
    // GetNextSelectedItem moves the position on, so it has to be called once in each round,
    // whether or not the item has a node.
    while (position != 0)
        if (NodeItem* node = GetNode(GetNextSelectedItem(position)))
            nodes.push_back(node);
    return nodes;
}

// Gives each item before its children, including those under collapsed items: a root A with
// children B and C, followed by a root D, gives A, B, C, D. The list is complete before it is
// returned, so a caller can expand or select while going through it.
std::vector<MJTreeItem> ZANActionViewTreeControl::AllItems() const
{
    std::vector<MJTreeItem> items;
    std::vector<MJTreeItem> stack;
    for (MJTreeItem item = GetNextItem(0, MJTVGN::Root); item != 0;
         item = GetNextItem(item, MJTVGN::Next))
        stack.insert(stack.begin(), item);
    while (!stack.empty())
    {
        const MJTreeItem item = stack.back();
        stack.pop_back();
        items.push_back(item);
        std::vector<MJTreeItem> children;
        for (MJTreeItem child = GetNextItem(item, MJTVGN::Child); child != 0;
             child = GetNextItem(child, MJTVGN::Next))
            children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return items;
}

// Records name a node by its model pointer and not by its tree item, since a rebuilt tree has new
// items. The pointer does not keep the model object alive; RestoreExpandState only compares it.
std::vector<ZANActionViewTreeControl::ExpandRecord>
ZANActionViewTreeControl::CaptureExpandState() const
{
    std::vector<ExpandRecord> records;
    if (!IsWindow())
        return records;
    for (MJTreeItem item : AllItems())
        if (const NodeItem* node = GetNode(item))
            records.push_back({node->kind, node->GetItem(), node->index,
                               (GetItemState(item, MJTVIS::Expanded) & MJTVIS::Expanded) != 0,
                               IsSelectedItem(item)});
    return records;
}

// Nodes without a record keep the state they have. Selection is only added to, so to get back
// exactly the old selection the tree has to start with none.
void ZANActionViewTreeControl::RestoreExpandState(const std::vector<ExpandRecord>& records)
{
    for (MJTreeItem item : AllItems())
    {
        const NodeItem* node = GetNode(item);
        if (node == nullptr)
            continue;
        const void* target = node->GetItem();
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const ExpandRecord& r) {
                                      return r.kind == node->kind && r.item == target &&
                                             r.index == node->index;
                                  });
        if (found == records.end())
            continue;
        Expand(item, found->expanded ? MJTVE::Expand : MJTVE::Collapse);
        if (found->selected)
            SelectItem(item, true);
    }
}

// The primary selected item alone decides. Other kinds of node may be selected along with it, as
// DropActions passes over those that are not actions.
bool ZANActionViewTreeControl::CanDrag(MJMouseButton)
{
    const NodeItem* node = GetSelectedNode();
    return node != nullptr && node->kind == Action;
}

// Accepts the two kinds of target that DropActions can turn into an action list. The Control key
// chooses a copy, by the same test as in DoDrop.
unsigned ZANActionViewTreeControl::CanDrop(MJTreeItem item, MJMouseButton, unsigned flags)
{
    const NodeItem* primary = GetSelectedNode();
    const NodeItem* target = GetNode(item);
    if (primary == nullptr || primary->kind != Action || target == nullptr ||
        (target->kind != Action && target->kind != InstanceEvent))
        return DropNone;
    return (flags & MJMouseKeys::Control) != 0 ? DropCopy : DropMove;
}

void ZANActionViewTreeControl::DoDrop(MJTreeItem item, MJMouseButton, unsigned flags, bool after)
{
    const NodeItem* primary = GetSelectedNode();
    if (primary == nullptr || primary->kind != Action)
        return;
    DropActions(GetNode(item), (flags & MJMouseKeys::Control) != 0, after);
}

// Puts the selected actions beside a target action or at the end of an instance handler's list.
// Throughout the loop insert is the place for the next action, so the dragged actions end up next
// to each other and in the order of the sorted selection. A target that leads to no list, or a
// list without a file, changes nothing.
void ZANActionViewTreeControl::DropActions(NodeItem* target, bool copy, bool after)
{
    if (target == nullptr)
        return;
    ZANActionList* destination = nullptr;
    int insert = 0;
    if (target->kind == Action && target->action && target->action->GetActionList() != nullptr)
    {
        destination = target->action->GetActionList();
        // For a target at place 2 this gives 2 to go before it and 3 to go after it.
        insert = destination->FindAction(target->action.Get()) + (after ? 1 : 0);
    }
    else if (target->kind == InstanceEvent)
    {
        destination = NodeActionList(*target);
        if (destination != nullptr)
            insert = destination->GetTotalActions();
    }
    ZANFile* file = destination != nullptr ? destination->GetFile() : nullptr;
    if (file == nullptr)
        return;
    // The actions, taken before the tree rebuilds from the command's hints.
    std::vector<MJAutoInterface2<ZANAction>> dragged;
    std::vector<MJTreeItem> sorted;
    BuildSortedSelectionList(sorted);
    for (MJTreeItem item : sorted)
        if (const NodeItem* node = GetNode(item); node != nullptr && node->kind == Action)
            dragged.push_back(node->action);

    ZANUndoList& undo = file->GetUndoList();
    // Every change below is given this one command, so the drag is recorded as a single step,
    // however many actions it moves.
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    holder->SetDescription("Drag Actions");
    MJEditor::MJCommand* command = undo.StartCommand(holder);
    std::vector<MJAutoInterface2<ZANAction>> placed;
    for (const MJAutoInterface2<ZANAction>& action : dragged)
    {
        ZANActionList* list = action->GetActionList();
        if (list == nullptr)
            continue;
        // Looked up again in each round, because the rounds before may have shifted the places.
        const int position = list->FindAction(action.Get());
        if (position < 0)
            continue;
        // A move within one list is a reordering: the action itself stays in use, and the same
        // pointer serves to select it afterwards.
        if (!copy && list == destination)
        {
            // Taking the action out first moves the places after it up one.
            if (position < insert)
                --insert;
            // The map sends each old place to its new one. Moving A before D in A B C D starts
            // with position 0 and insert 3; insert drops to 2, so 0 goes to 2, 1 to 0, 2 to 1, and
            // 3 stays: B C A D.
            MJReorderMap map(list->GetTotalActions());
            for (int i = 0; i < list->GetTotalActions(); ++i)
            {
                int to = i;
                if (i == position)
                    to = insert;
                else if (position < insert && i > position && i <= insert)
                    to = i - 1;
                else if (insert < position && i >= insert && i < position)
                    to = i + 1;
                map.SetMap(i, to);
            }
            list->ReorderActions(map, command);
            placed.push_back(action);
        }
        else
        {
            // A move to another list is made with a copy too: the original is removed and the copy
            // inserted, so it is the copy that gets selected later. Removing needs no correction
            // of insert here, as the two places are in different lists.
            ZANPointerMap map;
            MJAutoInterface2<ZANAction> copied = action->CreateCopy(map);
            copied->RemapPointers(map);
            if (!copy)
                list->RemoveAction(position, command);
            destination->InsertAction(copied, insert, command);
            placed.push_back(copied);
        }
        // The next action goes behind this one. In the example insert is 3 again, so moving B as
        // well takes it from 0 to 2 and gives C A B D.
        ++insert;
    }
    undo.CommitCommand(command);
    bool extend = false;
    // Selected after the commit and by action, as nodes from before the change may be gone. The
    // first one replaces the selection and the others extend it.
    for (const MJAutoInterface2<ZANAction>& action : placed)
    {
        SelectAction(action.Get(), extend);
        extend = true;
    }
}

// OnDragOver uses this for the effect it shows and OnDrop for what it accepts, so both follow one
// rule. An action type suits anything that has, or lies in, an action list; an event suits its
// kind of owner or a handler of that owner.
bool ZANActionViewTreeControl::SuitsDrop(int dragKind, const NodeItem* node)
{
    if (node == nullptr)
        return false;
    switch (dragKind)
    {
    case ZANActionViewOleDataSource::DragActionType:
        return node->kind == Frame || node->kind == InstanceEvent || node->kind == ObjectEvent ||
               node->kind == Action;
    case ZANActionViewOleDataSource::DragInstanceEvent:
        return node->kind == ObjectInstance || node->kind == InstanceEvent;
    case ZANActionViewOleDataSource::DragObjectEvent:
        return node->kind == Object || node->kind == ObjectEvent;
    default:
        return false;
    }
}

// Can be called with no timer running, which m_hoverTimer shows as -1. It forgets the hovered item
// too, so a caller that still needs the item has to copy it first.
void ZANActionViewTreeControl::KillHoverTimer()
{
    if (m_hoverTimer != -1)
        MJMessageQueue::KillTimer(this, static_cast<unsigned>(m_hoverTimer));
    m_hoverTimer = -1;
    m_hoverItem = 0;
}

unsigned ZANActionViewTreeControl::OnDragOver(MJWnd&, MJDataObject& data, unsigned,
                                              MJDrawPoint point)
{
    const MJTreeItem item = HitTestNearest(point);
    SetDropHighlight(item);
    // A shift of one pixel on either axis is tolerated. With the timer started at (100, 50), the
    // point (101, 51) keeps it running, while (102, 50) stops it, and the test below can start a
    // new wait from there in the same call.
    if (m_hoverTimer != -1 &&
        (std::abs(point.x - m_hoverPoint.x) > 1 || std::abs(point.y - m_hoverPoint.y) > 1))
        KillHoverTimer();
    // Only an item that is not expanded starts a wait; when the pointer rests long enough, OnTimer
    // expands it, so that a drag can reach nodes inside.
    if (m_hoverTimer == -1 && item != 0 &&
        (GetItemState(item, MJTVIS::Expanded) & MJTVIS::Expanded) == 0)
    {
        m_hoverPoint = point;
        m_hoverItem = item;
        MJMessageQueue::SetTimer(this, ms_hover_timer, ms_hover_time_ms);
        m_hoverTimer = static_cast<int>(ms_hover_timer);
    }
    ZANActionViewDropData reader(&data);
    const ZANActionViewOleDataSource* source = reader.GetDataSource();
    return source != nullptr && SuitsDrop(source->GetKind(), GetNode(item)) ? MJDropEffect::Copy
                                                                            : MJDropEffect::None;
}

void ZANActionViewTreeControl::OnDragLeave(MJWnd&)
{
    SetDropHighlight(0);
    KillHoverTimer();
}

unsigned ZANActionViewTreeControl::OnDrop(MJWnd&, MJDataObject& data, unsigned, unsigned, unsigned,
                                          MJDrawPoint point)
{
    SetDropHighlight(0);
    KillHoverTimer();
    // Item and source are worked out again from this call's own point and data, not remembered
    // from OnDragOver.
    const MJTreeItem item = HitTestNearest(point);
    ZANActionViewDropData reader(&data);
    const ZANActionViewOleDataSource* source = reader.GetDataSource();
    if (source == nullptr || !SuitsDrop(source->GetKind(), GetNode(item)) || m_view == nullptr)
        return MJDropEffect::None;
    // The insert calls below are given no target: the view adds at the tree's selection, so the
    // item under the pointer has to be selected first.
    SelectItem(item, false);
    const int index = source->GetIndex();
    const MJAutoInterface2<ZANObject> object = source->GetObjectA();
    switch (source->GetKind())
    {
    case ZANActionViewOleDataSource::DragActionType:
        m_view->InsertAction(index);
        break;
    case ZANActionViewOleDataSource::DragInstanceEvent:
        m_view->InsertInstanceEventHandler(object, index);
        break;
    // Only DragObjectEvent gets here, as SuitsDrop has already turned away the remaining kinds.
    default:
        m_view->InsertObjectEventHandler(object, index);
        break;
    }
    return MJDropEffect::Copy;
}

void ZANActionViewTreeControl::OnTimer(unsigned id)
{
    if (m_hoverTimer != -1 && id == static_cast<unsigned>(m_hoverTimer))
    {
        // Copied first, because KillHoverTimer clears m_hoverItem. Stopping the timer before
        // expanding makes it act once for each wait.
        const MJTreeItem item = m_hoverItem;
        KillHoverTimer();
        if (item != 0)
            Expand(item, MJTVE::Expand);
        return;
    }
    MJMultiSelectTreeCtrl2::OnTimer(id);
}

// Passes the change on to the parent as a notification with this control's id and code 0, by which
// the parent has to recognise it. Without a window or a parent nothing is sent.
void ZANActionViewTreeControl::OnSelectionChanged()
{
    MJMultiSelectTreeCtrl2::OnSelectionChanged();
    MJWnd* parent = IsWindow() ? GetParentWindow() : nullptr;
    if (parent == nullptr)
        return;
    MJNotifyHeader header;
    header.from = GetHandle();
    header.id = GetDlgCtrlID();
    header.code = 0;
    parent->SendMessage(MJMsg::Notify, GetDlgCtrlID(), reinterpret_cast<std::intptr_t>(&header));
}

// The primary selected node alone decides which entries appear, even when several nodes are
// selected. False means that there is no such node and the menu is left as it was.
bool ZANActionViewTreeControl::BuildContextMenu(MJUIElementMenu& menu)
{
    const NodeItem* node = GetSelectedNode();
    if (node == nullptr)
        return false;
    MJUIStandardElementSource standard;
    ZANActionUIElementSource actions;
    auto add = [&menu](MJUIElementSource& source, int id)
    { menu.InsertUIElement(&source, id, menu.GetTotalItems()); };
    using namespace MJUIStandardCommand;
    switch (node->kind)
    {
    case Action:
        for (int id : {EditCut, EditCopy, EditPaste, EditDelete, EditDuplicate})
            add(standard, id);
        menu.InsertSeparator(menu.GetTotalItems());
        add(actions, ZANActionUIElementSource::InsertActionMenuId);
        break;
    case InstanceEvent:
    case ObjectEvent:
        add(standard, EditPaste);
        add(standard, EditDelete);
        menu.InsertSeparator(menu.GetTotalItems());
        add(actions, ZANActionUIElementSource::InsertActionMenuId);
        break;
    case ObjectInstance:
    case Object:
        add(actions, ZANActionUIElementSource::InsertHandlerMenuId);
        break;
    case Frame:
        add(actions, ZANActionUIElementSource::InsertActionMenuId);
        break;
    default:
        break;
    }
    return true;
}

std::intptr_t ZANActionViewTreeControl::WindowProc(MJMessage& msg)
{
    if (msg.message != MJMsg::ContextMenu)
        return MJMultiSelectTreeCtrl2::WindowProc(msg);
    MJUIElementMenu menu;
    // With nothing selected no menu appears, but the message still counts as handled and does not
    // reach the base class.
    if (!BuildContextMenu(menu))
        return 0;
    MJDrawPoint point = MJPointFromData(msg.data);
    if (point == MJContextMenuKeyboardPoint)
    {
        // From the keyboard: under the primary selected item.
        MJTVItemRect rect;
        rect.item = GetSelectedItem();
        SendMessage(MJTVM::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&rect));
        // The item's rectangle is in client coordinates, while a point from the mouse is used as
        // it comes, so only this one is converted.
        point = ClientToScreen(MJDrawPoint(rect.rect.left, rect.rect.bottom));
    }
    // The commands run through the view, over its selection.
    menu.SetOwnerNotificationTarget(m_view);
    menu.TrackPopupMenu(point, false);
    return 0;
}
