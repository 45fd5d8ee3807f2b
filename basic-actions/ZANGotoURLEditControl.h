#pragma once
// The property page of a Go to URL action: the address, the target window
// or frame chosen from a list (or named), and a sentence that explains the
// target chosen.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"
#include "basic-actions/ZANActionEditDialog.h"

class ZANGotoURLAction;

class ZANGotoURLEditControl : public ZANActionEditDialog
{
public:
    static constexpr unsigned ms_template_id = 4001;
    static constexpr unsigned ms_url_id = 4003;
    static constexpr unsigned ms_target_id = 1277;
    static constexpr unsigned ms_name_id = 1278;
    static constexpr unsigned ms_explanation_id = 1279;
    static constexpr unsigned ms_name_label_id = 1282;
    // The list data of "<Named Frame>".
    static constexpr int ms_named_frame = 4;

    ZANGotoURLEditControl();
    ~ZANGotoURLEditControl() override;

    void SetAction(MJAutoInterface2<ZANGotoURLAction> action);
    ZANGotoURLAction* GetAction() const { return m_action.Get(); }

    // The list data of a target: 0 to 3 for "_blank", "_self", "_top" and
    // "_parent" (exact), 4 for any other, the empty one included.
    static int GetTargetData(const MJString& target);
    // The explanation shown for the list data, with the window name.
    static MJString GetExplanation(int data, const MJString& windowName);

    // Stores the typed URL and the chosen target as one "Edit Go to URL"
    // command; nothing enters the undo list when neither changed.
    bool Commit();

private:
    const ZANAction* GetEditedAction() const override;
    void OnInitPage() override;
    void Refresh() override;
    void OnControlCommand(unsigned id, unsigned code) override;
    void UpdateTargetControls();

    MJAutoInterface2<ZANGotoURLAction> m_action;
};
