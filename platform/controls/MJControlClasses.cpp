#include "platform/controls/MJControlClasses.h"

#include <memory>

#include "platform/controls/MJButton.h"
#include "platform/controls/MJEdit.h"
#include "platform/controls/MJScrollBar.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJTreeCtrl.h"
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

    MJWindowClass treeView;
    treeView.name = "TreeView";
    treeView.style = MJCS::DblClks;
    treeView.cursor = MJCursor(MJStandardCursor::Arrow);
    treeView.factory = [] { return std::make_unique<MJTreeCtrl>(); };
    MJWindowManager::RegisterClass(treeView);
}
