#pragma once
// What nodes and tools draw with during one paint: the view's mapping, the
// device context and, when the view paints into one, the off-screen buffer
// whose 32-bit picture the device context draws on (types that blit pixels
// draw into it). A view may extend it with more of its own.

#include "editor-core/vector/MJVEDisplayInfo.h"

class MJDC;
class MJVEDrawBuffer;

struct MJVEDrawInfo : MJVEDisplayInfo
{
    MJVEDrawInfo() = default;
    MJVEDrawInfo(const MJVEDisplayInfo& display, MJDC* dc) : MJVEDisplayInfo(display), m_dc(dc) {}

    MJDC& GetDC() const { return *m_dc; }

    MJDC* m_dc = nullptr;
    // Not owned; null when the view paints straight to a window.
    MJVEDrawBuffer* m_drawBuffer = nullptr;
};
