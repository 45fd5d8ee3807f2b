#pragma once
// What the effect types' property panels share: a child dialog of the
// plug-in's module shown inside the effect properties dialog, which it tells
// of the user's changes. The panel never writes into the effect while the
// user edits: a check box clicked, a choice made, a box left or a popup's
// committed value (notification code 100) is a change, which the dialog
// previews at once; typing in a box (or a popup's code 101) only tells that a
// value is being changed. A slider moved by a line or a page, or let go, is
// a change; its thumb dragged only tells that a value is being changed. A
// dial (MJAngleControl2) turned tells that a value is being changed at every
// step, and its release is the one change. The effect changes in
// ApplyToEffect alone.

#include <initializer_list>
#include <memory>
#include <utility>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJAutoPtr.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/model/ZANEffect.h"
#include "editor-core/model/ZANEffectEditControl.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/gui/MJMessage.h"

class MJDialogWnd;
class MJIntegerEditBox;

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

    // What the panels do with their number boxes and check boxes; a control
    // the dialog lacks is passed over, and reads as the fallback or unchecked.
    struct SpinRange
    {
        unsigned id;
        int minimum, maximum;
    };
    struct BoxValue
    {
        unsigned id;
        int value;
    };
    struct CheckState
    {
        unsigned id;
        bool checked;
    };
    MJIntegerEditBox* GetIntegerBox(unsigned id) const;
    int GetBoxValue(unsigned id, int fallback) const;
    bool IsChecked(unsigned id) const;
    // Gives each box its spin button over its range; a spin's end leaves the
    // box as the keyboard leaving it does.
    void CreateSpinButtons(std::initializer_list<SpinRange> spins) const;
    void ShowBoxValues(std::initializer_list<BoxValue> values) const;
    void ShowChecks(std::initializer_list<CheckState> checks) const;
    void DestroyPanel();

    // Tell the owner, when there is one.
    void NotifyOwner();
    void NotifyOwnerChanging();

    // The controls are there: the panel sets them up and shows the effect.
    virtual void OnInitPanel() = 0;
    // Which controls are enabled follows the values shown.
    virtual void UpdateEnabledControls() {}
    // A panel's own handling of a command or a notification of its
    // controls, before the shared one: true when it took it.
    virtual bool OnOwnCommand(unsigned /*id*/, unsigned /*code*/) { return false; }
    virtual bool OnOwnNotify(unsigned /*id*/, int /*code*/) { return false; }

    // Set while the panel writes its controls, whose echoes are not the user's.
    bool m_updating = false;

private:
    class PanelWnd;
    friend class PanelWnd;

    void OnPanelCommand(unsigned id, unsigned code);
    void OnPanelScroll(unsigned request);
    void OnPanelNotify(unsigned id, int code);
    bool IsDial(unsigned id) const;

    unsigned m_templateId;
    ZANEffectEditControlOwner* m_owner = nullptr;
    bool m_closing = false;
    std::unique_ptr<PanelWnd> m_dialog;
};

// Gives the effect a panel of type Control in the holder: a panel of that
// type already there is kept and shows the effect; answers true when a new
// one was made. Control has SetEffect for the effect's type.
template <typename Control, typename Effect>
bool ZANMakeEffectPanel(Effect* effect, MJAutoPtr2<ZANEffectEditControl>& control)
{
    MJAutoInterface2<Effect> self;
    self.Assign(effect);
    if (auto* panel = dynamic_cast<Control*>(control.Get()))
    {
        panel->SetEffect(self);
        return false;
    }
    auto* panel = new Control;
    control.Reset(panel);
    panel->SetEffect(self);
    return true;
}

// The panel of one effect type (Control derives from
// ZANEffectPanelOf<Control, Effect>): it holds the effect it edits, writes
// its values into a copy of the effect's record with ApplyProperties (one
// undoable step of a command, or directly without one) and previews them on
// a copy of the effect. Base is ZANEffectPanel or a panel family's base over
// it.
template <typename Control, typename Effect, typename Base = ZANEffectPanel>
class ZANEffectPanelOf : public Base
{
public:
    // A panel of this type is kept; answers true when a new one was made.
    static bool MakeEditControl(Effect* effect, MJAutoPtr2<ZANEffectEditControl>& control)
    {
        return ZANMakeEffectPanel<Control>(effect, control);
    }

    // The effect the panel edits (the one held before is let go).
    void SetEffect(MJAutoInterface2<Effect> effect)
    {
        m_effect = std::move(effect);
        this->UpdateFromEffect();
    }
    Effect* GetEffect() const { return m_effect.Get(); }

    virtual void ApplyProperties(Effect& effect, MJEditor::MJCommand* command) = 0;

    void ApplyToEffect(MJEditor::MJCommand* command) override
    {
        if (!m_effect)
            return;
        MJAutoInterface2<Effect> held = m_effect;
        ApplyProperties(*held, command);
    }
    MJAutoInterface2<ZANEffect> CreatePreviewEffect() override
    {
        if (!m_effect)
            return {};
        ZANPointerMap map(true);
        MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
        if (auto* effect = dynamic_cast<Effect*>(copy.Get()))
            ApplyProperties(*effect, nullptr);
        return copy;
    }

protected:
    using Base::Base;

    MJAutoInterface2<Effect> m_effect;
};
