/*
 * Puts a window's set of tools on a tool tip control or takes it off, with one loop that sends a
 * message for each tool.
 */
#include "editor-basic/views/ZANTimelineTipTools.h"

#include <cstdint>

#include "platform/controls/MJToolTip.h"

namespace
{
// One message a tool; an added tool brings its rectangle and text.
void SendTools(MJToolTip* tip, const MJWnd& window, const std::vector<ZANTimelineTipTool>& tools,
               unsigned message)
{
    if (tip == nullptr || !tip->IsWindow())
        return;
    for (const ZANTimelineTipTool& tool : tools)
    {
        MJToolInfo info;
        info.window = window.GetHandle();
        // Window and id together name a tool, so a removal has to pass the same ids that were
        // added. The rectangle and text play no part in finding it and are filled in for an added
        // tool alone.
        info.id = static_cast<std::uintptr_t>(tool.id);
        if (message == MJTTM::AddTool)
        {
            info.rect = tool.rect;
            info.text = tool.text;
        }
        tip->SendMessage(message, 0, reinterpret_cast<std::intptr_t>(&info));
    }
}
} // namespace

void ZANRemoveTimelineTipTools(MJToolTip* tip, const MJWnd& window,
                               const std::vector<ZANTimelineTipTool>& tools)
{
    SendTools(tip, window, tools, MJTTM::DelTool);
}

void ZANAddTimelineTipTools(MJToolTip* tip, const MJWnd& window,
                            const std::vector<ZANTimelineTipTool>& tools)
{
    SendTools(tip, window, tools, MJTTM::AddTool);
}
