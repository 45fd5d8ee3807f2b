#include "platform/controls/MJControlClasses.h"

#include <functional>
#include <memory>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJProgress.h"
#include "platform/controls/MJScrollBar.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJTrackBar.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJWindowManager.h"

void MJRegisterControlClasses()
{
    MJWindowClass button;
    button.name = "Button";
    button.style = MJCS::DblClks;
    button.cursor = MJCursor(MJStandardCursor::Arrow);
    button.factory = [] { return std::make_unique<MJButton>(); };
    MJWindowManager::RegisterClass(button);

    MJWindowClass label;
    label.name = "Static";
    label.style = MJCS::DblClks;
    label.cursor = MJCursor(MJStandardCursor::Arrow);
    label.factory = [] { return std::make_unique<MJStatic>(); };
    MJWindowManager::RegisterClass(label);

    MJWindowClass scrollBar;
    scrollBar.name = "ScrollBar";
    scrollBar.style = MJCS::DblClks;
    scrollBar.cursor = MJCursor(MJStandardCursor::Arrow);
    scrollBar.factory = [] { return std::make_unique<MJScrollBar>(); };
    MJWindowManager::RegisterClass(scrollBar);

    MJWindowClass edit;
    edit.name = "Edit";
    edit.style = MJCS::DblClks;
    edit.cursor = MJCursor(MJStandardCursor::IBeam);
    edit.factory = [] { return std::make_unique<MJEdit>(); };
    MJWindowManager::RegisterClass(edit);
    // The tab control, trackbar, up-down control and progress bar.
    auto common = [](const char* name, std::function<std::unique_ptr<MJWnd>()> factory)
    {
        MJWindowClass control;
        control.name = name;
        control.style = MJCS::DblClks;
        control.cursor = MJCursor(MJStandardCursor::Arrow);
        control.factory = std::move(factory);
        MJWindowManager::RegisterClass(control);
    };
    common("TabControl", [] { return std::make_unique<MJTabCtrl>(); });
    common("TrackBar", [] { return std::make_unique<MJTrackBar>(); });
    common("UpDown", [] { return std::make_unique<MJUpDown>(); });
    common("Progress", [] { return std::make_unique<MJProgress>(); });
}
