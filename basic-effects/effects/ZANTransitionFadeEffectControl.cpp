/*
 * Fills a group of four radio buttons from a fade effect's direction and writes the chosen button
 * back into an effect. The constructor registers the dialog template; after that SetEffect and
 * OnInitPanel both lead to UpdateFromEffect, which acts once there is an effect as well as a
 * window. In the other direction ApplyToEffect and CreatePreviewEffect share ApplyProperties, the
 * first on the held effect with the caller's command, the second on a copy with none.
 */
#include "basic-effects/effects/ZANTransitionFadeEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTransitionFadeEffect.h"
#include "editor-core/model/ZANPointerMap.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDataExchange.h"
#include "platform/gui/MJDialog.h"

#include <utility>

namespace
{
using Panel = ZANTransitionFadeEffectControl;

constexpr unsigned LabelId = 0xFFFF;

void RegisterResources()
{
    // The initialiser of a function-local static runs once, so further panels find the template
    // already registered.
    static const bool registered = []
    {
        MJRegisterControlClasses();
        constexpr std::uint32_t Radio = MJWS::Visible | MJBS::AutoRadioButton;
        MJDialogResource page{Panel::ms_template_id,
                              "Transition",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        // The four radios stand in the order of ms_direction_ids, and an index into that order is
        // what the data exchange reads and sets. Only "Show" carries the Group style, which makes
        // the four one exclusive set.
        page.controls = {
            {"Button", "Direction", LabelId, MJWS::Visible | MJWS::Group | MJBS::GroupBox, 0, 0,
             259, 33},
            {"Button", "Show", Panel::ms_direction_ids[0], Radio | MJWS::Group | MJWS::TabStop, 9,
             11, 43, 14},
            {"Button", "Hide", Panel::ms_direction_ids[1], Radio, 74, 11, 43, 14},
            {"Button", "Show-Hide", Panel::ms_direction_ids[2], Radio, 140, 11, 43, 14},
            {"Button", "Hide-Show", Panel::ms_direction_ids[3], Radio, 206, 11, 43, 14},
        };
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTransitionFadeEffectControl::ZANTransitionFadeEffectControl() : ZANEffectPanel(ms_template_id)
{
    RegisterResources();
}

ZANTransitionFadeEffectControl::~ZANTransitionFadeEffectControl()
{
    DestroyPanel();
}

void ZANTransitionFadeEffectControl::SetEffect(MJAutoInterface2<ZANTransitionFadeEffect> effect)
{
    m_effect = std::move(effect);
    UpdateFromEffect();
}

void ZANTransitionFadeEffectControl::OnInitPanel()
{
    UpdateFromEffect();
}

void ZANTransitionFadeEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    // A stored value outside the four shows as "Show".
    int index =
        static_cast<int>(ZANTransitionDirectionOf(m_effect->GetProperties().GetDirection()));
    // The former flag is put back rather than cleared, so a call made during another update does
    // not end that update early.
    const bool updating = m_updating;
    m_updating = true;
    MJDataExchange exchange(*GetWnd(), false);
    exchange.Radio(ms_direction_ids[0], index);
    m_updating = updating;
}

void ZANTransitionFadeEffectControl::ApplyProperties(ZANTransitionFadeEffect& effect,
                                                     MJEditor::MJCommand* command)
{
    MJAutoPtr2<ZANTransitionFadeEffectProperties> properties(
        new ZANTransitionFadeEffectProperties(effect.GetProperties()));
    // Without a window the effect is given an unchanged copy of its own properties.
    if (HasWindow())
    {
        // Starts outside the four directions, so an index the exchange leaves alone still passes
        // through ZANTransitionDirectionOf as Show.
        int index = -1;
        MJDataExchange exchange(*GetWnd(), true);
        exchange.Radio(ms_direction_ids[0], index);
        properties->SetDirection(static_cast<int>(ZANTransitionDirectionOf(index)));
    }
    effect.SetProperties(properties, command);
}

void ZANTransitionFadeEffectControl::ApplyToEffect(MJEditor::MJCommand* command)
{
    if (!m_effect)
        return;
    // The second reference keeps the effect alive through the call, even if m_effect is replaced
    // meanwhile.
    MJAutoInterface2<ZANTransitionFadeEffect> held = m_effect;
    ApplyProperties(*held, command);
}

MJAutoInterface2<ZANEffect> ZANTransitionFadeEffectControl::CreatePreviewEffect()
{
    if (!m_effect)
        return {};
    ZANPointerMap map(true);
    MJAutoInterface2<ZANEffect> copy = m_effect->CreateCopy(map);
    if (auto* fade = dynamic_cast<ZANTransitionFadeEffect*>(copy.Get()))
        ApplyProperties(*fade, nullptr);
    return copy;
}
