#pragma once
// A child node that a storage may lack: entered for the lifetime of the
// object when it is there, so that the reads inside fall back to their
// defaults when it cannot be entered, and left again at the end.

#include <optional>

#include "basic/MJNamedTreeStorage.h"

class MJNamedTreeOptionalNode
{
public:
    MJNamedTreeOptionalNode(MJNamedTreeStorage& storage, const MJString& name)
    {
        try
        {
            m_node.emplace(storage, name);
        }
        catch (MJNamedTreeStorage::ReadFailedException&)
        {
        }
    }
    bool IsOpen() const { return m_node.has_value(); }

private:
    std::optional<MJNamedTreeStorage::Node> m_node;
};
