/*
 * Edits a project's publish options in a modal dialog, working on member copies until the user
 * confirms. OnInitDialog loads the copies from the options, DoDataExchange moves them to or from
 * the controls, and OnOK writes them back to the project. The dialog template is built in code and
 * registered with the module before the base class is constructed. Browse and Help are handled in
 * OnCommand, which leaves the other commands to the base class.
 */
#include "editor-basic/shell/ZANPublishDialog.h"

#include <utility>

#include "controls/MJOpenFileDialog.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-core/model/ZANFile.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/os/MJOSPath.h"

namespace
{
// 95E526D4-ED14-4E73-B6BC-3A3EF306B7F9
const MJOSGUID ms_help_GUID = {
    0x95E526D4, 0xED14, 0x4E73, {0xB6, 0xBC, 0x3A, 0x3E, 0xF3, 0x06, 0xB7, 0xF9}};

void RegisterTemplate()
{
    // The initialiser of a function-local static runs once, so later dialogs reuse the template
    // already added to the module.
    static const bool registered = []
    {
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Tab = MJWS::Visible | MJWS::TabStop;
        constexpr std::uint32_t Check = Tab | MJBS::AutoCheckBox;
        using D = ZANPublishDialog;
        // Sizes and positions are in dialog units, which scale with the font. A margin of 7 is
        // kept: the right-hand buttons end at 205 + 50 = 255 of 262, and the bottom row at 91 + 14
        // = 105 of 112.
        MJDialogResource resource = {
            D::TemplateId,
            "Publish",
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::SetFont |
                MJDS::Center,
            0,
            0,
            262,
            112,
            "MS Sans Serif",
            8,
        };
        auto& controls = resource.controls;
        // The order of the entries is the tab order. The label must come directly before the edit
        // box, because a static control cannot take the focus and its Alt+L passes to the next
        // control.
        controls.push_back(
            {"Static", "Publish &Location", D::LocationLabelId, Shown, 7, 7, 120, 8});
        controls.push_back(
            {"Edit", "", D::PathId, Tab | MJWS::Border | MJES::AutoHScroll, 7, 18, 192, 13});
        controls.push_back(
            {"Button", "&Browse", D::BrowseId, Tab | MJBS::PushButton, 205, 17, 50, 14});
        controls.push_back({"Button", "&Embed with HTML file", D::EmbedId, Check, 7, 40, 200, 10});
        controls.push_back({"Button", "&Test Immediately", D::TestId, Check, 7, 54, 200, 10});
        controls.push_back({"Button", "Compress Movie  (requires Flash Player version 6 or later)",
                            D::CompressId, Check, 7, 68, 248, 10});
        controls.push_back({"Button", "&Publish", MJDialog::IdOK,
                            Tab | MJWS::Group | MJBS::DefPushButton, 95, 91, 50, 14});
        controls.push_back(
            {"Button", "&Cancel", MJDialog::IdCancel, Tab | MJBS::PushButton, 150, 91, 50, 14});
        controls.push_back({"Button", "&Help", D::HelpId, Tab | MJBS::PushButton, 205, 91, 50, 14});
        MJAddDialogResource(ZANGetBasicModule(), resource);
        return true;
    }();
    (void)registered;
}
} // namespace

// The comma expression registers the template before the module reaches the base constructor,
// which is given TemplateId to find it by.
ZANPublishDialog::ZANPublishDialog(ZANFile& file, std::string defaultPath, ZANBasicMainFrame* frame)
    : MJDialogWnd((RegisterTemplate(), ZANGetBasicModule()), TemplateId, frame), m_file(file),
      m_defaultPath(std::move(defaultPath)), m_frame(frame)
{
    MJRegisterControlClasses();
}

ZANPublishDialog::~ZANPublishDialog() = default;

bool ZANPublishDialog::OnInitDialog()
{
    // The members are filled before the base call below, since nothing after it in this method
    // carries them into the controls.
    const ZANPublishOptions& options = m_file.GetPublishOptions();
    m_embed = options.EmbedInHTML ? 1 : 0;
    m_test = options.TestAfterPublish ? 1 : 0;
    m_compress = options.CompressMovie ? 1 : 0;
    m_path = static_cast<const char*>(options.PublishPath);
    if (m_path.empty())
        m_path = m_defaultPath;
    const bool result = MJDialogWnd::OnInitDialog();
    // Below version 6 a movie is never compressed: the box keeps its value
    // for when the version goes up.
    if (MJWnd* compress = GetDlgItem(CompressId))
        compress->EnableWindow(m_file.GetMovieProperties().GetSWFVersion() >= 6);
    return result;
}

void ZANPublishDialog::DoDataExchange(MJDataExchange& exchange)
{
    // One routine serves both directions; the exchange object knows which way to copy. The
    // Compress box takes part even while disabled, so its value survives a confirmed dialog.
    exchange.Text(PathId, m_path);
    exchange.Check(EmbedId, m_embed);
    exchange.Check(TestId, m_test);
    exchange.Check(CompressId, m_compress);
}

void ZANPublishDialog::OnOK()
{
    // Copies the controls into the members. If that fails the dialog stays open and no option has
    // been changed.
    if (!UpdateData(true))
        return;
    // The extension is added before the comparison below: with "movie.swf" stored, typing "movie"
    // counts as the same path and leaves WarnBeforeOverwrite as it was.
    if (MJOSPath::GetExtension(m_path).empty())
        m_path += ".swf";
    ZANPublishOptions& options = m_file.GetPublishOptions();
    options.EmbedInHTML = m_embed != 0;
    options.TestAfterPublish = m_test != 0;
    // This must come before PublishPath is assigned, or the two would always be equal. The
    // comparison is case-sensitive, so a change of case alone counts as a new path.
    if (m_path != static_cast<const char*>(options.PublishPath))
        options.WarnBeforeOverwrite = true;
    options.PublishPath = m_path.c_str();
    options.CompressMovie = m_compress != 0;
    EndDialog(MJDialog::IdOK);
}

std::intptr_t ZANPublishDialog::OnCommand(unsigned id, unsigned code, MJWindowHandle control)
{
    if (code == MJBN::Clicked && id == BrowseId)
    {
        OnBrowse();
        return 0;
    }
    if (code == MJBN::Clicked && id == HelpId)
    {
        OnHelp();
        return 0;
    }
    return MJDialogWnd::OnCommand(id, code, control);
}

void ZANPublishDialog::OnBrowse()
{
    // The proposed name is the file part of m_path, which holds the value of the last exchange and
    // not text typed since then.
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeSave, "Movie",
                            "Flash Files (*.swf)|*.swf|All Files (*.*)|*.*|",
                            MJOSPath::GetFileName(m_path).c_str());
    dialog.SetDefaultExtension("swf");
    // Cancelling the file dialog leaves m_path alone, but the controls are refreshed below in
    // either case.
    if (dialog.DoModal() == MJID::OK)
        m_path = static_cast<const char*>(dialog.GetPathName());
    // What was typed or clicked and not yet stored gives way to the stored
    // values.
    UpdateData(false);
}

void ZANPublishDialog::OnHelp()
{
    if (m_frame != nullptr)
        m_frame->ShowHelp(ZANHelpId{ms_help_GUID, 0});
}

std::intptr_t ZANPublishDialog::WindowProc(MJMessage& msg)
{
    // F1 shows nothing here: the Help button does.
    if (msg.message == MJMsg::Help)
        return 1;
    // The request is answered without doing anything, so the base class does not see it.
    if (msg.message == MJMsg::ContextMenu)
        return 0;
    return MJDialogWnd::WindowProc(msg);
}
