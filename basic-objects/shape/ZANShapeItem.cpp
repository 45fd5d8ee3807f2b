/*
 * Keeps a tree of drawable items together with the edits, file records, drawing and hit tests that
 * walk it. An edit has two routes through the same method: given a command, it wraps the change in
 * an edit action and adds update hints; given null, it changes the members directly. The action's
 * callbacks use the second route to do and undo the work. Each item's matrix leads one level up,
 * into its parent's coordinates. Groups own their children through plain pointers, so ownership
 * moves in and out through auto pointers, and InsertItem renews the parent and shape object links.
 */
#include "basic-objects/shape/ZANShapeItem.h"

#include <cmath>
#include <optional>

#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic/MJCommand.h"
#include "basic/MJEditActionTemplates.h"
#include "editor-core/base/MJTransformedRect.h"
#include "editor-core/model/ZANObjectUpdateHint.h"
#include "editor-core/model/ZANStructuredFile.h"

using MJGeometry::MJPoint2D;
using MJGeometry::MJTransformation2D;

namespace
{
// Files of the basic editor keep an item's transformation as its matrix.
constexpr unsigned long ms_matrix_file_version = 0x2000000;
} // namespace

ZANShapeItem::ZANShapeItem() : m_name(""), m_fillStyle(true)
{
    // A new item starts with every line part defined, so a later style with a partial mask is
    // merged into a complete one.
    m_lineStyle.m_mask = ZANShapeLineStyle::PartAll;
}

// The parent is not copied because the copy is in no group yet; InsertItem or the group's copy
// constructor sets it.
ZANShapeItem::ZANShapeItem(const ZANShapeItem& other)
    : m_shapeObject(other.m_shapeObject), m_parent(nullptr), m_name(other.m_name),
      m_transformation(other.m_transformation), m_lineStyle(other.m_lineStyle),
      m_fillStyle(other.m_fillStyle)
{
}

ZANShapeItem::~ZANShapeItem() = default;

void ZANShapeItem::CleanUp()
{
    m_shapeObject = nullptr;
}

MJAutoInterface2<ZANShapeObject> ZANShapeItem::GetShapeObject() const
{
    MJAutoInterface2<ZANShapeObject> object;
    object.Assign(m_shapeObject);
    return object;
}

void ZANShapeItem::SetShapeObject(ZANShapeObject* object)
{
    m_shapeObject = object;
    for (int i = 0; i < GetTotalChildren(); ++i)
        GetChild(i)->SetShapeObject(object);
}

void ZANShapeItem::RegisterNodes(MJVENodeController*, int) {}

void ZANShapeItemList::RegisterNodes(MJVENodeController* controller, int mode)
{
    for (ZANShapeItem* item : m_items)
        item->RegisterNodes(controller, mode);
}

MJTransformation2D ZANShapeItem::GetCompleteTransformation() const
{
    MJTransformation2D m = m_transformation.GetTransformation2D();
    // Goes from the item outwards, appending so that each parent acts after what it contains. With
    // an item shifted by 100 in a group scaled by 2, a point at 10 goes to 110 and then 220; the
    // opposite order would give 120.
    for (const ZANShapeItem* parent = m_parent; parent != nullptr; parent = parent->m_parent)
        m.AppendTransformation(parent->m_transformation.GetTransformation2D());
    return m;
}

// The shape object comes from the item this is called on, while the item argument is only what the
// hint names. For an insertion or a removal the group makes the call and passes the child.
void ZANShapeItem::AddChangeHints(MJEditor::MJCommand* command, int change, ZANShapeItem* item,
                                  bool nodesChanged) const
{
    MJAutoInterface2<ZANObject> object;
    object.Assign(m_shapeObject);
    MJAutoPtr2<MJEditor::MJUpdateHint> objectHint(
        new ZANObjectUpdateHint(object, ZANObjectUpdateHint::ObjectChanged, 0));
    command->AddHint(objectHint);
    MJAutoPtr2<MJEditor::MJUpdateHint> itemHint(
        new ZANShapeObjectItemUpdateHint(GetShapeObject(), change, item, nodesChanged));
    command->AddHint(itemHint);
}

void ZANShapeItem::SetTransformation(const ZANTransformation& t, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        // The cast picks the assignment from the base type, so nothing that ZANTransformation
        // itself may add is taken from t.
        m_transformation = static_cast<const MJGeometry::MJSuperTransformation&>(t);
        OnGeometryChanged();
        return;
    }
    // The action works through SetEditActionGet and SetEditActionSet, and the latter comes back
    // here with a null command. Handing the command on there would record a new step from within
    // the step being carried out.
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSetEditAction<ZANShapeItem*, ZANTransformation>(this, t));
    command->InsertDo(action);
    // The points keep their places within the item, so this reports no node change, unlike the two
    // style setters below.
    AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemChanged, this, false);
}

void ZANShapeItem::SetLineStyle(const ZANShapeLineStyle& style, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        // Parts that the mask leaves out keep their old values. Undo merges the saved style in the
        // same way, so a part comes back only if the item's own mask defines it.
        m_lineStyle.SetParts(style);
        OnGeometryChanged();
        return;
    }
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSetEditAction<ZANShapeItem*, ZANShapeLineStyle>(this, style));
    command->InsertDo(action);
    AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemChanged, this, true);
}

void ZANShapeItem::SetFillStyle(const ZANShapeFillStyle& style, MJEditor::MJCommand* command)
{
    if (command == nullptr)
    {
        // Unlike the line style, the fill is replaced as a whole, its mask included.
        m_fillStyle = style;
        OnGeometryChanged();
        return;
    }
    MJAutoPtr2<MJEditor::MJEditAction> action(
        new MJEditor::MJSetEditAction<ZANShapeItem*, ZANShapeFillStyle>(this, style));
    command->InsertDo(action);
    AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemChanged, this, true);
}

void ZANShapeItem::ReadItemBase(ZANStructuredFile* file)
{
    // A failure to open this folder goes to the caller, because it lies outside the try. A failed
    // read inside it is handled below, and the name and styles read up to then are kept.
    ZANStructuredFolder folder(*file, 0);
    try
    {
        file->ReadString(m_name, MJString("Read Error"));
        m_lineStyle.Read(file);
        m_fillStyle.Read(file);
        if (file->GetVersionNumber() < ms_matrix_file_version)
        {
            MJTransformation2D matrix;
            try
            {
                ZANStructuredFolder values(*file, 0);
                // Nine values, row by row: v[5] is row 1, column 2. All are read before the first
                // is set, so a record that breaks off halfway gives the identity and not a
                // mixture.
                double v[9];
                for (double& value : v)
                    file->ReadDouble(value);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        matrix.Set(r, c, v[r * 3 + c]);
            }
            catch (const ZANStructuredFile::ReadFailedException&)
            {
                matrix.SetIdentity();
            }
            m_transformation = MJGeometry::MJSuperTransformation(
                matrix, MJGeometry::MJSuperTransformation::StyleSimple);
        }
        else
        {
            m_transformation.Read(file);
        }
    }
    catch (const ZANStructuredFile::ReadFailedException&)
    {
        // The transformation's own reader may have failed partway, so whatever it left is dropped.
        m_transformation.SetIdentity();
    }
    // Runs after a damaged header too, so that a derived class can bring what it keeps about the
    // geometry into line with the fields as they now stand.
    OnGeometryChanged();
}

void ZANShapeItem::WriteItemBase(ZANStructuredFile* file) const
{
    // The values carry no names, so their order and the nesting of folders must stay the same as
    // in ReadItemBase.
    ZANStructuredFolder folder(*file, 0);
    file->WriteString(m_name);
    m_lineStyle.Write(file);
    m_fillStyle.Write(file);
    // A file the basic editor reads back keeps the matrix, as its reader
    // expects; any other the transformation's own record.
    if (file->GetVersionNumber() < ms_matrix_file_version)
    {
        ZANStructuredFolder values(*file, 0);
        const MJTransformation2D& m = m_transformation.GetTransformation2D();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                file->WriteDouble(m.Get(r, c));
    }
    else
    {
        m_transformation.Write(file);
    }
}

void ZANShapeItem::ReadItemWithType(ZANStructuredFile* file, MJAutoPtr2<ZANShapeItem>& item)
{
    ZANStructuredFolder folder(*file, 0);
    int type = -1;
    file->ReadInt(type, -1);
    if (type == ItemTypeList)
        item.Reset(new ZANShapeItemList);
    else
        item.Reset(new ZANShapeItemPolyCurve);
    // The record of an unknown type, say 7, is left unread because its layout is not known. The
    // caller still gets an item, so a group keeps its number of children and their indexes.
    if (type == ItemTypeList || type == ItemTypePolyCurve)
        item->ReadItem(file);
}

void ZANShapeItem::WriteItemWithType(ZANStructuredFile* file, ZANShapeItem* item)
{
    ZANStructuredFolder folder(*file, 0);
    file->WriteInt(item->GetItemType());
    item->WriteItem(file);
}

// The group.

ZANShapeItemList::ZANShapeItemList(const ZANShapeItemList& other) : ZANShapeItem(other)
{
    for (const ZANShapeItem* child : other.m_items)
    {
        MJAutoPtr2<ZANShapeItem> copy;
        child->CreateCopy(copy);
        // CreateCopy leaves the parent null. The shape object link has come across with the copy,
        // so a tree copied for another object needs SetShapeObject, which InsertItem calls.
        copy->m_parent = this;
        m_items.push_back(copy.Detach());
    }
}

ZANShapeItemList::~ZANShapeItemList()
{
    // The shape object is not told of these deletions, whereas RemoveItem reports the child it
    // takes out.
    for (auto child = m_items.rbegin(); child != m_items.rend(); ++child)
        delete *child;
}

void ZANShapeItemList::CreateCopy(MJAutoPtr2<ZANShapeItem>& copy) const
{
    copy.Reset(new ZANShapeItemList(*this));
}

int ZANShapeItemList::FindItem(const ZANShapeItem* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            return static_cast<int>(i);
    return -1;
}

void ZANShapeItemList::InsertItem(MJAutoPtr2<ZANShapeItem>& item, int index,
                                  MJEditor::MJCommand* command)
{
    if (command != nullptr)
    {
        // Noted first, because the transfer below empties the holder and the hint still has to
        // name the item.
        ZANShapeItem* inserted = item.Get();
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new MJEditor::MJInsertRemoveEditAction<ZANShapeItemList*,
                                                   MJAAutoPtrTransfer<ZANShapeItem>, int>(
                MJEditor::MJInsertRemoveEditAction<
                    ZANShapeItemList*, MJAAutoPtrTransfer<ZANShapeItem>, int>::ModeInsert,
                this, MJAAutoPtrTransfer<ZANShapeItem>(item), index));
        command->InsertDo(action);
        AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemInserted, inserted, true);
        return;
    }
    // With three children the valid indexes are 0 to 3. A refused item stays in the caller's
    // holder, which still owns it.
    if (!item || index < 0 || index > GetTotalItems())
        return;
    ZANShapeItem* child = item.Detach();
    // Both links are set before the child enters the list and before the object hears of it, so
    // OnItemInserted meets a child that is fully attached.
    child->SetShapeObject(m_shapeObject);
    child->m_parent = this;
    m_items.insert(m_items.begin() + index, child);
    // Null while a group is being built on its own, as when ReadItemWithType fills a nested one.
    // Once that group is inserted, this call names the group alone and not each item within it.
    if (ZANShapeObject* object = m_shapeObject)
        object->OnItemInserted(child);
}

void ZANShapeItemList::RemoveItem(MJAutoPtr2<ZANShapeItem>& out, int index,
                                  MJEditor::MJCommand* command)
{
    if (index < 0 || index >= GetTotalItems())
        return;
    if (command != nullptr)
    {
        // Noted before the action takes the child out of the list, after which this index belongs
        // to the next child or to none.
        ZANShapeItem* removed = m_items[index];
        using Action = MJEditor::MJInsertRemoveEditAction<ZANShapeItemList*,
                                                          MJAAutoPtrTransfer<ZANShapeItem>, int>;
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new Action(Action::ModeRemove, this, MJAAutoPtrTransfer<ZANShapeItem>(), index));
        command->InsertDo(action);
        AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemRemoved, removed, true);
        return;
    }
    // The child leaves with its parent and shape object links still set, so a parent that is not
    // null does not prove that an item is in the tree. InsertItem sets both again.
    ZANShapeItem* child = m_items[index];
    m_items.erase(m_items.begin() + index);
    out.Reset(child);
    if (ZANShapeObject* object = m_shapeObject)
        object->OnItemRemoved(child);
}

void ZANShapeItemList::ReorderItems(const MJReorderMap& map, MJEditor::MJCommand* command)
{
    // Checked before either route, so a bad map records no step. The direct route relies on it
    // too: a valid permutation fills each slot exactly once, so no child is lost or listed twice.
    if (map.GetSize() != GetTotalItems() || !map.CheckMap())
        return;
    if (command != nullptr)
    {
        MJAutoPtr2<MJEditor::MJEditAction> action(
            new MJEditor::MJReorderEditAction<ZANShapeItemList*, ZANShapeItem>(this, map));
        command->InsertDo(action);
        AddChangeHints(command, ZANShapeObjectItemUpdateHint::ItemsReordered, this, true);
        return;
    }
    // Works from a copy, since writing in place would overwrite children not yet moved. With
    // children A, B, C and the map 2, 0, 1, A goes to index 2, B to 0 and C to 1, which gives B,
    // C, A.
    const std::vector<ZANShapeItem*> old = m_items;
    for (size_t i = 0; i < old.size(); ++i)
        m_items[map.GetMap(static_cast<int>(i))] = old[i];
}

void ZANShapeItemList::InsertRemoveEditActionInsert(MJAAutoPtrTransfer<ZANShapeItem>& item,
                                                    int index)
{
    // The action stores its item in the transfer object, while InsertItem takes it from an auto
    // pointer, so the item passes through this holder.
    MJAutoPtr2<ZANShapeItem> holder;
    item.Give(holder);
    InsertItem(holder, index, nullptr);
    // An index out of range leaves the item with the action.
    item.Take(holder);
}

void ZANShapeItemList::InsertRemoveEditActionRemove(MJAAutoPtrTransfer<ZANShapeItem>& item,
                                                    int index)
{
    MJAutoPtr2<ZANShapeItem> holder;
    RemoveItem(holder, index, nullptr);
    // From here the action owns the child until it is put back. With an index out of range the
    // holder is still empty.
    item.Take(holder);
}

void ZANShapeItemList::ReorderEditActionReorder(const MJReorderMap& map, const ZANShapeItem*)
{
    ReorderItems(map, nullptr);
}

void ZANShapeItemList::Draw(const ZANDrawInfo& info, const MJTransformation2D& m,
                            const MJGeometry::MJColourTransformation& ct) const
{
    MJTransformation2D own = m;
    // Prepended so that it acts before m: a child's coordinates go through the group's matrix
    // first and then on to pixels.
    own.PrependTransformation(GetTransformation().GetTransformation2D());
    for (const ZANShapeItem* child : m_items)
        child->Draw(info, own, ct);
}

MJDrawRect ZANShapeItemList::GetUntransformedBoundingRect(MJDrawRect* exact) const
{
    MJDrawRect result;
    MJDrawRect exactResult;
    // The first child sets the box outright, so the result does not depend on how Union treats a
    // default rectangle. An empty group returns the default one.
    bool first = true;
    for (const ZANShapeItem* child : m_items)
    {
        MJDrawRect childExact;
        const MJDrawRect childRect =
            child->GetUntransformedBoundingRect(exact != nullptr ? &childExact : nullptr);
        const MJTransformation2D& m = child->GetTransformation().GetTransformation2D();
        MJTransformedRect mapped;
        // The upright box around the child's transformed box can be larger than the child needs: a
        // circle 100 across, turned by 45 degrees, gets a box about 141 wide. The group's own
        // matrix is left out, as the result is in the group's coordinates.
        mapped.SetTransformed(childRect, m);
        MJDrawRect box;
        mapped.GetBoundingRect(box);
        MJDrawRect exactBox;
        // Without this request the child was given no place for its exact box, so childExact holds
        // nothing to map.
        if (exact != nullptr)
        {
            mapped.SetTransformed(childExact, m);
            mapped.GetBoundingRect(exactBox);
        }
        if (first)
        {
            result = box;
            exactResult = exactBox;
            first = false;
        }
        else
        {
            result = result.Union(box);
            exactResult = exactResult.Union(exactBox);
        }
    }
    if (exact != nullptr)
        *exact = exactResult;
    return result;
}

bool ZANShapeItemList::HitTest(const MJDrawPoint& point) const
{
    for (const ZANShapeItem* child : m_items)
    {
        bool ok = false;
        // Goes from the group's coordinates to the child's: for a child shifted by 100, a point at
        // 130 is tested at 30.
        const MJPoint2D p = child->GetTransformation().GetTransformation2D().InverseTransform(
            MJPoint2D(point.x, point.y), ok);
        // A matrix without an inverse, such as one that scales the width to zero, has no matching
        // point, so the child cannot be hit.
        if (!ok)
            continue;
        // Held within the coordinate range: a child's matrix comes from a file.
        const MJDrawPoint local(MJRoundToPixel(p.x), MJRoundToPixel(p.y));
        if (child->HitTest(local))
            return true;
    }
    return false;
}

void ZANShapeItemList::TransformItemDirect(const ZANTransformation& t, MJEditor::MJCommand* command)
{
    for (ZANShapeItem* child : m_items)
    {
        // A child that cannot change its geometry gets t appended to its own transformation
        // instead, which has the same effect as seen from the group.
        if (!child->CanTransformItemDirect())
        {
            ZANTransformation moved = child->GetTransformation();
            moved.AppendTransformation(t.GetTransformation2D());
            child->SetTransformation(moved, command);
            continue;
        }
        // The child needs a change in its own coordinates that looks like t from outside: apply
        // its matrix, then t, then the inverse of its matrix. With a child scaled by 2 and t a
        // shift of 100, x becomes 2x + 100 and then x + 50. A point at 10 thus moves to 60 and
        // shows at 120, which is 100 beyond its former 20.
        const MJTransformation2D& own = child->GetTransformation().GetTransformation2D();
        MJTransformation2D m = own;
        m.AppendTransformation(t.GetTransformation2D());
        bool ok = false;
        const MJTransformation2D inverse = own.Invert(ok);
        // With no inverse there is no such inner change, so the child is left as it is.
        if (!ok)
            continue;
        m.AppendTransformation(inverse);
        ZANTransformation inner;
        inner.ConvertFromTransformation2D(m, MJGeometry::MJSuperTransformation::StyleSimple);
        child->TransformItemDirect(inner, command);
    }
}

void ZANShapeItemList::Publish(ZANPublishContext& context, const MJTransformation2D& m) const
{
    for (const ZANShapeItem* child : m_items)
        child->Publish(context, m);
}

void ZANShapeItemList::BuildShapeVector(ZANObjectShapeVector& vector) const
{
    for (const ZANShapeItem* child : m_items)
        child->BuildShapeVector(vector);
}

void ZANShapeItemList::ReadItem(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    ReadItemBase(file);
    int count = 0;
    file->ReadInt(count, 0);
    // No more items than the folder holds.
    const int present = file->GetUnnamedFoldersLeft();
    // A damaged count of 1000 with three folders left reads three items. A negative count reads
    // none, as the loop does not start.
    if (count > present)
        count = present;
    for (int i = 0; i < count; ++i)
    {
        MJAutoPtr2<ZANShapeItem> item;
        ReadItemWithType(file, item);
        // Appending keeps the file's order, which is also the drawing order. Loading is not an
        // undoable step, hence no command.
        InsertItem(item, GetTotalItems(), nullptr);
    }
}

void ZANShapeItemList::WriteItem(ZANStructuredFile* file)
{
    ZANStructuredFolder folder(*file, 0);
    WriteItemBase(file);
    file->WriteInt(GetTotalItems());
    // Each child gets exactly one folder after the count, which is what the limit in ReadItem
    // counts on.
    for (ZANShapeItem* child : m_items)
        WriteItemWithType(file, child);
}

bool ZANShapeItemList::UsesBitmapFill() const
{
    for (const ZANShapeItem* child : m_items)
    {
        const ZANShapeFillStyle fill = child->GetFillStyle();
        // The kind means something only where the mask defines the style part, so the mask is
        // tested first.
        if ((fill.m_mask & ZANShapeFillStyle::PartStyle) &&
            fill.GetKind() == ZANShapeFillStyle::KindBitmap)
            return true;
        if (const auto* list = dynamic_cast<const ZANShapeItemList*>(child))
            if (list->UsesBitmapFill())
                return true;
    }
    return false;
}

// The hint.

ZANShapeObjectItemUpdateHint::ZANShapeObjectItemUpdateHint(MJAutoInterface2<ZANShapeObject> object,
                                                           int change, ZANShapeItem* item,
                                                           bool nodesChanged)
    : m_object(std::move(object)), m_change(change), m_item(item), m_nodesChanged(nodesChanged)
{
}

ZANShapeObjectItemUpdateHint::~ZANShapeObjectItemUpdateHint() = default;

int ZANShapeObjectItemUpdateHint::GetChange(bool reversed) const
{
    if (!reversed)
        return m_change;
    if (m_change == ItemInserted)
        return ItemRemoved;
    if (m_change == ItemRemoved)
        return ItemInserted;
    // Undoing a change is again a change, and undoing a reorder is again a reorder, so both read
    // the same either way.
    return m_change;
}
