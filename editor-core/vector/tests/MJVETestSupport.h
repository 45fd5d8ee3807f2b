#pragma once
// Shared by the canvas tests: a named tree in memory, and small picture
// helpers.

#include <map>
#include <string>
#include <vector>

#include "basic/MJNamedTreeStorage.h"

namespace MJVETest
{
// Values keyed by their node path ("Outer\Inner\Name"). Reading a node that
// holds no value throws ReadFailedException, as a storage opened for
// reading does.
class MemoryStorage : public MJNamedTreeStorage
{
public:
    MJString ReadValue(const MJString& name) override
    {
        auto found = m_values.find(Key(name));
        if (found == m_values.end())
            throw ReadFailedException();
        return MJString(found->second.c_str());
    }
    void WriteValue(const MJString& name, const MJString& value) override
    {
        m_values[Key(name)] = static_cast<const char*>(value);
    }
    void ClearNode() override { m_values.clear(); }

    std::string Key(const MJString& name) const
    {
        std::string key;
        for (const std::string& node : m_path)
            key += node + "\\";
        return key + static_cast<const char*>(name);
    }
    void Set(const std::string& key, const std::string& text) { m_values[key] = text; }
    void Erase(const std::string& key) { m_values.erase(key); }
    std::string Get(const std::string& key) const
    {
        auto found = m_values.find(key);
        return found == m_values.end() ? std::string("<missing>") : found->second;
    }
    std::size_t Depth() const { return m_path.size(); }

    std::map<std::string, std::string> m_values;
    std::vector<std::string> m_path;
    bool m_reading = false;

protected:
    void OpenNode(const MJString& name) override
    {
        std::string prefix = Key(name) + "\\";
        if (m_reading)
        {
            auto next = m_values.lower_bound(prefix);
            if (next == m_values.end() || next->first.compare(0, prefix.size(), prefix) != 0)
                throw ReadFailedException();
        }
        m_path.push_back(static_cast<const char*>(name));
    }
    void CloseNode() override
    {
        if (!m_path.empty())
            m_path.pop_back();
    }
};
} // namespace MJVETest
