/*
 * Shows and edits the sound file name of one action on a dialog page. The constructor registers
 * the page's template, and the edit box holds the name being worked on. SetAction and OnInitPage
 * both lead to Refresh, which needs an action and a window, so the two may come in either order.
 * Leaving the box or choosing a file leads to Commit, which reads the box and hands an edited copy
 * of the properties on as a command.
 */
#include "basic-actions/ZANPlaySoundEditControl.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANPlaySoundAction.h"
#include "controls/MJOpenFileDialog.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Page = ZANPlaySoundEditControl;

constexpr unsigned LabelId = 0xFFFF;
constexpr const char* ms_sound_filter = "Wave Files (*.wav)|*.wav|All Files (*.*)|*.*||";

void RegisterTemplate()
{
    // The initializer of this static runs once however many pages are made, so the template is
    // added to the module a single time.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Box =
            MJWS::Visible | MJWS::TabStop | MJWS::Border | MJES::AutoHScroll;
        MJDialogResource page{Page::ms_template_id,
                              "Play Sound",
                              MJWS::Child | MJDS::SetFont,
                              0,
                              0,
                              239,
                              164,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "Filename:", LabelId, Shown, 7, 9, 40, 8},
            {"Edit", "", Page::ms_file_id, Box, 7, 19, 170, 14},
            {"Button", "Browse...", Page::ms_browse_id, Shown | MJWS::TabStop, 182, 19, 50, 14},
        };
        MJAddDialogResource(ZANGetBasicActionsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANPlaySoundEditControl::ZANPlaySoundEditControl() : ZANActionEditDialog(ms_template_id)
{
    RegisterTemplate();
}

ZANPlaySoundEditControl::~ZANPlaySoundEditControl()
{
    // The page goes while this class's overrides still exist: once the base destructor runs,
    // virtual calls no longer reach them.
    DestroyPage();
}

void ZANPlaySoundEditControl::SetAction(MJAutoInterface2<ZANPlaySoundAction> action)
{
    m_action = std::move(action);
    RefreshIfCreated();
}

const ZANAction* ZANPlaySoundEditControl::GetEditedAction() const
{
    return m_action.Get();
}

void ZANPlaySoundEditControl::OnInitPage()
{
    Refresh();
}

void ZANPlaySoundEditControl::Refresh()
{
    if (!m_action || !HasWindow())
        return;
    if (MJWnd* file = GetControl(ms_file_id))
        file->SetWindowText(
            static_cast<const char*>(m_action->GetProperties().m_sound.GetFilename()));
}

bool ZANPlaySoundEditControl::Commit()
{
    if (!m_action || !HasWindow())
        return false;
    MJAutoInterface2<ZANPlaySoundAction> action = m_action;
    ZANPlaySoundActionProperties properties = action->GetProperties();
    MJWnd* file = GetControl(ms_file_id);
    // A page without the box gives an empty name. The string from GetWindowText is a temporary
    // that lasts to the end of this statement, which keeps its pointer valid during the call.
    properties.m_sound.SetExternal(file != nullptr ? file->GetWindowText().c_str() : "");
    return CommitProperties(*action, "Edit Play Sound", properties, false);
}

bool ZANPlaySoundEditControl::Browse()
{
    MJWnd* file = GetControl(ms_file_id);
    if (file == nullptr)
        return false;
    MJOpenFileDialog dialog(MJOpenFileDialog::TypeOpen, "Sound", ms_sound_filter,
                            file->GetWindowText().c_str(), GetWindow());
    if (dialog.DoModal() != MJID::OK || dialog.GetPathName().GetLength() == 0)
        return false;
    // The box is set first because Commit takes the name from it, not from the dialog.
    file->SetWindowText(static_cast<const char*>(dialog.GetPathName()));
    Commit();
    return true;
}

void ZANPlaySoundEditControl::OnControlCommand(unsigned id, unsigned code)
{
    // Typing alone stores nothing; the name is committed when the box loses the focus.
    if (id == ms_file_id && code == MJEN::KillFocus)
        Commit();
    else if (id == ms_browse_id && code == MJBN::Clicked)
        Browse();
}
