#pragma once
// The strip of scene tabs of a project's window: a drag-tab strip on which
// the user selects, renames (double click) and reorders (drag) scenes, with
// the scene commands on its context menu and its own status text.

#include "controls/MJDragTabCtrl.h"
#include "ui/MJUIStatusBar.h"

class MJUIElementMenu;

class ZANSceneTabCtrl : public MJDragTabCtrl, public MJUIStatusBarOwner
{
public:
    static constexpr const char* ms_status_text =
        "Scene Selection - double click to rename, click and drag to reorder";

    // Insert Scene, Delete Scene, then Cut, Copy, Paste and Duplicate.
    void FillContextMenu(MJUIElementMenu& menu);
    void UpdateStatusBar() override;

protected:
    void RightMouseClick(MJDrawPoint point, unsigned flags) override;
    void MouseMove(MJDrawPoint point, unsigned flags) override;
};
