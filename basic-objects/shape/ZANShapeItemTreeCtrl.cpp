/*
 * Fills a multi-select tree from a shape's item list and passes selection changes made in the tree
 * on to the shape. A map from tree entry to item links the two sides, and it is emptied and
 * refilled together with the tree. Two flags keep the directions apart: one stops a rebuild from
 * changing the shape's selection, the other marks changes that began in the tree.
 */
#include "basic-objects/shape/ZANShapeItemTreeCtrl.h"

#include "basic-objects/shape/ZANShapeItem.h"
#include "basic-objects/shape/ZANShapeObject.h"

ZANShapeItemTreeCtrl::ZANShapeItemTreeCtrl() : MJMultiSelectTreeCtrl2(Multiple) {}

ZANShapeItemTreeCtrl::~ZANShapeItemTreeCtrl()
{
    // Cleared before the window goes, so that a selection change reported during the teardown
    // stops at the null test in OnItemSelectionChanged and does not reach the shape.
    m_shape = nullptr;
    if (IsWindow())
        DestroyWindow();
}

int ZANShapeItemTreeCtrl::OnCreate(MJCreateParams& params)
{
    const int result = MJMultiSelectTreeCtrl2::OnCreate(params);
    if (result == -1)
        return result;
    // A shape may be set before the window exists, when RebuildTree does nothing, so the tree is
    // filled here.
    if (m_shape != nullptr)
        RebuildTree();
    return 0;
}

void ZANShapeItemTreeCtrl::RebuildTree()
{
    if (!IsWindow())
        return;
    // Entries selected while the tree is made again only show the shape's
    // selection; they must not change it.
    SelectionNotificationDisabler quiet(*this);
    m_rebuilding = true;
    DeleteItem(MJTVI::Root);
    m_items.clear();
    if (m_shape != nullptr && m_shape->GetItemList() != nullptr)
        InsertItems(*m_shape->GetItemList(), MJTVI::Root);
    m_rebuilding = false;
}

void ZANShapeItemTreeCtrl::InsertItems(ZANShapeItemList& list, MJTreeItem parent)
{
    MJTreeItem after = MJTVI::First;
    for (int i = 0; i < list.GetTotalItems(); ++i)
    {
        ZANShapeItem* item = list.GetItem(i);
        // Each entry goes in after the last one that succeeded, which keeps list order. If B of A,
        // B, C fails, C follows A, and B's children are left out as they have no parent entry.
        const MJTreeItem entry =
            InsertItem(static_cast<const char*>(item->GetName()), parent, after);
        if (entry == 0)
            continue;
        m_items[entry] = item;
        after = entry;
        if (m_shape->GetItemSelection().IsSelected(item))
            SelectItem(entry, true);
        if (item->GetItemType() == ZANShapeItem::ItemTypeList && item->GetTotalChildren() > 0)
            InsertItems(*static_cast<ZANShapeItemList*>(item), entry);
    }
}

ZANShapeItem* ZANShapeItemTreeCtrl::GetEntryItem(MJTreeItem entry) const
{
    auto found = m_items.find(entry);
    return found != m_items.end() ? found->second : nullptr;
}

// The map is keyed by entry, so finding an item means walking through it; 0 means the item has no
// entry.
MJTreeItem ZANShapeItemTreeCtrl::FindEntry(const ZANShapeItem* item) const
{
    for (const auto& [entry, entryItem] : m_items)
        if (entryItem == item)
            return entry;
    return 0;
}

void ZANShapeItemTreeCtrl::OnItemSelectionChanged(MJTreeItem entry, bool selected)
{
    MJMultiSelectTreeCtrl2::OnItemSelectionChanged(entry, selected);
    ZANShapeItem* item = GetEntryItem(entry);
    if (m_rebuilding || m_shape == nullptr || item == nullptr)
        return;
    // Raised around the selection call so that code reacting to it can ask IsSelectingItems and
    // leave the tree standing.
    m_selecting = true;
    if (selected)
        m_shape->GetItemSelection().Select(item, true);
    else
        m_shape->GetItemSelection().Deselect(item);
    m_selecting = false;
}
