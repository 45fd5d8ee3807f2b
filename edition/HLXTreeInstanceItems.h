#pragma once
// The Organiser tree's items of the lower levels: an object instance, an
// event handler of a definition or of an instance, an action, and one state
// timeline of a button. Like the upper items they are the same item when
// they hold the same project objects in one tree.

#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "edition/HLXTreeItems.h"

class ZANAction;
class ZANActionList;
class ZANButtonTimeline;
class ZANObject;
class ZANObjectInstance;

class HLXTreeObjectInstanceItem : public HLXTreeItem
{
public:
    static const char* const ms_rename_command;

    HLXTreeObjectInstanceItem(HLXTreeControl* tree, MJAutoInterface2<ZANObjectInstance> instance);
    ~HLXTreeObjectInstanceItem() override;
    const MJAutoInterface2<ZANObjectInstance>& GetInstance() const { return m_instance; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    // The instance's event handlers, in the tabs that show actions.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override;
    // Mirrors the node's selection in its timeline's instance selection.
    void OnSelect(bool selected) override;
    // Makes the instance's timeline current when the instance is selected.
    void OnClick(unsigned flags) override;
    bool BeginDrag(MJMouseButton button) override;
    bool CanRename() override { return true; }
    // One undoable "Rename Object".
    void Rename(MJString name) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    MJAutoInterface2<ZANObjectInstance> m_instance;
};

class HLXTreeObjectEventItem : public HLXTreeItem
{
public:
    HLXTreeObjectEventItem(HLXTreeControl* tree, MJAutoInterface2<ZANObject> object, int index);
    ~HLXTreeObjectEventItem() override;
    const MJAutoInterface2<ZANObject>& GetObjectA() const { return m_object; }
    int GetIndex() const { return m_index; }
    // The handler's action list; none when the index is out of range.
    ZANActionList* GetActionList() const;

    void Clone(Holder& copy) const override;
    // The name of the definition's object event the handler runs on.
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    // The handler's actions.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    bool CanSelect(bool& extend) override;
    bool CanSelectWith(MJStructuredTreeControlItem* anchor) override;
    // The action view shows the definition's events with this one chosen.
    void OnDoubleClick(unsigned flags) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    int EventIdentifier() const;

    MJAutoInterface2<ZANObject> m_object;
    int m_index;
};

class HLXTreeObjectInstanceEventItem : public HLXTreeItem
{
public:
    HLXTreeObjectInstanceEventItem(HLXTreeControl* tree,
                                   MJAutoInterface2<ZANObjectInstance> instance, int index);
    ~HLXTreeObjectInstanceEventItem() override;
    const MJAutoInterface2<ZANObjectInstance>& GetInstance() const { return m_instance; }
    int GetIndex() const { return m_index; }
    ZANActionList* GetActionList() const;

    void Clone(Holder& copy) const override;
    // The name of the instance event, from the instance's definition.
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    void OnDoubleClick(unsigned flags) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    int EventIdentifier() const;

    MJAutoInterface2<ZANObjectInstance> m_instance;
    int m_index;
};

class HLXTreeActionItem : public HLXTreeItem
{
public:
    HLXTreeActionItem(HLXTreeControl* tree, MJAutoInterface2<ZANAction> action);
    ~HLXTreeActionItem() override;
    const MJAutoInterface2<ZANAction>& GetAction() const { return m_action; }

    void Clone(Holder& copy) const override;
    MJString GetLabel() override;
    int GetImage() override;
    int GetExpandedImage() override { return GetImage(); }
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    // Shows the action in the document view when the options say so.
    void OnSelect(bool selected) override;
    // Opens the action in the action view when the options say so.
    void OnDoubleClick(unsigned flags) override;
    // Drags the tree's selected actions; nothing when other nodes are selected.
    bool BeginDrag(MJMouseButton button) override;
    void ShowContextMenu(MJDrawPoint point) override;

    // The actions of the tree's selected nodes, in tree order; false (and
    // none) when a selected node is not an action.
    static bool GetSelectedActions(HLXTreeControl* tree,
                                   std::vector<MJAutoInterface2<ZANAction>>& actions);
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    MJAutoInterface2<ZANAction> m_action;
};

class HLXTreeButtonStateItem : public HLXTreeItem
{
public:
    HLXTreeButtonStateItem(HLXTreeControl* tree, ZANButtonTimeline* timeline)
        : HLXTreeItem(tree), m_timeline(timeline)
    {
    }
    ZANButtonTimeline* GetTimeline() const { return m_timeline; }

    void Clone(Holder& copy) const override;
    // "Normal", "Over", "Down" or "Mask".
    MJString GetLabel() override;
    int GetImage() override { return 6; }
    int GetExpandedImage() override { return 6; }
    // The state timeline's frames and instances.
    void UpdateChildren(bool deep) override;
    bool IsSameItem(const MJStructuredTreeControlItem* other) const override;
    void OnClick(unsigned flags) override;
    void ShowContextMenu(MJDrawPoint point) override;
    std::optional<HLXTreeDropHandler> GetDropHandler(bool atDrop) override;

private:
    ZANButtonTimeline* m_timeline;
};
