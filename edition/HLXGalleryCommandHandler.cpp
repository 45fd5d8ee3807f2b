/*
 * Carries out the gallery commands (new, open, save, close, recent files, undo and redo) on the
 * main frame's current gallery. ProcessUINotification finds the handler in the event map. The
 * overrides such as DoLoadFile, DoSaveFile and CloseFile supply the gallery's side of the file
 * commands, passing the work to the frame or the gallery. No gallery is stored here: GetGallery
 * asks the frame each time, so a change of the current gallery takes effect at the next call.
 * Without a frame or a current gallery the commands do nothing.
 */
#include "edition/HLXGalleryCommandHandler.h"

#include <string>

#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXModule.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANStructuredFile.h"
#include "editor-core/model/ZANUndoList.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

const char* const HLXGalleryCommandHandler::ms_recent_registry_key = "Recent Galleries";
// Pairs of a description and a pattern, divided by bars; the double bar ends the list.
const char* const HLXGalleryCommandHandler::ms_filter =
    "Ondrel Galleries (*.hlq)|*.hlq|All Files (*.*)|*.*||";

namespace
{
using Handler = HLXGalleryCommandHandler;
using Ondrel = HLXOndrelUIElementSource;
constexpr auto Command = MJUIEventNotification::EventCommand;
constexpr auto Update = MJUIEventNotification::EventUpdate;
constexpr auto Popup = MJUIEventNotification::EventMenuPopup;

// The module's text with the description put in place of "%s", as text: a
// description may hold a "%" of its own.
MJString FillIn(unsigned id, const MJString& description)
{
    // As an example, the text "Undo %s" with the description "Scale 50%" gives "Undo Scale 50%".
    // Used as a format string, the joined text could have its last "%" read as a format code.
    std::string text = static_cast<const char*>(HLXLoadString(id));
    const std::size_t at = text.find("%s");
    // Only the first "%s" is replaced; a text without one comes back unchanged.
    if (at != std::string::npos)
        text.replace(at, 2, static_cast<const char*>(description));
    return text.c_str();
}
} // namespace

// Undo and Redo are listed under the standard source, not the edition's own. They are the general
// edit commands, and they reach the gallery only when this handler is asked before another that
// takes them.
const HLXGalleryCommandHandler::MapEntry HLXGalleryCommandHandler::ms_event_map[] = {
    {Ondrel::ms_guid, Ondrel::NewGalleryId, Command, &Handler::OnFileNewCommand},
    {Ondrel::ms_guid, Ondrel::NewGalleryId, Update, &Handler::OnCommandEnableUpdate},
    {Ondrel::ms_guid, Ondrel::OpenGalleryId, Command, &Handler::OnFileOpenCommand},
    {Ondrel::ms_guid, Ondrel::OpenGalleryId, Update, &Handler::OnCommandEnableUpdate},
    {Ondrel::ms_guid, Ondrel::SaveGalleryId, Command, &Handler::OnFileSaveCommand},
    {Ondrel::ms_guid, Ondrel::SaveGalleryId, Update, &Handler::OnCommandActiveEnableUpdate},
    {Ondrel::ms_guid, Ondrel::SaveGalleryAsId, Command, &Handler::OnFileSaveAsCommand},
    {Ondrel::ms_guid, Ondrel::SaveGalleryAsId, Update, &Handler::OnCommandActiveEnableUpdate},
    {Ondrel::ms_guid, Ondrel::CloseGalleryId, Command, &Handler::OnFileCloseCommand},
    {Ondrel::ms_guid, Ondrel::CloseGalleryId, Update, &Handler::OnCommandActiveEnableUpdate},
    {Ondrel::ms_guid, Ondrel::RecentGalleriesMenuId, Popup, &Handler::OnFileRecentFilesMenuPopup},
    {Ondrel::ms_guid, Ondrel::RecentGalleriesMenuId, Update, &Handler::OnFileRecentFilesMenuUpdate},
    {Ondrel::ms_guid, Ondrel::RecentGalleryId, Command, &Handler::OnFileRecentFileCommand},
    {Ondrel::ms_guid, Ondrel::RecentGalleryId, Update, &Handler::OnFileRecentFileUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo, Command,
     &Handler::OnUndoCommand},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo, Update,
     &Handler::OnUndoUpdate},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditRedo, Command,
     &Handler::OnRedoCommand},
    {MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditRedo, Update,
     &Handler::OnRedoUpdate},
};
const int HLXGalleryCommandHandler::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

// The recent list gets its own registry key, which keeps galleries apart from lists stored under
// other keys. The profile key comes from the frame and is left unset without one.
HLXGalleryCommandHandler::HLXGalleryCommandHandler(HLXMainFrame* frame) : m_frame(frame)
{
    SetMaximumRecentFilenames(ms_maximum_recent_galleries);
    SetRecentRegistryKey(ms_recent_registry_key);
    if (m_frame != nullptr)
        SetProfileKey(m_frame->GetProfileKey());
}

HLXGalleryCommandHandler::~HLXGalleryCommandHandler() = default;

bool HLXGalleryCommandHandler::ProcessUINotification(MJUIEventNotification* notification)
{
    if (!MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification))
        return false;
    // Updates and menu popups match the map too, but only a command may bring the galleries
    // forward; otherwise merely refreshing a menu's state would switch the Organiser's tab. The
    // tab is shown even if the command found nothing to do, such as an undo with an empty list.
    if (notification->GetType() == Command && m_frame != nullptr)
        if (HLXDockingTreeWnd* organiser = m_frame->GetOrganiser())
            organiser->ShowGalleriesTab();
    return true;
}

ZANFile* HLXGalleryCommandHandler::GetGallery() const
{
    return m_frame != nullptr ? m_frame->GetCurrentGallery() : nullptr;
}

// Makes a new command for one line of the recent menu and hands it over in the caller's pointer.
// Index 0 with the name "Props.hlq" gives "&1 Props.hlq", where the ampersand makes the digit the
// access key. An empty name stands for an empty list and gives the placeholder text.
void HLXGalleryCommandHandler::GetRecentFileCommand(MJAutoPtr2<MJUIElementCommand>& command,
                                                    const MJString& name, int index)
{
    command.Reset(new MJUIElementCommand());
    command->SetSourceGUID(Ondrel::ms_guid);
    command->SetId(Ondrel::RecentGalleryId);
    MJString text;
    if (name.GetLength() == 0)
        text = HLXLoadString(HLXStringNoRecentGalleries);
    else
        text.Format("&%d %s", index + 1, static_cast<const char*>(name));
    command->SetElementMenuText(text);
    // The line starts out disabled, so the placeholder cannot be chosen by default; enabling a
    // real entry is left to its update handler.
    command->SetDefaultEnable(false);
}

bool HLXGalleryCommandHandler::IsThereActiveFile()
{
    return GetGallery() != nullptr;
}

const MJString& HLXGalleryCommandHandler::GetFilename(bool& isDefault) const
{
    // The function returns a reference, so the empty name must outlive the call; a local one would
    // be gone by the time the caller read it.
    static const MJString none;
    ZANFile* gallery = GetGallery();
    if (gallery == nullptr)
        return none;
    isDefault = gallery->IsDefaultFilename();
    return gallery->GetFilename();
}

void HLXGalleryCommandHandler::SetFilename(const MJString& name)
{
    if (ZANFile* gallery = GetGallery())
        gallery->SetFilename(name);
}

bool HLXGalleryCommandHandler::IsFileDirty()
{
    ZANFile* gallery = GetGallery();
    return gallery != nullptr && gallery->IsDirty();
}

bool HLXGalleryCommandHandler::DoLoadFile(const MJString& path, MJReport& report)
{
    return m_frame != nullptr && m_frame->LoadGallery(path, report);
}

// A failed save can show itself in two ways, by a false result with the reason in failure or by an
// exception. Both store the reason through SetFileFailure, so the caller finds it in one place.
bool HLXGalleryCommandHandler::DoSaveFile(const MJString& path, MJReport& report)
{
    ZANFile* gallery = GetGallery();
    if (gallery == nullptr)
        return false;
    MJOSFileFailure failure = MJOSFileFailure::None;
    bool saved = false;
    try
    {
        saved = gallery->Save(path, &report, &failure);
    }
    catch (const ZANStructuredFile::WriteFailedException& error)
    {
        SetFileFailure(error.GetFailure());
        // Passes on the same exception with its full type. The refresh of the lists below is
        // skipped on this path.
        throw;
    }
    if (!saved)
        SetFileFailure(failure);
    // The lists show the gallery's name.
    if (m_frame != nullptr)
        m_frame->RefreshGalleries();
    return saved;
}

// The gallery may be gone once the frame has closed it, so the pointer must not be used after the
// call.
void HLXGalleryCommandHandler::CloseFile()
{
    if (ZANFile* gallery = GetGallery(); gallery != nullptr && m_frame != nullptr)
        m_frame->CloseGallery(gallery);
}

void HLXGalleryCommandHandler::CreateNewFile(int number)
{
    if (m_frame != nullptr)
        m_frame->NewGallery(number);
}

// The current index counts the commands done, so the one to undo lies just before it: with 3 done
// the index is 3 and command 2 is undone. A command with a sequence number is undone through the
// frame by that number; one with 0 is undone in this gallery's list alone.
void HLXGalleryCommandHandler::OnUndoCommand(MJUIElement*)
{
    ZANFile* gallery = GetGallery();
    if (gallery == nullptr)
        return;
    ZANUndoList& undo = gallery->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    if (index <= 0)
        return;
    const int sequence = undo.GetCommandSequenceNumber(index - 1);
    if (sequence != 0 && m_frame != nullptr)
        m_frame->UndoSequenceNumber(sequence);
    else
        undo.UndoCommand();
}

void HLXGalleryCommandHandler::OnUndoUpdate(MJUIElement* element)
{
    if (element == nullptr)
        return;
    ZANFile* gallery = GetGallery();
    // No gallery counts as index 0, the same as nothing to undo. An index of 1 or more thus proves
    // that the gallery exists, which the text below relies on.
    const int index = gallery != nullptr ? gallery->GetUndoList().GetCurrentCommandIndex() : 0;
    element->Enable(index >= 1);
    element->SetText(
        index >= 1 ? FillIn(HLXStringUndo, gallery->GetUndoList().GetCommandDescription(index - 1))
                   : HLXLoadString(HLXStringCannotUndo));
}

// The index itself names the next command to redo, where undo looks one back. With 3 commands and
// index 2, command 2 is redone; at index 3 nothing is left. Sequence numbers are treated as in
// OnUndoCommand.
void HLXGalleryCommandHandler::OnRedoCommand(MJUIElement*)
{
    ZANFile* gallery = GetGallery();
    if (gallery == nullptr)
        return;
    ZANUndoList& undo = gallery->GetUndoList();
    const int index = undo.GetCurrentCommandIndex();
    if (index >= undo.GetTotalCommands())
        return;
    const int sequence = undo.GetCommandSequenceNumber(index);
    if (sequence != 0 && m_frame != nullptr)
        m_frame->RedoSequenceNumber(sequence);
    else
        undo.RedoCommand();
}

void HLXGalleryCommandHandler::OnRedoUpdate(MJUIElement* element)
{
    if (element == nullptr)
        return;
    ZANFile* gallery = GetGallery();
    // The null test comes first, so a true result also means the gallery can be used for the
    // description below.
    const bool can = gallery != nullptr && gallery->GetUndoList().GetCurrentCommandIndex() <
                                               gallery->GetUndoList().GetTotalCommands();
    element->Enable(can);
    element->SetText(
        can ? FillIn(HLXStringRedo, gallery->GetUndoList().GetCommandDescription(
                                        gallery->GetUndoList().GetCurrentCommandIndex()))
            : HLXLoadString(HLXStringCannotRedo));
}
