#pragma once
// What the effect types' property panels share: a child dialog of the
// plug-in's module shown inside the effect properties dialog, which it tells
// of the user's changes. The panel never writes into the effect while the
// user edits: a check box clicked, a choice made, a box left or a popup's
// committed value (notification code 100) is a change, which the dialog
// previews at once; typing in a box (or a popup's code 101) only tells that a
// value is being changed. A slider moved by a line or a page, or let go, is
// a change; its thumb dragged only tells that a value is being changed. The
// effect changes in ApplyToEffect alone.

#include <memory>

#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "platform/gui/MJMessage.h"

class MJDialogWnd;

class ZANEffectPanel : public ZANEffectEditControl, public MJDialogHelper
{
public:
    // Codes a combo's popup sends to the panel.
    static constexpr int ms_popup_committed = 100;
    static constexpr int ms_popup_changing = 101;

    ZANEffectPanel(const ZANEffectPanel&) = delete;
    ZANEffectPanel& operator=(const ZANEffectPanel&) = delete;
    ~ZANEffectPanel() override;

    // Makes the panel's dialog as a child of parent over rect and remembers
    // the owner; false, with no owner kept, when the dialog cannot be made.
    bool Create(const MJDrawRect& rect, MJWnd* parent, ZANEffectEditControlOwner* owner) override;
    void Move(const MJDrawRect& rect) override;
    MJWnd* GetWnd() override;

protected:
    explicit ZANEffectPanel(unsigned templateId);

    MJDialogWnd* GetDialog() const;
    bool HasWindow() const;
    // The dialog's control of that id; null when there is none.
    MJWnd* GetControl(unsigned id) const;
    void DestroyPanel();

    // Tell the owner, when there is one.
    void NotifyOwner();
    void NotifyOwnerChanging();

    // The controls are there: the panel sets them up and shows the effect.
    virtual void OnInitPanel() = 0;
    // Which controls are enabled follows the values shown.
    virtual void UpdateEnabledControls() {}

    // Set while the panel writes its controls, whose echoes are not the user's.
    bool m_updating = false;

private:
    class PanelWnd;
    friend class PanelWnd;

    void OnPanelCommand(unsigned code);
    void OnPanelScroll(unsigned request);
    void OnPanelNotify(int code);

    unsigned m_templateId;
    ZANEffectEditControlOwner* m_owner = nullptr;
    bool m_closing = false;
    std::unique_ptr<PanelWnd> m_dialog;
};
