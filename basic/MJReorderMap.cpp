/*
 * Keeps a reordering as a table from old index to new index. The editing methods change the table
 * in place, so successive edits add up to one permutation. SetDrag is built from single AppendMove
 * steps, and InvertMap relies on CheckMap before it uses entries as indexes.
 */
#include "basic/MJReorderMap.h"

#include <algorithm>
#include <utility>

// The clamp comes before the cast, as a negative count would turn into a huge size_t; it gives an
// empty map.
MJReorderMap::MJReorderMap(int n) : m_map(static_cast<size_t>(std::max(n, 0)))
{
    SetIdentity();
}

int MJReorderMap::GetInverseMap(int new_index) const
{
    for (size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i] == new_index)
            return static_cast<int>(i);
    return 0;
}

void MJReorderMap::SetIdentity()
{
    for (size_t i = 0; i < m_map.size(); ++i)
        m_map[i] = static_cast<int>(i);
}

bool MJReorderMap::IsIdentity() const
{
    for (size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i] != static_cast<int>(i))
            return false;
    return true;
}

void MJReorderMap::AppendMove(int from, int to)
{
    // Entries are current positions, so the move rewrites values, not slots: moving 0 to 2 turns
    // [0, 1, 2] into [2, 0, 1].
    for (int& e : m_map)
    {
        if (e == from)
            e = to;
        else if (to > from && from < e && e <= to)
            --e;
        else if (to < from && to <= e && e < from)
            ++e;
    }
}

void MJReorderMap::AppendSwitch(int a, int b)
{
    std::swap(m_map[static_cast<size_t>(a)], m_map[static_cast<size_t>(b)]);
}

void MJReorderMap::InvertMap()
{
    // Only a permutation has an inverse; anything else would write out of range.
    if (!CheckMap())
        return;
    // A second vector is needed, as writing in place would overwrite entries not yet read. [2, 0,
    // 1] becomes [1, 2, 0].
    std::vector<int> inverse(m_map.size());
    for (size_t i = 0; i < m_map.size(); ++i)
        inverse[static_cast<size_t>(m_map[i])] = static_cast<int>(i);
    m_map = std::move(inverse);
}

bool MJReorderMap::CheckMap() const
{
    std::vector<bool> seen(m_map.size(), false);
    for (int e : m_map)
    {
        // The range test must precede the lookup in seen. With n entries in range and none
        // repeated, every index occurs.
        if (e < 0 || e >= GetSize() || seen[static_cast<size_t>(e)])
            return false;
        seen[static_cast<size_t>(e)] = true;
    }
    return true;
}

bool MJReorderMap::SetDrag(std::vector<int> items, int drop_index)
{
    // Ascending order lets the items keep their relative order as they are moved one by one.
    std::sort(items.begin(), items.end());
    while (!items.empty())
    {
        const int s = items.front();
        items.erase(items.begin());
        // Taking out an item that stands before the drop point shifts that point down by one: 0
        // dropped before 3 lands at 2.
        const int target = s < drop_index ? drop_index - 1 : drop_index;
        AppendMove(s, target);
        // The next item goes after this one.
        if (s >= target)
            ++drop_index;
        // The indices still waiting must follow the move just made. With items 0 and 1 dropped
        // before 3, moving 0 to 2 brings the other item from 1 to 0.
        for (int& r : items)
        {
            if (s > target && target <= r && r < s)
                ++r;
            else if (s < target && s < r && r <= target)
                --r;
        }
    }
    return !IsIdentity();
}
