#pragma once
// A multi-selection tree whose every node is backed by an item object. The
// item decides everything about its node: label, images, children, identity,
// selection rules, what selecting, clicking and double-clicking do, drags,
// drops, renaming and its context menu. The control owns the items, keeps
// the nodes in step with them and refreshes a level by matching a freshly
// built list of items against the nodes already there, so that nodes that
// still stand for the same thing keep their expansion and selection.
//
// MJTreeStateSaver remembers which nodes are expanded and selected, to put
// that back on the nodes of a rebuilt tree that stand for the same things.

#include <cstdint>
#include <vector>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "controls/MJAutoScrollManager.h"
#include "controls/MJMultiSelectTreeCtrl2.h"
#include "controls/MJOleDropTarget.h"

class MJDataObject;
class MJStructuredTreeControl;

class MJStructuredTreeControlItem
{
public:
    using Holder = MJAutoPtr2<MJStructuredTreeControlItem>;
    using ItemList = std::vector<Holder>;

    explicit MJStructuredTreeControlItem(MJStructuredTreeControl* control) : m_control(control) {}
    MJStructuredTreeControlItem(const MJStructuredTreeControlItem&) = default;
    MJStructuredTreeControlItem& operator=(const MJStructuredTreeControlItem&) = delete;
    virtual ~MJStructuredTreeControlItem() = default;

    // A copy with the same control, node and fields.
    virtual void Clone(Holder& copy) const = 0;
    virtual MJString GetLabel();
    virtual int GetImage();
    virtual int GetExpandedImage();
    // Builds the list of items the node's children should be and passes it
    // to RefreshChildren (labels updated, deep passed on). None here.
    virtual void UpdateChildren(bool deep);
    // Whether the other item stands for the same thing.
    virtual bool IsSameItem(const MJStructuredTreeControlItem* other) const = 0;
    // extend may be cleared to make the selection start afresh.
    virtual bool CanSelect(bool& extend);
    // Whether a range from the anchor's node to this one may be selected.
    virtual bool CanSelectWith(MJStructuredTreeControlItem* anchor);
    virtual void OnSelect(bool selected);
    virtual void OnClick(unsigned flags);
    virtual void OnDoubleClick(unsigned flags);
    // Where an item starts its own drag; true lets the tree's internal drag run.
    virtual bool BeginDrag(MJMouseButton button);
    // The tree's internal drag (MJMultiSelectTreeCtrl2's drop answers).
    virtual unsigned CanDrop(MJMouseButton button, unsigned flags);
    virtual void DoDrop(MJMouseButton button, unsigned flags, bool after);
    // Drags of the window layer: drop effects (MJDropEffect), none here.
    virtual unsigned OnDragOver(MJDataObject& data, unsigned keyState, MJDrawPoint point);
    virtual unsigned OnDrop(MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                            unsigned keyState, MJDrawPoint point);
    virtual bool CanRename();
    virtual void Rename(MJString name);
    // Screen coordinates.
    virtual void ShowContextMenu(MJDrawPoint point);

    MJStructuredTreeControl* GetControl() const { return m_control; }
    MJTreeItem GetNode() const { return m_node; }
    void SetNode(MJTreeItem node) { m_node = node; }

    // The node's children count (1 or 0) and bold state.
    void SetHasChildren(bool has);
    void SetBold(bool bold);
    void AddChild(Holder& item, MJTreeItem after);
    // Refreshes this node's children by position: a new item that stands
    // for the same thing as the child at its place is dropped and the child
    // kept; any other takes the place of the child's item, keeping the node.
    // New items beyond the children are appended; children beyond the new
    // items are deleted.
    void RefreshChildren(ItemList& items, bool updateLabels, bool deep);
    MJStructuredTreeControlItem* GetItemObject(MJTreeItem node) const;

private:
    MJStructuredTreeControl* m_control;
    // In a copy kept by MJTreeStateSaver: the saved node state instead.
    MJTreeItem m_node = 0;
};

class MJStructuredTreeControl : public MJMultiSelectTreeCtrl2,
                                public MJAutoScrollManager,
                                public MJOleDropTarget
{
public:
    using Item = MJStructuredTreeControlItem;
    using ItemList = Item::ItemList;

    // The timer that opens a node a drag rests on, and how long it waits.
    static constexpr unsigned ms_hover_timer = 2;
    static constexpr std::uint32_t ms_hover_time_ms = 400;

    MJStructuredTreeControl();
    MJStructuredTreeControl(const MJStructuredTreeControl&) = delete;
    MJStructuredTreeControl& operator=(const MJStructuredTreeControl&) = delete;
    ~MJStructuredTreeControl() override;

    // Inserts a node for the item (taking it) and fills its children; the
    // node, or 0 when the tree refused it.
    MJTreeItem InsertItem(Item::Holder& item, MJTreeItem parent, MJTreeItem after);
    // The new item takes the place of the node's item, keeping the node.
    void ReplaceItem(Item::Holder& item, MJTreeItem node);
    // Brings the node's label and images in line with the item.
    void UpdateItem(Item* item);
    // Refreshes the parent's children (MJTVI::Root: the top level) by
    // searching the new list for each existing child in turn.
    void RefreshChildren(MJTreeItem parent, ItemList& items, bool updateLabels, bool deep);
    // The first live item that stands for the same thing as the key.
    Item* FindItem(const Item* key) const;
    Item* GetItemObject(MJTreeItem node) const;
    Item* GetSelectedItemObject() const;
    // Appends the selected nodes' items in tree order.
    void GetSelectedItemObjects(std::vector<Item*>& items) const;
    Item* GetParentItemObject(const Item* item) const;
    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    // Starts editing the node's label.
    void EditLabel(MJTreeItem node);

    // The hover timer that runs (ms_hover_timer), -1 when none.
    int GetHoverTimer() const { return m_hoverTimer; }

    // Drags of the window layer, handed to the item under the point.
    unsigned OnDragOver(MJWnd& window, MJDataObject& data, unsigned keyState,
                        MJDrawPoint point) override;
    void OnDragLeave(MJWnd& window) override;
    unsigned OnDrop(MJWnd& window, MJDataObject& data, unsigned dropEffect, unsigned allowedEffects,
                    unsigned keyState, MJDrawPoint point) override;

protected:
    // Just before ReplaceItem deletes the old item.
    virtual void OnItemReplaced(Item* oldItem, Item* newItem);
    // Just before a node's item is deleted with its node.
    virtual void OnItemDeleted(Item* item);

    std::intptr_t WindowProc(MJMessage& msg) override;
    bool OnChildNotify(MJMessage& msg, std::intptr_t& result) override;
    void OnDestroy() override;
    void OnTimer(unsigned id) override;
    std::intptr_t OnDeleteItem(const MJNMTreeView& data) override;

    void OnItemSelectionChanged(MJTreeItem item, bool selected) override;
    void OnSelectionChanged() override;
    bool CanSelectItem(MJTreeItem item, bool& extend) override;
    bool CanSelectItemRange(MJTreeItem first, MJTreeItem last, bool& extend) override;
    void OnItemClicked(MJTreeItem item, unsigned flags) override;
    void OnItemDoubleClicked(MJTreeItem item, unsigned flags) override;
    bool CanDrag(MJMouseButton button) override;
    unsigned CanDrop(MJTreeItem item, MJMouseButton button, unsigned flags) override;
    void DoDrop(MJTreeItem item, MJMouseButton button, unsigned flags, bool after) override;

private:
    void OnContextMenu(MJDrawPoint point);
    void KillHoverTimer();
    void SetNodeImages(MJTreeItem node, int image);
    void ForgetItem(Item* item);

    // Every item that backs a node, in insertion order; owned.
    std::vector<Item*> m_items;
    MJDrawPoint m_hoverPoint;
    int m_hoverTimer = -1;
    MJTreeItem m_hoverNode = 0;
    // The node whose deletion is under way.
    MJTreeItem m_deletingNode = 0;
};

class MJTreeStateSaver
{
public:
    MJTreeStateSaver() = default;
    MJTreeStateSaver(const MJTreeStateSaver&) = delete;
    MJTreeStateSaver& operator=(const MJTreeStateSaver&) = delete;
    // A capture still held is restored.
    ~MJTreeStateSaver();

    // The expanded and selected state of every node below the start item
    // (the whole tree without one); a capture held before is dropped.
    void Capture(MJStructuredTreeControl* control, MJStructuredTreeControlItem* start = nullptr);
    // Puts the states back on the nodes that stand for the same things, then empties.
    void Restore();
    // Empties without restoring.
    void Discard();
    void SetRestoreSelection(bool restore) { m_restoreSelection = restore; }
    void SetRestoreExpansion(bool restore) { m_restoreExpansion = restore; }
    bool IsEmpty() const { return m_control == nullptr; }

private:
    void CaptureBelow(MJTreeItem node);
    void RestoreBelow(MJTreeItem node);

    MJStructuredTreeControl* m_control = nullptr;
    MJStructuredTreeControlItem* m_start = nullptr;
    MJStructuredTreeControlItem::ItemList m_copies;
    bool m_restoreSelection = true;
    bool m_restoreExpansion = true;
};
