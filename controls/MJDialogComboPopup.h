#pragma once
// The popup dialog of a dialog combo, made from a template of a module: a
// topmost window without a caption, which keeps its combo. Its controls call
// Changing as the user changes the value and Choose when the user settles
// it; Return chooses and Escape cancels, as in any dialog, and so does the
// loss of the activation (a click elsewhere).

#include "platform/gui/MJDialog.h"

class MJDialogCombo;

class MJDialogComboPopup : public MJDialogWnd
{
public:
    MJDialogComboPopup(MJDialogCombo* combo, const MJOSModule& module, unsigned templateId);

    MJDialogCombo* GetCombo() const { return m_combo; }
    unsigned GetTemplateId() const { return m_templateId; }

    void Changing();
    void Choose();
    void Cancel();

    std::intptr_t WindowProc(MJMessage& msg) override;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    MJDialogCombo* m_combo; // not owned
    unsigned m_templateId;
    bool m_ended = false;
};
