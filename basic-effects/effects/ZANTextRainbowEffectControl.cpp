/*
 * Edits the Rainbow's gradient and the common block settings. OnInitPanel creates the gradient
 * control and the band, then UpdateFromEffect fills them from the effect; ApplyProperties goes the
 * other way and gives the effect a changed copy of its properties. The gradient control may be
 * missing, so its uses are guarded.
 */
#include "basic-effects/effects/ZANTextRainbowEffectControl.h"

#include "basic-effects/effects/ZANBasicEffectsModule.h"
#include "basic-effects/effects/ZANTextRainbowEffect.h"
#include "controls/MJColourGradientChild.h"
#include "platform/controls/MJControlClasses.h"
#include "platform/gui/MJDialog.h"

namespace
{
using Panel = ZANTextRainbowEffectControl;
using P = ZANTextRainbowEffectProperties;
// The band's origin in the dialog. The template rows and m_band.Create both use it and have to
// agree.
constexpr int BandX = 0, BandY = 135;

void RegisterResources()
{
    static const bool registered = []
    {
        MJRegisterControlClasses();
        MJDialogResource page{Panel::ms_template_id,
                              "Rainbow",
                              MJWS::Child | MJWS::Visible | MJDS::SetFont,
                              0,
                              0,
                              260,
                              170,
                              "MS Sans Serif",
                              8};
        page.controls = {
            // Hidden: the gradient control is made over it.
            {"Static", "Graduated fill control goes here", Panel::ms_gradient_id, MJWS::Group, 0, 2,
             259, 81},
        };
        ZANTextBlockBand::AddTemplateRows(page.controls, BandX, BandY);
        MJAddDialogResource(ZANGetBasicEffectsModule(), page);
        return true;
    }();
    (void)registered;
}
} // namespace

ZANTextRainbowEffectControl::ZANTextRainbowEffectControl() : ZANEffectPanelOf(ms_template_id)
{
    RegisterResources();
}

ZANTextRainbowEffectControl::~ZANTextRainbowEffectControl()
{
    DestroyPanel();
}

void ZANTextRainbowEffectControl::OnInitPanel()
{
    m_gradient = std::make_unique<MJColourGradientChild>();
    // On failure the pointer goes back to null, and the panel carries on with the band alone.
    if (!m_gradient->CreateOver(GetControl(ms_gradient_id)))
        m_gradient.reset();
    m_band.Create(*GetDialog(), BandX, BandY);
    // Has to come last, since it writes into the controls made above.
    UpdateFromEffect();
}

void ZANTextRainbowEffectControl::UpdateFromEffect()
{
    if (!m_effect || !HasWindow())
        return;
    const P& properties = m_effect->GetProperties();
    const bool updating = m_updating;
    // Marks the panel as being filled by code. The former value is restored afterwards instead of
    // false, so a call made during another update does not clear the flag early.
    m_updating = true;
    if (m_gradient)
        m_gradient->SetGradient(properties.m_gradient);
    m_band.Show(properties);
    m_updating = updating;
}

void ZANTextRainbowEffectControl::ApplyProperties(ZANTextRainbowEffect& effect,
                                                  MJEditor::MJCommand* command)
{
    // Starting from a copy keeps what the panel does not show, such as m_reserved. It also means
    // that without a window, or without the gradient control, the existing values are applied
    // again.
    MJAutoPtr2<P> properties(new P(effect.GetProperties()));
    if (HasWindow())
    {
        if (m_gradient)
            properties->m_gradient = m_gradient->GetGradient();
        m_band.Read(*properties);
    }
    effect.SetProperties(properties, command);
}
