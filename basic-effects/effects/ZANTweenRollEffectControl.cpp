/*
 * Builds the Roll's panel out of two shared groups of controls, the path's and the tween
 * settings', and carries values between them and the effect's record. The constructor registers
 * the page's template, OnInitPanel fills the controls and shows the record, and ApplyProperties
 * reads the controls back into a copy that it gives to the effect.
 */
#include "basic-effects/effects/ZANTweenRollEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenRollEffect.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = ZANTweenRollEffectControl;
using P = ZANTweenRollEffectProperties;
// Where the tween settings stand (dialog units).
constexpr int SettingsX = 133;

void RegisterResources()
{
    // A static local is initialised once, so later panels find the page already registered.
    static const bool registered = []
    {
        ZANTweenSettingsControls::RegisterResources();
        ZANTweenPathControls::RegisterResources();
        MJDialogResource page{Panel::ms_template_id,
                              "Roll",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        ZANTweenPathControls::AddTemplateRows(page.controls, 0, 0);
        ZANTweenSettingsControls::AddTemplateRows(page.controls, SettingsX, 0);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTweenRollEffectControl::ZANTweenRollEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTweenRollEffectControl::~ZANTweenRollEffectControl()
{
    // Called from this destructor, while the object still is of this class; from a base destructor
    // virtual calls would no longer reach its overrides.
    DestroyPanel();
}

void ZANTweenRollEffectControl::OnInitPanel()
{
    // The combos need their rows before UpdateFromEffect can select one of them.
    ZANTweenPathControls::Initialise(*this, *GetDialog());
    ZANTweenSettingsControls::Initialise(*this, *GetDialog());
    UpdateFromEffect();
}

void ZANTweenRollEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    // The former value is put back rather than false, so that a call made during an outer update
    // does not end that update.
    const bool updating = m_updating;
    m_updating = true;
    ZANTweenPathControls::Show(*this, *GetDialog(), properties.m_orientation);
    ZANTweenSettingsControls::Show(*this, *GetDialog(), properties.m_settings);
    m_updating = updating;
}

void ZANTweenRollEffectControl::ApplyProperties(ZANTweenRollEffect& effect,
                                                MJEditor::MJCommand* command)
{
    // Starting from a copy keeps the record as it was when there is no window to read.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        properties->m_orientation =
            ZANTweenPathControls::Read(*this, *GetDialog(), properties->m_orientation);
        ZANTweenSettingsControls::Read(*this, *GetDialog(), properties->m_settings);
    }
    effect.SetProperties(properties, command);
}
