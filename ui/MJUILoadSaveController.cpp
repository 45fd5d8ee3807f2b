/*
 * Runs the file commands of a document, from the menu event to the message shown on failure. The
 * event map leads to command handlers, which go through LoadFile, SaveFile or SaveFileAs to
 * DoLoadFile and DoSaveFile; these report success and may leave a reason in m_fileFailure. A
 * successful load or save moves the name to the front of the recent list, which is written to the
 * settings at once and read back by LoadRecentList. The recent-files menu is rebuilt from that
 * list at each popup, with the list position stored in each entry. File types are registered
 * separately, and a change among them is announced once through a timer that the destructor
 * settles.
 */
#include "ui/MJUILoadSaveController.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "basic/MJReport.h"
#include "controls/MJOpenFileDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSFileTypes.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSSettings.h"
#include "platform/os/MJOSUserFolders.h"
#include "ui/MJUIApp.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace MJUIStandardCommand;

// The framework's messages.
enum : unsigned
{
    StringSaveChanges = 510,
    StringFileMissing = 511,
    StringOpenError = 512,
    StringSaveError = 513,
    StringWriteProtected = 514,
    StringUnprotectFailed = 515,
    StringNoRecentFiles = 516,
    // The reasons shown below a failed load's or save's message.
    StringReasonDoesNotExist = 520,
    StringReasonFolderMissing = 521,
    StringReasonIsFolder = 522,
    StringReasonNoReadPermission = 523,
    StringReasonNoWritePermission = 524,
    StringReasonDiskFull = 525,
    StringReasonReadOnly = 526,
    StringReasonNoMemory = 527,
    StringReasonEmpty = 528,
    StringReasonWrongKind = 529,
    StringReasonDamaged = 530,
};

// Holds the greatest length the list may have, not how many names are stored.
const char* const kNumberValue = "Number";
const char* const kRecentFileValue = "Recent File";

// The index of a recent-file value's name ("Recent File12": 12), or -1.
// Only the names the list writes count: decimal, without leading zeros.
int RecentValueIndex(const std::string& name)
{
    const size_t prefix = std::strlen(kRecentFileValue);
    // Case is ignored in the prefix, and a name that is only the prefix has no index to give.
    if (name.size() <= prefix || strncasecmp(name.c_str(), kRecentFileValue, prefix) != 0)
        return -1;
    const std::string digits = name.substr(prefix);
    // Nine digits at most keep std::stoi within the range of int. Refusing "Recent File01" keeps
    // it from competing with "Recent File1" for the same place.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0'))
        return -1;
    return std::stoi(digits);
}

// The counterpart of RecentValueIndex: what this writes, that function must accept, or stored
// names would be lost on the next load.
MJString RecentValueName(int index)
{
    MJString name;
    name.Format("%s%d", kRecentFileValue, index);
    return name;
}

// One write bit of any kind is enough for a file to count as writable: 0444 is protected, 0664 is
// not.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// What a file dialog is given to start in a folder with a name proposed (an
// empty one for none): it takes all up to the last "/" as the folder.
MJString DialogStart(std::string folder, const std::string& name)
{
    // Without the slash, "/home/docs" would be read as folder "/home" with "docs" as the proposed
    // name. An empty folder stays empty, as a slash alone would mean the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return MJString((folder + name).c_str());
}

} // namespace

// Each entry ties a command and a kind of event to a handler. All recent files share the one id
// FileRecentFile and are told apart by the element's int data, not by their id.
const MJUILoadSaveController::MapEntry MJUILoadSaveController::ms_event_map[] = {
    {SourceGUID, FileNew, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileNewCommand},
    {SourceGUID, FileNew, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnCommandEnableUpdate},
    {SourceGUID, FileOpen, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileOpenCommand},
    {SourceGUID, FileOpen, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnCommandEnableUpdate},
    {SourceGUID, FileSave, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileSaveCommand},
    {SourceGUID, FileSave, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnCommandActiveEnableUpdate},
    {SourceGUID, FileSaveAs, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileSaveAsCommand},
    {SourceGUID, FileSaveAs, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnCommandActiveEnableUpdate},
    {SourceGUID, FileClose, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileCloseCommand},
    {SourceGUID, FileClose, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnCommandActiveEnableUpdate},
    {SourceGUID, FileRecentFilesMenu, MJUIEventNotification::EventMenuPopup,
     &MJUILoadSaveController::OnFileRecentFilesMenuPopup},
    {SourceGUID, FileRecentFilesMenu, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnFileRecentFilesMenuUpdate},
    {SourceGUID, FileRecentFile, MJUIEventNotification::EventCommand,
     &MJUILoadSaveController::OnFileRecentFileCommand},
    {SourceGUID, FileRecentFile, MJUIEventNotification::EventUpdate,
     &MJUILoadSaveController::OnFileRecentFileUpdate},
};

const int MJUILoadSaveController::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

// Only the subkey's name is set here. The list stays empty until LoadRecentList runs, and that
// needs m_profileKey to be set first.
MJUILoadSaveController::MJUILoadSaveController() : m_recentRegistryKey("Recent Files") {}

MJUILoadSaveController::~MJUILoadSaveController()
{
    // A pending timer's callback holds this object's address, so it must be ended here; the
    // announcement it stood for is made now instead of being lost.
    SendFileTypesNotice();
}

bool MJUILoadSaveController::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

// ---- Messages

int MJUILoadSaveController::ShowMessage(unsigned stringId, const char* argument, unsigned style,
                                        unsigned reasonId)
{
    MJString text;
    text.LoadStringA(&MJUIGetModule(), stringId);
    // The argument goes in as text: a path may hold "%" of its own.
    std::string message = static_cast<const char*>(text);
    // Only the first "%s" is replaced, and a null argument leaves nothing in its place.
    const size_t at = message.find("%s");
    if (at != std::string::npos)
        message.replace(at, 2, argument != nullptr ? argument : "");
    if (reasonId != 0)
    {
        MJString reason;
        reason.LoadStringA(&MJUIGetModule(), reasonId);
        message += "\n";
        message += static_cast<const char*>(reason);
    }
    // This class is not a window itself; the cast finds one when the complete object is also an
    // MJWnd and otherwise gives null, for a message without an owner.
    MJWnd* owner = dynamic_cast<MJWnd*>(this);
    return MJDialogService::MessageBox(owner, message,
                                       static_cast<const char*>(MJUIApp::GetProgramTitle()), style);
}

// Turns the reason left by the last load or save into a string id, or 0 when there is nothing to
// add to the main message. It is meaningful only right after an attempt, as m_fileFailure is reset
// at the start of each.
unsigned MJUILoadSaveController::GetFailureReasonId(bool saving) const
{
    // A save meets a missing name only where the folder is there but takes
    // no new file (a system folder such as /proc): it may not be written.
    if (saving && m_fileFailure == MJOSFileFailure::DoesNotExist)
        return StringReasonNoWritePermission;
    // What only a read can find says nothing about a save.
    if (saving &&
        (m_fileFailure == MJOSFileFailure::Empty || m_fileFailure == MJOSFileFailure::WrongKind ||
         m_fileFailure == MJOSFileFailure::Damaged))
        return 0;
    // For a save, the checks above have already dealt with DoesNotExist, Empty, WrongKind and
    // Damaged, so those cases are reached by loads only.
    switch (m_fileFailure)
    {
    case MJOSFileFailure::DoesNotExist:
        return StringReasonDoesNotExist;
    case MJOSFileFailure::FolderMissing:
        return StringReasonFolderMissing;
    case MJOSFileFailure::IsFolder:
        return StringReasonIsFolder;
    case MJOSFileFailure::NoPermission:
        return saving ? StringReasonNoWritePermission : StringReasonNoReadPermission;
    case MJOSFileFailure::DiskFull:
        return StringReasonDiskFull;
    case MJOSFileFailure::ReadOnly:
        return StringReasonReadOnly;
    case MJOSFileFailure::NoMemory:
        return StringReasonNoMemory;
    case MJOSFileFailure::Empty:
        return StringReasonEmpty;
    case MJOSFileFailure::WrongKind:
        return StringReasonWrongKind;
    case MJOSFileFailure::Damaged:
        return StringReasonDamaged;
    case MJOSFileFailure::None:
    case MJOSFileFailure::Other:
        break;
    }
    return 0;
}

// ---- Documents

bool MJUILoadSaveController::CheckSaveChanges()
{
    // True tells the caller that the document may be replaced or closed: it was unchanged, was
    // saved, or the user gave up the changes.
    if (!IsFileDirty())
        return true;
    bool isNew = false;
    const MJString name = GetFilename(isNew);
    switch (ShowMessage(StringSaveChanges, name, MJMB::YesNoCancel))
    {
    // The result of the save decides: if it fails, or the user cancels the file dialog of a new
    // document, the answer is false and the document stays.
    case MJID::Yes:
        return SaveFile();
    case MJID::No:
        return true;
    // Cancel, and any answer other than Yes or No, keeps the document.
    default:
        return false;
    }
}

void MJUILoadSaveController::LoadFile(const char* path)
{
    if (path == nullptr)
        return;
    // Without MDI the loaded file replaces the current document, so its changes are asked about
    // before anything is read.
    if (!IsMDIApplication() && !CheckSaveChanges())
        return;
    const MJString name(path);
    MJReportList report;
    bool loaded = false;
    // Reset first, so that a loader which fails without naming a reason does not show the one from
    // an earlier attempt.
    m_fileFailure = MJOSFileFailure::None;
    try
    {
        loaded = DoLoadFile(name, report);
    }
    catch (...)
    {
        // An exception from the loader counts as an ordinary failure and ends in the message
        // below, not in the event handling that called this.
        loaded = false;
    }
    if (loaded)
    {
        AddFilenameToRecentList(path);
        return;
    }
    // A file whose status cannot be read counts as missing, unless the loader
    // found it was refused: behind a folder that may not be searched, a file
    // may well be there.
    MJOSFileInfo info;
    // The loader's own finding comes first; the disk is asked only when that finding is neither a
    // missing file or folder nor a refusal.
    const bool missing =
        m_fileFailure == MJOSFileFailure::DoesNotExist ||
        m_fileFailure == MJOSFileFailure::FolderMissing ||
        (m_fileFailure != MJOSFileFailure::NoPermission && !MJOSFile::GetInfo(path, info));
    ShowMessage(missing ? StringFileMissing : StringOpenError, path, MJMB::OK,
                GetFailureReasonId(false));
}

bool MJUILoadSaveController::SaveFile()
{
    bool isNew = false;
    const MJString name = GetFilename(isNew);
    // A new document has no file of its own yet, so the user must choose one.
    if (isNew)
        return SaveFileAs();
    return SaveUnderName(name);
}

// Shared by Save and Save As. It writes the file and lists it as recent but leaves the document's
// own name alone; that is up to SaveFileAs. Each failure is reported here, so callers need only
// pass the result on.
bool MJUILoadSaveController::SaveUnderName(const MJString& name)
{
    if (IsFileWriteProtected(name))
    {
        // The second button, No, is the default, so a hasty Enter does not lift the protection.
        const int answer = ShowMessage(StringWriteProtected, name,
                                       MJMB::YesNo | MJMB::IconExclamation | MJMB::DefButton2);
        if (answer != MJID::Yes)
            return false;
        if (!RemoveWriteProtection(name))
        {
            ShowMessage(StringUnprotectFailed, name, MJMB::OK | MJMB::IconStop);
            return false;
        }
    }
    MJReportList report;
    bool saved = false;
    // As in LoadFile, an old reason must not appear below this save's message.
    m_fileFailure = MJOSFileFailure::None;
    try
    {
        saved = DoSaveFile(name, report);
    }
    catch (...)
    {
        saved = false;
    }
    if (!saved)
    {
        ShowMessage(StringSaveError, name, MJMB::OK, GetFailureReasonId(true));
        return false;
    }
    AddFilenameToRecentList(name);
    return true;
}

bool MJUILoadSaveController::SaveFileAs()
{
    bool isNew = false;
    // Only the file name is taken from the document's path, as the folder comes from
    // GetDialogFolder: "/docs" and "/old/plan.txt" would make "/docs/plan.txt".
    const MJString initial =
        DialogStart(static_cast<const char*>(GetDialogFolder()),
                    MJOSPath::GetFileName(static_cast<const char*>(GetFilename(isNew))));
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeSave, "Document", GetSaveFileFilter(), initial,
                            dynamic_cast<MJWnd*>(this));
    dialog.SetDefaultExtension(GetFileExtension());
    // A cancelled dialog or an empty path counts as not saved, which also makes CheckSaveChanges
    // keep the document.
    if (dialog.DoModal() != MJID::OK || dialog.GetPathName().GetLength() == 0)
        return false;
    const MJString path = dialog.GetPathName();
    // The document takes the name only once it was saved under it.
    if (!SaveUnderName(path))
        return false;
    SetFilename(path);
    return true;
}

bool MJUILoadSaveController::IsFileWriteProtected(const MJString& path)
{
    struct stat status;
    // A file that does not exist is not protected, so saving under a fresh name goes on without a
    // question.
    if (::stat(path, &status) != 0)
        return false;
    return (status.st_mode & kWriteBits) == 0;
}

bool MJUILoadSaveController::RemoveWriteProtection(const MJString& path)
{
    struct stat status;
    if (::stat(path, &status) != 0)
        return false;
    // The mask drops the file type that st_mode also carries and keeps the permission bits. Only
    // the owner's write bit is added: 0444 becomes 0644.
    return ::chmod(path, (status.st_mode & 07777) | S_IWUSR) == 0;
}

MJString MJUILoadSaveController::GetMyDocuments()
{
    return MJString(MJOSUserFolders::GetDocuments().c_str());
}

// Tries the folder of the current document, then that of the most recent file, and falls back on
// the user's documents folder.
MJString MJUILoadSaveController::GetDialogFolder()
{
    if (IsThereActiveFile())
    {
        bool isNew = false;
        // This call also sets isNew, so it must come before the test below. A new document's name
        // says nothing about a folder.
        const std::string folder =
            MJOSPath::GetFolder(static_cast<const char*>(GetFilename(isNew)));
        if (!isNew && !folder.empty())
            return MJString(folder.c_str());
    }
    if (!m_recentFilenames.empty())
    {
        const std::string folder =
            MJOSPath::GetFolder(static_cast<const char*>(m_recentFilenames.front()));
        // The folder may have gone since the file was listed, so it must still exist to be used.
        if (!folder.empty() && MJOSFile::IsFolder(folder))
            return MJString(folder.c_str());
    }
    return GetMyDocuments();
}

bool MJUILoadSaveController::IsThereActiveFile()
{
    // With this answer Save, Save As and Close are enabled, and GetDialogFolder looks at the
    // document before the recent files.
    return true;
}

void MJUILoadSaveController::CloseFile() {}

void MJUILoadSaveController::ResetFileToNew() {}

void MJUILoadSaveController::CreateNewFile(int /*number*/) {}

// ---- Commands

void MJUILoadSaveController::OnFileNewCommand(MJUIElement* /*element*/)
{
    if (IsMDIApplication())
    {
        // The number goes up after each use, so successive new documents get different ones.
        // Existing documents stay open, hence no question about changes.
        CreateNewFile(m_nextNewFileNumber);
        ++m_nextNewFileNumber;
    }
    else if (CheckSaveChanges())
        ResetFileToNew();
}

void MJUILoadSaveController::OnFileOpenCommand(MJUIElement* /*element*/)
{
    // The empty name leaves the start path ending in "/", so the dialog opens in the folder with
    // nothing proposed.
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Document", GetLoadFileFilter(),
                            DialogStart(static_cast<const char*>(GetDialogFolder()), ""),
                            dynamic_cast<MJWnd*>(this));
    dialog.SetDefaultExtension(GetFileExtension());
    if (dialog.DoModal() == MJID::OK && dialog.GetPathName().GetLength() != 0)
        LoadFile(dialog.GetPathName());
}

void MJUILoadSaveController::OnFileSaveCommand(MJUIElement* /*element*/)
{
    // The result can be dropped because failures have already been shown to the user.
    SaveFile();
}

void MJUILoadSaveController::OnFileSaveAsCommand(MJUIElement* /*element*/)
{
    SaveFileAs();
}

void MJUILoadSaveController::OnFileCloseCommand(MJUIElement* /*element*/)
{
    if (CheckSaveChanges())
        CloseFile();
}

void MJUILoadSaveController::OnCommandEnableUpdate(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(true);
}

void MJUILoadSaveController::OnCommandActiveEnableUpdate(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(IsThereActiveFile());
}

void MJUILoadSaveController::OnFileRecentFilesMenuUpdate(MJUIElement* element)
{
    // Enabled even with an empty list: the popup then shows an entry saying so.
    if (element != nullptr)
        element->Enable(true);
}

void MJUILoadSaveController::OnFileRecentFileUpdate(MJUIElement* element)
{
    // Entries are created disabled, and this enables them while there are names. The "no recent
    // files" entry appears only with an empty list and so stays disabled.
    if (element != nullptr)
        element->Enable(!m_recentFilenames.empty());
}

void MJUILoadSaveController::OnFileRecentFilesMenuPopup(MJUIElement* element)
{
    MJUIElementMenu* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu == nullptr)
        return;
    // Backwards, so that removing an item does not shift the ones still to be removed.
    for (int i = menu->GetTotalItems() - 1; i >= 0; --i)
        menu->DeleteUIElement(i);
    int index = 0;
    for (const MJString& name : m_recentFilenames)
    {
        MJAutoPtr2<MJUIElementCommand> command;
        GetRecentFileCommand(command, name, index);
        if (!command.IsNull())
        {
            // This position is what OnFileRecentFileCommand reads back to find the name.
            command->SetElementIntData(index);
            menu->InsertUICommand(command, index);
        }
        // Counted even when no command was made, so that the number keeps matching the place in
        // the list.
        ++index;
    }
    if (m_recentFilenames.empty())
    {
        MJAutoPtr2<MJUIElementCommand> command;
        // The empty name selects the "no recent files" text, and the -1 makes
        // OnFileRecentFileCommand ignore the entry if it is ever invoked.
        GetRecentFileCommand(command, "", -1);
        if (!command.IsNull())
        {
            command->SetElementIntData(-1);
            menu->InsertUICommand(command, 0);
        }
    }
}

void MJUILoadSaveController::GetRecentFileCommand(MJAutoPtr2<MJUIElementCommand>& command,
                                                  const MJString& name, int index)
{
    command.Reset(new MJUIElementCommand());
    command->SetSourceGUID(MJUIStandardElementSource::ms_guid);
    command->SetId(FileRecentFile);
    // The text counts from 1 while the list counts from 0: index 0 with "/docs/a.txt" reads "&1
    // /docs/a.txt", where "&" marks the key that picks the entry.
    MJString text;
    if (name.GetLength() == 0)
        text.LoadStringA(&MJUIGetModule(), StringNoRecentFiles);
    else
        text.Format("&%d %s", index + 1, static_cast<const char*>(name));
    command->SetElementMenuText(text);
    command->SetDefaultEnable(false);
}

void MJUILoadSaveController::OnFileRecentFileCommand(MJUIElement* element)
{
    if (element == nullptr)
        return;
    const int index = element->GetElementIntData();
    // Turns away the placeholder's -1 and a position beyond a list that became shorter after the
    // menu was built.
    if (index < 0 || index >= static_cast<int>(m_recentFilenames.size()))
        return;
    auto it = m_recentFilenames.begin();
    std::advance(it, index);
    // A copy: loading changes the list.
    const MJString name = *it;
    LoadFile(name);
}

// ---- Recent files

void MJUILoadSaveController::LoadRecentList()
{
    // Cleared before the key is opened, so without stored settings the result is an empty list,
    // not the previous one.
    m_recentFilenames.clear();
    MJOSSettingsKey key;
    if (!OpenRecentKey(key, false))
        return;
    uint32_t number = 0;
    // Without a stored number the maximum keeps the value it has.
    if (key.GetInteger(kNumberValue, number))
        m_maximumRecentFilenames = static_cast<int>(number);
    // The values there are, taken by their index: a damaged "Number" far
    // larger than the list costs nothing.
    std::map<int, std::string> names;
    std::string name;
    MJOSSettingsValue value;
    for (size_t i = 0; key.EnumValue(i, name, &value); ++i)
    {
        const int index = RecentValueIndex(name);
        // With a maximum of 4 only the indexes 0 to 3 count; a maximum of 0 or less lets no name
        // in.
        if (index >= 0 && index < m_maximumRecentFilenames &&
            value.m_type == MJOSSettingsType::String && !value.m_data.empty())
            names[index] = value.m_data;
    }
    // The map yields the names by rising index, whatever order the settings listed them in. Gaps
    // close up: indexes 0, 2 and 5 become places 0, 1 and 2.
    for (const auto& entry : names)
        m_recentFilenames.emplace_back(entry.second.c_str());
}

void MJUILoadSaveController::SaveRecentList()
{
    // A negative maximum counts as 0; converted to size_t as it is, it would become huge and
    // nothing would be trimmed. The names dropped from the back are the least recent.
    const size_t maximum = m_maximumRecentFilenames > 0 ? m_maximumRecentFilenames : 0;
    while (m_recentFilenames.size() > maximum)
        m_recentFilenames.pop_back();
    MJOSSettingsKey key;
    // Without a key nothing is stored, but the list in memory has already been trimmed.
    if (!OpenRecentKey(key, true))
        return;
    key.SetInteger(kNumberValue, static_cast<uint32_t>(m_maximumRecentFilenames));
    int index = 0;
    // After the loop, index is the number of names written and so the first index that is surplus.
    for (const MJString& recent : m_recentFilenames)
    {
        key.SetString(static_cast<const char*>(RecentValueName(index)),
                      static_cast<const char*>(recent));
        ++index;
    }
    // Every recent-file value past the list goes, also those past the
    // maximum: a lower maximum leaves no names behind that would come back
    // when it grows again.
    std::vector<std::string> surplus;
    // The names are collected first and deleted afterwards, as deleting during the enumeration
    // could shift the positions and skip values. Values that are not recent files, "Number" among
    // them, give -1 and are kept.
    std::string name;
    for (size_t i = 0; key.EnumValue(i, name); ++i)
    {
        if (RecentValueIndex(name) >= index)
            surplus.push_back(name);
    }
    for (const std::string& value : surplus)
        key.DeleteValue(value);
    key.Close();
}

bool MJUILoadSaveController::OpenRecentKey(MJOSSettingsKey& key, bool create) const
{
    // An empty profile key means there is no place for the settings, so the list then lives in
    // memory only.
    if (m_profileKey.GetLength() == 0)
        return false;
    const std::string path = std::string(static_cast<const char*>(m_profileKey)) + "\\" +
                             static_cast<const char*>(m_recentRegistryKey);
    return create ? key.Create(path) : key.Open(path);
}

void MJUILoadSaveController::RemoveFilenameFromRecentList(const char* name)
{
    if (name != nullptr)
    {
        // File names are compared exactly: two names that differ in case
        // are two files.
        for (auto it = m_recentFilenames.begin(); it != m_recentFilenames.end(); ++it)
        {
            if (*it == name)
            {
                m_recentFilenames.erase(it);
                // The erase has invalidated the iterator, so the loop must not go on.
                break;
            }
        }
    }
    SaveRecentList();
}

// Puts the name at the front, moving it there if already listed: a, b, c with c added becomes c,
// a, b. The argument must not point into the list's own strings, because the old entry is erased
// before the name is copied.
void MJUILoadSaveController::AddFilenameToRecentList(const char* name)
{
    if (name == nullptr || *name == '\0')
        return;
    for (auto it = m_recentFilenames.begin(); it != m_recentFilenames.end(); ++it)
    {
        if (*it == name)
        {
            m_recentFilenames.erase(it);
            break;
        }
    }
    m_recentFilenames.emplace_front(name);
    // One name was added, so removing one is enough for a list that was within its maximum;
    // SaveRecentList trims whatever else is over. With a maximum of 0 the new name itself goes
    // again.
    if (static_cast<int>(m_recentFilenames.size()) > m_maximumRecentFilenames)
        m_recentFilenames.pop_back();
    SaveRecentList();
}

// ---- File types

void MJUILoadSaveController::RegisterFileType(MJString documentType, MJString description,
                                              MJString extension)
{
    const std::string program = MJOSPath::GetApplicationPath();
    std::string ext = static_cast<const char*>(extension);
    // An empty extension falls back on the application's own, and a missing dot is added: "txt"
    // becomes ".txt".
    if (ext.empty())
        ext = static_cast<const char*>(GetFileExtension());
    if (ext.empty() || ext.front() != '.')
        ext.insert(0, ".");
    const MJString icon = GetProgramIconFile();
    // Without a separate icon file, the icon is taken from the program file.
    RegisterFileType(documentType, description,
                     icon.GetLength() > 0 ? static_cast<const char*>(icon) : program.c_str(), 1,
                     program.c_str(), ext.c_str());
}

void MJUILoadSaveController::RegisterFileType(const char* documentType, const char* description,
                                              const char* iconFile, int iconIndex,
                                              const char* program, const char* extension)
{
    const std::string type = documentType != nullptr ? documentType : "";
    MJString icon;
    icon.Format("%s,%d", iconFile != nullptr ? iconFile : "", iconIndex);
    // "%1" stands for the file to open; the quotes keep a path with spaces together as one
    // argument.
    const std::string command = std::string(program != nullptr ? program : "") + " \"%1\"";

    // The results are joined with |=, which does not short-circuit, so every value is written even
    // after an earlier one has changed. The extension's value names the type, which links it to
    // the entries above.
    bool changed = false;
    changed |= CheckSetRegKey(type.c_str(), description);
    changed |= CheckSetRegKey((type + "\\DefaultIcon").c_str(), icon);
    changed |= CheckSetRegKey((type + "\\shell\\open\\command").c_str(), command.c_str());
    changed |= CheckSetRegKey(extension, type.c_str());
    // The desktop lists the program by the application's name rather than
    // by its file's.
    if (auto* app = dynamic_cast<MJUIApp*>(GetMJApp()); app && app->GetAppName().GetLength() > 0)
        changed |=
            CheckSetRegKey((type + "\\shell\\open\\FriendlyAppName").c_str(), app->GetAppName());
    // Starting again with the same registration changes nothing and so causes no announcement.
    if (changed)
        NotifyFileTypesChanged();
}

// Writes the value in any case and returns true when it was missing or different before. Null
// arguments count as empty texts.
bool MJUILoadSaveController::CheckSetRegKey(const char* key, const char* value)
{
    const std::string name = key != nullptr ? key : "";
    const std::string text = value != nullptr ? value : "";
    std::string stored;
    // The old value has to be read before the write below, or the two would always look the same.
    const bool same = MJOSFileTypes::GetDefaultValue(name, stored) && stored == text;
    MJOSFileTypes::SetDefaultValue(name, text);
    return !same;
}

// Asks for one announcement later on. While a timer is pending, further registrations need none of
// their own, so several types registered in a row are announced together.
void MJUILoadSaveController::NotifyFileTypesChanged()
{
    // On a first start the tools take longer than drawing the main window;
    // timers come after every paint.
    if (m_fileTypesTimer != 0)
        return;
    m_fileTypesTimer = MJMessageQueue::SetTimer(
        nullptr, 0, 0, [this](MJWindowHandle, unsigned, std::uint32_t) { SendFileTypesNotice(); });
    // If no timer could be set, the announcement is made at once, so it is not lost.
    if (m_fileTypesTimer == 0)
        MJOSFileTypes::NotifyChanged();
}

void MJUILoadSaveController::SendFileTypesNotice()
{
    // Zero means nothing is pending, so the destructor's call does nothing once the timer has done
    // its work.
    if (m_fileTypesTimer == 0)
        return;
    // A timer repeats until it is killed, so this makes it fire once. The id is cleared as well,
    // so that a later registration can set a new timer.
    MJMessageQueue::KillTimer(nullptr, m_fileTypesTimer);
    m_fileTypesTimer = 0;
    MJOSFileTypes::NotifyChanged();
}
