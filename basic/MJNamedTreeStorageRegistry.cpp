#include "basic/MJNamedTreeStorageRegistry.h"

#include <string>

MJNamedTreeStorageRegistry::MJNamedTreeStorageRegistry() = default;

MJNamedTreeStorageRegistry::~MJNamedTreeStorageRegistry()
{
    if (IsOpen())
        CloseStorage();
}

bool MJNamedTreeStorageRegistry::OpenStorage(const MJString& path)
{
    if (IsOpen())
        CloseStorage();
    MJOSSettingsKey key;
    if (!key.Create(static_cast<const char*>(path)))
        return false;
    m_keys.push_back(std::move(key));
    return true;
}

bool MJNamedTreeStorageRegistry::CloseStorage()
{
    bool saved = true;
    while (!m_keys.empty())
    {
        if (!m_keys.back().Close())
            saved = false;
        m_keys.pop_back();
    }
    return saved;
}

MJString MJNamedTreeStorageRegistry::ReadValue(const MJString& name)
{
    if (m_keys.empty())
        throw ReadFailedException();
    std::string text;
    // A missing value and one that is not a text both fail.
    if (!m_keys.back().GetString(static_cast<const char*>(name), text))
        throw ReadFailedException();
    return MJString(text.c_str());
}

void MJNamedTreeStorageRegistry::WriteValue(const MJString& name, const MJString& value)
{
    if (m_keys.empty())
        return;
    if (!m_keys.back().SetString(static_cast<const char*>(name), static_cast<const char*>(value)))
        throw WriteFailedException();
}

void MJNamedTreeStorageRegistry::ClearNode()
{
    if (m_keys.empty())
        return;
    MJOSSettingsKey& key = m_keys.back();
    // Deleting shifts the rest down, so the first is taken each time; the
    // count bounds the loop should a deletion fail.
    for (size_t count = key.GetValueCount(); count > 0; --count)
    {
        std::string name;
        if (!key.EnumValue(0, name) || !key.DeleteValue(name))
            break;
    }
    // Sub keys from the last down; the store deletes each one's keys with it.
    for (size_t index = key.GetSubKeyCount(); index > 0; --index)
    {
        std::string name;
        if (key.EnumSubKey(index - 1, name))
            key.DeleteSubKey(name);
    }
}

void MJNamedTreeStorageRegistry::OpenNode(const MJString& name)
{
    if (m_keys.empty())
        return;
    MJOSSettingsKey child;
    if (!child.Create(m_keys.back(), static_cast<const char*>(name)))
        throw ReadFailedException();
    m_keys.push_back(std::move(child));
}

void MJNamedTreeStorageRegistry::CloseNode()
{
    if (m_keys.size() <= 1)
        return;
    m_keys.back().Close();
    m_keys.pop_back();
}
