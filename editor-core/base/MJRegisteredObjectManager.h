#pragma once
// A registry of types: the addresses of their registration records, in the
// order the types were registered (the core's built-in types first, then the
// plug-ins' in load order). An edition may take a type away again (Remove);
// the registry never owns or frees a record:
// records are statics of the libraries that define the types, which stay
// loaded until the process ends.
//
// A type is found by its GUID: the first record in registration order whose
// GUID equals it, so that of two types registered with one GUID the first
// always wins.

#include "MJUTIL/MJAutoInterface2.h"
#include "platform/os/MJOSGUID.h"

#include <cstddef>
#include <vector>

template <typename T, typename Info> class MJRegisteredObjectManager
{
public:
    using const_iterator = typename std::vector<const Info*>::const_iterator;

    MJRegisteredObjectManager() = default;
    MJRegisteredObjectManager(const MJRegisteredObjectManager&) = delete;
    MJRegisteredObjectManager& operator=(const MJRegisteredObjectManager&) = delete;

    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    // The record at an index from 0 to size() - 1.
    const Info* operator[](std::size_t index) const { return m_records[index]; }
    const_iterator begin() const { return m_records.begin(); }
    const_iterator end() const { return m_records.end(); }
    // Adds the record at the end; a record added twice is listed twice.
    void push_back(const Info* record) { m_records.push_back(record); }

    // The index of the first record with that GUID; -1 when the type is not
    // registered.
    int FindGUID(const MJOSGUID& guid) const
    {
        for (std::size_t index = 0; index < m_records.size(); ++index)
            if (m_records[index]->GetGUID() == guid)
                return static_cast<int>(index);
        return -1;
    }
    // Takes the first record with that GUID out of the list, the others
    // keeping their order; false when there is none.
    bool Remove(const MJOSGUID& guid)
    {
        const int index = FindGUID(guid);
        if (index < 0)
            return false;
        m_records.erase(m_records.begin() + index);
        return true;
    }
    // The first record with that GUID; null when there is none.
    const Info* FindRecord(const MJOSGUID& guid) const
    {
        int index = FindGUID(guid);
        return index < 0 ? nullptr : m_records[static_cast<std::size_t>(index)];
    }

    // A new, empty object of the type at an index from 0 to size() - 1; the
    // holder takes over the object's first reference.
    MJAutoInterface2<T> CreateObject(std::size_t index) const
    {
        return MJAutoInterface2<T>(m_records[index]->GetCreateFunction()());
    }

private:
    std::vector<const Info*> m_records;
};
