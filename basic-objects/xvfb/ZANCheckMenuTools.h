#pragma once
// Context menus worked with real X input in the checks of this folder. A
// menu tracks in a loop of its own, so a timer running in that loop finds
// each item as its pane shows and clicks it with xdotool run alongside.

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/testing/MJDesktopCheckTools.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIElementMenuPane.h"

// The index of the pane's item with the label; -1 when none.
inline int ZANCheckFindMenuItem(const MJUIElementMenuPane& pane, const char* label)
{
    for (int i = 0; i < pane.GetTotalItems(); ++i)
        if (static_cast<const char*>(pane.GetItem(i).label) == std::string(label))
            return i;
    return -1;
}

// Right-clicks at the screen point, then clicks the items with the labels in
// turn: the first in the menu that opens, each further one in the submenu
// the one before opened. enabled receives, for each item clicked, whether
// it was enabled. False when the right click failed or an item never showed
// (the menu is then closed with Escape).
inline bool ZANCheckChooseFromContextMenu(MJDrawPoint at, const std::vector<std::string>& labels,
                                          std::vector<bool>& enabled,
                                          const MJDesktopPumpOptions& loop)
{
    enabled.clear();
    std::unique_ptr<QProcess> process;
    size_t step = 0;
    int waited = 0;
    bool gaveUp = false;
    const unsigned timer = MJMessageQueue::SetTimer(
        nullptr, 0, 50,
        [&](MJWindowHandle, unsigned, std::uint32_t)
        {
            if (step >= labels.size() || gaveUp ||
                (process && process->state() != QProcess::NotRunning))
                return;
            auto* top = dynamic_cast<MJUIElementMenuPane*>(MJWindowManager::GetCapture());
            if (top == nullptr || !top->IsWindowVisible())
                return;
            MJUIElementMenuPane* pane = top;
            for (size_t i = 0; i < step && pane != nullptr; ++i)
            {
                auto* sub = dynamic_cast<MJUIElementMenu*>(pane->GetOpenPopup());
                pane = sub != nullptr ? sub->GetPane() : nullptr;
            }
            const int index = pane != nullptr && pane->IsWindowVisible()
                                  ? ZANCheckFindMenuItem(*pane, labels[step].c_str())
                                  : -1;
            if (index < 0)
            {
                if (++waited > 200)
                {
                    ADD_FAILURE() << "the menu waited in vain for \"" << labels[step] << "\"";
                    gaveUp = true;
                    top->ProcessKeyDown(MJVK::Escape);
                }
                return;
            }
            waited = 0;
            enabled.push_back(!pane->GetItem(index).disabled);
            ++step;
            const MJDrawRect item = pane->GetItemRect(index);
            process = std::make_unique<QProcess>();
            process->start(MJDesktopXdotool(),
                           {"mousemove", QString::number((item.left + item.right) / 2),
                            QString::number((item.top + item.bottom) / 2), "click", "1"});
        });
    if (timer == 0)
        return false;
    const bool clicked = MJDesktopXdo(
        {"mousemove", QString::number(at.x), QString::number(at.y), "click", "3"}, loop);
    MJMessageQueue::KillTimer(nullptr, timer);
    if (process)
        process->waitForFinished(5000);
    return clicked && !gaveUp && step == labels.size();
}
