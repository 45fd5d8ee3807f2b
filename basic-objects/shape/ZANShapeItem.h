#pragma once
// The items a shape object is made of: a tree of groups (ZANShapeItemList)
// whose leaves are poly-curves (ZANShapeItemPolyCurve). Every item has a
// name, a transformation into its parent's coordinates, a line style and a
// fill style; coordinates are twips. A parent list owns its children, the
// shape object its root list, and an edit action an item that is out of the
// tree.
#include <vector>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "basic-objects/shape/ZANShapeFillStyle.h"
#include "basic-objects/shape/ZANShapeLineStyle.h"
#include "basic/MJReorderMap.h"
#include "basic/MJUpdateHint.h"
#include "editor-core/model/ZANTransformation.h"
#include "geometry/MJColourTransformation.h"
#include "geometry/MJTransformation2D.h"
#include "platform/draw/MJDrawTypes.h"

namespace MJEditor
{
class MJCommand;
template <typename Owner, typename Value> class MJSetEditAction;
template <typename Owner, typename Item, typename Index> class MJInsertRemoveEditAction;
template <typename Owner, typename Item> class MJReorderEditAction;
} // namespace MJEditor

class ZANDrawInfo;
class ZANObjectShapeVector;
class ZANPublishContext;
class ZANShapeItemList;
class MJVENodeController;
class ZANShapeObject;
class ZANStructuredFile;

class ZANShapeItem
{
public:
    // Stored in files.
    enum ItemType : int
    {
        ItemTypeList = 0,
        ItemTypePolyCurve = 1,
    };

    ZANShapeItem();
    virtual ~ZANShapeItem();
    ZANShapeItem& operator=(const ZANShapeItem&) = delete;

    virtual int GetTotalChildren() const { return 0; }
    virtual ZANShapeItem* GetChild(int) { return nullptr; }
    virtual const ZANShapeItem* GetChild(int) const { return nullptr; }
    // A deep copy with no parent, sharing the shape object.
    virtual void CreateCopy(MJAutoPtr2<ZANShapeItem>& copy) const = 0;
    // m maps the parent's coordinates into the target's pixels.
    virtual void Draw(const ZANDrawInfo& info, const MJGeometry::MJTransformation2D& m,
                      const MJGeometry::MJColourTransformation& ct) const = 0;
    // In the item's own coordinates, half the line widths included; exact,
    // when asked for, receives the box of the points alone.
    virtual MJDrawRect GetUntransformedBoundingRect(MJDrawRect* exact) const = 0;
    // The point in the item's own coordinates.
    virtual bool HitTest(const MJDrawPoint& point) const = 0;
    virtual void ClearSelection() {}
    // Mode 0 registers the item's edit nodes with the controller, mode 1
    // takes them away; a group passes the call to its children. A plain item
    // has no nodes of its own.
    virtual void RegisterNodes(MJVENodeController* controller, int mode);
    // Lets the shape object go (items and their object refer to each other).
    virtual void CleanUp();
    virtual bool CanTransformItemDirect() const = 0;
    // Changes the geometry itself by t, leaving the item's own transformation.
    virtual void TransformItemDirect(const ZANTransformation& t, MJEditor::MJCommand* command) = 0;
    virtual void Publish(ZANPublishContext& context,
                         const MJGeometry::MJTransformation2D& m) const = 0;
    virtual void BuildShapeVector(ZANObjectShapeVector& vector) const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual void ReadItem(ZANStructuredFile* file) = 0;
    virtual void WriteItem(ZANStructuredFile* file) = 0;

    const ZANTransformation& GetTransformation() const { return m_transformation; }
    ZANShapeLineStyle GetLineStyle() const { return m_lineStyle; }
    ZANShapeFillStyle GetFillStyle() const { return m_fillStyle; }
    // With a command each is an undoable step of it with its two hints;
    // without one the item changes at once, with no hint. A line style sets
    // only the parts its mask defines.
    void SetTransformation(const ZANTransformation& t, MJEditor::MJCommand* command);
    void SetLineStyle(const ZANShapeLineStyle& style, MJEditor::MJCommand* command);
    void SetFillStyle(const ZANShapeFillStyle& style, MJEditor::MJCommand* command);

    const MJString& GetName() const { return m_name; }
    // No command, no hint: tools name new items before inserting them.
    void SetName(const MJString& name) { m_name = name; }
    MJAutoInterface2<ZANShapeObject> GetShapeObject() const;
    ZANShapeObject* GetShapeObjectPointer() const { return m_shapeObject; }
    // The item and every descendant. The object owns its tree, so the items
    // keep a plain link to it (a counted one would keep both alive).
    void SetShapeObject(ZANShapeObject* object);
    ZANShapeItemList* GetParent() const { return m_parent; }
    // From the item's coordinates to the shape object's.
    MJGeometry::MJTransformation2D GetCompleteTransformation() const;

    // The header every item record starts with. A damaged header reads as
    // far as it goes, with the identity transformation.
    void ReadItemBase(ZANStructuredFile* file);
    void WriteItemBase(ZANStructuredFile* file) const;
    // A folder of the item type and the item's record. An unknown type reads
    // as an empty poly-curve.
    static void ReadItemWithType(ZANStructuredFile* file, MJAutoPtr2<ZANShapeItem>& item);
    static void WriteItemWithType(ZANStructuredFile* file, ZANShapeItem* item);

    // The set actions' callbacks.
    void SetEditActionGet(ZANTransformation& value) const { value = m_transformation; }
    void SetEditActionSet(const ZANTransformation& value) { SetTransformation(value, nullptr); }
    void SetEditActionGet(ZANShapeLineStyle& value) const { value = m_lineStyle; }
    void SetEditActionSet(const ZANShapeLineStyle& value) { SetLineStyle(value, nullptr); }
    void SetEditActionGet(ZANShapeFillStyle& value) const { value = m_fillStyle; }
    void SetEditActionSet(const ZANShapeFillStyle& value) { SetFillStyle(value, nullptr); }

protected:
    ZANShapeItem(const ZANShapeItem& other);
    // The object hint (changed) and then the item hint, added to the command.
    void AddChangeHints(MJEditor::MJCommand* command, int change, ZANShapeItem* item,
                        bool nodesChanged) const;
    // Every change of what the item draws.
    virtual void OnGeometryChanged() {}

private:
    friend class ZANShapeItemList;

    ZANShapeObject* m_shapeObject = nullptr;
    ZANShapeItemList* m_parent = nullptr;
    MJString m_name;
    ZANTransformation m_transformation;
    ZANShapeLineStyle m_lineStyle;
    ZANShapeFillStyle m_fillStyle;
};

// A group: children in drawing order (index 0 is drawn first).
class ZANShapeItemList : public ZANShapeItem
{
public:
    ZANShapeItemList() = default;
    ~ZANShapeItemList() override;

    int GetTotalChildren() const override { return GetTotalItems(); }
    ZANShapeItem* GetChild(int index) override { return m_items[index]; }
    const ZANShapeItem* GetChild(int index) const override { return m_items[index]; }
    void CreateCopy(MJAutoPtr2<ZANShapeItem>& copy) const override;
    void Draw(const ZANDrawInfo& info, const MJGeometry::MJTransformation2D& m,
              const MJGeometry::MJColourTransformation& ct) const override;
    MJDrawRect GetUntransformedBoundingRect(MJDrawRect* exact) const override;
    bool HitTest(const MJDrawPoint& point) const override;
    void RegisterNodes(MJVENodeController* controller, int mode) override;
    bool CanTransformItemDirect() const override { return true; }
    // The children take the change; the group's own transformation stays.
    void TransformItemDirect(const ZANTransformation& t, MJEditor::MJCommand* command) override;
    void Publish(ZANPublishContext& context,
                 const MJGeometry::MJTransformation2D& m) const override;
    void BuildShapeVector(ZANObjectShapeVector& vector) const override;
    ItemType GetItemType() const override { return ItemTypeList; }
    void ReadItem(ZANStructuredFile* file) override;
    void WriteItem(ZANStructuredFile* file) override;

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    ZANShapeItem* GetItem(int index) { return m_items[index]; }
    const ZANShapeItem* GetItem(int index) const { return m_items[index]; }
    // -1 when the item is not a child.
    int FindItem(const ZANShapeItem* item) const;
    // Takes the item out of the holder; index = count appends.
    void InsertItem(MJAutoPtr2<ZANShapeItem>& item, int index, MJEditor::MJCommand* command);
    // Without a command the item comes into out; with one the command keeps
    // it and out stays as it was.
    void RemoveItem(MJAutoPtr2<ZANShapeItem>& out, int index, MJEditor::MJCommand* command);
    // Entry i of the map is the new index of the child now at i. A map that
    // is not a permutation of the children changes nothing.
    void ReorderItems(const MJReorderMap& map, MJEditor::MJCommand* command);

    // Whether any item of the tree has a defined bitmap fill.
    bool UsesBitmapFill() const;

private:
    template <typename, typename, typename> friend class MJEditor::MJInsertRemoveEditAction;
    template <typename, typename> friend class MJEditor::MJReorderEditAction;

    ZANShapeItemList(const ZANShapeItemList& other);
    void InsertRemoveEditActionInsert(MJAAutoPtrTransfer<ZANShapeItem>& item, int index);
    void InsertRemoveEditActionRemove(MJAAutoPtrTransfer<ZANShapeItem>& item, int index);
    void ReorderEditActionReorder(const MJReorderMap& map, const ZANShapeItem*);

    std::vector<ZANShapeItem*> m_items;
};

// The hint of every change of a shape item.
class ZANShapeObjectItemUpdateHint : public MJEditor::MJUpdateHint
{
public:
    enum Change : int
    {
        ItemInserted = 0,
        ItemRemoved = 1,
        ItemChanged = 2,
        ItemsReordered = 3,
    };

    ZANShapeObjectItemUpdateHint(MJAutoInterface2<ZANShapeObject> object, int change,
                                 ZANShapeItem* item, bool nodesChanged);
    ~ZANShapeObjectItemUpdateHint() override;

    const MJAutoInterface2<ZANShapeObject>& GetShapeObject() const { return m_object; }
    int GetChange() const { return m_change; }
    // The change as it reads on a delivery where it is reversed: an insertion
    // reads as a removal and a removal as an insertion.
    int GetChange(bool reversed) const;
    // For a reorder, the group.
    ZANShapeItem* GetItem() const { return m_item; }
    // False only for a change of transformation and for points that only moved.
    bool GetNodesChanged() const { return m_nodesChanged; }

private:
    MJAutoInterface2<ZANShapeObject> m_object;
    int m_change;
    ZANShapeItem* m_item;
    bool m_nodesChanged;
};
