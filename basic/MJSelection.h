#pragma once
// Selections and their update hints. A selection announces each change with
// selection hints: into an outer hint list while one is set (a command that
// wants the changes among its own hints sets its list), otherwise at once to
// the selection's observers in one list of command type 6.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "basic/MJEditObserver.h"
#include "basic/MJUpdateHint.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace MJEditor
{

// One selection change: the item and what happened to it.
template <typename T> class MJSelectionUpdateHint : public MJUpdateHint
{
public:
    enum
    {
        KindAdded = 0,
        KindRemoved = 1,
        // The item became the first selected item.
        KindMadeFirst = 2
    };

    MJSelectionUpdateHint(T item, int kind) : m_item(std::move(item)), m_kind(kind) {}

    const T& GetItem() const { return m_item; }
    int GetKind() const { return m_kind; }

private:
    T m_item;
    int m_kind;
};

namespace SelectionDetail
{
// Where one change of a selection puts its hints.
class HintSink
{
public:
    explicit HintSink(MJUpdateHintList* outer) : m_outer(outer) {}

    template <typename Hint, typename Item> void Add(Item item, int kind)
    {
        MJAutoPtr2<MJUpdateHint> hint(new Hint(std::move(item), kind));
        (m_outer != nullptr ? *m_outer : m_own).AddHint(hint);
    }
    // The hints of the change, when they are to be sent now.
    MJUpdateHintList* GetListToSend()
    {
        return m_outer == nullptr && m_own.GetTotalHints() > 0 ? &m_own : nullptr;
    }

private:
    MJUpdateHintList* m_outer;
    MJUpdateHintList m_own;
};
} // namespace SelectionDetail

// An ordered selection of counted items, the first being the primary one. It
// holds a reference to each; its hints name the items by plain pointer.
template <typename T>
class MJAutoInterfaceSelection : public MJEditObservedObject<MJAutoInterfaceSelection<T>>
{
public:
    using Hint = MJSelectionUpdateHint<T*>;

    MJAutoInterfaceSelection() = default;
    MJAutoInterfaceSelection(const MJAutoInterfaceSelection&) = delete;
    MJAutoInterfaceSelection& operator=(const MJAutoInterfaceSelection&) = delete;

    // Without add every other item leaves the selection. An item already
    // selected moves to the front when make_first asks it to; a new one goes
    // to the front with make_first, else to the end.
    void SetSelection(T* item, bool add, bool make_first)
    {
        SelectionDetail::HintSink sink(m_outer);
        std::vector<MJAutoInterface2<T>> released;
        if (!add)
        {
            for (size_t i = 0; i < m_items.size();)
            {
                if (m_items[i].Get() == item)
                {
                    ++i;
                    continue;
                }
                sink.template Add<Hint>(m_items[i].Get(), Hint::KindRemoved);
                released.push_back(std::move(m_items[i]));
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        const int found = FindItem(item);
        if (found > 0 && make_first)
        {
            sink.template Add<Hint>(item, Hint::KindMadeFirst);
            MJAutoInterface2<T> moved = std::move(m_items[static_cast<size_t>(found)]);
            m_items.erase(m_items.begin() + found);
            m_items.insert(m_items.begin(), std::move(moved));
        }
        else if (found < 0 && item != nullptr)
        {
            sink.template Add<Hint>(item, Hint::KindAdded);
            MJAutoInterface2<T> added;
            added.Assign(item);
            m_items.insert(make_first ? m_items.begin() : m_items.end(), std::move(added));
        }
        Send(sink);
    }
    void Select(T* item, bool add, bool make_first) { SetSelection(item, add, make_first); }
    void Unselect(T* item)
    {
        const int found = FindItem(item);
        if (found < 0)
            return;
        SelectionDetail::HintSink sink(m_outer);
        sink.template Add<Hint>(item, Hint::KindRemoved);
        // Kept alive until the observers have read the hint naming it.
        MJAutoInterface2<T> released = std::move(m_items[static_cast<size_t>(found)]);
        m_items.erase(m_items.begin() + found);
        Send(sink);
    }
    void UnselectAll()
    {
        SelectionDetail::HintSink sink(m_outer);
        for (auto& item : m_items)
            sink.template Add<Hint>(item.Get(), Hint::KindRemoved);
        std::vector<MJAutoInterface2<T>> released = std::move(m_items);
        m_items.clear();
        Send(sink);
    }

    int GetTotalItems() const { return static_cast<int>(m_items.size()); }
    MJAutoInterface2<T> GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
    // -1 when the item is not selected.
    int FindItem(const T* item) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].Get() == item)
                return static_cast<int>(i);
        return -1;
    }
    bool IsSelected(const T* item) const { return FindItem(item) >= 0; }
    // Without hints: for a model that rebuilds its selection.
    void InsertItem(int index, T* item)
    {
        MJAutoInterface2<T> added;
        added.Assign(item);
        m_items.insert(m_items.begin() + index, std::move(added));
    }
    void RemoveItem(int index) { m_items.erase(m_items.begin() + index); }

    // While set, changes put their hints into this list instead of sending.
    void SetOuterHintList(MJUpdateHintList* hints) { m_outer = hints; }
    MJUpdateHintList* GetOuterHintList() const { return m_outer; }
    // Sends the list to the observers as a selection change.
    void SendHints(MJUpdateHintList& hints)
    {
        hints.SetCommandType(MJUpdateHintList::CommandTypeSelection);
        this->SendHintsToObservers(hints);
    }

private:
    void Send(SelectionDetail::HintSink& sink)
    {
        if (MJUpdateHintList* hints = sink.GetListToSend())
            SendHints(*hints);
    }

    std::vector<MJAutoInterface2<T>> m_items;
    MJUpdateHintList* m_outer = nullptr;
};

// A selection of values (a button state, a shape item pointer, a point
// reference), the most recently selected first.
template <typename T> class MJSelection : public MJEditObservedObject<MJSelection<T>>
{
public:
    using Hint = MJSelectionUpdateHint<T>;

    MJSelection() = default;
    MJSelection(const MJSelection&) = delete;
    MJSelection& operator=(const MJSelection&) = delete;

    // Without add every other value leaves the selection first. The value
    // then stands first: added when new, moved when it stood further back.
    void Select(const T& value, bool add)
    {
        SelectionDetail::HintSink sink(m_outer);
        if (!add)
        {
            for (size_t i = 0; i < m_values.size();)
            {
                if (m_values[i] == value)
                {
                    ++i;
                    continue;
                }
                sink.template Add<Hint>(m_values[i], Hint::KindRemoved);
                m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        const int found = Find(value);
        if (found < 0)
        {
            sink.template Add<Hint>(value, Hint::KindAdded);
            m_values.insert(m_values.begin(), value);
        }
        else if (found > 0)
        {
            sink.template Add<Hint>(value, Hint::KindMadeFirst);
            m_values.erase(m_values.begin() + found);
            m_values.insert(m_values.begin(), value);
        }
        Send(sink);
    }
    // Removes every entry of the value.
    void Deselect(const T& value)
    {
        SelectionDetail::HintSink sink(m_outer);
        for (size_t i = 0; i < m_values.size();)
        {
            if (!(m_values[i] == value))
            {
                ++i;
                continue;
            }
            sink.template Add<Hint>(m_values[i], Hint::KindRemoved);
            m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Send(sink);
    }
    void DeselectAll()
    {
        SelectionDetail::HintSink sink(m_outer);
        for (const T& value : m_values)
            sink.template Add<Hint>(value, Hint::KindRemoved);
        m_values.clear();
        Send(sink);
    }

    // For values that name things by position: update (T&) renames a value
    // in place, silently, and answers false for one whose thing is gone,
    // which leaves the selection with a hint.
    template <typename Update> void Relabel(Update update)
    {
        SelectionDetail::HintSink sink(m_outer);
        for (size_t i = 0; i < m_values.size();)
        {
            T value = m_values[i];
            if (update(m_values[i]))
            {
                ++i;
                continue;
            }
            sink.template Add<Hint>(value, Hint::KindRemoved);
            m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Send(sink);
    }

    int GetTotal() const { return static_cast<int>(m_values.size()); }
    const T& GetItem(int index) const { return m_values[static_cast<size_t>(index)]; }
    bool IsSelected(const T& value) const { return Find(value) >= 0; }

    void SetOuterHintList(MJUpdateHintList* hints) { m_outer = hints; }
    MJUpdateHintList* GetOuterHintList() const { return m_outer; }
    void SendHints(MJUpdateHintList& hints)
    {
        hints.SetCommandType(MJUpdateHintList::CommandTypeSelection);
        this->SendHintsToObservers(hints);
    }

private:
    int Find(const T& value) const
    {
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i] == value)
                return static_cast<int>(i);
        return -1;
    }
    void Send(SelectionDetail::HintSink& sink)
    {
        if (MJUpdateHintList* hints = sink.GetListToSend())
            SendHints(*hints);
    }

    std::vector<T> m_values;
    MJUpdateHintList* m_outer = nullptr;
};

} // namespace MJEditor
