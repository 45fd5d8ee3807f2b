#pragma once
// The tree beside the shape editor's canvas: a shape's items, groups with
// their children, in list order. Selecting and deselecting entries selects
// and deselects their items in the shape's item selection.

#include <map>

#include "controls/MJMultiSelectTreeCtrl2.h"

class ZANShapeItem;
class ZANShapeItemList;
class ZANShapeObject;

class ZANShapeItemTreeCtrl : public MJMultiSelectTreeCtrl2
{
public:
    ZANShapeItemTreeCtrl();
    ZANShapeItemTreeCtrl(const ZANShapeItemTreeCtrl&) = delete;
    ZANShapeItemTreeCtrl& operator=(const ZANShapeItemTreeCtrl&) = delete;
    ~ZANShapeItemTreeCtrl() override;

    void SetShapeObject(ZANShapeObject* shape) { m_shape = shape; }
    ZANShapeObject* GetShapeObject() const { return m_shape; }
    // Every entry made again from the shape's items; entries of selected
    // items are selected (the shape's selection is left as it is).
    void RebuildTree();
    // The entry's item; null for none.
    ZANShapeItem* GetEntryItem(MJTreeItem entry) const;
    MJTreeItem FindEntry(const ZANShapeItem* item) const;
    // While the tree passes its own selection change on to the shape: the
    // tree shows it already and must not be made again under its feet.
    bool IsSelectingItems() const { return m_selecting; }

protected:
    int OnCreate(MJCreateParams& params) override;
    void OnItemSelectionChanged(MJTreeItem entry, bool selected) override;

private:
    void InsertItems(ZANShapeItemList& list, MJTreeItem parent);

    ZANShapeObject* m_shape = nullptr; // not owned
    std::map<MJTreeItem, ZANShapeItem*> m_items;
    bool m_rebuilding = false;
    bool m_selecting = false;
};
