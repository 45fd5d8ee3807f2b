#pragma once
// The control library's open and save dialog: the desktop's file dialog (or
// a test's script, through MJDialogService::FileDialog) set up from a filter
// string in the classic form "Description|*.ext;*.ext2|Other|*.oth||", an
// initial name and a default extension.
//
// The "document" text names what is opened or saved: the dialog's title reads
// "Open <document>" or "Save <document>". A saved name without an extension
// gets the default one, whatever the desktop's dialog did about it.

#include <vector>

#include "MJUTIL/MJString.h"
#include "platform/gui/MJDialogService.h"

class MJWnd;

class MJOpenFileDialog
{
public:
    enum DialogType : int
    {
        TypeOpen = 0,
        TypeSave = 1,
    };

    MJOpenFileDialog(int type, const MJString& documentText, const MJString& filter,
                     const MJString& initialName, MJWnd* parent = nullptr);
    MJOpenFileDialog(const MJOpenFileDialog&) = delete;
    MJOpenFileDialog& operator=(const MJOpenFileDialog&) = delete;
    virtual ~MJOpenFileDialog();

    // With or without the leading dot; empty: none.
    void SetDefaultExtension(const MJString& extension);
    // Without the dot.
    const MJString& GetDefaultExtension() const { return m_defaultExtension; }

    // MJID::OK once a file was chosen, MJID::Cancel otherwise (also when no
    // dialog could be shown).
    virtual int DoModal();
    // The full path chosen after OK; empty before or after a cancel.
    const MJString& GetPathName() const { return m_pathName; }

    // The filters of a classic filter string: pairs of a description and
    // ";"-separated patterns, ended by an empty field. A description without
    // patterns is dropped; text after the ending "||" is ignored.
    static std::vector<MJFileFilter> ParseFilter(const char* filter);
    // The path with ".<extension>" added when its last part has no extension.
    static MJString AddDefaultExtension(const MJString& path, const MJString& extension);

private:
    int m_type;
    MJString m_documentText;
    MJString m_filter;
    MJString m_initialName;
    MJWnd* m_parent; // not owned
    MJString m_defaultExtension;
    MJString m_pathName;
};
