#pragma once
// The script engine's growable array. Touching entry i at or beyond the count
// makes entry i exist (new entries zero), so token tables and node lists can be
// filled by index without sizing them first.

#include <cstddef>
#include <vector>

template <typename T, int Step = 16> class MJArray
{
public:
    MJArray() = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Grows the array when index is at or beyond the count.
    T& operator[](int index)
    {
        Reach(index);
        return m_entries[static_cast<std::size_t>(index)];
    }
    T GetAt(int index)
    {
        Reach(index);
        return m_entries[static_cast<std::size_t>(index)];
    }
    void SetAt(int index, const T& value)
    {
        Reach(index);
        m_entries[static_cast<std::size_t>(index)] = value;
    }
    void Add(const T& value) { SetAt(GetCount(), value); }
    // The last entry, which the array loses.
    T RemoveLast()
    {
        T value = m_entries.back();
        m_entries.pop_back();
        return value;
    }
    void RemoveAll() { m_entries.clear(); }

private:
    // Reads within the count (the interpreter's on every node) take only the
    // test; growing is out of line.
    void Reach(int index)
    {
        if (static_cast<std::size_t>(index) + 1 > m_entries.size())
            Grow(index);
    }
    [[gnu::noinline]] void Grow(int index)
    {
        std::size_t needed = static_cast<std::size_t>(index) + 1;
        if (m_entries.capacity() < needed)
            m_entries.reserve(needed + Step);
        m_entries.resize(needed, T());
    }

    std::vector<T> m_entries;
};
