/*
 * Runs the dialog behind a property panel and turns its raw control messages into two signals to
 * the owner: a value is changing, or it has changed. PanelWnd hands commands, scrolls and
 * notifications to the panel, which offers commands and notifications to the derived type first
 * and then sorts the rest by code. The flags m_updating and m_closing, shared by both classes,
 * hold messages back while the controls are set up or torn down.
 */
#include "basic-effects/effects/ZANEffectPanel.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "controls/MJAngleControl2.h"
#include "controls/MJIntegerEditBox.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/gui/MJDialog.h"
#include "platform/gui/MJScrollInfo.h"

class ZANEffectPanel::PanelWnd : public MJDialogWnd
{
public:
    PanelWnd(ZANEffectPanel& panel, MJWnd* parent)
        : MJDialogWnd(ZANGetBasicEffectsModule(), panel.m_templateId, parent), m_panel(panel)
    {
    }

protected:
    bool OnInitDialog() override
    {
        m_panel.m_updating = true;
        m_panel.OnInitPanel();
        m_panel.m_updating = false;
        return true;
    }
    // Return and Escape belong to the dialog around the panel.
    void OnOK() override {}
    void OnCancel() override {}
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override
    {
        // A box that loses the focus while its window is destroyed can still send a command, hence
        // the test of m_closing. The flags silence only the panel: the base class gets the message
        // either way.
        if (!m_panel.m_closing && !m_panel.m_updating)
            m_panel.OnPanelCommand(id, code);
        return MJDialogWnd::OnCommand(id, code, control);
    }
    void OnHScroll(unsigned request, int position, MJWindowHandle bar) override
    {
        if (!m_panel.m_closing && !m_panel.m_updating)
            m_panel.OnPanelScroll(request);
        MJDialogWnd::OnHScroll(request, position, bar);
    }
    std::intptr_t OnNotify(unsigned id, MJNotifyHeader& header) override
    {
        if (!m_panel.m_closing && !m_panel.m_updating)
            m_panel.OnPanelNotify(id, header.code);
        return MJDialogWnd::OnNotify(id, header);
    }

private:
    ZANEffectPanel& m_panel;
};

ZANEffectPanel::ZANEffectPanel(unsigned templateId)
    : MJDialogHelper(ZANGetBasicEffectsModule()), m_templateId(templateId)
{
}

ZANEffectPanel::~ZANEffectPanel()
{
    // Done here and not left to the destructor of m_dialog, so that m_closing is set while the
    // window goes.
    DestroyPanel();
}

void ZANEffectPanel::DestroyPanel()
{
    m_closing = true;
    // reset() nulls the pointer before it deletes the dialog, so during the teardown HasWindow is
    // false and GetControl finds nothing. The flag is cleared afterwards because Create may make a
    // new dialog for the same panel.
    m_dialog.reset();
    m_closing = false;
}

bool ZANEffectPanel::Create(const MJDrawRect& rect, MJWnd* parent, ZANEffectEditControlOwner* owner)
{
    DestroyPanel();
    // The set-up calls back through m_dialog: it is in place first.
    m_dialog = std::make_unique<PanelWnd>(*this, parent);
    if (!m_dialog->Create())
    {
        m_dialog.reset();
        return false;
    }
    Move(rect);
    // Set last: during a first Create the owner is still null, so even a direct NotifyOwner from
    // OnInitPanel tells no one.
    m_owner = owner;
    return true;
}

void ZANEffectPanel::Move(const MJDrawRect& rect)
{
    if (HasWindow())
        m_dialog->MoveWindow(rect, true);
}

MJWnd* ZANEffectPanel::GetWnd()
{
    return m_dialog.get();
}

MJDialogWnd* ZANEffectPanel::GetDialog() const
{
    return m_dialog.get();
}

bool ZANEffectPanel::HasWindow() const
{
    // The dialog object exists before its window does, so both are tested.
    return m_dialog && m_dialog->IsWindow();
}

MJWnd* ZANEffectPanel::GetControl(unsigned id) const
{
    return HasWindow() ? m_dialog->GetDlgItem(id) : nullptr;
}

MJIntegerEditBox* ZANEffectPanel::GetIntegerBox(unsigned id) const
{
    // A missing control and one of another class both give null here, so callers need a single
    // test.
    return dynamic_cast<MJIntegerEditBox*>(GetControl(id));
}

int ZANEffectPanel::GetBoxValue(unsigned id, int fallback) const
{
    const MJIntegerEditBox* box = GetIntegerBox(id);
    return box != nullptr ? box->GetValue() : fallback;
}

bool ZANEffectPanel::IsChecked(unsigned id) const
{
    MJWnd* button = GetControl(id);
    return button != nullptr && button->SendMessage(MJBM::GetCheck) == MJBST::Checked;
}

void ZANEffectPanel::CreateSpinButtons(std::initializer_list<SpinRange> spins) const
{
    for (const SpinRange& spin : spins)
        if (MJIntegerEditBox* box = GetIntegerBox(spin.id))
        {
            box->CreateSpinButton(spin.minimum, spin.maximum, false);
            box->SetKillFocusOnSpinEnd(true);
        }
}

void ZANEffectPanel::ShowBoxValues(std::initializer_list<BoxValue> values) const
{
    for (const BoxValue& shown : values)
        if (MJIntegerEditBox* box = GetIntegerBox(shown.id))
            box->SetValue(shown.value, true);
}

void ZANEffectPanel::ShowChecks(std::initializer_list<CheckState> checks) const
{
    for (const CheckState& check : checks)
        if (MJWnd* button = GetControl(check.id))
            button->SendMessage(MJBM::SetCheck, check.checked ? MJBST::Checked : MJBST::Unchecked);
}

void ZANEffectPanel::NotifyOwner()
{
    if (m_owner != nullptr)
        m_owner->EffectChanged(this);
}

void ZANEffectPanel::NotifyOwnerChanging()
{
    if (m_owner != nullptr)
        m_owner->EffectChanging(this);
}

bool ZANEffectPanel::IsDial(unsigned id) const
{
    return dynamic_cast<MJAngleControl2*>(GetControl(id)) != nullptr;
}

void ZANEffectPanel::OnPanelCommand(unsigned id, unsigned code)
{
    // A panel that answers true ends the handling here, so it must notify the owner and update the
    // enabled controls itself.
    if (OnOwnCommand(id, code))
        return;
    // A dial's command (code 0) is a step of a turn, never a click: its
    // notifications tell the turn and its end.
    if (IsDial(id))
        return;
    // The codes of buttons, boxes and combos share this switch, whatever the id. A box that sends
    // Change twice while 25 is typed gives two changing signals, then one change when the focus
    // leaves it.
    switch (code)
    {
    case MJBN::Clicked:
    case MJEN::KillFocus:
        NotifyOwner();
        UpdateEnabledControls();
        break;
    case MJCBN::SelChange:
        NotifyOwner();
        UpdateEnabledControls();
        break;
    case MJEN::Change:
        NotifyOwnerChanging();
        break;
    default:
        break;
    }
}

void ZANEffectPanel::OnPanelScroll(unsigned request)
{
    // Requests not named here count as changes, so one action that sends several of them notifies
    // the owner several times. No scroll calls UpdateEnabledControls.
    switch (request)
    {
    case MJSB::ThumbTrack:
        NotifyOwnerChanging();
        break;
    case MJSB::Top:
    case MJSB::Bottom:
        break;
    default:
        NotifyOwner();
        break;
    }
}

void ZANEffectPanel::OnPanelNotify(unsigned id, int code)
{
    if (OnOwnNotify(id, code))
        return;
    if (IsDial(id))
    {
        if (code == MJAngleControl2::NotifyChanging)
            NotifyOwnerChanging();
        else if (code == MJAngleControl2::NotifyChanged)
        {
            NotifyOwner();
            UpdateEnabledControls();
        }
        // Returns for every code of a dial, so that none is mistaken for a popup's 100 or 101
        // below.
        return;
    }
    // Matched by code alone, from any control: a panel whose control uses 100 or 101 for something
    // else must take it in OnOwnNotify.
    if (code == ms_popup_committed)
        NotifyOwner();
    else if (code == ms_popup_changing)
        NotifyOwnerChanging();
}
