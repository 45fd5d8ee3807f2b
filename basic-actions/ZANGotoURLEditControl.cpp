/*
 * Builds and runs a dialog page that edits an address and a target window. The constructor
 * registers the template, OnInitPage fills the list, and Refresh copies the action's values into
 * the controls; Commit goes the other way and stores them as one command. The target is text in
 * the action but a number from 0 to 4 in the list, and GetTargetData and ms_targets convert
 * between the two.
 */
#include "basic-actions/ZANGotoURLEditControl.h"

#include "basic-actions/ZANBasicActionsModule.h"
#include "basic-actions/ZANGotoURLAction.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJGuiStyles.h"

#include <array>
#include <string>

namespace
{
using Page = ZANGotoURLEditControl;

// Shared by the two captions no method looks up; the "Name:" caption has its own id because
// UpdateTargetControls enables and disables it.
constexpr unsigned LabelId = 0xFFFF;
// The position is the list data: OnInitPage, GetTargetData and Commit all rely on this order and
// on ms_named_frame being the number of entries.
const char* const ms_targets[] = {"_blank", "_self", "_top", "_parent"};

void RegisterTemplate()
{
    // The initialiser of a local static runs once, so opening more pages does not add the template
    // again.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Shown = MJWS::Visible;
        constexpr std::uint32_t Box =
            MJWS::Visible | MJWS::TabStop | MJWS::Border | MJES::AutoHScroll;
        constexpr std::uint32_t List =
            MJWS::Visible | MJWS::TabStop | MJWS::VScroll | MJCBS::DropDownList;
        MJDialogResource page{Page::ms_template_id,
                              "Go to URL",
                              MJWS::Child | MJDS::SetFont,
                              0,
                              0,
                              238,
                              92,
                              "MS Sans Serif",
                              8};
        page.controls = {
            {"Static", "URL:", LabelId, Shown, 7, 9, 50, 8},
            {"Edit", "", Page::ms_url_id, Box, 60, 7, 170, 14},
            {"Static", "Target Frame:", LabelId, Shown, 7, 27, 50, 8},
            {"ComboBox", "", Page::ms_target_id, List, 60, 25, 90, 80},
            {"Static", "Name:", Page::ms_name_label_id, Shown, 155, 27, 22, 8},
            {"Edit", "", Page::ms_name_id, Box, 178, 25, 52, 14},
            {"Static", "Explanation of the target goes here", Page::ms_explanation_id, Shown, 7, 45,
             223, 40, MJWSEx::StaticEdge},
        };
        MJAddDialogResource(ZANGetBasicActionsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANGotoURLEditControl::ZANGotoURLEditControl() : ZANActionEditDialog(ms_template_id)
{
    RegisterTemplate();
}

ZANGotoURLEditControl::~ZANGotoURLEditControl()
{
    // Called here while m_action and this class's overrides still exist; from the base destructor,
    // virtual calls would no longer reach them.
    DestroyPage();
}

void ZANGotoURLEditControl::SetAction(MJAutoInterface2<ZANGotoURLAction> action)
{
    m_action = std::move(action);
    RefreshIfCreated();
}

const ZANAction* ZANGotoURLEditControl::GetEditedAction() const
{
    return m_action.Get();
}

int ZANGotoURLEditControl::GetTargetData(const MJString& target)
{
    // "_top" matches at index 2 and returns 2; "main" matches nothing and returns 4.
    for (int data = 0; data < ms_named_frame; ++data)
        if (target == ms_targets[data])
            return data;
    return ms_named_frame;
}

MJString ZANGotoURLEditControl::GetExplanation(int data, const MJString& windowName)
{
    if (data < 0 || data > ms_named_frame)
        return MJString();
    // Texts 101 to 105 follow the list data, so 2 loads 103 and 4 loads 105, the one that can take
    // a window name.
    const MJString text = ZANLoadBasicActionsString(101 + static_cast<unsigned>(data));
    if (data != ms_named_frame)
        return text;
    // The window name goes in where the text says, as it is: it is never read
    // as a format.
    std::string explanation(static_cast<const char*>(text));
    const std::size_t slot = explanation.find("%s");
    if (slot != std::string::npos)
        explanation.replace(slot, 2, static_cast<const char*>(windowName));
    return MJString(explanation.c_str());
}

void ZANGotoURLEditControl::OnInitPage()
{
    const std::array<MJDialogHelper::TextRow, 5> rows = {{
        {ms_targets[0], 0},
        {ms_targets[1], 1},
        {ms_targets[2], 2},
        {ms_targets[3], 3},
        {static_cast<const char*>(ZANLoadBasicActionsString(100)), ms_named_frame},
    }};
    InitialiseCombo(GetControl(ms_target_id), rows);
    Refresh();
}

void ZANGotoURLEditControl::Refresh()
{
    // An action set before the window exists is not lost: OnInitPage calls Refresh again once the
    // controls are there.
    if (!m_action || !HasWindow())
        return;
    const ZANGotoURLActionProperties& properties = m_action->GetProperties();
    if (MJWnd* url = GetControl(ms_url_id))
        url->SetWindowText(static_cast<const char*>(properties.m_url));
    const int data = GetTargetData(properties.m_target);
    SelectComboData(GetControl(ms_target_id), data, -1);
    if (data == ms_named_frame)
        if (MJWnd* name = GetControl(ms_name_id))
            name->SetWindowText(static_cast<const char*>(properties.m_target));
    UpdateTargetControls();
}

void ZANGotoURLEditControl::UpdateTargetControls()
{
    MJWnd* page = GetWindow();
    if (page == nullptr)
        return;
    int data = 0;
    GetSelectedComboData(GetControl(ms_target_id), data, 0);
    EnableControls(*page, {ms_name_label_id, ms_name_id}, data == ms_named_frame);
    MJWnd* name = GetControl(ms_name_id);
    const MJString windowName(name != nullptr ? name->GetWindowText().c_str() : "");
    if (MJWnd* explanation = GetControl(ms_explanation_id))
        explanation->SetWindowText(static_cast<const char*>(GetExplanation(data, windowName)));
}

bool ZANGotoURLEditControl::Commit()
{
    if (!m_action || !HasWindow())
        return false;
    MJAutoInterface2<ZANGotoURLAction> action = m_action;
    // Starts from the stored values, so a control that is not found leaves its value as it was.
    ZANGotoURLActionProperties properties = action->GetProperties();
    if (MJWnd* url = GetControl(ms_url_id))
        properties.m_url = url->GetWindowText().c_str();
    int data = 0;
    GetSelectedComboData(GetControl(ms_target_id), data, GetTargetData(properties.m_target));
    // Data 1 stores "_self"; data 4 stores the typed name. Typing "_self" there stores the same
    // text, so the next Refresh selects row 1 instead of the named frame.
    if (data >= 0 && data < ms_named_frame)
        properties.m_target = ms_targets[data];
    else if (MJWnd* name = GetControl(ms_name_id))
        properties.m_target = name->GetWindowText().c_str();
    return CommitProperties(*action, "Edit Go to URL", properties, true);
}

void ZANGotoURLEditControl::OnControlCommand(unsigned id, unsigned code)
{
    if (id == ms_target_id && code == MJCBN::SelChange)
    {
        // The list commits at each new choice. The two text boxes commit only when they lose
        // focus, so typing an address gives one command, not one for each key.
        Commit();
        UpdateTargetControls();
    }
    else if ((id == ms_url_id || id == ms_name_id) && code == MJEN::KillFocus)
        Commit();
}
