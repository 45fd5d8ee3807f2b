#pragma once
// What nodes and tools draw with during one paint: the view's mapping and the
// device context. A view may extend it with more of its own.

#include "editor-core/vector/MJVEDisplayInfo.h"

class MJDC;

struct MJVEDrawInfo : MJVEDisplayInfo
{
    MJVEDrawInfo() = default;
    MJVEDrawInfo(const MJVEDisplayInfo& display, MJDC* dc) : MJVEDisplayInfo(display), m_dc(dc) {}

    MJDC& GetDC() const { return *m_dc; }

    MJDC* m_dc = nullptr;
};
