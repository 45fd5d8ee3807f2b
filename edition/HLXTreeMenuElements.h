#pragma once
// What the Organiser's items build their context menus from: each element
// names the source that offers its command (S the standard commands, B the
// editor's, T the timeline's, A the actions', F the frames', O this
// edition's), a separator between groups; and an item told by its type.

#include "edition/HLXOndrelUIElementSource.h"
#include "editor-basic/shell/ZANActionCommandHandler.h"
#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "platform/os/MJOSGUID.h"
#include "ui/MJUIInitialiser.h"
#include "ui/MJUIStandardElementSource.h"

class MJStructuredTreeControlItem;

namespace HLXTreeMenuElements
{
using Element = MJUIInitialiser::ElementItem;

inline const Element ms_separator{MJOSGUID(), 0};

inline Element S(int id)
{
    return {MJUIStandardElementSource::ms_guid, id};
}
inline Element B(int id)
{
    return {ZANBasicUIElementSource::ms_guid, id};
}
inline Element T(int id)
{
    return {ZANTimelineUIElementSource::ms_guid, id};
}
inline Element A(int id)
{
    return {ZANActionUIElementSource::ms_guid, id};
}
inline Element F(int id)
{
    return {ZANFrameUIElementSource::ms_guid, id};
}
inline Element O(int id)
{
    return {HLXOndrelUIElementSource::ms_guid, id};
}

// The item as an Item; null when it is of another type.
template <class Item> const Item* As(const MJStructuredTreeControlItem* item)
{
    return dynamic_cast<const Item*>(item);
}
} // namespace HLXTreeMenuElements
