#pragma once
// Mouse cursors: the standard shapes of the desktop, or a two-colour cursor
// from a library's resources. Cursors are values.

#include <memory>

#include "platform/draw/MJDrawResources.h"

enum class MJStandardCursor
{
    None, // no cursor chosen: the window below decides
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
};

class MJCursor
{
public:
    MJCursor() = default;
    MJCursor(MJStandardCursor standard) : m_standard(standard) {}
    explicit MJCursor(MJCursorResource resource)
        : m_standard(MJStandardCursor::None),
          m_resource(std::make_shared<MJCursorResource>(std::move(resource)))
    {
    }
    // The module's cursor of that id; a null cursor when it has none.
    static MJCursor Load(const MJOSModule& module, unsigned id)
    {
        MJCursorResource resource;
        if (!MJLoadCursorResource(module, id, resource))
            return MJCursor();
        return MJCursor(std::move(resource));
    }

    bool IsNull() const { return m_standard == MJStandardCursor::None && !m_resource; }
    MJStandardCursor GetStandard() const { return m_standard; }
    // Null for a standard cursor.
    const MJCursorResource* GetResource() const { return m_resource.get(); }
    bool operator==(const MJCursor& other) const
    {
        return m_standard == other.m_standard && m_resource == other.m_resource;
    }

private:
    MJStandardCursor m_standard = MJStandardCursor::None;
    std::shared_ptr<const MJCursorResource> m_resource;
};
