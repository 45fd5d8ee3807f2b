#pragma once
// A new order of n items as a permutation: entry i is the index that the item
// at index i before the reordering gets.

#include <cstddef>
#include <vector>

class MJReorderMap
{
public:
    // The identity of n items.
    explicit MJReorderMap(int n = 0);

    bool operator==(const MJReorderMap& other) const { return m_map == other.m_map; }
    bool operator!=(const MJReorderMap& other) const { return !(*this == other); }

    int GetSize() const { return static_cast<int>(m_map.size()); }
    // The caller keeps 0 <= i < GetSize().
    int GetMap(int i) const { return m_map[static_cast<std::size_t>(i)]; }
    void SetMap(int i, int new_index) { m_map[static_cast<std::size_t>(i)] = new_index; }
    // The first old index whose entry is the new index; 0 when none is.
    int GetInverseMap(int new_index) const;

    void SetIdentity();
    // An empty map is the identity.
    bool IsIdentity() const;
    // Then moves the item now at from to to, the items between shifting by one.
    void AppendMove(int from, int to);
    // Then exchanges the items at a and b.
    void AppendSwitch(int a, int b);
    void InvertMap();
    // True for a permutation of 0 .. n - 1.
    bool CheckMap() const;
    // Moves the items at the given indices, keeping their order, to stand
    // together before the item now at drop_index (n: after the last). True
    // when the order changes.
    bool SetDrag(std::vector<int> items, int drop_index);

private:
    std::vector<int> m_map;
};
