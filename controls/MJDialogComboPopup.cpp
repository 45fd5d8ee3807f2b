/*
 * Turns the ways a popup dialog can end into a single call to its combo. The first Choose or
 * Cancel sets m_ended, and after that further endings and Changing do nothing.
 */
#include "controls/MJDialogComboPopup.h"

#include "controls/MJDialogCombo.h"

namespace
{
// Posted to the popup when it lost the activation: the cancel runs outside
// the activation change.
constexpr unsigned CancelLater = MJMsg::User + 0x59;
} // namespace

MJDialogComboPopup::MJDialogComboPopup(MJDialogCombo* combo, const MJOSModule& module,
                                       unsigned templateId)
    : MJDialogWnd(module, templateId, combo ? combo->GetTopLevelWindow() : nullptr), m_combo(combo),
      m_templateId(templateId)
{
}

void MJDialogComboPopup::Changing()
{
    if (!m_ended && m_combo)
        m_combo->PopupChanging();
}

void MJDialogComboPopup::Choose()
{
    if (m_ended || !m_combo)
        return;
    // Set before the call, because PopupChosen hides and destroys this window, and the loss of
    // activation would otherwise post a cancel after the choice.
    m_ended = true;
    m_combo->PopupChosen();
}

void MJDialogComboPopup::Cancel()
{
    if (m_ended || !m_combo)
        return;
    m_ended = true;
    m_combo->PopupCancelled();
}

void MJDialogComboPopup::OnOK()
{
    Choose();
}

void MJDialogComboPopup::OnCancel()
{
    Cancel();
}

std::intptr_t MJDialogComboPopup::WindowProc(MJMessage& msg)
{
    // If a choice is made before the posted message arrives, the choice stands, since Cancel then
    // finds m_ended set.
    if (msg.message == MJMsg::Activate && msg.param == MJActivateInactive && !m_ended)
        PostMessage(CancelLater);
    else if (msg.message == CancelLater)
    {
        Cancel();
        return 0;
    }
    return MJDialogWnd::WindowProc(msg);
}
