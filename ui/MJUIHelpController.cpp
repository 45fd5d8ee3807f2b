/*
 * Answers the Help menu for a frame: a notification enters through ProcessEventMap, which searches
 * the static row table for the handler to run. Help pages, single topics and control help all end
 * in OpenHelpPage, which joins a page to the help folder and reports a failure in a message box.
 * The samples handlers share m_sampleFiles: opening the menu refills it and gives each command an
 * index into it, and choosing a command reads the path at that index, so the list must stay
 * unchanged in between. The support handler builds a message from virtual getters, sends it, and
 * reports the result with the last recorded error.
 */
#include "ui/MJUIHelpController.h"

#include <cstdio>
#include <string>

#include "controls/MJInfoListCtrl.h"
#include "controls/MJTipOfTheDay.h"
#include "platform/gui/MJCursor.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJSystemServices.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/gui/MJWnd.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSGUID.h"
#include "platform/os/MJOSPath.h"
#include "ui/MJUIApp.h"
#include "ui/MJUIElement.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUILoadSaveController.h"
#include "ui/MJUIProgramTitle.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"

namespace
{
using namespace MJUIStandardCommand;

constexpr unsigned AboutMenuString = 57;
constexpr unsigned NoSamplesString = 58;
constexpr unsigned MailSentString = 500;
constexpr unsigned MailSentCaptionString = 501;
constexpr unsigned MailErrorString = 502;
// The caption is searched for "%d", which ReportEmailTechSupport replaces with the result number.
constexpr unsigned MailErrorCaptionString = 503;
constexpr unsigned SupportNameString = 504;
// The subject is searched for "%08X", which GetEmailTechSupportSubject replaces with the
// reference.
constexpr unsigned SupportSubjectString = 505;
constexpr unsigned SupportBodyString = 506;

std::string LoadText(unsigned id)
{
    std::string text;
    MJUIGetModule().GetString(id, text);
    return text;
}

// The text with its first conversion (such as "%s") replaced by the value:
// table texts are never used as printf formats.
std::string FillIn(std::string text, const char* conversion, const std::string& value)
{
    // Only the first occurrence is replaced, and the inserted value is not searched again, so a
    // "%" inside a program title stays as it is. "Error %d" with "2" gives "Error 2"; a text
    // without the conversion comes back unchanged.
    const std::size_t at = text.find(conversion);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(conversion), value);
    return text;
}

std::string Text(const MJString& text)
{
    // Passing the length keeps the copy from stopping at a zero character.
    return std::string(static_cast<const char*>(text), text.GetLength());
}

// A help topic split into its page (inside the help folder) and its anchor.
void SplitTopic(const char* topic, std::string& page, std::string& anchor)
{
    // A null topic becomes an empty page. Traced through the steps below,
    // "::/Reference/Options.htm#12" loses "::", then the slash, and ends as page
    // "Reference/Options.htm" with anchor "12".
    page = topic != nullptr ? topic : "";
    anchor.clear();
    // compare accepts a string shorter than two characters, so an empty page needs no check of its
    // own.
    if (page.compare(0, 2, "::") == 0)
        page.erase(0, 2);
    // The page is later joined to the help folder, so it has to be a relative path.
    while (!page.empty() && page[0] == '/')
        page.erase(0, 1);
    const std::size_t hash = page.find('#');
    if (hash != std::string::npos)
    {
        // The anchor is copied before the erase removes it. The first "#" divides, so a second one
        // would stay in the anchor.
        anchor = page.substr(hash + 1);
        page.erase(hash);
    }
}
} // namespace

// Each row pairs a source GUID, element id and event with a handler. The main commands have a
// second row for EventUpdate that enables them or sets their text; HelpSample has none, because
// OnHelpSamplesMenuPopup enables its commands by default. A new command needs its handler declared
// in the class and its row here.
const MJUIHelpController::MapEntry MJUIHelpController::ms_event_map[] = {
    {MJUIStandardElementSource::ms_guid, HelpContents, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpContentsCommand},
    {MJUIStandardElementSource::ms_guid, HelpContents, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, HelpSearch, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpSearchCommand},
    {MJUIStandardElementSource::ms_guid, HelpSearch, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, HelpIndex, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpIndexCommand},
    {MJUIStandardElementSource::ms_guid, HelpIndex, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, HelpContactTechSupport,
     MJUIEventNotification::EventCommand, &MJUIHelpController::OnHelpContactTechSupportCommand},
    {MJUIStandardElementSource::ms_guid, HelpContactTechSupport, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, HelpTipOfTheDay, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpTipOfTheDayCommand},
    {MJUIStandardElementSource::ms_guid, HelpTipOfTheDay, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnCommandEnable},
    {MJUIStandardElementSource::ms_guid, HelpAbout, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpAboutCommand},
    {MJUIStandardElementSource::ms_guid, HelpAbout, MJUIEventNotification::EventUpdate,
     &MJUIHelpController::OnHelpAboutUpdate},
    {MJUIStandardElementSource::ms_guid, HelpSamplesMenu, MJUIEventNotification::EventMenuPopup,
     &MJUIHelpController::OnHelpSamplesMenuPopup},
    {MJUIStandardElementSource::ms_guid, HelpSample, MJUIEventNotification::EventCommand,
     &MJUIHelpController::OnHelpSampleCommand},
};

// The header declares the array without a bound, so its size can be taken only here, after the
// initialiser.
const int MJUIHelpController::ms_event_map_total =
    static_cast<int>(sizeof(ms_event_map) / sizeof(ms_event_map[0]));

MJUIHelpController::MJUIHelpController() = default;

MJUIHelpController::~MJUIHelpController() = default;

MJString MJUIHelpController::GetHTMLHelpFilename()
{
    std::string folder, name, extension;
    MJOSPath::Split(Text(GetApplicationPath()), folder, name, extension);
    // Without an executable name there is no help folder to name: an empty string is answered
    // rather than a bare ".help".
    if (name.empty())
        return MJString();
    return MJString(MJOSPath::Join(folder, name + ".help").c_str());
}

void MJUIHelpController::ShowHTMLHelpFile(const char* topic)
{
    std::string page, anchor;
    SplitTopic(topic, page, anchor);
    OpenHelpPage(page.c_str(), anchor);
}

void MJUIHelpController::ShowContextHelp(MJWnd* window, const char* topic, const std::uint32_t* ids)
{
    // A null window passes id 0, which ShowControlHelp takes as no control, so the topic opens at
    // its own anchor.
    ShowControlHelp(topic, ids, window != nullptr ? window->GetDlgCtrlID() : 0);
}

// Runs in three steps: find the listed control under the point, track a one-command menu there,
// and hand the control's id to ShowControlHelp if the command was chosen. When no control is
// found, no menu appears.
void MJUIHelpController::ShowWhatsThisContextHelp(MJWnd* dialog, const char* topic,
                                                  const std::uint32_t* ids,
                                                  const MJDrawPoint& point)
{
    if (dialog == nullptr || ids == nullptr)
        return;
    unsigned controlId = 0;
    // Both halves must be zero to end the list, so a pair with only one zero does not cut it
    // short. The caller has to supply that closing pair, as no count is passed.
    for (const std::uint32_t* pair = ids; pair[0] != 0 || pair[1] != 0; pair += 2)
    {
        MJWnd* control = dialog->GetDlgItem(pair[0]);
        // Hidden controls are passed over, since they can occupy the same place as a visible one.
        // Where visible controls overlap, the one listed first in ids wins.
        if (control != nullptr && control->IsWindowVisible() &&
            control->GetWindowRect().Contains(point))
        {
            controlId = pair[0];
            break;
        }
    }
    if (controlId == 0)
        return;

    // The menu is tracked with its own notifications: its one command goes
    // nowhere but here.
    MJUIElementMenu menu;
    MJAutoPtr2<MJUIElementCommand> command(new MJUIElementCommand());
    command->SetSourceGUID(MJUIStandardElementSource::ms_guid);
    command->SetId(WhatsThisCommand);
    command->SetElementName("What's This?");
    command->SetElementMenuText("&What's This?");
    command->SetDefaultEnable(true);
    menu.InsertUICommand(command, 0);
    menu.TrackPopupMenu(point, true);
    // The choice can be read only after tracking has ended; a null element means nothing was
    // chosen and no help opens.
    const MJUIElement* chosen = menu.GetTrackingSelectElement();
    if (chosen != nullptr && chosen->GetId() == WhatsThisCommand)
        ShowControlHelp(topic, ids, controlId);
}

MJWnd* MJUIHelpController::GetHTMLHelpHWND()
{
    return MJMessageQueue::GetMainWindow();
}

// Three sources are tried in order and the first that isn't empty wins: the program title, the
// main window's title, then the executable's name, so /opt/prog/Editor would give "Editor".
MJString MJUIHelpController::GetAboutBoxAppName()
{
    // The program's own title, not the movie's name its main window adds.
    if (MJString own = MJUIGetSetProgramTitle(); own.GetLength() > 0)
        return own;
    MJString title = MJUIApp::GetMainWindowTitle();
    if (title.GetLength() > 0)
        return title;
    std::string folder, name, extension;
    MJOSPath::Split(Text(GetApplicationPath()), folder, name, extension);
    return MJString(name.c_str());
}

void MJUIHelpController::DoAboutBox()
{
    MJDialogService::MessageBox(GetHTMLHelpHWND(), "Do an About Box!", Text(GetAboutBoxAppName()),
                                MJMB::OK | MJMB::IconInformation);
}

MJString MJUIHelpController::GetEmailTechSupportAddress()
{
    return "support@brannockfields.example";
}

MJString MJUIHelpController::GetEmailTechSupportName()
{
    return MJString(LoadText(SupportNameString).c_str());
}

MJString MJUIHelpController::GetEmailTechSupportSubject()
{
    // Eight hexadecimal digits and the closing zero fit easily. The padding keeps the width
    // constant: 0x1A2B becomes "00001A2B".
    char reference[16];
    std::snprintf(reference, sizeof(reference), "%08X",
                  static_cast<unsigned>(MJOSGUID::Create().m_data1));
    return MJString(FillIn(LoadText(SupportSubjectString), "%08X", reference).c_str());
}

MJString MJUIHelpController::GetEmailTechSupportBody()
{
    MJInfoListCtrl info;
    // The flags ask about a system family this program never runs on.
    info.Init(false, false, true);
    // The list has to be initialised and filled before GetText has a description to answer.
    info.Fill(-1);
    return MJString((LoadText(SupportBodyString) + Text(info.GetText())).c_str());
}

void MJUIHelpController::ReportEmailTechSupport(unsigned result)
{
    // Zero is the one success value; any other number is treated as a failure and shown in the
    // caption.
    if (result == 0)
    {
        MJDialogService::MessageBox(GetHTMLHelpHWND(), LoadText(MailSentString),
                                    LoadText(MailSentCaptionString),
                                    MJMB::OK | MJMB::IconInformation);
        return;
    }
    // The desktop's reason, when the sending gave one, follows the message.
    std::string text = LoadText(MailErrorString);
    // This reads the record that OnHelpContactTechSupportCommand emptied just before sending.
    // Another caller has to do the same, or an unrelated older reason could be appended.
    if (const std::string why = MJOSError::GetLastErrorText(); !why.empty())
        text += "\n" + why;
    MJDialogService::MessageBox(
        GetHTMLHelpHWND(), text,
        FillIn(LoadText(MailErrorCaptionString), "%d", std::to_string(result)),
        MJMB::OK | MJMB::IconExclamation);
}

MJString MJUIHelpController::GetSampleDirectory(bool& searchSubFolders)
{
    searchSubFolders = true;
    return "Samples";
}

MJString MJUIHelpController::GetSampleExtension()
{
    // The two controllers are separate bases, so this casts across to a sibling: it succeeds only
    // when the deriving frame inherits from both.
    if (auto* documents = dynamic_cast<MJUILoadSaveController*>(this))
        return documents->GetFileExtension();
    return ".*";
}

void MJUIHelpController::UpdateSampleFilenameVector()
{
    // Clearing first means an early return leaves an empty list, which the menu shows as its "no
    // samples" entry.
    m_sampleFiles.clear();
    const std::string application = Text(GetApplicationPath());
    if (application.empty())
        return;
    bool searchSubFolders = false;
    // This call writes the flag, so it stands in a statement of its own before the scan reads it.
    const std::string directory = Text(GetSampleDirectory(searchSubFolders));
    // The closing slash is required: the scan appends entry names directly to the folder and cuts
    // the root off by its length. /opt/prog/Editor gives /opt/prog/Samples/.
    const std::string folder = MJOSPath::Join(MJOSPath::GetFolder(application), directory) + "/";
    std::string extension = Text(GetSampleExtension());
    // The scan compares whole extensions with their dot, so "abc" is turned into ".abc" here.
    if (extension.empty() || extension[0] != '.')
        extension.insert(0, ".");
    // The folder is passed twice: the first argument changes as the scan descends, while the last
    // stays the root that names are made relative to.
    ScanSampleDirectory(folder.c_str(), searchSubFolders, extension.c_str(), folder.c_str());
}

void MJUIHelpController::LoadSampleFile(const MJString& path)
{
    if (auto* documents = dynamic_cast<MJUILoadSaveController*>(this))
        documents->LoadFile(path);
}

void MJUIHelpController::ScanSampleDirectory(const MJString& folder, bool searchSubFolders,
                                             const MJString& extension, const MJString& root)
{
    const std::string folderText = Text(folder);
    const std::string extensionText = Text(extension);
    const std::string rootText = Text(root);
    std::vector<MJOSFolderEntry> entries;
    // A folder that can't be listed adds nothing; the scan of the folders above it goes on.
    if (!MJOSFile::ListFolder(folderText, "*", entries))
        return;
    // Files and folders are taken in the order ListFolder gives them, so a sub-folder's samples
    // land where its entry stands.
    for (const MJOSFolderEntry& entry : entries)
    {
        const std::string path = folderText + entry.m_name;
        if (entry.m_isFolder)
        {
            // A linked folder is not entered: a link back up the tree would
            // never end.
            MJOSFileInfo info;
            // A folder whose information can't be read is skipped too, since it can't be shown not
            // to be a link.
            if (searchSubFolders && MJOSFile::GetInfo(path, info) && !info.m_isLink)
                ScanSampleDirectory((path + "/").c_str(), true, extension, root);
            // Folders never become samples, even when their name ends in the wanted extension.
            continue;
        }
        const std::string fileExtension = MJOSPath::GetExtension(entry.m_name);
        if (extensionText != ".*" && fileExtension != extensionText)
            continue;
        // With root /opt/prog/Samples/, the path /opt/prog/Samples/Demo/Walk.abc becomes
        // "Demo/Walk.abc", and "Demo/Walk" once the extension is cut. A path outside the root
        // falls back to the bare file name.
        std::string name = path.compare(0, rootText.size(), rootText) == 0
                               ? path.substr(rootText.size())
                               : entry.m_name;
        name.erase(name.size() - fileExtension.size());
        m_sampleFiles.push_back({MJString(path.c_str()), MJString(name.c_str())});
    }
}

MJString MJUIHelpController::GetApplicationPath()
{
    return MJString(MJOSPath::GetApplicationPath().c_str());
}

unsigned MJUIHelpController::SendEmailTechSupport(const MJMailMessage& message)
{
    return static_cast<unsigned>(MJSystemServices::SendMail(message));
}

bool MJUIHelpController::ProcessEventMap(MJUIEventNotification* notification)
{
    return MJUIProcessEventMap(*this, ms_event_map, ms_event_map_total, notification);
}

void MJUIHelpController::OnHelpContentsCommand(MJUIElement*)
{
    OpenHelpPage("contents.htm", "");
}

void MJUIHelpController::OnHelpSearchCommand(MJUIElement*)
{
    OpenHelpPage("search.htm", "");
}

void MJUIHelpController::OnHelpIndexCommand(MJUIElement*)
{
    OpenHelpPage("index.htm", "");
}

void MJUIHelpController::OnHelpContactTechSupportCommand(MJUIElement*)
{
    // The replaced cursor is kept so that it can be put back after the report.
    const MJCursor previous = MJWindowManager::SetCursor(MJStandardCursor::Wait);
    MJMailMessage message;
    message.to.push_back(Text(GetEmailTechSupportAddress()));
    // Each call draws a new reference, so the subject is asked for once per message.
    message.subject = Text(GetEmailTechSupportSubject());
    message.body = Text(GetEmailTechSupportBody());
    // What the sending records is the reason a failure gives.
    MJOSError::Record("", 0);
    // Sending finishes before the report starts, and nothing between them may record another
    // error, or the box would give the wrong reason.
    ReportEmailTechSupport(SendEmailTechSupport(message));
    MJWindowManager::SetCursor(previous);
}

void MJUIHelpController::OnHelpTipOfTheDayCommand(MJUIElement*)
{
    try
    {
        MJTipOfTheDay tip(GetHTMLHelpHWND());
        tip.DoModalForce();
    }
    catch (...)
    {
        // The tip is a nicety: nothing it throws may reach the menu.
    }
}

void MJUIHelpController::OnHelpAboutCommand(MJUIElement*)
{
    // DoAboutBox is virtual, so the try covers a deriving frame's box as well.
    try
    {
        DoAboutBox();
    }
    catch (...)
    {
        // As the tip: a failing About box must not take the frame with it.
    }
}

void MJUIHelpController::OnHelpAboutUpdate(MJUIElement* element)
{
    if (element == nullptr)
        return;
    // A menu text such as "&About %s" becomes "&About Editor"; one without "%s" is set unchanged.
    element->SetText(
        FillIn(Text(element->GetElementMenuText()), "%s", Text(GetAboutBoxAppName())).c_str());
}

void MJUIHelpController::OnHelpSamplesMenuPopup(MJUIElement* element)
{
    // The cast also turns a null element into a null menu, so one test covers both cases.
    auto* menu = dynamic_cast<MJUIElementMenu*>(element);
    if (menu == nullptr)
        return;
    // The rescan comes before any command is made, because the commands carry positions in the new
    // list.
    UpdateSampleFilenameVector();
    if (m_sampleFiles.empty())
    {
        // Entries from an earlier opening would otherwise stay beside the "no samples" text.
        menu->DeleteAllUIElements();
        // Of no source: nothing enables it, so it shows disabled.
        MJAutoPtr2<MJUIElementCommand> none(new MJUIElementCommand());
        const MJString text(LoadText(NoSamplesString).c_str());
        none->SetElementName(text);
        none->SetElementMenuText(text);
        menu->InsertUICommand(none, 0);
        return;
    }
    MJUIElementMenuInitialiser initialiser(menu, 0, -1, true);
    // The standard source defines no element for a sample: the template is
    // made here.
    MJAutoPtr2<MJUIElement> command(new MJUIElementCommand());
    // This GUID and id match the HelpSample row of the event map, which is how a chosen sample
    // reaches OnHelpSampleCommand.
    command->SetSourceGUID(MJUIStandardElementSource::ms_guid);
    command->SetId(HelpSample);
    command->SetDefaultEnable(true);
    initialiser.SetCommandElement(command);
    initialiser.SetSubMenuElement(MJUIStandardElementSource::ms_guid, HelpSamplesSubMenu);
    // The index becomes the command's integer data, which OnHelpSampleCommand reads back to find
    // the path; the shown name is not used for that.
    for (std::size_t i = 0; i < m_sampleFiles.size(); ++i)
        initialiser.InsertCommand(m_sampleFiles[i].m_name, static_cast<int>(i));
}

void MJUIHelpController::OnHelpSampleCommand(MJUIElement* element)
{
    if (element == nullptr)
        return;
    const int index = element->GetElementIntData();
    // The negative test has to come before the conversion to size_t, which would turn -1 into a
    // huge index.
    if (index < 0 || index >= static_cast<int>(m_sampleFiles.size()))
        return;
    LoadSampleFile(m_sampleFiles[static_cast<std::size_t>(index)].m_path);
}

void MJUIHelpController::OnCommandEnable(MJUIElement* element)
{
    if (element != nullptr)
        element->Enable(true);
}

void MJUIHelpController::OpenHelpPage(const MJString& page, const std::string& anchor)
{
    // The anchor is passed separately, so file stays a plain path that can be made absolute and
    // tested with IsFile below.
    const std::string file = MJOSPath::Join(Text(GetHTMLHelpFilename()), Text(page));
    MJOSError::Record("", 0); // so that an old reason is never shown
    if (MJSystemServices::ShowHelpTopic(file, anchor))
        return;
    // The page's whole path and why it did not open, so that the user can
    // open it by hand.
    const std::string path = MJOSPath::MakeAbsolute(file);
    std::string text = "The help page \"" + path + "\" could not be opened.";
    const std::string reason = MJOSError::GetLastErrorText();
    if (!reason.empty())
        text += "\n" + reason;
    // The advice is added only when the page exists; for a missing page there is nothing to open
    // by hand.
    if (MJOSFile::IsFile(path))
        text += "\nOpen the page in a web browser by hand.";
    MJDialogService::MessageBox(GetHTMLHelpHWND(), text, Text(GetAboutBoxAppName()),
                                MJMB::OK | MJMB::IconExclamation);
}

void MJUIHelpController::ShowControlHelp(const char* topic, const std::uint32_t* ids,
                                         unsigned controlId)
{
    // The topic's own anchor is the fallback. With ids {1001, 5, 0, 0} and topic
    // "Options.htm#top", control 1001 opens at "5" and control 7 at "top".
    std::string page, anchor;
    SplitTopic(topic, page, anchor);
    if (ids != nullptr && controlId != 0)
    {
        for (const std::uint32_t* pair = ids; pair[0] != 0 || pair[1] != 0; pair += 2)
        {
            if (pair[0] == controlId)
            {
                // The help id, written in decimal, replaces the topic's anchor. The search stops
                // here, so the first of two pairs for one control counts.
                anchor = std::to_string(pair[1]);
                break;
            }
        }
    }
    OpenHelpPage(page.c_str(), anchor);
}
