/*
 * Gives a strip of scene tabs its context menu and its status text. A right click fills a fresh
 * menu through FillContextMenu and shows it if anything was put in. A mouse move attaches the
 * strip to the status bar, and UpdateStatusBar supplies the message when a bar is present.
 */
#include "editor-basic/shell/ZANSceneTabCtrl.h"

#include "editor-basic/shell/ZANBasicUIElementSource.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"

void ZANSceneTabCtrl::FillContextMenu(MJUIElementMenu& menu)
{
    MJUIManager* manager = MJUIManager::GetManager();
    MJUIElementSource* source =
        manager != nullptr ? manager->GetElementSource(ZANBasicUIElementSource::ms_guid) : nullptr;
    // Without the basic commands there is no menu to show.
    if (source == nullptr)
        return;
    using Basic = ZANBasicUIElementSource;
    // Passing the current item count as the position appends, so the entries appear in the order
    // of these calls.
    menu.InsertUIElement(source, Basic::InsertSceneId, menu.GetTotalItems());
    menu.InsertUIElement(source, Basic::DeleteSceneId, menu.GetTotalItems());
    menu.InsertSeparator(menu.GetTotalItems());
    for (int id : {Basic::CutId, Basic::CopyId, Basic::PasteId, Basic::DuplicateId})
        menu.InsertUIElement(source, id, menu.GetTotalItems());
}

void ZANSceneTabCtrl::RightMouseClick(MJDrawPoint point, unsigned)
{
    MJUIElementMenu menu;
    FillContextMenu(menu);
    // FillContextMenu leaves the menu empty when the command source is not there. The click comes
    // in client coordinates and the popup needs screen coordinates.
    if (menu.GetTotalItems() > 0)
        menu.TrackPopupMenu(ClientToScreen(point), false);
}

void ZANSceneTabCtrl::MouseMove(MJDrawPoint point, unsigned flags)
{
    AttachToStatusBar();
    MJDragTabCtrl::MouseMove(point, flags);
}

void ZANSceneTabCtrl::UpdateStatusBar()
{
    if (MJUIStatusBar* bar = GetStatusBar())
        bar->SetStatusMessage(ms_status_text);
}
