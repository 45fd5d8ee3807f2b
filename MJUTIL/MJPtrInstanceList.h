#pragma once
// A list that can be walked from a few places at once. A walker reserves an
// iteration place with Open (which also locks the list) and gives it back with
// Close; MJListPtrMan pairs the calls so that a place is never kept.

#include <cstddef>
#include <iterator>
#include <list>

class MJListBase
{
public:
    virtual ~MJListBase();

    // Reserves an iteration place and answers its index through the argument.
    virtual void Open(int& position) = 0;
    // Gives the iteration place back.
    virtual void Close(int position) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Guard over an MJListBase: what it opened or locked it closes or unlocks when
// it goes (unlocking first).
class MJListPtrMan
{
public:
    explicit MJListPtrMan(MJListBase* list) : m_list(list) {}
    MJListPtrMan(const MJListPtrMan&) = delete;
    MJListPtrMan& operator=(const MJListPtrMan&) = delete;
    ~MJListPtrMan();

    void Open();
    void Close();
    void Lock();
    void Unlock();

    // The iteration place.
    operator int() const { return m_position; }

private:
    MJListBase* m_list;
    int m_open = 0;
    int m_position = 0;
    int m_locked = 0;
};

template <typename T, int N> class MJPtrInstanceList : public MJListBase
{
public:
    MJPtrInstanceList()
    {
        for (int i = 0; i < N; ++i)
        {
            m_positions[i] = m_items.end();
            m_in_use[i] = false;
        }
    }
    MJPtrInstanceList(const MJPtrInstanceList&) = delete;
    MJPtrInstanceList& operator=(const MJPtrInstanceList&) = delete;

    // Takes the first free place, marks it in use and locks the list. With all
    // N places in use it answers N, which is no place: nothing is reserved or
    // locked, and the other operations ignore it.
    void Open(int& position) override
    {
        for (position = 0; position < N; ++position)
        {
            if (!m_in_use[position])
            {
                m_in_use[position] = true;
                m_positions[position] = m_items.end();
                Lock();
                return;
            }
        }
    }
    // Frees a place that Open reserved and unlocks the list; any other value
    // (the N of a failed Open, a place not in use) is ignored.
    void Close(int position) override
    {
        if (!IsInUse(position))
            return;
        m_in_use[position] = false;
        m_positions[position] = m_items.end();
        Unlock();
    }
    void Lock() override { ++m_lock_count; }
    void Unlock() override { --m_lock_count; }

    int GetLockCount() const { return m_lock_count; }
    bool IsInUse(int position) const { return position >= 0 && position < N && m_in_use[position]; }

    void Add(const T& item) { m_items.push_back(item); }
    bool Contains(const T& item) const
    {
        for (const T& held : m_items)
        {
            if (held == item)
                return true;
        }
        return false;
    }
    // Removes the first item equal to the given one; a walker standing on it
    // moves on to the next item.
    bool Remove(const T& item)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
        {
            if (*it == item)
            {
                auto following = std::next(it);
                for (int i = 0; i < N; ++i)
                {
                    if (m_positions[i] == it)
                        m_positions[i] = following;
                }
                m_items.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAll()
    {
        m_items.clear();
        for (int i = 0; i < N; ++i)
            m_positions[i] = m_items.end();
    }
    bool IsEmpty() const { return m_items.empty(); }
    int GetCount() const { return static_cast<int>(m_items.size()); }

    // Walks the list from an open place: First answers the first item, Next
    // the one after the place's current item; null at the end or for a place
    // that is not open.
    T* First(int position)
    {
        if (!IsInUse(position))
            return nullptr;
        m_positions[position] = m_items.begin();
        return Current(position);
    }
    T* Next(int position)
    {
        if (!IsInUse(position) || m_positions[position] == m_items.end())
            return nullptr;
        ++m_positions[position];
        return Current(position);
    }

private:
    T* Current(int position)
    {
        return m_positions[position] == m_items.end() ? nullptr : &*m_positions[position];
    }

    std::list<T> m_items;
    typename std::list<T>::iterator m_positions[N];
    bool m_in_use[N];
    int m_lock_count = 0;
};
