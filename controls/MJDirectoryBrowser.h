#pragma once
#include "MJUTIL/MJString.h"

class MJWnd;

// The desktop's folder dialog (through the dialog service), opened at a
// folder; the folder chosen after OK.
class MJDirectoryBrowser
{
public:
    MJDirectoryBrowser(const MJString& title, const MJString& initialFolder,
                       MJWnd* parent = nullptr);

    // MJID::OK once a folder was chosen, MJID::Cancel otherwise (also when no
    // dialog could be shown).
    int DoModal();
    // Empty before OK or after a cancel.
    const MJString& GetDirectory() const { return m_directory; }

private:
    MJString m_title;
    MJString m_initialFolder;
    MJWnd* m_parent; // not owned
    MJString m_directory;
};
