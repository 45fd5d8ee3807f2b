#pragma once
// Edit actions for the common kinds of change, so that a model needs no
// hand-written action class per property. Each calls back into its owner
// through private operations with fixed names, which the owner declares and
// opens to the template (a friend declaration); the callbacks change the data
// directly, with no command. Owner is a plain pointer or an MJAutoInterface2
// of the owning object. An Item is an MJAutoInterface2 of a counted item or an
// MJAAutoPtrTransfer of a single-owner one.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJCommand.h"
#include "basic/MJReorderMap.h"

#include <type_traits>
#include <utility>

namespace MJEditor
{

namespace EditActionDetail
{
template <typename Item> struct IsCounted : std::false_type
{
};
template <typename T> struct IsCounted<MJAutoInterface2<T>> : std::true_type
{
};

// A counted item held outside its owner may close a reference cycle with the
// project; CleanUp cuts it before the action lets go, for items that have one.
template <typename Item> void CleanUpOutside(Item& item)
{
    if constexpr (IsCounted<Item>::value)
    {
        if constexpr (requires(Item & held) { held->CleanUp(); })
        {
            if (item)
                item->CleanUp();
        }
    }
}
} // namespace EditActionDetail

// Exchanges a value with the owner's: the action is made holding the new value
// and holds the old one after each Do, the new one again after each Undo.
// Callbacks: SetEditActionGet (Value&) const; SetEditActionSet (Value const&,
// or Value).
template <typename Owner, typename Value> class MJSetEditAction : public MJEditAction
{
public:
    MJSetEditAction(Owner owner, Value value) : m_owner(std::move(owner)), m_value(std::move(value))
    {
    }

    const Value& GetValue() const { return m_value; }

protected:
    bool DoAction() override { return Exchange(); }
    bool UndoAction() override { return Exchange(); }

private:
    bool Exchange()
    {
        Value current = m_value;
        m_owner->SetEditActionGet(current);
        m_owner->SetEditActionSet(m_value);
        m_value = std::move(current);
        return true;
    }

    Owner m_owner;
    Value m_value;
};

// Exchanges a whole properties object with the owner's.
// Callback: SwapEditActionSwap (MJAutoPtr2<Properties>&).
template <typename Owner, typename Properties> class MJSwapEditAction : public MJEditAction
{
public:
    // Takes the properties out of the holder.
    MJSwapEditAction(Owner owner, MJAutoPtr2<Properties>& properties)
        : m_owner(std::move(owner)), m_properties(properties)
    {
    }

    Properties* GetProperties() const { return m_properties.Get(); }

protected:
    bool DoAction() override { return Swap(); }
    bool UndoAction() override { return Swap(); }

private:
    bool Swap()
    {
        m_owner->SwapEditActionSwap(m_properties);
        return true;
    }

    Owner m_owner;
    MJAutoPtr2<Properties> m_properties;
};

// Puts an item into the owner at an index (insert mode) or takes the item at
// the index out (remove mode); undoing does the other.
// Callbacks: InsertRemoveEditActionInsert (Item, or Item& for owning holders;
// Index); InsertRemoveEditActionRemove (Item&, Index), which puts the item it
// takes out into the given Item.
template <typename Owner, typename Item, typename Index = int>
class MJInsertRemoveEditAction : public MJEditAction
{
public:
    static constexpr int ModeInsert = 0;
    static constexpr int ModeRemove = 1;

    MJInsertRemoveEditAction(int mode, Owner owner, Item item, Index index)
        : m_mode(mode), m_owner(std::move(owner)), m_item(std::move(item)), m_index(index)
    {
    }
    // The item is outside the owner when an insertion ended undone or a
    // removal stayed done: this action is its last keeper.
    ~MJInsertRemoveEditAction() override
    {
        const bool outside = (m_mode == ModeInsert) != IsActionDone();
        if (outside)
            EditActionDetail::CleanUpOutside(m_item);
    }

    int GetMode() const { return m_mode; }
    const Item& GetItem() const { return m_item; }
    Index GetIndex() const { return m_index; }

protected:
    bool DoAction() override { return Apply(m_mode); }
    bool UndoAction() override
    {
        if (m_mode == ModeInsert)
            return Apply(ModeRemove);
        if (m_mode == ModeRemove)
            return Apply(ModeInsert);
        return false;
    }

private:
    bool Apply(int mode)
    {
        if (mode == ModeInsert)
            m_owner->InsertRemoveEditActionInsert(m_item, m_index);
        else if (mode == ModeRemove)
            m_owner->InsertRemoveEditActionRemove(m_item, m_index);
        else
            return false;
        return true;
    }

    int m_mode;
    Owner m_owner;
    Item m_item;
    Index m_index;
};

// Exchanges the item at an index with the action's item.
// Callback: ChangeEditActionChange (Item&, Index), or a form taking Item by
// value and returning the old item.
template <typename Owner, typename Item, typename Index = int>
class MJChangeEditAction : public MJEditAction
{
public:
    MJChangeEditAction(Owner owner, Item item, Index index)
        : m_owner(std::move(owner)), m_item(std::move(item)), m_index(index)
    {
    }
    // The item held here is never in the owner.
    ~MJChangeEditAction() override { EditActionDetail::CleanUpOutside(m_item); }

    const Item& GetItem() const { return m_item; }
    Index GetIndex() const { return m_index; }

protected:
    bool DoAction() override { return Change(); }
    bool UndoAction() override { return Change(); }

private:
    bool Change()
    {
        using Result = decltype(m_owner->ChangeEditActionChange(m_item, m_index));
        if constexpr (std::is_void_v<Result>)
            m_owner->ChangeEditActionChange(m_item, m_index);
        else
            m_item = m_owner->ChangeEditActionChange(m_item, m_index);
        return true;
    }

    Owner m_owner;
    Item m_item;
    Index m_index;
};

// Reorders the owner's list of Items: the item at index i goes to map[i]. The
// map is inverted after each use, so one action serves both ways.
// Callback: ReorderEditActionReorder (MJReorderMap const&, Item const*); the
// pointer is always null and only picks the list when an owner has several.
template <typename Owner, typename Item> class MJReorderEditAction : public MJEditAction
{
public:
    MJReorderEditAction(Owner owner, const MJReorderMap& map)
        : m_owner(std::move(owner)), m_map(map)
    {
    }

    const MJReorderMap& GetReorderMap() const { return m_map; }

protected:
    bool DoAction() override { return Reorder(); }
    bool UndoAction() override { return Reorder(); }

private:
    bool Reorder()
    {
        m_owner->ReorderEditActionReorder(m_map, static_cast<const Item*>(nullptr));
        m_map.InvertMap();
        return true;
    }

    Owner m_owner;
    MJReorderMap m_map;
};

} // namespace MJEditor
