#pragma once
// The property page of a Play Sound action: the sound file's name, typed or
// chosen with "Browse...".

#include "MJUTIL/MJAutoInterface2.h"
#include "basic-actions/ZANActionEditDialog.h"

class ZANPlaySoundAction;

class ZANPlaySoundEditControl : public ZANActionEditDialog
{
public:
    static constexpr unsigned ms_template_id = 4000;
    static constexpr unsigned ms_file_id = 4000;
    static constexpr unsigned ms_browse_id = 4001;

    ZANPlaySoundEditControl();
    ~ZANPlaySoundEditControl() override;

    void SetAction(MJAutoInterface2<ZANPlaySoundAction> action);
    ZANPlaySoundAction* GetAction() const { return m_action.Get(); }

    // Stores the typed name as the sound's external file: always one "Edit
    // Play Sound" command, changed or not.
    bool Commit();
    // The open dialog at the current name; a chosen file is shown and
    // committed. False when none was chosen.
    bool Browse();

private:
    const ZANAction* GetEditedAction() const override;
    void OnInitPage() override;
    void Refresh() override;
    void OnControlCommand(unsigned id, unsigned code) override;

    MJAutoInterface2<ZANPlaySoundAction> m_action;
};
