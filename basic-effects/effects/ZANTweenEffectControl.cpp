/*
 * Shows the settings of one Normal tween and writes them back, leaving the controls themselves to
 * the shared settings helper. SetEffect stores the effect but does not refresh the controls;
 * UpdateFromEffect does that, and also runs when the panel is set up. ApplyToEffect and
 * CreatePreviewEffect both go through ApplyProperties, the first on the held effect and the second
 * on a copy.
 */
#include "basic-effects/effects/ZANTweenEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTweenEffect.h"
#include "basic-effects/effects/ZANTweenSettingsControls.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/gui/MJDialog.h"

#include <utility>

namespace
{
using Panel = ZANTweenEffectControl;
using Controls = ZANTweenSettingsControls;

void RegisterResources()
{
    static const bool registered = []
    {
        Controls::RegisterResources();
        MJDialogResource page{Panel::ms_template_id,
                              "Tween",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The settings are this page's only rows, so they start at its top left corner.
        Controls::AddTemplateRows(page.controls, 0, 0);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTweenEffectControl::ZANTweenEffectControl() : ZANEffectPanel(ms_template_id)
{
    RegisterResources();
}

ZANTweenEffectControl::~ZANTweenEffectControl()
{
    DestroyPanel();
}

void ZANTweenEffectControl::SetEffect(MJAutoInterface2<ZANTweenEffect> effect)
{
    m_effect = std::move(effect);
}

void ZANTweenEffectControl::OnInitPanel()
{
    Controls::Initialise(*this, *GetDialog());
    UpdateFromEffect();
}

void ZANTweenEffectControl::UpdateFromEffect()
{
    // Nothing to show without an effect, and nowhere to show it without a window.
    if (!m_effect || !HasWindow())
        return;
    const ZANTweenEffectProperties& properties = m_effect->GetProperties();
    const bool updating = m_updating;
    m_updating = true;
    Controls::Show(*this, *GetDialog(), properties);
    m_updating = updating;
}

void ZANTweenEffectControl::ApplyProperties(ZANTweenEffect& effect, MJEditor::MJCommand* command)
{
    MJAutoPtr2<ZANTweenEffectProperties> properties(
        new ZANTweenEffectProperties(effect.GetProperties()));
    // Without a window there is nothing to read, and the unchanged copy of the record is set.
    if (HasWindow())
        Controls::Read(*this, *GetDialog(), *properties);
    effect.SetProperties(properties, command);
}

void ZANTweenEffectControl::ApplyToEffect(MJEditor::MJCommand* command)
{
    if (!m_effect)
        return;
    // A second reference keeps the effect alive until the call returns, even if the panel's own is
    // replaced meanwhile.
    MJAutoInterface2<ZANTweenEffect> held = m_effect;
    ApplyProperties(*held, command);
}

MJAutoInterface2<ZANEffect> ZANTweenEffectControl::CreatePreviewEffect()
{
    if (!m_effect)
        return {};
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    // The null command sets the values on the copy directly, so a preview adds no step to a
    // command and the edited effect keeps its record.
    if (auto* tween = dynamic_cast<ZANTweenEffect*>(copy.Get()))
        ApplyProperties(*tween, nullptr);
    return copy;
}
