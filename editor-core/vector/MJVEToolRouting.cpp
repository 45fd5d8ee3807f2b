#include "editor-core/vector/MJVEToolRouting.h"

#include <algorithm>
#include <cstdint>

#include "platform/gui/MJMessageQueue.h"

int MJVEStartToolTimer(MJControlBase& view, int milliseconds)
{
    const unsigned id = view.GetTimerId();
    if (!view.IsWindow() ||
        MJMessageQueue::SetTimer(&view, id,
                                 static_cast<std::uint32_t>(std::max(milliseconds, 0))) == 0)
    {
        view.ReleaseTimerId(id);
        return 0;
    }
    return static_cast<int>(id);
}

void MJVEStopToolTimer(MJControlBase& view, int identifier)
{
    if (identifier <= 0)
        return;
    MJMessageQueue::KillTimer(&view, static_cast<unsigned>(identifier));
    view.ReleaseTimerId(static_cast<unsigned>(identifier));
}
