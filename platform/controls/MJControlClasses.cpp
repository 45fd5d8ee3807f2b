/*
 * Makes the control kinds known to the window manager by name, so that a window can be made from a
 * class name without its maker knowing the C++ type. Each entry joins a name, a class style, a
 * cursor and a factory that returns a new control object owned by whoever calls it. The entries
 * are handed to MJWindowManager one after another, and none uses an earlier one, so their order
 * here carries no meaning. A class has to be registered before a window of that name is asked for.
 */
#include "platform/controls/MJControlClasses.h"

#include <functional>
#include <memory>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJComboBox.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJHeaderCtrl.h"
#include "platform/controls/MJListBox.h"
#include "platform/controls/MJListCtrl.h"
#include "platform/controls/MJProgress.h"
#include "platform/controls/MJScrollBar.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJTabCtrl.h"
#include "platform/controls/MJToolBar.h"
#include "platform/controls/MJToolTip.h"
#include "platform/controls/MJTrackBar.h"
#include "platform/controls/MJTreeCtrl.h"
#include "platform/controls/MJUpDown.h"
#include "platform/gui/MJWindowManager.h"

void MJRegisterControlClasses()
{
    // The factories capture nothing, so they stay valid after this function's locals are gone.
    // Each call makes a fresh object, and no two windows share one.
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

    MJWindowClass listView;
    listView.name = "ListView";
    listView.style = MJCS::DblClks;
    listView.cursor = MJCursor(MJStandardCursor::Arrow);
    listView.factory = [] { return std::make_unique<MJListCtrl>(); };
    MJWindowManager::RegisterClass(listView);

    MJWindowClass header;
    header.name = "Header";
    header.style = MJCS::DblClks;
    header.cursor = MJCursor(MJStandardCursor::Arrow);
    header.factory = [] { return std::make_unique<MJHeaderCtrl>(); };
    MJWindowManager::RegisterClass(header);
    MJWindowClass listBox;
    listBox.name = "ListBox";
    listBox.style = MJCS::DblClks;
    listBox.cursor = MJCursor(MJStandardCursor::Arrow);
    listBox.factory = [] { return std::make_unique<MJListBox>(); };
    MJWindowManager::RegisterClass(listBox);

    // One class serves the simple, drop-down and drop-down list kinds: the factory makes the same
    // object for each, and the kind is read later from the window's style bits (MJCBS::TypeMask).
    // The name must stay as MJComboBox::Create expects it.
    MJWindowClass comboBox;
    comboBox.name = "ComboBox";
    comboBox.style = MJCS::DblClks;
    comboBox.cursor = MJCursor(MJStandardCursor::Arrow);
    comboBox.factory = [] { return std::make_unique<MJComboBox>(); };
    MJWindowManager::RegisterClass(comboBox);
    MJWindowClass edit;
    edit.name = "Edit";
    edit.style = MJCS::DblClks;
    // The only class here with the text cursor; the others take the arrow.
    edit.cursor = MJCursor(MJStandardCursor::IBeam);
    edit.factory = [] { return std::make_unique<MJEdit>(); };
    MJWindowManager::RegisterClass(edit);
    MJWindowClass toolBar;
    toolBar.name = "ToolBar";
    toolBar.style = MJCS::DblClks;
    toolBar.cursor = MJCursor(MJStandardCursor::Arrow);
    toolBar.factory = [] { return std::make_unique<MJToolBar>(); };
    MJWindowManager::RegisterClass(toolBar);

    MJWindowClass toolTip;
    toolTip.name = "ToolTip";
    // Unlike the other classes, this one has SaveBits in place of DblClks, so it must not be
    // folded into the shared helper below.
    toolTip.style = MJCS::SaveBits;
    toolTip.cursor = MJCursor(MJStandardCursor::Arrow);
    toolTip.factory = [] { return std::make_unique<MJToolTip>(); };
    MJWindowManager::RegisterClass(toolTip);

    MJWindowClass treeView;
    treeView.name = "TreeView";
    treeView.style = MJCS::DblClks;
    treeView.cursor = MJCursor(MJStandardCursor::Arrow);
    treeView.factory = [] { return std::make_unique<MJTreeCtrl>(); };
    MJWindowManager::RegisterClass(treeView);
    // The tab control, trackbar, up-down control and progress bar.
    auto common = [](const char* name, std::function<std::unique_ptr<MJWnd>()> factory)
    {
        MJWindowClass control;
        control.name = name;
        control.style = MJCS::DblClks;
        control.cursor = MJCursor(MJStandardCursor::Arrow);
        // The parameter is this call's own copy, so it can be moved from.
        control.factory = std::move(factory);
        MJWindowManager::RegisterClass(control);
    };
    common("TabControl", [] { return std::make_unique<MJTabCtrl>(); });
    common("TrackBar", [] { return std::make_unique<MJTrackBar>(); });
    common("UpDown", [] { return std::make_unique<MJUpDown>(); });
    common("Progress", [] { return std::make_unique<MJProgress>(); });
}
