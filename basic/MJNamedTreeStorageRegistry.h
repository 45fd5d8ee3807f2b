#pragma once
// A named tree kept in the user's settings store: one key per node and one
// text value per value, below a key such as "Software\<company>\<application>\Options".

#include "basic/MJNamedTreeStorage.h"
#include "platform/os/MJOSSettings.h"

#include <vector>

class MJNamedTreeStorageRegistry : public MJNamedTreeStorage
{
public:
    MJNamedTreeStorageRegistry();
    ~MJNamedTreeStorageRegistry() override;

    // Closes an open storage first, then opens the key of that path, creating
    // it when missing; false when the store refuses it. Nothing is thrown.
    bool OpenStorage(const MJString& path);
    // Closes every open key, the current node first. The store reaches the
    // disk when its last key closes: false when that save failed (the changes
    // then stay in memory until a later save).
    bool CloseStorage();
    bool IsOpen() const { return !m_keys.empty(); }

    // With no storage open every read fails, so that the reads that take a
    // default give the caller's default.
    MJString ReadValue(const MJString& name) override;
    // Ignored while no storage is open; a value the store refuses throws
    // WriteFailedException.
    void WriteValue(const MJString& name, const MJString& value) override;
    // Deletes every value and every key below the current node.
    void ClearNode() override;

protected:
    // Opens the child key, creating it when missing (also when only reading);
    // a failure throws ReadFailedException. Ignored while no storage is open.
    void OpenNode(const MJString& name) override;
    // Closes the current key; the root key is never closed here.
    void CloseNode() override;

private:
    // The root key at the bottom, the current node's key on top.
    std::vector<MJOSSettingsKey> m_keys;
};
