#pragma once
// The file workflow of an editor's main frame: New, Open, Close, Save and
// Save As with the save-changes prompt, the write-protect question and the
// error messages, the recent-file list kept in the settings store and shown
// as the Recent Files sub-menu, the user's documents folder and the
// registration of the document type with the desktop.
//
// The controller knows nothing of documents: the frame that derives from it
// answers the document hooks and offers every notification no view handled
// to ProcessEventMap.
//
// The recent list lives in the application's settings (its key
// "Software\<company>\<application>", set with SetProfileKey), in the
// section named by the recent registry key: "Number" (how many names the
// list holds, default 4) and "Recent File0", "Recent File1", ... (most
// recent first). Without a profile key the list is kept in memory only.
// Names are compared exactly, letter case included, as file names are.
//
// A document takes a new name from Save As only once it was saved under it.
//
// A failed load or save shows its message with the reason as a second line,
// when DoLoadFile or DoSaveFile told it (SetFileFailure).

#include <list>

#include "MJUTIL/MJAutoPtr.h"
#include "MJUTIL/MJString.h"
#include "platform/os/MJOSFileFailure.h"
#include "ui/MJUINotificationTarget.h"

class MJOSSettingsKey;
class MJReport;
class MJUIElement;
class MJUIElementCommand;
class MJUIEventNotification;

class MJUILoadSaveController
{
public:
    using MapEntry = MJUIEventMapEntry<MJUILoadSaveController>;
    using RecentIterator = std::list<MJString>::const_iterator;

    // Empty list, maximum 4, next new file number 1, key "Recent Files".
    MJUILoadSaveController();
    MJUILoadSaveController(const MJUILoadSaveController&) = delete;
    MJUILoadSaveController& operator=(const MJUILoadSaveController&) = delete;
    virtual ~MJUILoadSaveController();

    // True means "go on": the file was not dirty, the user declined to save
    // it, or it was saved.
    virtual bool CheckSaveChanges();
    virtual void LoadFile(const char* path);
    virtual bool SaveFile();
    virtual bool SaveFileAs();
    // The user's documents folder; empty when there is none.
    virtual MJString GetMyDocuments();
    // Where the Open and Save As dialogs start: the current file's folder
    // once it has been saved or opened, else the folder of the file opened
    // or saved last (the first of the recent list, when that folder is still
    // there), else the user's documents folder.
    virtual MJString GetDialogFolder();
    // A new recent-file command (the standard source's id 13) for the name
    // at index, or for an empty name the disabled placeholder line.
    virtual void GetRecentFileCommand(MJAutoPtr2<MJUIElementCommand>& command, const MJString& name,
                                      int index);

    // Document hooks.
    virtual bool IsMDIApplication() = 0;
    virtual bool IsThereActiveFile();
    // The current file's name; isNew is set when it was never saved under one.
    virtual const MJString& GetFilename(bool& isNew) const = 0;
    virtual void SetFilename(const MJString& name) = 0;
    virtual bool IsFileDirty() = 0;
    // Load or save, reporting problems; true on success. Whatever they throw
    // counts as failure.
    virtual bool DoLoadFile(const MJString& path, MJReport& report) = 0;
    virtual bool DoSaveFile(const MJString& path, MJReport& report) = 0;
    virtual void CloseFile();
    virtual void ResetFileToNew();
    virtual void CreateNewFile(int number);
    // The document's extension, with or without the dot.
    virtual MJString GetFileExtension() = 0;
    // Classic filter strings ("Description|*.ext||").
    virtual MJString GetLoadFileFilter() = 0;
    virtual MJString GetSaveFileFilter() = 0;

    // The recent list and its settings. Every change is saved at once.
    // Loading takes the stored "Number" as the maximum (without one the
    // maximum stays as set).
    void LoadRecentList();
    void SaveRecentList();
    void AddFilenameToRecentList(const char* name);
    void RemoveFilenameFromRecentList(const char* name);
    int GetMaximumRecentFilenames() const { return m_maximumRecentFilenames; }
    void SetMaximumRecentFilenames(int maximum) { m_maximumRecentFilenames = maximum; }
    MJString GetRecentRegistryKey() const { return m_recentRegistryKey; }
    void SetRecentRegistryKey(MJString key) { m_recentRegistryKey = key; }
    // The application's settings key ("Software\<company>\<application>").
    MJString GetProfileKey() const { return m_profileKey; }
    void SetProfileKey(MJString key) { m_profileKey = key; }
    // Most recent first.
    RecentIterator RecentFilenameBegin() const { return m_recentFilenames.begin(); }
    RecentIterator RecentFilenameEnd() const { return m_recentFilenames.end(); }

protected:
    // The event-map search over ms_event_map; true when a row ran.
    bool ProcessEventMap(MJUIEventNotification* notification);

    // Registers the document type for the running program; an empty
    // extension is GetFileExtension's, and a dot is put in front when missing.
    // The icon is GetProgramIconFile's picture, else the program's own.
    virtual void RegisterFileType(MJString documentType, MJString description, MJString extension);
    // The picture (an SVG or PNG file) that the desktop shows for the
    // program and its documents: programs here carry no icons of their own,
    // so an application that ships one names it. Empty: none.
    virtual MJString GetProgramIconFile() { return MJString(); }
    // Writes the four association keys (the type's description, its icon,
    // its open command, the extension's type) and, when the application has
    // a name, the name the desktop shows for the program, and tells the
    // desktop once when any of them changed.
    void RegisterFileType(const char* documentType, const char* description, const char* iconFile,
                          int iconIndex, const char* program, const char* extension);
    // Writes the key's value; false only when it held exactly that value.
    bool CheckSetRegKey(const char* key, const char* value);

    // The file's write protection: true when it exists and nobody may write
    // it; removing it gives its owner write permission again (false when
    // that is refused).
    virtual bool IsFileWriteProtected(const MJString& path);
    virtual bool RemoveWriteProtection(const MJString& path);
    // Tells the desktop that the associations changed. The notice runs the
    // desktop's own indexing tools and waits for them, so it is sent once the
    // message loop has nothing else to do (the main window painted), and at
    // the latest when the controller goes.
    virtual void NotifyFileTypesChanged();

    // Called by DoLoadFile or DoSaveFile when they know why they failed;
    // cleared before each of them runs.
    void SetFileFailure(MJOSFileFailure failure) { m_fileFailure = failure; }

    void OnFileNewCommand(MJUIElement* element);
    void OnFileOpenCommand(MJUIElement* element);
    void OnFileSaveCommand(MJUIElement* element);
    void OnFileSaveAsCommand(MJUIElement* element);
    void OnFileCloseCommand(MJUIElement* element);
    void OnCommandEnableUpdate(MJUIElement* element);
    void OnCommandActiveEnableUpdate(MJUIElement* element);
    void OnFileRecentFilesMenuPopup(MJUIElement* element);
    void OnFileRecentFilesMenuUpdate(MJUIElement* element);
    void OnFileRecentFileCommand(MJUIElement* element);
    void OnFileRecentFileUpdate(MJUIElement* element);

    static const MapEntry ms_event_map[];
    static const int ms_event_map_total;

private:
    // A message of the framework's string table, formatted with one text, in
    // a message box owned by the frame, with the text of reasonId (when not 0)
    // as a line of its own below; answers the button.
    int ShowMessage(unsigned stringId, const char* argument, unsigned style, unsigned reasonId = 0);
    // The string of the reason the last load or save failed; 0 when it is not
    // known or has no words of its own.
    unsigned GetFailureReasonId(bool saving) const;
    // Saves under the name; on success the name goes into the recent list.
    bool SaveUnderName(const MJString& name);
    // The section of the recent list; false without a profile key.
    bool OpenRecentKey(MJOSSettingsKey& key, bool create) const;

    // Sends the file types notice that waits, if one does.
    void SendFileTypesNotice();

    std::list<MJString> m_recentFilenames;
    int m_maximumRecentFilenames = 4;
    int m_nextNewFileNumber = 1;
    MJOSFileFailure m_fileFailure = MJOSFileFailure::None;
    MJString m_recentRegistryKey;
    MJString m_profileKey;
    // The thread timer that sends the file types notice; 0 when none waits.
    unsigned m_fileTypesTimer = 0;
};
