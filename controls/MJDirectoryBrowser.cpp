/*
 * Runs the folder dialog with the title, start folder and owner kept since construction, and turns
 * its answer into an id and a stored path.
 */
#include "controls/MJDirectoryBrowser.h"

#include "platform/gui/MJDialogService.h"

MJDirectoryBrowser::MJDirectoryBrowser(const MJString& title, const MJString& initialFolder,
                                       MJWnd* parent)
    : m_title(title), m_initialFolder(initialFolder), m_parent(parent)
{
}

int MJDirectoryBrowser::DoModal()
{
    // Cleared first, so a cancel after an earlier OK leaves no old folder behind.
    m_directory = MJString();
    MJFolderDialogRequest request;
    request.owner = m_parent;
    request.title = static_cast<const char*>(m_title);
    request.folder = static_cast<const char*>(m_initialFolder);
    const MJFolderDialogAnswer answer = MJDialogService::FolderDialog(request);
    // An OK without a path counts as a cancel.
    if (!answer.ok || answer.path.empty())
        return MJID::Cancel;
    m_directory = MJString(answer.path.c_str());
    return MJID::OK;
}
